// The variant rules the player's arithmetic and tests stand on.
#include "variant/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/runtime_error.h"
#include "support/case_name.h"
#include "support/errors.h"
#include "support/variants.h"

namespace {

using rt::Variant;
using support::i16;
using support::i32;
using support::single;
using Type = Variant::Type;

// A default-built Variant is the empty value; the cases below expect it to act as a 16-bit 0 in
// arithmetic and comparisons.
const Variant empty;

struct ArithmeticCase {
    const char* name;
    std::function<Variant()> compute;
    Variant expected;
};

class Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

// Each case computes its result lazily, so an error raised there fails only that case.
TEST_P(Arithmetic, GivesValueAndType) {
    const Variant got = GetParam().compute();
    // The type has its own assertion, so a right number of the wrong width is reported as a type
    // failure.
    EXPECT_EQ(got.type(), GetParam().expected.type());
    EXPECT_EQ(got, GetParam().expected);
}

// Trace of the widening case: 32767 + 1 does not fit in 16 bits, so the sum becomes the 32-bit
// 32768. In the dividend-sign case, -19 mod 18 gives -1, not 17. In the half-to-even case, single
// 2.5 is rounded to 2 before the mod, and the result is 32-bit. In the toggle pair, empty + 1 is
// 1, and 1 mod 2 is 1; 1 + 1 is 2, and 2 mod 2 is 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, Arithmetic,
    testing::Values(
        ArithmeticCase{"empty_plus_16bit_is_16bit", [] { return add(empty, i16(17)); }, i16(17)},
        ArithmeticCase{"16bit_plus_empty_is_16bit", [] { return add(i16(1), empty); }, i16(1)},
        ArithmeticCase{"empty_plus_empty_is_a_16bit_0", [] { return add(empty, empty); }, i16(0)},
        ArithmeticCase{"empty_plus_32bit_is_32bit", [] { return add(empty, i32(5)); }, i32(5)},
        ArithmeticCase{"empty_plus_single_is_single", [] { return add(empty, single(2.5f)); },
                       single(2.5f)},
        ArithmeticCase{"16bit_plus_32bit_is_32bit", [] { return add(i16(1), i32(1)); }, i32(2)},
        ArithmeticCase{"16bit_sum_past_its_range_widens_to_32bit",
                       [] { return add(i16(32767), i16(1)); }, i32(32768)},
        ArithmeticCase{"16bit_difference_is_16bit",
                       [] { return sub(sub(add(i16(9), i16(1)), i16(0)), i16(1)); }, i16(9)},
        ArithmeticCase{"empty_times_16bit_is_a_16bit_0", [] { return mul(empty, i16(18)); },
                       i16(0)},
        ArithmeticCase{"16bit_times_16bit_is_16bit", [] { return mul(i16(1), i16(18)); }, i16(18)},
        ArithmeticCase{"mod_of_16bit_is_16bit", [] { return mod(i16(35), i16(18)); }, i16(17)},
        ArithmeticCase{"mod_wraps_at_the_cycle", [] { return mod(i16(18), i16(18)); }, i16(0)},
        ArithmeticCase{"mod_of_empty_is_a_16bit_0", [] { return mod(empty, i16(18)); }, i16(0)},
        ArithmeticCase{"mod_takes_the_dividends_sign", [] { return mod(i16(-19), i16(18)); },
                       i16(-1)},
        ArithmeticCase{"mod_of_32bit_is_32bit", [] { return mod(i32(19), i16(18)); }, i32(1)},
        ArithmeticCase{"mod_rounds_a_single_half_to_even",
                       [] { return mod(single(2.5f), i16(18)); }, i32(2)},
        ArithmeticCase{"toggle_from_empty_gives_1", [] { return mod(add(empty, i16(1)), i16(2)); },
                       i16(1)},
        ArithmeticCase{"toggle_from_1_gives_0", [] { return mod(add(i16(1), i16(1)), i16(2)); },
                       i16(0)},
        ArithmeticCase{"and_of_truth_values_is_a_truth_value",
                       [] { return varAnd(Variant(true), Variant(false)); }, Variant(false)},
        ArithmeticCase{"or_of_truth_values_is_a_truth_value",
                       [] { return varOr(Variant(false), Variant(true)); }, Variant(true)},
        ArithmeticCase{"not_equal_gives_a_truth_value", [] { return cmpNe(empty, i16(0)); },
                       Variant(false)},
        ArithmeticCase{"equal_gives_a_truth_value", [] { return cmpEq(empty, i16(0)); },
                       Variant(true)},
        ArithmeticCase{"chr_gives_one_character", [] { return rt::chr(43); }, Variant(u"+")},
        ArithmeticCase{"chr_of_a_code_above_255", [] { return rt::chr(0x3B1); },
                       Variant(u"\u03B1")}),
    support::caseName);

TEST(VariantCompare, NumbersCompareAcrossTypesAndEmptyIsZero) {
    EXPECT_TRUE(tstEq(empty, i16(0)));
    // 80000 is exactly representable as a single, so the 32-bit and single values compare equal.
    EXPECT_TRUE(tstEq(i32(80000), single(80000.f)));
    EXPECT_TRUE(tstGe(single(0.f), empty));
    // Empty counts as 0, and -0.5 is below it.
    EXPECT_FALSE(tstGe(single(-0.5f), empty));
    EXPECT_TRUE(tstGe(single(3.f), single(3.f)));
    EXPECT_TRUE(tstNe(i16(1), empty));
}

TEST(VariantCompare, StringsCompareExactlyCodeForCode) {
    EXPECT_TRUE(tstEq(rt::chr('+'), Variant(u"+")));
    // '+' + 0x100 is 0x12B; its low byte matches '+', yet the strings differ.
    EXPECT_FALSE(tstEq(rt::chr('+' + 0x100), Variant(u"+")));  // no folding of wide codes
    EXPECT_FALSE(tstEq(rt::chr('a'), Variant(u"A")));
    EXPECT_TRUE(
        rt::isTrue(varOr(cmpEq(rt::chr(','), Variant(u"+")), cmpEq(rt::chr(','), Variant(u",")))));
}

// Each case must raise its numbered error, not merely throw.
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
    for (const auto& c : cases) EXPECT_TRUE(support::raisesError(c.op, c.number)) << c.what;
}

TEST(VariantConvert, ToLongRoundsHalfToEven) {
    EXPECT_EQ(rt::toLong(empty), 0);
    // 5 + 1 * 18 = 23.
    EXPECT_EQ(rt::toLong(add(i16(5), mul(i16(1), i16(18)))), 23);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    EXPECT_EQ(rt::toLong(single(2.5f)), 2);
    EXPECT_EQ(rt::toLong(single(3.5f)), 4);
    EXPECT_EQ(rt::toLong(single(-1.5f)), -2);
}

// How many times the body of a counting loop from 0 to `end` runs, and the counter's type.
std::pair<long, Type> count(const Variant& end) {
    rt::ForLoop loop;
    Variant counter;
    long passes = 0;
    // init decides whether the first pass runs; next steps the counter and decides each later
    // pass.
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
        // Changing `end` in the body does not move the end; 0 to 3 still gives 4 passes.
        end = i16(100);
    }
    EXPECT_EQ(passes, 4);
}

}  // namespace
