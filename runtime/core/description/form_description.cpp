/*
 * Looks up a control's property by code, and a control in a tree by name.
 */
#include "form_description.h"

namespace rt::desc {

const Property* Control::find(std::uint8_t code) const {
    for (const Property& p : properties) {
        if (p.code == code) return &p;
    }
    return nullptr;
}

const Control* findControl(const Control& root, std::string_view name) {
    const Control* found = nullptr;
    forEachControl(root, [&](const Control& c) {
        // The !found test keeps the first match in visiting order, though the walk still goes on
        // through the rest.
        if (!found && c.name == name) found = &c;
    });
    return found;
}

}  // namespace rt::desc
