// The Qt runtime with a hook on each side of every pending-event pass, for tests that feed input
// from inside the pass, as the window system's input arrives, and look at the state after it.
#pragma once

#include <functional>

#include "forms/qt_forms.h"

namespace reliability {

class HookedForms : public rt::qt::QtForms {
public:
    using QtForms::QtForms;

    std::function<void()> beforePass;  // runs first in the pass: may post events
    std::function<void()> afterPass;   // runs once the pass has handled the queue

    void doEvents() override {
        if (beforePass) beforePass();
        QtForms::doEvents();
        if (afterPass) afterPass();
    }
};

}  // namespace reliability
