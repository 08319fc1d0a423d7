// Bolvinet VCR: the window is built from its stored description, then Form1 runs.
#include "form1_description.h"
#include "viewer_app.h"

int main(int argc, char** argv) {
    viewer::RunWatch nothingWatched;
    return viewer::runViewer(argc, argv, viewer::form1Description(), nothingWatched);
}
