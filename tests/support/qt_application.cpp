/*
 * Creates the process's QApplication once, on first need.
 */
#include "support/qt_application.h"

#include <QApplication>

namespace support {

void ensureApplication() {
    // QApplication keeps argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "vcr-test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

}  // namespace support
