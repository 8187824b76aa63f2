#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// NIC letters are numbered 0 to 9: S is 0, A to L are 1 to 9.
enum NicLetter : std::int16_t {
  kNicLetterS = 0,
  kNicLetterA,
  kNicLetterB,
  kNicLetterC,
  kNicLetterD,
  kNicLetterE,
  kNicLetterF,
  kNicLetterG,
  kNicLetterJ,
  kNicLetterL,
};

// The three rates of a NIC letter, each the double the NIC tables give.
struct NicRates {
  double main;    // from the primary threshold up to the upper earnings limit
  double above;   // above the upper earnings limit
  double rebate;  // contracted-out: on the band from LEL to PT, subtracted
};

struct NicLetterRow {
  std::string_view label;
  NicRates rates;
};

// Every NIC letter, indexed by its number: the label the table prints and
// the rates the calculation applies.
// clang-format off
inline constexpr std::array<NicLetterRow, 10> kNicLetters = {{
    {"S", {0.01,   0.01, 0.016}},
    {"A", {0.11,   0.01, 0}},
    {"B", {0.0485, 0.01, 0}},
    {"C", {0,      0,    0}},
    {"D", {0.094,  0.01, 0.016}},
    {"E", {0.0485, 0.01, 0}},
    {"F", {0.094,  0.01, 0.016}},
    {"G", {0.0485, 0.01, 0}},
    {"J", {0.01,   0.01, 0}},
    {"L", {0.01,   0.01, 0.016}},
}};
// clang-format on
static_assert(kNicLetters.size() == kNicLetterL + 1);

constexpr bool isNicLetter(std::int16_t number) {
  return number >= kNicLetterS && number <= kNicLetterL;
}

// The printed label of a NIC letter 0 to 9, "?" for any other number.
constexpr std::string_view nicLetterLabel(std::int16_t nicLetter) {
  return isNicLetter(nicLetter) ? kNicLetters[static_cast<std::size_t>(nicLetter)].label
                                : "?";
}
