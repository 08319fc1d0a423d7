#include "forms/forms.h"

namespace rt {

void deliver(FormHandlers& handlers, const InputEvent& input) {
    struct Visitor {
        FormHandlers& h;
        // The handlers take their arguments by reference; they get copies, as the runtime's own.
        void operator()(event::KeyPress e) { h.Picture1_KeyPress(e.code); }
        void operator()(event::MouseMove e) { h.Picture1_MouseMove(e.button, e.shift, e.x, e.y); }
        void operator()(event::Click) { h.Picture1_Click(); }
        void operator()(event::DblClick) { h.Picture1_DblClick(); }
        [[noreturn]] void operator()(event::Close) { throw ProgramEnd{}; }
    };
    std::visit(Visitor{handlers}, input);
}

}  // namespace rt
