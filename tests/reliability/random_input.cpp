#include "random_input.h"

#include <array>
#include <charconv>

namespace reliability {
namespace {

constexpr std::array<char16_t, 7> kTableKeys = {u'-', u'+', u',', u'/', u'*', u'.', u' '};
constexpr std::int16_t kEscape = 27;

// The shortest text that reads back as the same number.
std::string exact(float v) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

}  // namespace

std::int16_t RandomInput::otherKey() {
    // Any 16-bit code, wide and negative ones too, but none of the table and not Escape.
    for (;;) {
        const auto code = static_cast<std::int16_t>(rng_());
        if (code == kEscape) continue;
        bool inTable = false;
        for (char16_t k : kTableKeys) inTable = inTable || code == static_cast<std::int16_t>(k);
        if (!inTable) return code;
    }
}

rt::InputEvent RandomInput::next() {
    const auto roll = rng_() % 100;
    if (roll < 35) return rt::event::KeyPress{static_cast<std::int16_t>(kTableKeys[rng_() % 7])};
    if (roll < 50) return rt::event::KeyPress{otherKey()};
    if (roll < 90) {
        // Over the picture area's user scale (14.88 x 29.84) and a little beyond its edges.
        std::uniform_real_distribution<float> x(-1.0f, 16.0f), y(-1.0f, 31.0f);
        return rt::event::MouseMove{0, 0, x(rng_), y(rng_)};
    }
    return rt::event::Click{};
}

std::vector<rt::InputEvent> RandomInput::batch() {
    std::vector<rt::InputEvent> events(rng_() % 4);
    for (auto& e : events) e = next();
    return events;
}

std::string describe(const rt::InputEvent& e) {
    struct Describe {
        std::string operator()(rt::event::KeyPress k) { return "key " + std::to_string(k.code); }
        std::string operator()(rt::event::MouseMove m) {
            return "move " + exact(m.x) + " " + exact(m.y);
        }
        std::string operator()(rt::event::Click) { return "click"; }
        std::string operator()(rt::event::DblClick) { return "double-click"; }
        std::string operator()(rt::event::Close) { return "close"; }
    };
    return std::visit(Describe{}, e);
}

}  // namespace reliability
