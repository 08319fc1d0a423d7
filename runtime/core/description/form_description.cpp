#include "form_description.h"

namespace rt::desc {

const Property* Control::find(std::uint8_t code) const {
    for (const Property& p : properties) {
        if (p.code == code) return &p;
    }
    return nullptr;
}

}  // namespace rt::desc
