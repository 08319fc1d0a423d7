#include "window_icon.h"

#include <QSize>
#include <QString>

// The pictures live in a static library's resource; registering it here
// keeps it linked into the program and ready before the first lookup.
// Q_INIT_RESOURCE declares the resource's function, so this stays outside
// any namespace.
static void registerIconResource() { Q_INIT_RESOURCE(vcr_icon_images); }

QIcon windowIcon() {
    registerIconResource();
    // The PNGs rather than the .ico: PNG reading is built into Qt, while the
    // .ico reader is a plugin, and the .ico's 2-colour 32x32 picture would
    // compete with the 16-colour one for the 32-pixel size.
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addFile(QString(":/icon/bolvinet-vcr-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
