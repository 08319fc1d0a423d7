// The variant rules the player's arithmetic and tests stand on.
#include "variant/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/runtime_error.h"

namespace {

using rt::Variant;
using Type = Variant::Type;

Variant i16(std::int16_t v) { return Variant(v); }
Variant i32(std::int32_t v) { return Variant(v); }
Variant single(float v) { return Variant(v); }
const Variant empty;

struct ArithmeticCase {
    const char* what;
    std::function<Variant()> compute;
    Variant expected;
};

class Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, GivesValueAndType) {
    const Variant got = GetParam().compute();
    EXPECT_EQ(got.type(), GetParam().expected.type());
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Arithmetic,
    testing::Values(
        ArithmeticCase{"empty + 16-bit is 16-bit", [] { return add(empty, i16(17)); }, i16(17)},
        ArithmeticCase{"16-bit + empty is 16-bit", [] { return add(i16(1), empty); }, i16(1)},
        ArithmeticCase{"empty + empty is a 16-bit 0", [] { return add(empty, empty); }, i16(0)},
        ArithmeticCase{"empty + 32-bit is 32-bit", [] { return add(empty, i32(5)); }, i32(5)},
        ArithmeticCase{"empty + single is single", [] { return add(empty, single(2.5f)); },
                       single(2.5f)},
        ArithmeticCase{"16-bit + 32-bit is 32-bit", [] { return add(i16(1), i32(1)); }, i32(2)},
        ArithmeticCase{"16-bit sum past the range widens", [] { return add(i16(32767), i16(1)); },
                       i32(32768)},
        ArithmeticCase{"16-bit difference",
                       [] { return sub(sub(add(i16(9), i16(1)), i16(0)), i16(1)); }, i16(9)},
        ArithmeticCase{"empty * 16-bit", [] { return mul(empty, i16(18)); }, i16(0)},
        ArithmeticCase{"16-bit * 16-bit", [] { return mul(i16(1), i16(18)); }, i16(18)},
        ArithmeticCase{"mod of 16-bit is 16-bit", [] { return mod(i16(35), i16(18)); }, i16(17)},
        ArithmeticCase{"mod wraps at the cycle", [] { return mod(i16(18), i16(18)); }, i16(0)},
        ArithmeticCase{"mod of empty", [] { return mod(empty, i16(18)); }, i16(0)},
        ArithmeticCase{"mod takes the dividend's sign", [] { return mod(i16(-19), i16(18)); },
                       i16(-1)},
        ArithmeticCase{"mod of 32-bit is 32-bit", [] { return mod(i32(19), i16(18)); }, i32(1)},
        ArithmeticCase{"mod rounds a single half to even",
                       [] { return mod(single(2.5f), i16(18)); }, i32(2)},
        ArithmeticCase{"toggle from empty", [] { return mod(add(empty, i16(1)), i16(2)); }, i16(1)},
        ArithmeticCase{"toggle from 1", [] { return mod(add(i16(1), i16(1)), i16(2)); }, i16(0)},
        ArithmeticCase{"And of truth values", [] { return varAnd(Variant(true), Variant(false)); },
                       Variant(false)},
        ArithmeticCase{"Or of truth values", [] { return varOr(Variant(false), Variant(true)); },
                       Variant(true)},
        ArithmeticCase{"<> gives a truth value", [] { return cmpNe(empty, i16(0)); },
                       Variant(false)},
        ArithmeticCase{"= gives a truth value", [] { return cmpEq(empty, i16(0)); }, Variant(true)},
        ArithmeticCase{"chr gives one character", [] { return rt::chr(43); }, Variant(u"+")},
        ArithmeticCase{"chr of a code above 255", [] { return rt::chr(0x3B1); },
                       Variant(u"\u03B1")}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(VariantCompare, NumbersCompareAcrossTypesAndEmptyIsZero) {
    EXPECT_TRUE(tstEq(empty, i16(0)));
    EXPECT_TRUE(tstEq(i32(80000), single(80000.f)));
    EXPECT_TRUE(tstGe(single(0.f), empty));
    EXPECT_FALSE(tstGe(single(-0.5f), empty));
    EXPECT_TRUE(tstGe(single(3.f), single(3.f)));
    EXPECT_TRUE(tstNe(i16(1), empty));
}

TEST(VariantCompare, StringsCompareExactlyCodeForCode) {
    EXPECT_TRUE(tstEq(rt::chr('+'), Variant(u"+")));
    EXPECT_FALSE(tstEq(rt::chr('+' + 0x100), Variant(u"+")));  // no folding of wide codes
    EXPECT_FALSE(tstEq(rt::chr('a'), Variant(u"A")));
    EXPECT_TRUE(
        rt::isTrue(varOr(cmpEq(rt::chr(','), Variant(u"+")), cmpEq(rt::chr(','), Variant(u",")))));
}

TEST(VariantErrors, RaiseNumberedRuntimeErrors) {
    const struct {
        const char* what;
        std::function<void()> op;
        rt::ErrorNumber number;
    } cases[] = {
        {"mod by zero", [] { mod(i16(1), i16(0)); }, rt::ErrorNumber::DivisionByZero},
        {"string against number", [] { tstEq(Variant(u"1"), i16(1)); },
         rt::ErrorNumber::TypeMismatch},
        {"32-bit overflow", [] { add(i32(INT32_MAX), i16(1)); }, rt::ErrorNumber::Overflow},
        {"single overflow", [] { mul(single(3e38f), i16(10)); }, rt::ErrorNumber::Overflow},
        {"toLong out of range", [] { rt::toLong(single(3e9f)); }, rt::ErrorNumber::Overflow},
        {"product NaN", [] { rt::toSingleChecked(0.0 * std::numeric_limits<double>::infinity()); },
         rt::ErrorNumber::InvalidFloatOp},
        {"product overflow", [] { rt::toSingleChecked(1e300); }, rt::ErrorNumber::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.op();
            ADD_FAILURE() << "no error";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), static_cast<std::int32_t>(c.number));
        }
    }
}

TEST(VariantConvert, ToLongRoundsHalfToEven) {
    EXPECT_EQ(rt::toLong(empty), 0);
    EXPECT_EQ(rt::toLong(add(i16(5), mul(i16(1), i16(18)))), 23);
    EXPECT_EQ(rt::toLong(single(2.5f)), 2);
    EXPECT_EQ(rt::toLong(single(3.5f)), 4);
    EXPECT_EQ(rt::toLong(single(-1.5f)), -2);
}

// How many times the body of a counting loop from 0 to `end` runs, and the counter's type.
std::pair<long, Type> count(const Variant& end) {
    rt::ForLoop loop;
    Variant counter;
    long passes = 0;
    for (bool more = loop.init(counter, i16(0), end, i16(1)); more; more = loop.next(counter))
        ++passes;
    return {passes, counter.type()};
}

TEST(ForLoop, CountsEveryWholeNumberUpToTheEnd) {
    const struct {
        Variant end;
        long passes;
        Type counter;
    } cases[] = {
        {empty, 1, Type::Integer},
        {i16(0), 1, Type::Integer},
        {i16(-1), 0, Type::Integer},
        {single(-0.5f), 0, Type::Single},
        {single(12.5f), 13, Type::Single},
        {single(0.f), 1, Type::Single},
        {i32(80000), 80001, Type::Long},
        {i32(1000000), 1000001, Type::Long},
        {single(31090.947265625f), 31091, Type::Single},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.number());
        const auto [passes, type] = count(c.end);
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(type, c.counter);
    }
}

TEST(ForLoop, ReadsItsEndOnceAtTheStart) {
    rt::ForLoop loop;
    Variant counter, end = i16(3);
    long passes = 0;
    for (bool more = loop.init(counter, i16(0), end, i16(1)); more; more = loop.next(counter)) {
        ++passes;
        end = i16(100);
    }
    EXPECT_EQ(passes, 4);
}

}  // namespace
