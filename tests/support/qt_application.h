// The application object that widgets need, for tests without a main of their own.
#pragma once

namespace support {

// Makes a QApplication if there is none yet; it lives as long as the test program.
void ensureApplication();

}  // namespace support
