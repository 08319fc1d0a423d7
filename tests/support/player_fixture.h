// Form1 on the scripted runtime, with the count's step time at zero.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "form1.h"
#include "support/case_name.h"
#include "support/errors.h"
#include "support/scripted_forms.h"
#include "support/variants.h"

namespace test {

enum class Ended { ScriptDone, ProgramEnd, RuntimeError };

struct Player {
    ScriptedForms forms;
    Form1 form{forms, std::chrono::nanoseconds{0}};
    int errorNumber = 0;
    std::string errorWords;

    Player() { forms.bind(form); }

    Ended run() {
        try {
            form.Form_Activate();
        } catch (const ScriptDone&) {
            return Ended::ScriptDone;
        } catch (const rt::ProgramEnd&) {
            return Ended::ProgramEnd;
        } catch (const rt::RuntimeError& e) {
            errorNumber = e.number();
            errorWords = e.words();
            return Ended::RuntimeError;
        }
        ADD_FAILURE() << "Form_Activate returned";
        return Ended::ScriptDone;
    }

    // Entries shown by loop passes 1 to `last`.
    std::vector<int> shown(int last) const {
        std::vector<int> entries;
        for (int p = 1; p <= last; ++p) entries.push_back(forms.loopPass(p).entry);
        return entries;
    }
};

// One case of the player's rules: events handled after given loop passes, and the entries
// that loop passes 1, 2, ... then show.
struct PassCase {
    const char* name;
    std::vector<std::pair<int, std::vector<rt::InputEvent>>> events;  // after loop pass p
    std::vector<int> shown;
    std::u16string lastText = u"8:1";
};

// Plays the case and checks what each loop pass showed; gives the player for more checks.
inline std::unique_ptr<Player> expectShown(const PassCase& c) {
    auto p = std::make_unique<Player>();
    for (const auto& [pass, events] : c.events) p->forms.afterLoopPass(pass, events);
    const int passes = static_cast<int>(c.shown.size());
    p->forms.playLoopPasses(passes);
    EXPECT_EQ(p->run(), Ended::ScriptDone);
    EXPECT_EQ(p->shown(passes), c.shown);
    EXPECT_EQ(p->forms.loopPass(passes).text, c.lastText);
    return p;
}

inline void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

using support::caseName;
using support::i16;
using support::i32;
using support::raisesError;
using support::single;

}  // namespace test
