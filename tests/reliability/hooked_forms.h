// The Qt runtime with a hook on each side of every pending-event pass, for tests that feed input
// from inside the pass, as the window system's input arrives, and look at the state after it.
#pragma once

#include <functional>
#include <map>
#include <string>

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

// Tells which frame table entry a picture is, by the holder that carries it.
class EntryIndex {
public:
    explicit EntryIndex(rt::Forms& forms) {
        for (int k = 1; k <= 36; ++k)
            entries_[forms.control("Image" + std::to_string(k)).picture().get()] = k - 1;
    }
    // The entry (0 to 35) of the picture, -1 for none.
    int operator()(const rt::PictureRef& picture) const {
        const auto found = entries_.find(picture.get());
        return found == entries_.end() ? -1 : found->second;
    }

private:
    std::map<const rt::Picture*, int> entries_;
};

}  // namespace reliability
