// Tax Paid by tax letter and band.
#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

struct TaxCase {
  const char* what;
  std::int16_t code;
  std::int16_t letter;
  MoneyTriple gross;
  Triple<std::int64_t> taxable;  // pins the case to the band it is about
  Triple<ExtendedImage> tax;     // the figures' exact bits
};

// clang-format off
const TaxCase kTaxCases[] = {
    // No tax below a yearly gross of 5035, whatever the letter.
    {"BR 5034.99", 503, kTaxLetterBR, grossFromYearly(moneyOf("5034.99")), {{96, 419, 5034}},
     {{{}, {}, {}}}},
    {"BR 5035", 503, kTaxLetterBR, grossFromYearly(5035), {{96, 419, 5035}},
     {{{0x4003, 0xA8F5C28F5C28F600}, {0x4005, 0xB85C28F5C28F5C6C},
       {0x4009, 0x8A76666666666699}}}},  // 21.12, 92.18, 1107.70
    {"D 5034.99", 503, kTaxLetterD, grossFromYearly(moneyOf("5034.99")), {{96, 419, 5034}},
     {{{}, {}, {}}}},
    // D and DO: higher rate on everything.
    {"D", 503, kTaxLetterD, grossFromWeekly(303), {{303, 1313, 15756}},
     {{{0x4005, 0xF266666666666A30}, {0x4008, 0x834CCCCCCCCCCEDA},
       {0x400B, 0xC4F3333333333647}}}},  // 121.20, 525.20, 6302.40
    {"DO", 503, kTaxLetterDO, grossFromWeekly(400), {{400, 1733, 20800}},
     {{{0x4006, 0xA000000000000280}, {0x4008, 0xAD4CCCCCCCCCCF82},
       {0x400C, 0x8200000000000208}}}},  // 160, 693.20, 8320
    // H and L: the weekly taxable pay decides the band of every column.
    {"L basic", 503, kTaxLetterL, grossFromWeekly(400), {{303, 1313, 15765}},
     {{{0x4004, 0xF6C28F5C28F5C338}, {0x4007, 0x85ACCCCCCCCCCCC9},
       {0x400A, 0xC8A4CCCCCCCCCD1C}}}},  // 61.69, 267.35, 3210.30
    {"L weekly 641 stays basic", 503, kTaxLetterL, grossFromWeekly(moneyOf("737.91")),
     {{641, 2777, 33336}},
     {{{0x4006, 0x880CCCCCCCCCCD12}, {0x4008, 0x935B851EB851EBA0},
       {0x400B, 0xDD1F5C28F5C28FB0}}}},  // 136.05, 589.43, 7075.92
    {"L weekly 642 is higher", 503, kTaxLetterL, grossFromWeekly(moneyOf("738.91")),
     {{642, 2782, 33388}},
     {{{0x4006, 0x888F5C28F5C28E68}, {0x4008, 0x93F3333333333336},
       {0x400B, 0xDDF999999999999E}}}},  // 136.56, 591.80, 7103.20
    {"H higher", 503, kTaxLetterH, grossFromWeekly(800), {{703, 3046, 36565}},
     {{{0x4006, 0xA0F5C28F5C28F530}, {0x4008, 0xAE59999999999A06},
       {0x400C, 0x82D8000000000052}}}},  // 160.96, 697.40, 8374.00
    {"L starting", 503, kTaxLetterL, grossFromWeekly(107), {{10, 43, 529}},
     {{{0x3FFF, 0x8000000000000200}, {0x4001, 0x8999999999999BC0},
       {0x4004, 0xD399999999999CE8}}}},  // 1.00, 4.30, 52.90
    {"L yearly 2150 is still starting", 503, kTaxLetterL, grossFromYearly(7185),
     {{41, 178, 2150}},
     {{{0x4001, 0x8333333333333540}, {0x4003, 0x8E666666666668A0},
       {0x4006, 0xD70000000000035C}}}},  // 4.10, 17.80, 215.00
    // Unrelated gross figures: the starting-rate test replaces the others.
    {"starting replaces basic", 503, kTaxLetterL, {{400, moneyOf("1733.3333333"), moneyOf("7035.5")}},
     {{303, 1313, 2000}},
     {{{0x4003, 0xF266666666666A30}, {0x4006, 0x834CCCCCCCCCCEDA},
       {0x4006, 0xC800000000000320}}}},  // 30.30, 131.30, 200.00
    {"starting replaces higher", 503, kTaxLetterH, {{800, 3466, moneyOf("7035.5")}},
     {{703, 3046, 2000}},
     {{{0x4005, 0x8C99999999999BCC}, {0x4007, 0x984CCCCCCCCCCF2E},
       {0x4006, 0xC800000000000320}}}},  // 70.30, 304.60, 200.00
    // Weekly taxable 42 or less with yearly above 2150: basic rate.
    {"L weekly 42, yearly 2235", 280, kTaxLetterL, grossFromYearly(5040),
     {{42, 185, 2235}},
     {{{0x4001, 0x88A3D70A3D70A680}, {0x4003, 0x99851EB851EB8210},
       {0x4006, 0xE9B33333333333E6}}}},  // 4.27, 19.19, 233.70
    {"L weekly 41, yearly 2180", 285, kTaxLetterL, grossFromWeekly(moneyOf("96.83")),
     {{41, 181, 2180}},
     {{{0x4001, 0x8199999999999C40}, {0x4003, 0x927AE147AE1477D0},
       {0x4006, 0xDD99999999999A48}}}},  // 4.05, 18.31, 221.60
    // Cleared for No Tax, and when yearly taxable pay is 0 or below.
    {"No Tax", 503, kTaxLetterNoTax, grossFromWeekly(800), {{703, 3046, 36565}},
     {{{}, {}, {}}}},
    {"yearly taxable 0", 503, kTaxLetterH, {{400, 1733, 5035}}, {{303, 1313, 0}},
     {{{}, {}, {}}}},
    // A pound of yearly taxable pay is still taxed.
    {"yearly taxable 1", 503, kTaxLetterL, grossFromYearly(5036), {{0, 0, 1}},
     {{{}, {},
       {0x3FFB, 0xCCCCCCCCCCCCD000}}}},  // 0, 0, 0.10
};
// clang-format on

TEST(IncomeTax, TaxByLetterAndBand) {
  for (const TaxCase& c : kTaxCases) {
    const PayCalculation result = calculated(c.code, c.letter, kNicLetterC, c.gross);
    for (Period p : kAllPeriods) {
      ASSERT_EQ(result.taxable[p], c.taxable[p]) << c.what << " column " << p;
      EXPECT_EQ(result.tax[p].image(), c.tax[p]) << c.what << " column " << p;
    }
  }
}

}  // namespace
