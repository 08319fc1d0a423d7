// Bolvinet VCR: the window is built from its stored description, then Form1 runs.
#include <cstdlib>

#include "form1_description.h"
#include "viewer_app.h"

int main(int argc, char** argv) {
    // Without a session bus, the toolkit's accessibility bridge would try to start one while
    // the window is built (a fork and an exec that fails where dbus-launch is missing), and
    // the build waits for it. A screen reader always comes with a session bus, so nothing is lost.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", /*overwrite=*/0);
    return viewer::runViewer(argc, argv, viewer::form1Description());
}
