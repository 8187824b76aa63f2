#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Whole numbers in decimal, written in place: three digits at a time, and
// two for pence.
namespace decimal_digits {

// "00" to "99", two characters each.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

inline char* putPair(char* at, unsigned pair) {
  std::memcpy(at, &kDigitPairs[std::size_t{2} * pair], 2);
  return at + 2;
}

// "000" to "999", four characters each: the three digits, then how many
// digits the number has without its leading zeros (1 for 0).
inline constexpr std::array<char, 4000> kDigitTriples = [] {
  std::array<char, 4000> triples{};
  for (std::size_t i = 0; i < 1000; ++i) {
    triples[4 * i] = static_cast<char>('0' + i / 100);
    triples[4 * i + 1] = static_cast<char>('0' + i / 10 % 10);
    triples[4 * i + 2] = static_cast<char>('0' + i % 10);
    triples[4 * i + 3] = static_cast<char>(i >= 100 ? 3 : i >= 10 ? 2 : 1);
  }
  return triples;
}();

// The three digits of `value`, below 1000, leading zeros and all, written
// as four characters, the last of them left for what follows to overwrite.
inline char* putThreeDigits(char* at, std::uint32_t value) {
  std::memcpy(at, &kDigitTriples[std::size_t{4} * value], 4);
  return at + 3;
}
// The digits of `value`, below 1000, without leading zeros, written as four
// characters from its first digit on: those past its last digit are left
// for what follows to overwrite.
inline char* putUpToThreeDigits(char* at, std::uint32_t value) {
  const std::size_t first = std::size_t{4} * value;
  const auto count = static_cast<unsigned char>(kDigitTriples[first + 3]);
  std::memcpy(at, &kDigitTriples[first + 3 - count], 4);
  return at + count;
}

// The digits of `value`, below 10^9, three at a time, written with up to
// three characters past the last digit left for what follows. (Two at a
// time, a recalculation of the batch took 2,180 instructions against 1,992.)
inline char* putWholeBelow10To9(char* at, std::uint32_t value) {
  if (value < 1000) return putUpToThreeDigits(at, value);
  if (value < 1'000'000)
    return putThreeDigits(putUpToThreeDigits(at, value / 1000), value % 1000);
  const std::uint32_t rest = value % 1'000'000;
  at = putUpToThreeDigits(at, value / 1'000'000);
  return putThreeDigits(putThreeDigits(at, rest / 1000), rest % 1000);
}

}  // namespace decimal_digits
