// NIC Paid by NIC letter and earnings band.
#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

// One row of the table: a NIC letter and a gross triple go in, and the three NIC figures that must
// come out stand beside them. The triples run weekly, monthly, yearly. An expected figure may be
// negative, because the rebate is taken even when it exceeds the charge: at 97 a week letter D has
// nothing above the threshold and ends at -0.208, an image whose sign bit is set (0xBFFC).
struct NicCase {
  // Printed when a check fails, so it names the letter and the weekly gross that pick out the row.
  const char* what;
  // Sets the rates and whether there is a rebate. At 400 a week, 303 lies above the threshold of
  // 97: A gives 303 x 0.11 = 33.33, while L gives 303 x 0.01 = 3.03 less a rebate of 0.208, so
  // 2.822.
  std::int16_t letter;
  // The columns need not agree with each other. The 96.99 rows that pair it with 5000 a month and
  // 60000 a year still expect zero throughout, which pins the rule that the weekly figure decides
  // whether anything is due in every column.
  MoneyTriple gross;
  // Sign and exponent first, then the significand with its leading 1 explicit. For 0.11 the
  // exponent 0x3FFB is 4 below the bias 0x3FFF and the significand over 2^63 is about 1.76, so
  // 1.76 x 2^-4. An empty {} is positive zero; negative zero has another image, 0x8000 with a zero
  // significand.
  Triple<ExtendedImage> nic;  // the figures' exact bits
};

// clang-format off
const NicCase kNicCases[] = {
    // Below 97 a week nothing is due, and no rebate is taken.
    {"A 96.99", kNicLetterA, {{moneyOf("96.99"), 5000, 60000}},
     {{{}, {}, {}}}},
    {"D 96.99", kNicLetterD, {{moneyOf("96.99"), 5000, 60000}},
     {{{}, {}, {}}}},
    {"S 96.99", kNicLetterS, grossFromWeekly(moneyOf("96.99")),
     {{{}, {}, {}}}},
    // Exactly 97 takes the main band; the other thresholds lie below.
    {"A 97", kNicLetterA, grossFromWeekly(97),
     {{{}, {0x3FFA, 0x962FC962FC96312C},
       {0x3FFE, 0xFD70A3D70A3D7100}}}},  // 0, 0.0366666666667, 0.99
    {"D 97", kNicLetterD, grossFromWeekly(97),
     {{{0xBFFC, 0xD4FDF3B645A1CC00}, {0xBFFE, 0xDD5ACB6F46508F45},
       {0xC002, 0x9D374BC6A7EF9EB0}}}},  // -0.208, -0.8646666666667, -9.826
    // Just above the primary threshold: the main rate on 1 a week, less the
    // rebate on the 13 from the lower earnings limit, for the letters that
    // have one.
    {"A 98", kNicLetterA, grossFromWeekly(98),
     {{{0x3FFB, 0xE147AE147AE14800}, {0x3FFE, 0x8369D0369D036A26},
       {0x4001, 0xD6B851EB851EB8A0}}}},  // 0.11, 0.5133333333333, 6.71
    {"B 98", kNicLetterB, grossFromWeekly(98),
     {{{0x3FFA, 0xC6A7EF9DB22D1000}, {0x3FFC, 0xE7C3ECE2A53492ED},
       {0x4000, 0xBD5810624DD2F340}}}},  // 0.0485, 0.2263333333333, 2.9585
    {"D 98", kNicLetterD, grossFromWeekly(98),
     {{{0xBFFB, 0xE978D4FDF3B64800}, {0xBFFD, 0xEA27983C131D5D15},
       {0xC001, 0x9E04189374BC6C60}}}},  // -0.114, -0.4573333333333, -4.938
    {"F 98", kNicLetterF, grossFromWeekly(98),
     {{{0xBFFB, 0xE978D4FDF3B64800}, {0xBFFD, 0xEA27983C131D5D15},
       {0xC001, 0x9E04189374BC6C60}}}},  // -0.114, -0.4573333333333, -4.938
    {"J 98", kNicLetterJ, grossFromWeekly(98),
     {{{0x3FF8, 0xA3D70A3D70A3D800}, {0x3FFA, 0xBF258BF258BF26E1},
       {0x3FFE, 0x9C28F5C28F5C29E0}}}},  // 0.01, 0.0466666666667, 0.61
    {"L 98", kNicLetterL, grossFromWeekly(98),
     {{{0xBFFC, 0xCAC083126E978E80}, {0xBFFE, 0xD96DE8CA11BFD592},
       {0xC002, 0xA0FDF3B645A1CBB2}}}},  // -0.198, -0.8493333333333, -10.062
    {"S 98", kNicLetterS, grossFromWeekly(98),
     {{{0xBFFC, 0xCAC083126E978E80}, {0xBFFE, 0xD96DE8CA11BFD592},
       {0xC002, 0xA0FDF3B645A1CBB2}}}},  // -0.198, -0.8493333333333, -10.062
    // The main band, every letter.
    {"A 400", kNicLetterA, grossFromWeekly(400),
     {{{0x4004, 0x8551EB851EB8521C}, {0x4006, 0x90777777777777AC},
       {0x4009, 0xD8C4CCCCCCCCCD1C}}}},  // 33.33, 144.4666666666667, 1734.15
    {"B 400", kNicLetterB, grossFromWeekly(400),
     {{{0x4002, 0xEB20C49BA5E355F0}, {0x4004, 0xFEC962FC962FCB86},
       {0x4008, 0xBF268F5C28F5C429}}}},  // 14.6955, 63.6966666666667, 764.6025
    {"C 400", kNicLetterC, grossFromWeekly(400),
     {{{}, {}, {}}}},
    {"D 400", kNicLetterD, grossFromWeekly(400),
     {{{0x4003, 0xE23126E978D4FE18}, {0x4005, 0xF51D5ACB6F4650B6},
       {0x4009, 0xB7E79DB22D0E5621}}}},  // 28.274, 122.5573333333333, 1471.238
    {"E 400", kNicLetterE, grossFromWeekly(400),
     {{{0x4002, 0xEB20C49BA5E355F0}, {0x4004, 0xFEC962FC962FCB86},
       {0x4008, 0xBF268F5C28F5C429}}}},  // 14.6955, 63.6966666666667, 764.6025
    {"F 400", kNicLetterF, grossFromWeekly(400),
     {{{0x4003, 0xE23126E978D4FE18}, {0x4005, 0xF51D5ACB6F4650B6},
       {0x4009, 0xB7E79DB22D0E5621}}}},  // 28.274, 122.5573333333333, 1471.238
    {"G 400", kNicLetterG, grossFromWeekly(400),
     {{{0x4002, 0xEB20C49BA5E355F0}, {0x4004, 0xFEC962FC962FCB86},
       {0x4008, 0xBF268F5C28F5C429}}}},  // 14.6955, 63.6966666666667, 764.6025
    {"J 400", kNicLetterJ, grossFromWeekly(400),
     {{{0x4000, 0xC1EB851EB851ECA8}, {0x4002, 0xD22222222222235E},
       {0x4006, 0x9DA6666666666753}}}},  // 3.03, 13.1333333333333, 157.65
    {"L 400", kNicLetterL, grossFromWeekly(400),
     {{{0x4000, 0xB49BA5E353F7CFE8}, {0x4002, 0xC3CC1E098EAD66DE},
       {0x4006, 0x92FA5E353F7CEE6E}}}},  // 2.822, 12.2373333333333, 146.978
    {"S 400", kNicLetterS, grossFromWeekly(400),
     {{{0x4000, 0xB49BA5E353F7CFE8}, {0x4002, 0xC3CC1E098EAD66DE},
       {0x4006, 0x92FA5E353F7CEE6E}}}},  // 2.822, 12.2373333333333, 146.978
    // At the upper earnings limit both formulas agree.
    {"A 645", kNicLetterA, {{645, 2795, 33540}},
     {{{0x4004, 0xF11EB851EB851F10}, {0x4007, 0x82A0000000000030},
       {0x400A, 0xC3F8CCCCCCCCCD14}}}},  // 60.28, 261.25, 3135.55
    // Above it, every letter: the main rate up to the limit (548, 2375 and
    // 28505 above the threshold), the second rate beyond (355, 1538.33 and
    // 18460), less the rebate.
    {"A 1000", kNicLetterA, grossFromWeekly(1000),
     {{{0x4004, 0xFF51EB851EB85258}, {0x4007, 0x8A5111111111114D},
       {0x400A, 0xCF826666666666BF}}}},  // 63.83, 276.6333333333333, 3320.15
    {"B 1000", kNicLetterB, grossFromWeekly(1000),
     {{{0x4003, 0xF10624DD2F1AA1B1}, {0x4006, 0x8292222222222330},
       {0x4009, 0xC3E2F5C28F5C2A8B}}}},  // 30.128, 130.5708333333333, 1567.0925
    {"C 1000", kNicLetterC, grossFromWeekly(1000),
     {{{}, {}, {}}}},
    {"D 1000", kNicLetterD, grossFromWeekly(1000),
     {{{0x4004, 0xDB6A7EF9DB22D11C}, {0x4006, 0xEDBCC1E098EAD697},
       {0x400A, 0xB2565E353F7CEDBF}}}},  // 54.854, 237.7373333333333, 2853.398
    {"E 1000", kNicLetterE, grossFromWeekly(1000),
     {{{0x4003, 0xF10624DD2F1AA1B1}, {0x4006, 0x8292222222222330},
       {0x4009, 0xC3E2F5C28F5C2A8B}}}},  // 30.128, 130.5708333333333, 1567.0925
    {"F 1000", kNicLetterF, grossFromWeekly(1000),
     {{{0x4004, 0xDB6A7EF9DB22D11C}, {0x4006, 0xEDBCC1E098EAD697},
       {0x400A, 0xB2565E353F7CEDBF}}}},  // 54.854, 237.7373333333333, 2853.398
    {"G 1000", kNicLetterG, grossFromWeekly(1000),
     {{{0x4003, 0xF10624DD2F1AA1B1}, {0x4006, 0x8292222222222330},
       {0x4009, 0xC3E2F5C28F5C2A8B}}}},  // 30.128, 130.5708333333333, 1567.0925
    {"J 1000", kNicLetterJ, grossFromWeekly(1000),
     {{{0x4002, 0x907AE147AE147BBA}, {0x4004, 0x9C88888888888974},
       {0x4007, 0xEAD3333333333493}}}},  // 9.03, 39.1333333333333, 469.65
    {"L 1000", kNicLetterL, grossFromWeekly(1000),
     {{{0x4002, 0x8D26E978D4FDF48A}, {0x4004, 0x98F3078263AB5A54},
       {0x4007, 0xE57D2F1A9FBE7820}}}},  // 8.822, 38.2373333333333, 458.978
    {"S 1000", kNicLetterS, grossFromWeekly(1000),
     {{{0x4002, 0x8D26E978D4FDF48A}, {0x4004, 0x98F3078263AB5A54},
       {0x4007, 0xE57D2F1A9FBE7820}}}},  // 8.822, 38.2373333333333, 458.978
    // Letter C pays nothing at any level.
    {"C 98", kNicLetterC, grossFromWeekly(98),
     {{{}, {}, {}}}},
};
// clang-format on

TEST(NationalInsurance, NicByLetterAndBand) {
  for (const NicCase& c : kNicCases) {
    // Tax code and tax letter stay the same for every row, so rows differ only in NIC letter and
    // gross.
    const PayCalculation result = calculated(503, kTaxLetterL, c.letter, c.gross);
    // The figures alone can't show which letter was used: F expects the same as D, S the same as
    // L, E and G the same as B, and below 97 a week they are all zero.
    EXPECT_EQ(result.nicLetter, c.letter) << c.what;
    // One Period indexes both the result and the row, so the table's column order has to follow
    // the enumeration's.
    for (Period p : kAllPeriods) {
      // Comparing images makes a difference in the last place fail, so the order of operations and
      // the precision of the rates matter. For A at 97 a week the yearly charge is 9 x 0.11, with
      // 0.11 held as a double; that ends in 7100, where the extended value nearest 0.99 ends in
      // 70A4. New expected bits must therefore come from the same arithmetic, not from rounding
      // the decimal beside them.
      EXPECT_EQ(result.nic[p].image(), c.nic[p]) << c.what << " column " << p;
    }
  }
}

}  // namespace
