#pragma once

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "console/answer_reader.h"
#include "extended_test_support.h"
#include "money_print.h"
#include "reference_decimal.h"
#include "scripted_calls.h"

// An answer reader over scripted input, with buffers of its own; past the
// input buffer's end lie guard bytes that no read may touch.
struct ReaderRig {
  static constexpr std::size_t kGuardBytes = 4096;
  static constexpr char kGuard = '#';

  explicit ReaderRig(std::string_view input, std::size_t chunk = SIZE_MAX)
      : calls(input, chunk) {}

  [[nodiscard]] bool guardIntact() const {
    return std::count(inputBuffer.begin() + AnswerReader::kBufferSize, inputBuffer.end(),
                      kGuard) == kGuardBytes;
  }

  ScriptedCalls calls;
  FailureRecord failures;
  DescriptorSource source{0, calls, failures};
  DescriptorSink sink{1, calls, failures};
  std::vector<char> outputBuffer = std::vector<char>(PendingOutput::kCapacity);
  std::vector<char> inputBuffer =
      std::vector<char>(AnswerReader::kBufferSize + kGuardBytes, kGuard);
  PendingOutput output{sink, std::span<char, PendingOutput::kCapacity>(outputBuffer)};
  AnswerReader reader{source, output, failures,
                      std::span<char, AnswerReader::kBufferSize>(
                          inputBuffer.data(), AnswerReader::kBufferSize)};
};

// The verdict on one answer: usable or not, and the value taken.
template <typename T>
struct Verdict {
  bool usable = false;
  T value{};

  bool operator==(const Verdict& other) const {
    if (usable != other.usable) return false;
    if (!usable) return true;
    if constexpr (std::is_same_v<T, Money>) return value.image() == other.value.image();
    if constexpr (std::is_floating_point_v<T>)
      if (std::signbit(value) != std::signbit(other.value)) return false;
    return value == other.value;
  }
};

// The extended value nearest to a decimal, by a path of its own: the x87's
// strtold where long double is that format, else the plain reference.
inline Money moneyByOracle(const std::string& decimal) {
#if PAYCALC_X87
  return Money::fromImage(imageOf(std::strtold(decimal.c_str(), nullptr)));
#else
  return reference::extendedFromDecimal(decimal);
#endif
}

// The rule for answers, written the plain way, as the oracle the answer
// reader must match: the C library's conversions in the C locale, each of
// which must take the whole token; for amounts only the characters of a
// decimal number, so that hex, inf and nan are out.
template <typename T>
Verdict<T> verdictByOracle(const std::string& token) {
  Verdict<T> verdict;
  if (token.empty() || token.size() > 4096) return verdict;  // the longest answer
  char* end = nullptr;
  const auto tookWhole = [&] { return end == token.c_str() + token.size(); };
  errno = 0;
  if constexpr (std::is_same_v<T, std::int16_t>) {
    const long value = std::strtol(token.c_str(), &end, 10);
    verdict.usable =
        tookWhole() && errno == 0 && value >= INT16_MIN && value <= INT16_MAX;
    verdict.value = static_cast<std::int16_t>(verdict.usable ? value : 0);
  } else {
    if (token.find_first_not_of("0123456789+-.eE") != std::string::npos) return verdict;
    // strtod reads the same decimals as strtold; it checks the token's form.
    const double asDouble = std::strtod(token.c_str(), &end);
    if constexpr (std::is_same_v<T, double>) {
      verdict.value = asDouble;
      verdict.usable = tookWhole() && !std::isinf(asDouble);
    } else {
      verdict.usable = tookWhole() && !(verdict.value = moneyByOracle(token)).isInf();
    }
  }
  return verdict;
}

// The verdict on every token of `input`, by the oracle; the byte-order mark
// at the very start is no part of the first token.
template <typename T>
std::vector<Verdict<T>> verdictsByOracle(std::string input) {
  if (input.starts_with("\xEF\xBB\xBF")) input.erase(0, 3);
  std::istringstream in(input);
  std::vector<Verdict<T>> verdicts;
  for (std::string token; in >> token;) verdicts.push_back(verdictByOracle<T>(token));
  return verdicts;
}

// The same through the answer reader, fed in reads of at most `chunk` bytes.
template <typename T>
std::vector<Verdict<T>> verdictsByReader(const std::string& input,
                                         std::size_t chunk = SIZE_MAX) {
  ReaderRig rig(input, chunk);
  AnswerReader& reader = rig.reader;
  std::vector<Verdict<T>> verdicts;
  for (;;) {
    Verdict<T> verdict;
    const Reading reading = reader.read(verdict.value);
    if (reading == Reading::Ended) return verdicts;
    verdict.usable = reading == Reading::Given;
    if (!verdict.usable) verdict.value = T{};
    verdicts.push_back(verdict);
  }
}
