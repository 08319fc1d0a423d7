// The runtime's variant value: empty, 16-bit integer, 32-bit integer, single-precision
// number, string or truth value, with the arithmetic, comparison and conversion rules the
// program's code relies on. Empty counts as a 16-bit 0; a sum with an empty operand takes
// the type of the other operand.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rt {

class Variant {
public:
    enum class Type : std::uint8_t { Empty, Integer, Long, Single, String, Boolean };

    Variant() = default;
    Variant(std::int16_t v) : value_(v) {}
    Variant(std::int32_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(std::u16string v) : value_(std::move(v)) {}
    Variant(const char16_t* v) : value_(std::u16string(v)) {}  // not the bool constructor
    Variant(bool v) : value_(v) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }

    // The value as a number (empty 0, true -1); TypeMismatch for a string.
    double number() const;
    const std::u16string& string() const { return std::get<std::u16string>(value_); }

    // Same type and same value: how tests compare what a variable holds.
    bool operator==(const Variant&) const = default;

private:
    std::variant<std::monostate, std::int16_t, std::int32_t, float, std::u16string, bool> value_;
};

// Arithmetic. 16-bit operands give a 16-bit result (a 32-bit one if it does not fit); a
// single operand gives a single result. Overflow beyond the 32-bit range raises Overflow.
Variant add(const Variant& a, const Variant& b);
Variant sub(const Variant& a, const Variant& b);
Variant mul(const Variant& a, const Variant& b);
// Remainder of whole numbers (singles are rounded first); the sign follows the dividend.
// 16-bit operands give a 16-bit result. A zero divisor raises DivisionByZero.
Variant mod(const Variant& a, const Variant& b);

// Truth values combined; a number counts as its bits, as the runtime's And/Or do.
Variant varAnd(const Variant& a, const Variant& b);
Variant varOr(const Variant& a, const Variant& b);

// Comparisons: numeric across the number types, exact code for code between strings;
// a string against a number raises TypeMismatch. Two families, by what the comparison
// feeds: a test (tst*) gives a bool, for a comparison that alone decides an `if`; a
// comparison value (cmp*) gives a variant truth value (true is -1) for an operand of
// varAnd or varOr, whose result isTrue then tests.
bool tstEq(const Variant& a, const Variant& b);
bool tstNe(const Variant& a, const Variant& b);
bool tstGe(const Variant& a, const Variant& b);
Variant cmpEq(const Variant& a, const Variant& b);
Variant cmpNe(const Variant& a, const Variant& b);

// The test of a variant as a condition: true when it is a non-zero number.
bool isTrue(const Variant& v);

// Conversion to a 32-bit integer (singles rounded half to even); Overflow out of range.
std::int32_t toLong(const Variant& v);

// Rounds a product formed in double precision once to single precision. An invalid
// operation (a NaN) or an overflow (an infinite product or result) raises the runtime's
// floating-point error instead of giving a value no count can reach.
float toSingleChecked(double product);

// The one-character string for a character code: the code's low 16 bits as one UTF-16
// unit, so every code gives a character and none is an error.
Variant chr(std::int32_t code);

// The counting loop: counts from start to end by step, all three read once at init.
// The counter takes the widest type of the three. With a positive step the body runs
// while counter <= end; with a negative one while counter >= end.
class ForLoop {
public:
    // Sets counter to start; true if the body runs at least once.
    bool init(Variant& counter, const Variant& start, const Variant& end, const Variant& step);
    // Adds the step to counter; true if the body runs again.
    bool next(Variant& counter);

private:
    bool inRange(const Variant& counter) const;
    Variant end_, step_;
    Variant::Type type_ = Variant::Type::Integer;
};

}  // namespace rt
