// The forms runtime on Qt: builds the window and its controls from a loaded description,
// queues the user's input, runs the handlers in the pending-event pass, ends the program.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "forms/forms.h"
#include "forms/widgets.h"
#include "forms/window_loader.h"

namespace rt::qt {

// Pixels to twips at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
// Largest client area accepted, in pixels across and down.
inline constexpr int kMaxWindowSide = 16384;

class QtForms : public Forms {
public:
    // Builds the window, hidden. StartupError if the description lacks what a control needs.
    explicit QtForms(LoadedWindow window);
    ~QtForms() override;

    Control& control(std::string_view name) override;
    void doEvents() override;
    Status hide() override;  // the end of the program follows at once
    [[noreturn]] void end() override;

    // Shows the window with the keyboard focus on the picture area, waits until it is on
    // screen and raises Activate. Returns only by an exception (ProgramEnd, RuntimeError).
    void run(FormHandlers& handlers);

    FormWindow& window() { return *window_; }
    // The widget of a control, for tests; nullptr if there is none.
    QWidget* widget(std::string_view name) const;
    // Queues an event as the window's input does; it is handled at the next pending-event pass.
    void post(InputEvent e) { queue_.push_back(e); }
    // Events queued and not yet handled, oldest first.
    const std::deque<InputEvent>& queued() const { return queue_; }

private:
    // Builds the controls inside `parent`; their places count from `origin` in `parentWidget`,
    // the top-left corner of its client area.
    void buildChildren(const desc::Control& parent, QWidget* parentWidget, QPoint origin,
                       const LoadedWindow& window);
    void addControl(const std::string& name, QWidget* widget, std::unique_ptr<Control> control);

    std::unique_ptr<FormWindow> window_;
    std::map<std::string, std::unique_ptr<Control>, std::less<>> controls_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    QWidget* focus_ = nullptr;  // the control with tab order 0
    std::deque<InputEvent> queue_;
    FormHandlers* handlers_ = nullptr;
};

}  // namespace rt::qt
