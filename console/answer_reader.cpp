#include "console/answer_reader.h"

#include <clocale>  // newlocale, for strtold_l and strtod_l

#include <array>
#include <cstdlib>
#include <limits>

namespace {

using Traits = std::streambuf::traits_type;
constexpr int kEnd = Traits::eof();

// Space, or tab, newline, vertical tab, form feed and carriage return.
bool isSpace(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

// The conversions formatted extraction uses, in the C locale whatever the
// process's locale. A number that does not use the whole token, or that
// overflows to infinity, is unusable; one that underflows is taken as
// converted.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}
template <typename T>
T convert(const char* text, char** end);
template <>
Money convert<Money>(const char* text, char** end) {
  return strtold_l(text, end, cLocale());
}
template <>
double convert<double>(const char* text, char** end) {
  return strtod_l(text, end, cLocale());
}

// A plain decimal of at most 19 digits is its digits as a whole number over
// a power of ten, 10^19 at most. Both are exact in the type (the whole number
// must fit the significand; 10^22 is the last power of ten a double holds
// exactly), so one correctly rounded division gives the nearest value of the
// type, as the library's conversion does. Returns false for any other token,
// which goes to the library.
constexpr int kMostPlainDigits = 19;
static_assert(kMostPlainDigits <= 22, "powers of ten up to 10^22 are exact doubles");

constexpr std::array<std::uint64_t, kMostPlainDigits + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kMostPlainDigits + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

template <typename T>
bool convertPlainDecimal(const std::string& token, T& value) {
  constexpr std::uint64_t kExactWhole = std::numeric_limits<T>::digits >= 64
                                            ? UINT64_MAX
                                            : std::uint64_t{1}
                                                  << std::numeric_limits<T>::digits;
  std::uint64_t whole = 0;
  int digits = 0;
  int decimals = -1;  // digits after the point, once there is one
  const bool negative = token[0] == '-';
  for (std::size_t at = negative || token[0] == '+' ? 1 : 0; at < token.size(); ++at) {
    const char c = token[at];
    if (c == '.') {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++digits > kMostPlainDigits) return false;
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (digits == 0 || whole > kExactWhole) return false;
  const auto power = kPowersOfTen[static_cast<std::size_t>(decimals < 0 ? 0 : decimals)];
  const T magnitude = static_cast<T>(whole) / static_cast<T>(power);
  value = negative ? -magnitude : magnitude;
  return true;
}

template <typename T>
bool convertWhole(const std::string& token, T& value) {
  if (convertPlainDecimal(token, value)) return true;
  char* end = nullptr;
  value = convert<T>(token.c_str(), &end);
  return end != token.c_str() && *end == '\0' &&
         value != std::numeric_limits<T>::infinity() &&
         value != -std::numeric_limits<T>::infinity();
}

}  // namespace

int AnswerReader::next() {
  in_.sbumpc();
  return in_.sgetc();
}

bool AnswerReader::skipSpace() {
  int c = in_.sgetc();
  while (isSpace(c)) c = next();
  return c != kEnd;
}

bool AnswerReader::answerBuffered() {
  while (in_.in_avail() > 0) {
    if (!isSpace(in_.sgetc())) return true;
    in_.sbumpc();
  }
  return false;
}

bool AnswerReader::discardLine() {
  for (int c = in_.sgetc(); c != kEnd; c = next()) {
    if (c == '\n') {
      in_.sbumpc();
      return true;
    }
  }
  return false;
}

Extraction AnswerReader::read(std::int16_t& answer) {
  if (!skipSpace()) return {false, true};
  int c = in_.sgetc();
  const bool negative = c == '-';
  if (negative || c == '+') c = next();
  // Every digit is consumed, even past the range, as extraction does.
  constexpr std::int32_t kBeyond = 32769;
  std::int32_t magnitude = 0;
  bool anyDigit = false;
  for (; isDigit(c); c = next()) {
    anyDigit = true;
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (c - '0');
  }
  const std::int32_t value = negative ? -magnitude : magnitude;
  const bool fits = value >= INT16_MIN && value <= INT16_MAX;
  if (anyDigit && fits) answer = static_cast<std::int16_t>(value);
  return {anyDigit && fits, c == kEnd};
}

int AnswerReader::gatherFloat() {
  token_.clear();
  int c = in_.sgetc();
  if (c == '-' || c == '+') {
    token_ += static_cast<char>(c);
    c = next();
  }
  bool mantissa = false;
  bool point = false;
  bool exponent = false;
  while (c != kEnd) {
    if (isDigit(c)) {
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
      exponent = true;
      token_ += 'e';
      c = next();
      if (c != '+' && c != '-') continue;  // the exponent's digits, or its end
    } else {
      break;
    }
    token_ += static_cast<char>(c);
    c = next();
  }
  return c;
}

template <typename Floating>
Extraction AnswerReader::readFloating(Floating& answer) {
  if (!skipSpace()) return {false, true};
  const int last = gatherFloat();
  Floating value = 0;
  const bool usable = convertWhole(token_, value);
  if (usable) answer = value;
  return {usable, last == kEnd};
}

Extraction AnswerReader::read(Money& answer) {
  return readFloating(answer);
}
Extraction AnswerReader::read(double& answer) {
  return readFloating(answer);
}
