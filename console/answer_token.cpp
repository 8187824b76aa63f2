#include "console/answer_token.h"

#include <clocale>  // newlocale, for strtold_l and strtod_l

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if !defined(PAYCALC_MONEY_X87)
#include "extended/extended_from_decimal.h"
#endif

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isSign(char c) {
  return c == '+' || c == '-';
}

// Moves `at` past the digits there; returns how many it passed.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
  const std::size_t first = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return at - first;
}

bool isDecimalAmount(std::string_view token) {
  std::size_t at = 0;
  if (at < token.size() && isSign(token[at])) ++at;
  std::size_t digits = skipDigits(token, at);
  if (at < token.size() && token[at] == '.') digits += skipDigits(token, ++at);
  if (digits == 0) return false;
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    if (++at < token.size() && isSign(token[at])) ++at;
    if (skipDigits(token, at) == 0) return false;
  }
  return at == token.size();
}

// The C library's conversions, in the C locale whatever the process's
// locale, of a checked decimal token.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}
// The terminated copy is static, as the dialogue's buffers are, to keep
// 4 KiB off the stack; the program is single-threaded.
template <typename Convert>
auto convertTerminated(std::string_view token, Convert convert) {
  static std::array<char, kLongestAnswer + 1> text;
  std::memcpy(text.data(), token.data(), token.size());
  text[token.size()] = '\0';
  return convert(text.data(), nullptr, cLocale());
}

// The nearest value of the type to a checked decimal token, rounded once:
// for money the x87's strtold where the hardware holds it, else the exact
// conversion to the emulated format (strtold of another format would round
// twice, or hold too little); for doubles strtod.
Money convertDecimal(std::string_view token, Money /*type*/) {
#if defined(PAYCALC_MONEY_X87)
  return Money::from(convertTerminated(token, strtold_l));
#else
  return Money::from(extendedFromDecimal(token));
#endif
}
double convertDecimal(std::string_view token, double /*type*/) {
  return convertTerminated(token, strtod_l);
}

bool isInfinite(Money value) {
  return value.isInf();
}
bool isInfinite(double value) {
  return std::isinf(value);
}

// The bits of each type's significand.
template <typename T>
constexpr int kSignificandBits = std::is_same_v<T, Money> ? 64 : DBL_MANT_DIG;

// A plain decimal of at most 19 digits is its digits as a whole number over
// a power of ten, 10^19 at most. Both are exact in the type (the whole number
// must fit the significand; 10^22 is the last power of ten a double holds
// exactly), so one correctly rounded division gives the nearest value of the
// type, as the library's conversion does, at a fraction of its cost: a batch
// of weekly-rate recalculations takes about 4,180 instructions each with it
// and 4,880 without (callgrind).
// Returns false for any other token, which is checked and goes to the
// library.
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

// Where doubles are divided in a wider format and rounded again (the x87 on
// i386, FLT_EVAL_METHOD 2), the quotient would be rounded twice: the library
// converts them there.
template <typename T>
bool convertPlainDecimal(std::string_view token, T& value) {
  if constexpr (std::is_same_v<T, double> && FLT_EVAL_METHOD != 0) return false;
  constexpr std::uint64_t kExactWhole =
      kSignificandBits<T> >= 64 ? UINT64_MAX : std::uint64_t{1} << kSignificandBits<T>;
  std::uint64_t whole = 0;
  int digits = 0;
  int decimals = -1;  // digits after the point, once there is one
  const bool negative = token[0] == '-';
  for (std::size_t at = isSign(token[0]) ? 1 : 0; at < token.size(); ++at) {
    const char c = token[at];
    if (c == '.') {
      if (decimals >= 0) return false;
      decimals = 0;
      continue;
    }
    if (!isDigit(c) || ++digits > kMostPlainDigits) return false;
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
bool parseAmountAs(std::string_view token, T& answer) {
  if (token.empty() || token.size() > kLongestAnswer) return false;
  T value = 0;
  if (!convertPlainDecimal(token, value)) {
    if (!isDecimalAmount(token)) return false;
    value = convertDecimal(token, T{});
    if (isInfinite(value)) return false;
  }
  answer = value;
  return true;
}

}  // namespace

bool parseWholeAnswer(std::string_view token, std::int16_t& answer) {
  if (token.empty() || token.size() > kLongestAnswer) return false;
  const bool negative = token[0] == '-';
  std::size_t at = isSign(token[0]) ? 1 : 0;
  if (at == token.size()) return false;
  // Past this the value can only grow out of range; it is kept there.
  constexpr std::int32_t kBeyond = 32769;
  std::int32_t magnitude = 0;
  for (; at < token.size(); ++at) {
    if (!isDigit(token[at])) return false;
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (token[at] - '0');
  }
  const std::int32_t value = negative ? -magnitude : magnitude;
  if (value < INT16_MIN || value > INT16_MAX) return false;
  answer = static_cast<std::int16_t>(value);
  return true;
}

bool parseAmount(std::string_view token, Money& answer) {
  return parseAmountAs(token, answer);
}
bool parseAmount(std::string_view token, double& answer) {
  return parseAmountAs(token, answer);
}
