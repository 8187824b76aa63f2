#pragma once

#include <cstdint>
#include <string_view>

// Tax letters are numbered 1 to 6: BR, D, DO, H, L, No Tax.
enum TaxLetter : std::int16_t {
  kTaxLetterBR = 1,
  kTaxLetterD = 2,
  kTaxLetterDO = 3,
  kTaxLetterH = 4,
  kTaxLetterL = 5,
  kTaxLetterNoTax = 6,
};

// NIC letters are numbered 0 to 9: A to L are 1 to 9 and S is 0.
inline constexpr std::int16_t kNicLetterS = 0;
inline constexpr std::int16_t kLastNicLetter = 9;

// Returns the printed label of a tax letter 1 to 6 ("BR" ... "No Tax").
std::string_view taxLetterLabel(std::int16_t taxLetter);

// Returns the printed label of a NIC letter 0 to 9 ("S" for 0, "A" ... "L").
std::string_view nicLetterLabel(std::int16_t nicLetter);
