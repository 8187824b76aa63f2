/*
 * Turns tax and NIC letter numbers into their printed labels by table lookup, giving "?" for a
 * number outside the table.
 */
#include "calc/letters.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 6> kTaxLetterLabels = {"BR", "D", "DO",
                                                              "H",  "L", "No Tax"};

// Indexed by letter number, so S (0) comes first.
constexpr std::array<std::string_view, 10> kNicLetterLabels = {"S", "A", "B", "C", "D",
                                                               "E", "F", "G", "J", "L"};

}  // namespace

std::string_view taxLetterLabel(std::int16_t taxLetter) {
  if (taxLetter < kTaxLetterBR || taxLetter > kTaxLetterNoTax) return "?";
  // Tax letters count from 1 but the table from 0: H, number 4, is entry 3. NIC letters need no
  // such shift.
  return kTaxLetterLabels[static_cast<std::size_t>(taxLetter - 1)];
}

std::string_view nicLetterLabel(std::int16_t nicLetter) {
  if (nicLetter < kNicLetterS || nicLetter > kLastNicLetter) return "?";
  return kNicLetterLabels[static_cast<std::size_t>(nicLetter)];
}
