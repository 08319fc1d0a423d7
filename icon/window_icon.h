#pragma once

#include <QIcon>

// The program's icon at 16 and 32 pixels, for QWidget::setWindowIcon or
// QApplication::setWindowIcon. Needs a QGuiApplication. Inside a QWidget
// member call it as ::windowIcon(), since QWidget::windowIcon() hides it.
QIcon windowIcon();
