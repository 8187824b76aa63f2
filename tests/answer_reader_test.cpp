// Answers are whole tokens: the verdicts of the rule, the answer reader
// against the plain oracle, the byte-order mark and answers too long to take.
#include "console/answer_reader.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "answer_oracle.h"
#include "console/answer_token.h"
#include "dialogue_test_support.h"

namespace {

struct TokenCase {
  std::string token;
  std::optional<std::int16_t> whole;  // the value at a whole-number question
  std::optional<Money> amount;        // the value at an amount question
};

const std::optional<std::int16_t> kNoWhole;
const std::optional<Money> kNoAmount;
// The extended value nearest to 503.9, which no double holds.
const Money k503Point9 = moneyOf("503.9");

// clang-format off
const TokenCase kTokenCases[] = {
    // Whole numbers, and their 16-bit edges.
    {"503", 503, 503},              {"+5", 5, 5},              {"-0", 0, Money(-0.0)},
    {"00012", 12, 12},              {"32767", 32767, 32767},   {"32768", kNoWhole, 32768},
    {"-32768", -32768, -32768},     {"-32769", kNoWhole, -32769},
    {"-327680", kNoWhole, -327680}, {"327680", kNoWhole, 327680},
    {"000000000000000000032767", 32767, 32767},
    // Amounts that are not whole numbers.
    {"503.9", kNoWhole, k503Point9},    {"5e2", kNoWhole, 500},    {"2.5e3", kNoWhole, 2500},
    {".5", kNoWhole, 0.5},         {"1.", kNoWhole, 1},       {"1.e3", kNoWhole, 1000},
    {"-.25", kNoWhole, -0.25},     {"1E+5", kNoWhole, 1e5},  {"1e-5000", kNoWhole, 0},
    // Nothing taken from part of a token.
    {"1,000", kNoWhole, kNoAmount}, {"400,50", kNoWhole, kNoAmount},
    {"2.5e3x", kNoWhole, kNoAmount}, {"0x10", kNoWhole, kNoAmount},
    {"12x", kNoWhole, kNoAmount},   {"£5", kNoWhole, kNoAmount},
    {"1.2.3", kNoWhole, kNoAmount}, {"--5", kNoWhole, kNoAmount},
    {"+-5", kNoWhole, kNoAmount},   {"5-", kNoWhole, kNoAmount},
    // Signs, points and exponents alone, and what is no number at all.
    {"-", kNoWhole, kNoAmount},     {"+", kNoWhole, kNoAmount},  {".", kNoWhole, kNoAmount},
    {"1e", kNoWhole, kNoAmount},    {"1e+", kNoWhole, kNoAmount}, {"e5", kNoWhole, kNoAmount},
    {".e3", kNoWhole, kNoAmount},   {"inf", kNoWhole, kNoAmount}, {"nan", kNoWhole, kNoAmount},
    {std::string("5\0", 2), kNoWhole, kNoAmount},
    {"\357\273\2775", kNoWhole, kNoAmount},
    // Beyond the range of the type.
    {"1e5000", kNoWhole, kNoAmount}, {"-1e5000", kNoWhole, kNoAmount},
};
// clang-format on

TEST(AnswerToken, VerdictsAtEachKindOfQuestion) {
  for (const TokenCase& c : kTokenCases) {
    std::int16_t whole = 7;
    EXPECT_EQ(parseWholeAnswer(c.token, whole), c.whole.has_value()) << c.token;
    EXPECT_EQ(whole, c.whole.value_or(7)) << c.token << ": a value, or left alone";

    Money amount = 7;
    double hours = 7;
    EXPECT_EQ(parseAmount(c.token, amount), c.amount.has_value()) << c.token;
    EXPECT_EQ(parseAmount(c.token, hours), c.amount.has_value()) << c.token;
    if (c.amount) {
      EXPECT_EQ(amount.image(), c.amount->image()) << c.token;
    }
  }
  // Only a double's range: beyond it, a long double amount is still usable.
  double hours = 0;
  Money amount = 0;
  EXPECT_FALSE(parseAmount("1e309", hours));
  EXPECT_TRUE(parseAmount("1e309", amount));
}

TEST(WholeNumber, IsASignAndDigitsHeldPastTheLimit) {
  struct WholeCase {
    std::string token;
    std::optional<std::int32_t> value;
  };
  const WholeCase cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+5", 5},
      {"00012", 12},
      {"-32768", -32768},
      {"99999999", 99'999'999},
      {"100000000", kWholeLimit},
      {"999999999999", kWholeLimit},
      {"-99999999999999999999999", -kWholeLimit},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"5.", std::nullopt},
      {"5e2", std::nullopt},
      {"1,000", std::nullopt},
      {"12x", std::nullopt},
      {"--5", std::nullopt},
      {std::string(kLongestNumber, '1'), kWholeLimit},
      {std::string(kLongestNumber + 1, '1'), std::nullopt},
  };
  for (const WholeCase& c : cases)
    EXPECT_EQ(parseWholeNumber(c.token), c.value) << c.token.substr(0, 30);
}

template <typename T>
void expectReaderAgrees(const std::string& input) {
  const std::vector<Verdict<T>> expected = verdictsByOracle<T>(input);
  for (std::size_t chunk : {std::size_t{SIZE_MAX}, std::size_t{1}, std::size_t{3}}) {
    EXPECT_TRUE(verdictsByReader<T>(input, chunk) == expected)
        << '"' << input << "\" in reads of " << chunk;
  }
}

void expectReaderAgreesForEveryType(const std::string& input) {
  expectReaderAgrees<std::int16_t>(input);
  expectReaderAgrees<Money>(input);
  expectReaderAgrees<double>(input);
}

TEST(AnswerReader, AgreesWithTheOracleOnTheCases) {
  std::string everyCase;
  for (const TokenCase& c : kTokenCases) {
    expectReaderAgreesForEveryType(c.token);
    everyCase += c.token + " \n\t\v\f\r"[everyCase.size() % 6];
  }
  expectReaderAgreesForEveryType(everyCase);
  // Plain decimals at the edges of exact conversion.
  for (const char* decimal :
       {"9007199254740993", "9999999999999999999", "18446744073709551616",
        "0.1234567890123456789", "1234567890.123456789", "0.0000000000000000000001",
        "0.0000000000000000000000000001", "200.625", "1301.005", "-00.000", "2.5e-320"})
    expectReaderAgreesForEveryType(decimal);
}

// Strings over the characters that matter to a number's pattern.
TEST(AnswerReader, AgreesOnGeneratedInput) {
  constexpr std::string_view kAlphabet = "0123456789+-.eEx \n";
  std::mt19937 random(20061);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int i = 0; i < 5000; ++i) {
    std::string input;
    for (int n = length(random); n > 0; --n) input += kAlphabet[pick(random)];
    expectReaderAgreesForEveryType(input);
    if (HasFailure()) break;
  }
}

// Long plain decimals, around the limits of the exact conversion.
TEST(AnswerReader, AgreesOnLongDecimals) {
  std::mt19937 random(200607);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 32);
  for (int i = 0; i < 5000; ++i) {
    const int digits = length(random);
    std::uniform_int_distribution<int> pointAt(-1, digits);
    const int point = pointAt(random);
    std::string input = i % 3 == 0 ? "-" : "";
    for (int n = 0; n < digits; ++n) {
      if (n == point) input += '.';
      input += static_cast<char>('0' + digit(random));
    }
    expectReaderAgreesForEveryType(input + "\n");
    if (HasFailure()) break;
  }
}

TEST(AnswerReader, SkipsAByteOrderMarkOnlyAtTheStart) {
  // Octal escapes: a hex escape would take the digit after it.
  for (const char* input :
       {"\357\273\277503 5", "\357\273\277 503 5", "503 \357\273\2775", "\357\273503",
        "\357\273\277", "\357\273\277\357\273\2775"})
    expectReaderAgreesForEveryType(input);
  const std::vector<Verdict<std::int16_t>> verdicts =
      verdictsByReader<std::int16_t>("\357\273\277503\n", 1);
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_EQ(verdicts[0].value, 503);
}

// An answer of up to 4096 bytes is read by the rule; a longer one is
// unusable however long, and the answers after it are read as usual.
TEST(AnswerReader, AnAnswerBeyondTheLongestIsUnusable) {
  const std::string longest = std::string(4095, '0') + "5";
  const std::string tooLong = "0" + longest;
  for (std::size_t chunk : {std::size_t{SIZE_MAX}, std::size_t{1000}}) {
    const std::vector<Verdict<Money>> verdicts =
        verdictsByReader<Money>(cat(longest, " ", tooLong, "\n7"), chunk);
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_TRUE(verdicts[0].usable && verdicts[0].value == 5);
    EXPECT_FALSE(verdicts[1].usable);
    EXPECT_TRUE(verdicts[2].usable && verdicts[2].value == 7);
  }
}

// However much input waits, a read asks for no more than the buffer's room:
// the bytes just past it stay as they were. (Tokens of seven bytes leave part
// of one in the buffer at every read.)
TEST(AnswerReader, ReadsNoMoreThanItsBufferHolds) {
  std::string input;
  while (input.size() < 3 * AnswerReader::kBufferSize) input += "123456 ";
  ReaderRig rig(input);
  Money amount = 0;
  while (rig.reader.read(amount) == Reading::Given) {
  }
  EXPECT_TRUE(rig.guardIntact());
}

TEST(AnswerReader, DiscardLineTakesTheRestOfTheLine) {
  ReaderRig rig("junk rest of line\n42 no newline");
  AnswerReader& reader = rig.reader;
  std::int16_t answer = 0;
  EXPECT_EQ(reader.read(answer), Reading::Unusable);
  EXPECT_TRUE(reader.discardLine());
  EXPECT_EQ(reader.read(answer), Reading::Given);
  EXPECT_EQ(answer, 42);
  EXPECT_FALSE(reader.discardLine());
  EXPECT_EQ(reader.read(answer), Reading::Ended);
}

}  // namespace
