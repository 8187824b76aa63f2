// Numbers as written: which tokens are decimal numbers, and the parts a
// decimal is taken apart into.
#include "extended/decimal_number.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// A decimal's parts: the sign, the significant digits and the power of ten
// that scales them.
struct Parts {
  bool negative = false;
  // Most significant digit first, without leading or trailing zeros, so zero of either sign leaves
  // it empty.
  std::string digits;
  // The value is the digits read as a whole number times ten to this power: 300.25 is 30025 with
  // scale -2.
  std::int32_t scale = 0;

  bool operator==(const Parts&) const = default;
};

// Lets a failed comparison show readable parts: 300.25 prints as +30025e-2.
std::ostream& operator<<(std::ostream& out, const Parts& parts) {
  return out << (parts.negative ? "-" : "+") << parts.digits << "e" << parts.scale;
}

// Gives nullopt where parse refuses the token, so one comparison checks both acceptance and parts.
std::optional<Parts> partsOf(const std::string& token) {
  const std::optional<DecimalNumber> number = DecimalNumber::parse(token);
  if (!number) return std::nullopt;
  const SignificantDigits significant = number->significantDigits();
  Parts parts{number->negative(), "", significant.scale()};
  // For zero the loop adds nothing, yet the sign set above stays: -0.000e-99 gives a negative
  // Parts with no digits.
  for (std::size_t i = 0; i < significant.size(); ++i)
    parts.digits += static_cast<char>('0' + significant.digit(i));
  return parts;
}

struct DecimalCase {
  // A std::string, not a char pointer, so that a token can hold a NUL byte and keep its full
  // length.
  std::string token;
  std::optional<Parts> parts;
};

const std::optional<Parts> kNone;

// Zeros dropped at the end raise the scale. In -0012.3400 the four decimals give scale -4, and
// losing two zeros makes it 1234 with scale -2.
const DecimalCase kDecimalCases[] = {
    {"0", Parts{false, "", 0}},
    {"-0.000e-99", Parts{true, "", 0}},
    {"7", Parts{false, "7", 0}},
    {"+.5", Parts{false, "5", -1}},
    {"5.", Parts{false, "5", 0}},
    {"300.25", Parts{false, "30025", -2}},
    {"-0012.3400", Parts{true, "1234", -2}},
    {"1200", Parts{false, "12", 2}},
    {"1.200e3", Parts{false, "12", 2}},
    {"0.0012", Parts{false, "12", -4}},
    {"100.001", Parts{false, "100001", -3}},
    {"1E+5", Parts{false, "1", 5}},
    {"1.e-7", Parts{false, "1", -7}},
    {"2.5e0003", Parts{false, "25", 2}},
    // An exponent of any length saturates.
    {"1e99999999999999999999", Parts{false, "1", 1'000'000}},
    {"1e-99999999999999999999", Parts{false, "1", -1'000'000}},
    // Nothing else is a decimal number.
    {"", kNone},
    {"+", kNone},
    {"-", kNone},
    {".", kNone},
    {"-.", kNone},
    {"e5", kNone},
    {".e5", kNone},
    {"1e", kNone},
    {"1e+", kNone},
    {"1e-", kNone},
    {"1.2.3", kNone},
    {"1e5.5", kNone},
    {"1e5e5", kNone},
    {"--1", kNone},
    {"+-1", kNone},
    {"1-", kNone},
    {"1,000", kNone},
    {"0x10", kNone},
    {"inf", kNone},
    {"nan", kNone},
    {" 1", kNone},
    {"1 ", kNone},
    {std::string("1\0", 2), kNone},
};

TEST(DecimalNumber, TakesDecimalsApartAndNothingElse) {
  for (const DecimalCase& c : kDecimalCases)
    EXPECT_EQ(partsOf(c.token), c.parts) << c.token;
}

TEST(DecimalNumber, TakesTokensUpToTheLongestNumber) {
  // Two places are left for the "0." put in front, so the token has exactly kLongestNumber
  // characters.
  std::string longest(kLongestNumber - 2, '0');
  longest = "0." + longest;
  longest.back() = '3';
  EXPECT_EQ(partsOf(longest),
            (Parts{false, "3", -static_cast<std::int32_t>(kLongestNumber) + 2}));
  // The added zero would not change the value, so only the length can be why it is refused.
  EXPECT_EQ(partsOf(longest + "0"), kNone);
}

// The digits as one word, where at most 19 are written: the same value as
// the significant digits and their scale.
TEST(DecimalNumber, HoldsShortDecimalsAsOneWord) {
  struct WordCase {
    const char* token;
    // Leading and trailing zeros count towards the 19 digits. The word keeps trailing zeros, so
    // 1200 is 1200 with scale 0 here, not 12 with scale 2.
    std::optional<std::uint64_t> word;
    std::int32_t scale;
  };
  const WordCase cases[] = {
      {"300.25", 30025, -2},
      {"1200", 1200, 0},
      {"-0.000120e5", 120, -1},
      {"9999999999999999999", 9'999'999'999'999'999'999U, 0},
      {"99999999999999999990", std::nullopt, 0},
      {"000000000000000001.5", 15, -1},
      {"0000000000000000000001.5", std::nullopt, 0},
      {"1.0000000000000000000", std::nullopt, 0},
  };
  for (const WordCase& c : cases) {
    const std::optional<DecimalNumber> number = DecimalNumber::parse(c.token);
    // Must stop the test on failure, since the lines below dereference number.
    ASSERT_TRUE(number) << c.token;
    EXPECT_EQ(number->fitsWord(), c.word.has_value()) << c.token;
    // A mismatch is already reported above; this keeps an empty expected word from being
    // dereferenced.
    if (c.word && number->fitsWord()) {
      EXPECT_EQ(number->word(), *c.word) << c.token;
      EXPECT_EQ(number->wordScale(), c.scale) << c.token;
    }
  }
}

}  // namespace
