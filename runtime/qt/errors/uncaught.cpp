/*
 * Reports an uncaught run-time error on standard error and, where a widget application runs on a
 * real screen, in a modal box.
 */
#include "errors/uncaught.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

namespace rt {

int reportUncaught(const RuntimeError& error) {
    std::cerr << describe(error) << std::endl;
    // Without a QApplication instance, no box is shown.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox box(
            QMessageBox::Critical, QCoreApplication::applicationName(),
            QString("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.words()));
        box.exec();
    }
    return kErrorExitStatus;
}

}  // namespace rt
