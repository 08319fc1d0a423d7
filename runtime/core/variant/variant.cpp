/*
 * Implements the variant's arithmetic, comparison and conversion rules, and the counting loop.
 * Operands are ranked (16-bit, 32-bit, single; strings raise TypeMismatch), worked in int64 or
 * double so nothing overflows midway, then narrowed, raising Overflow when the result will not
 * fit.
 */
#include "variant/variant.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "errors/runtime_error.h"

namespace rt {
namespace {

using Type = Variant::Type;

[[noreturn]] void typeMismatch() { throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch"); }
[[noreturn]] void overflow() { throw RuntimeError(ErrorNumber::Overflow, "Overflow"); }

// Rank of a numeric type for the result of arithmetic; empty and truth values act as 16-bit.
int rank(Type t) {
    // Strings, and any type outside the listed numeric ones, raise TypeMismatch.
    switch (t) {
        case Type::Empty:
        case Type::Boolean:
        case Type::Integer:
            return 0;
        case Type::Long:
            return 1;
        case Type::Single:
            return 2;
        case Type::String:
            typeMismatch();
    }
    typeMismatch();
}

// A whole-number result in the narrowest of 16-bit (if allowed) and 32-bit that holds it.
Variant wholeResult(std::int64_t v, bool sixteenBit) {
    // Example: Integer 30000 + Integer 30000 gives 60000, which misses the 16-bit range and comes
    // back as a Long; Long 2147483647 + 1 raises Overflow.
    if (sixteenBit && v >= INT16_MIN && v <= INT16_MAX)
        return Variant(static_cast<std::int16_t>(v));
    if (v < INT32_MIN || v > INT32_MAX) overflow();
    return Variant(static_cast<std::int32_t>(v));
}

Variant singleResult(double v) {
    const float f = static_cast<float>(v);
    // Overflow is raised only when rounding to single made a finite double infinite; an input that
    // is already infinite passes through.
    if (std::isinf(f) && !std::isinf(v)) overflow();
    return Variant(f);
}

template <class Op>
Variant arithmetic(const Variant& a, const Variant& b, Op op) {
    // Whole-number operands are at most 32-bit, so their sum, difference or product always fits
    // the int64 used here. A single operand moves the whole operation to double, which is rounded
    // once to single.
    const int r = std::max(rank(a.type()), rank(b.type()));
    if (r == 2) return singleResult(op(a.number(), b.number()));
    const auto x = static_cast<std::int64_t>(a.number());
    const auto y = static_cast<std::int64_t>(b.number());
    return wholeResult(op(x, y), r == 0);
}

// Whole number of a variant for Mod and the logical operators: singles round half to even.
std::int64_t whole(const Variant& v) {
    const double d = v.number();
    // Empty, Boolean, Integer and Long are already whole, so the cast is exact; true gives -1.
    if (v.type() != Type::Single) return static_cast<std::int64_t>(d);
    // 2.5 becomes 2 and 3.5 becomes 4; a NaN fails the range test below and raises Overflow.
    const double r = std::nearbyint(d);  // default rounding mode: half to even
    if (!(r >= INT32_MIN && r <= INT32_MAX)) overflow();
    return static_cast<std::int64_t>(r);
}

bool bothSixteen(const Variant& a, const Variant& b) {
    return rank(a.type()) == 0 && rank(b.type()) == 0;
}

// -1, 0 or 1 as a compares to b.
int compare(const Variant& a, const Variant& b) {
    const bool sa = a.type() == Type::String, sb = b.type() == Type::String;
    if (sa || sb) {
        static const std::u16string none;
        // Against a string, Empty compares as the empty string; any number against a string raises
        // TypeMismatch.
        if ((sa || a.isEmpty()) && (sb || b.isEmpty())) {
            const std::u16string& x = sa ? a.string() : none;
            const std::u16string& y = sb ? b.string() : none;
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        typeMismatch();
    }
    const double x = a.number(), y = b.number();
    return x < y ? -1 : (x == y ? 0 : 1);
}

}  // namespace

double Variant::number() const {
    switch (type()) {
        case Type::Empty:
            return 0;
        case Type::Integer:
            return std::get<std::int16_t>(value_);
        case Type::Long:
            return std::get<std::int32_t>(value_);
        case Type::Single:
            return std::get<float>(value_);
        case Type::Boolean:
            return std::get<bool>(value_) ? -1 : 0;
        case Type::String:
            break;
    }
    typeMismatch();
}

Variant add(const Variant& a, const Variant& b) {
    return arithmetic(a, b, [](auto x, auto y) { return x + y; });
}
Variant sub(const Variant& a, const Variant& b) {
    return arithmetic(a, b, [](auto x, auto y) { return x - y; });
}
Variant mul(const Variant& a, const Variant& b) {
    return arithmetic(a, b, [](auto x, auto y) { return x * y; });
}

Variant mod(const Variant& a, const Variant& b) {
    // The divisor is converted and checked first, so a zero divisor raises DivisionByZero before
    // the dividend is looked at. C++ % truncates: -7 Mod 3 gives -1. The remainder is smaller in
    // size than the divisor, so 16-bit operands always fit a 16-bit result.
    const std::int64_t y = whole(b);
    if (y == 0) throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    return wholeResult(whole(a) % y, bothSixteen(a, b));
}

Variant varAnd(const Variant& a, const Variant& b) {
    // Only two truth values give a truth value. Otherwise the bits combine: True And 6 is -1 & 6 =
    // 6, a 16-bit 6.
    if (a.type() == Type::Boolean && b.type() == Type::Boolean)
        return Variant(isTrue(a) && isTrue(b));
    return wholeResult(whole(a) & whole(b), bothSixteen(a, b));
}
Variant varOr(const Variant& a, const Variant& b) {
    if (a.type() == Type::Boolean && b.type() == Type::Boolean)
        return Variant(isTrue(a) || isTrue(b));
    return wholeResult(whole(a) | whole(b), bothSixteen(a, b));
}

bool tstEq(const Variant& a, const Variant& b) { return compare(a, b) == 0; }
bool tstNe(const Variant& a, const Variant& b) { return compare(a, b) != 0; }
bool tstGe(const Variant& a, const Variant& b) { return compare(a, b) >= 0; }
Variant cmpEq(const Variant& a, const Variant& b) { return Variant(tstEq(a, b)); }
Variant cmpNe(const Variant& a, const Variant& b) { return Variant(tstNe(a, b)); }

bool isTrue(const Variant& v) { return v.number() != 0; }

std::int32_t toLong(const Variant& v) { return static_cast<std::int32_t>(whole(v)); }

float toSingleChecked(double product) {
    // NaN is checked before narrowing, since it would pass the infinity test.
    if (std::isnan(product))
        throw RuntimeError(ErrorNumber::InvalidFloatOp, "Invalid floating-point operation");
    const float single = static_cast<float>(product);
    if (std::isinf(single)) overflow();
    return single;
}

Variant chr(std::int32_t code) {
    // For example, 65 and 0x10041 both give "A", and -1 gives the unit 0xFFFF.
    return Variant(std::u16string(1, static_cast<char16_t>(code & 0xFFFF)));
}

bool ForLoop::init(Variant& counter, const Variant& start, const Variant& end,
                   const Variant& step) {
    // Any string among the three raises TypeMismatch here, through rank. For example, start
    // Integer 1, end Long 100000 and step Integer 1 give a Long counter.
    const int r = std::max({rank(start.type()), rank(end.type()), rank(step.type())});
    type_ = r == 2 ? Type::Single : (r == 1 ? Type::Long : Type::Integer);
    end_ = end;
    step_ = step;
    // The counter holds the start in the loop's type, so every later sum keeps that type.
    if (type_ == Type::Single)
        counter = Variant(static_cast<float>(start.number()));
    else if (type_ == Type::Long)
        counter = Variant(toLong(start));
    else
        counter = Variant(static_cast<std::int16_t>(toLong(start)));
    return inRange(counter);
}

bool ForLoop::next(Variant& counter) {
    if (type_ == Type::Integer) {
        // A 16-bit counter stays 16-bit: stepping past its range is an overflow.
        const std::int64_t v = static_cast<std::int64_t>(counter.number()) + toLong(step_);
        // add() would widen 32767 + 1 to a Long; here that raises Overflow instead, so the
        // counter's type never changes.
        if (v < INT16_MIN || v > INT16_MAX) overflow();
        counter = Variant(static_cast<std::int16_t>(v));
    } else {
        counter = add(counter, step_);
    }
    return inRange(counter);
}

bool ForLoop::inRange(const Variant& counter) const {
    // A zero step counts as ascending: the body runs while counter <= end.
    return step_.number() >= 0 ? compare(counter, end_) <= 0 : compare(counter, end_) >= 0;
}

}  // namespace rt
