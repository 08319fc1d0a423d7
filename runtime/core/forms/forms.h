// The runtime as the program's own code sees it: the controls it names, the pending-event
// pass, the window's Hide method, the end of the program; and the events it delivers to the
// program's handlers. The Qt runtime and the scripted runtime of the tests both stand behind it.
// Nothing here knows a toolkit: a picture is a handle that the runtime behind it defines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "errors/runtime_error.h"

namespace rt {

// A picture as the program holds it: it stores and hands back references, never looks
// inside. The runtime that decodes and draws pictures derives its own kind.
class Picture {
public:
    virtual ~Picture() = default;

protected:
    Picture() = default;
};

// Pictures are shared, never copied: an image holder, the frame table and the picture area
// that shows one hold the same picture.
using PictureRef = std::shared_ptr<const Picture>;

// A control of the window, fetched by name.
class Control {
public:
    virtual ~Control() = default;
    // The picture the control carries (an image holder) or shows (a picture area); may be null.
    virtual PictureRef picture() const = 0;
    // Shows a picture (a picture area); it is on screen by the next pending-event pass.
    virtual Status setPicture(PictureRef picture) = 0;
    // Sets the text (a text field); it is on screen by the next pending-event pass.
    virtual Status setText(std::u16string_view text) = 0;
};

// The handlers of this program's window, Form1: not a general set, but the five it has,
// Activate of the window and four events of its picture area Picture1. The events below and
// deliver() are cut to the same set.
class FormHandlers {
public:
    virtual ~FormHandlers() = default;
    virtual void Form_Activate() = 0;
    virtual void Picture1_KeyPress(std::int16_t& KeyAscii) = 0;
    virtual void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                    float& Y) = 0;
    virtual void Picture1_Click() = 0;
    virtual void Picture1_DblClick() = 0;
};

class Forms {
public:
    virtual ~Forms() = default;
    // The control with this name; RuntimeError if the window has none.
    virtual Control& control(std::string_view name) = 0;
    // One pending-event pass: the queued events run their handlers one at a time, in order
    // of arrival, and the window is repainted.
    virtual void doEvents() = 0;
    // The window's own Hide method: takes nothing, gives a status (negative on failure).
    virtual Status hide() = 0;
    // Ends the program at once (throws ProgramEnd, which runViewer turns into exit status 0).
    [[noreturn]] virtual void end() = 0;
};

// Events of the picture area as the runtime queues them, and the closing of the window.
namespace event {
struct KeyPress {
    std::int16_t code;  // the typed character's code; Escape is 27
};
struct MouseMove {
    std::int16_t button, shift;  // held buttons (1 left, 2 right, 4 middle), shift keys
    float x, y;                  // in the picture area's user scale
};
struct Click {};
struct DblClick {};
struct Close {};
}  // namespace event
using InputEvent =
    std::variant<event::KeyPress, event::MouseMove, event::Click, event::DblClick, event::Close>;

// Runs the handler of one event. Closing the window ends the program (ProgramEnd).
void deliver(FormHandlers& handlers, const InputEvent& input);

}  // namespace rt
