// Form1 on the scripted runtime, with the count's step time at zero.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "form1.h"
#include "scripted_forms.h"

namespace test {

// How a run of Form_Activate ended: the script ran out, the program ended, or the runtime raised
// an error.
enum class Ended { ScriptDone, ProgramEnd, RuntimeError };

struct Player {
    ScriptedForms forms;
    // A step time of zero lets Delay count without pacing, so the tests run at full speed.
    Form1 form{forms, std::chrono::nanoseconds{0}};
    int errorNumber = 0;

    Player() { forms.bind(form); }

    // Form_Activate is expected to end only by one of the caught exceptions, so returning normally
    // is reported as a test failure.
    Ended run() {
        try {
            form.Form_Activate();
        } catch (const ScriptDone&) {
            return Ended::ScriptDone;
        } catch (const rt::ProgramEnd&) {
            return Ended::ProgramEnd;
        } catch (const rt::RuntimeError& e) {
            // The number is kept so that tests can compare it with the runtime's error numbers.
            errorNumber = e.number();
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

inline rt::Variant i16(std::int16_t v) { return rt::Variant(v); }
inline rt::Variant i32(std::int32_t v) { return rt::Variant(v); }
inline rt::Variant single(float v) { return rt::Variant(v); }

}  // namespace test
