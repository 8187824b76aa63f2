// The answer reader accepts, converts and consumes exactly what formatted
// extraction does, for every type of answer.
#include "console/answer_reader.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "extraction_oracle.h"

namespace {

template <typename T>
void expectSame(const std::string& input) {
  const ReadOutcome<T> expected = readByExtraction<T>(input);
  const ReadOutcome<T> actual = readByAnswerReader<T>(input);
  EXPECT_EQ(actual.usable, expected.usable) << '"' << input << '"';
  EXPECT_EQ(actual.reachedEnd, expected.reachedEnd) << '"' << input << '"';
  EXPECT_EQ(actual.rest, expected.rest) << '"' << input << '"';
  EXPECT_TRUE(actual == expected) << '"' << input << '"';
}

void expectSameForEveryType(const std::string& input) {
  expectSame<std::int16_t>(input);
  expectSame<Money>(input);
  expectSame<double>(input);
}

const char* const kTokens[] = {
    "",
    " ",
    "\n",
    " \t\n\v\f\r 7",
    "0",
    "-0",
    "+0",
    "00012",
    "503",
    "503\n5",
    "32767",
    "32768",
    "-32768",
    "-32769",
    "99999999999999999999",
    "0x1F",
    "1e5",
    "1E+5",
    "1e-5",
    "1e",
    "1e+",
    "1e-",
    "1ee5",
    "1e5e5",
    "1.5.5",
    ".5",
    "-.5",
    ".",
    "-",
    "+",
    "+-5",
    "--5",
    "- 5",
    "5-",
    "1.",
    "1.e3",
    ".e3",
    "e3",
    "1e5000",
    "-1e5000",
    "1e-5000",
    "1e4931",
    "1e308",
    "1e309",
    "2.5e-320",
    "400.99",
    "96.53",
    "5.35",
    "0.1",
    "nan",
    "inf",
    "-inf",
    "1,000",
    "12x",
    "£5",
    "\xff",
    "4 2 400",
    "7\n",
    // Plain decimals at the edges of exact conversion.
    "9007199254740992",
    "9007199254740993",
    "9999999999999999999",
    "18446744073709551615",
    "18446744073709551616",
    "0.1234567890123456789",
    "1234567890.123456789",
    "0.0000000000000000000001",
    "0.00000000000000000000001",
    "0.000000000000000000000000001",
    "0.0000000000000000000000000001",
    "200.625",
    "1301.005",
    "-0.0",
    "-00.000",
};

TEST(AnswerReader, ReadsAsFormattedExtractionDoes) {
  for (const char* token : kTokens) expectSameForEveryType(token);
}

// Strings over the characters that matter to a number's pattern.
TEST(AnswerReader, AgreesOnGeneratedInput) {
  constexpr std::string_view kAlphabet = "0123456789+-.eEx \n";
  std::mt19937 random(20061);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int i = 0; i < 20000; ++i) {
    std::string input;
    for (int n = length(random); n > 0; --n) input += kAlphabet[pick(random)];
    expectSameForEveryType(input);
    if (HasFailure()) break;
  }
}

// Long plain decimals, around the limits of the exact conversion.
TEST(AnswerReader, AgreesOnLongDecimals) {
  std::mt19937 random(200607);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 32);
  for (int i = 0; i < 20000; ++i) {
    const int digits = length(random);
    std::uniform_int_distribution<int> pointAt(-1, digits);
    const int point = pointAt(random);
    std::string input = i % 3 == 0 ? "-" : "";
    for (int n = 0; n < digits; ++n) {
      if (n == point) input += '.';
      input += static_cast<char>('0' + digit(random));
    }
    expectSameForEveryType(input + "\n");
    if (HasFailure()) break;
  }
}

TEST(AnswerReader, DiscardLineStopsAfterTheNewline) {
  std::istringstream in("rest of line\nnext");
  AnswerReader reader(*in.rdbuf());
  EXPECT_TRUE(reader.discardLine());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "next");
  std::istringstream last("no newline");
  AnswerReader lastReader(*last.rdbuf());
  EXPECT_FALSE(lastReader.discardLine());
}

TEST(AnswerReader, AnswerBufferedSkipsOnlyWhiteSpace) {
  std::istringstream blank(" \n\t");
  AnswerReader blankReader(*blank.rdbuf());
  EXPECT_FALSE(blankReader.answerBuffered());
  std::istringstream answer("\n  42\n");
  AnswerReader reader(*answer.rdbuf());
  EXPECT_TRUE(reader.answerBuffered());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(answer), {}), "42\n");
}

}  // namespace
