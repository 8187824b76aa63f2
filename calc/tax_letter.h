#pragma once

#include <array>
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

// The printed label of a tax letter 1 to 6 ("BR" ... "No Tax"), "?" for any
// other number.
inline constexpr std::array<std::string_view, 6> kTaxLetterLabels = {"BR", "D", "DO",
                                                                     "H",  "L", "No Tax"};
constexpr std::string_view taxLetterLabel(std::int16_t taxLetter) {
  if (taxLetter < kTaxLetterBR || taxLetter > kTaxLetterNoTax) return "?";
  return kTaxLetterLabels[static_cast<std::size_t>(taxLetter - kTaxLetterBR)];
}
