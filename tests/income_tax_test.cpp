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
  DecimalTriple tax;
};

// clang-format off
const TaxCase kTaxCases[] = {
    // No tax below a yearly gross of 5035, whatever the letter.
    {"BR 5034.99", 503, kTaxLetterBR,
     amountsOf("96.8267307692307692343", "419.582500000000000018", "5034.99"),
     {{96, 419, 5034}},
     {"0", "0", "0"}},
    {"BR 5035", 503, kTaxLetterBR,
     amountsOf("96.8269230769230769273", "419.583333333333333343", "5035"),
     {{96, 419, 5035}},
     {"21.1200000000000001066", "92.1800000000000004652", "1107.70000000000000562"}},
    {"D 5034.99", 503, kTaxLetterD,
     amountsOf("96.8267307692307692343", "419.582500000000000018", "5034.99"),
     {{96, 419, 5034}},
     {"0", "0", "0"}},
    // D and DO: higher rate on everything.
    {"D", 503, kTaxLetterD, amountsOf("303", "1313", "15756"), {{303, 1313, 15756}},
     {"121.200000000000006728", "525.200000000000029154", "6302.40000000000034985"}},
    {"DO", 503, kTaxLetterDO, amountsOf("400", "1733.33333333333333337", "20800"),
     {{400, 1733, 20800}},
     {"160.000000000000008882", "693.200000000000038480", "8320.00000000000046185"}},
    // H and L: the weekly taxable pay decides the band of every column.
    {"L basic", 503, kTaxLetterL, amountsOf("400", "1733.33333333333333337", "20800"),
     {{303, 1313, 15765}},
     {"61.6900000000000005851", "267.349999999999999895", "3210.30000000000001759"}},
    {"L weekly 641 stays basic", 503, kTaxLetterL,
     amountsOf("737.91", "3197.61000000000000010", "38371.3200000000000003"),
     {{641, 2777, 33336}},
     {"136.050000000000000960", "589.430000000000001492", "7075.92000000000003723"}},
    {"L weekly 642 is higher", 503, kTaxLetterL,
     amountsOf("738.91", "3201.94333333333333336", "38423.3200000000000003"),
     {{642, 2782, 33388}},
     {"136.559999999999996612", "591.800000000000000155", "7103.20000000000000195"}},
    {"H higher", 503, kTaxLetterH, amountsOf("800", "3466.66666666666666674", "41600"),
     {{703, 3046, 36565}},
     {"160.959999999999997966", "697.400000000000006017", "8374.00000000000007283"}},
    {"L starting", 503, kTaxLetterL, amountsOf("107", "463.666666666666666685", "5564"),
     {{10, 43, 529}},
     {"1.00000000000000005551", "4.30000000000000023870", "52.9000000000000029365"}},
    {"L yearly 2150 is still starting", 503, kTaxLetterL,
     amountsOf("138.173076923076923073", "598.75", "7185"), {{41, 178, 2150}},
     {"4.10000000000000022760", "17.8000000000000009881", "215.000000000000011935"}},
    // Unrelated gross figures: the starting-rate test replaces the others.
    {"starting replaces basic", 503, kTaxLetterL,
     amountsOf("400", "1733.3333333", "7035.5"), {{303, 1313, 2000}},
     {"30.3000000000000016820", "131.300000000000007289", "200.000000000000011102"}},
    {"starting replaces higher", 503, kTaxLetterH, amountsOf("800", "3466", "7035.5"),
     {{703, 3046, 2000}},
     {"70.3000000000000039024", "304.600000000000016909", "200.000000000000011102"}},
    // Weekly taxable 42 or less with yearly above 2150: basic rate.
    {"L weekly 42, yearly 2235", 280, kTaxLetterL,
     amountsOf("96.9230769230769230796", "420", "5040"), {{42, 185, 2235}},
     {"4.27000000000000029532", "19.1899999999999986422", "233.700000000000002481"}},
    {"L weekly 41, yearly 2180", 285, kTaxLetterL,
     amountsOf("96.83", "419.596666666666666679", "5035.16000000000000014"),
     {{41, 181, 2180}},
     {"4.05000000000000029421", "18.3099999999999986378", "221.600000000000002420"}},
    // Cleared for No Tax, and when yearly taxable pay is 0 or below.
    {"No Tax", 503, kTaxLetterNoTax, amountsOf("800", "3466.66666666666666674", "41600"),
     {{703, 3046, 36565}},
     {"0", "0", "0"}},
    {"yearly taxable 0", 503, kTaxLetterH, amountsOf("400", "1733", "5035"),
     {{303, 1313, 0}},
     {"0", "0", "0"}},
    // A pound of yearly taxable pay is still taxed.
    {"yearly taxable 1", 503, kTaxLetterL,
     amountsOf("96.8461538461538461522", "419.666666666666666685", "5036"), {{0, 0, 1}},
     {"0", "0", "0.100000000000000005551"}},
};
// clang-format on

TEST(IncomeTax, TaxByLetterAndBand) {
  for (const TaxCase& c : kTaxCases) {
    const PayCalculation result = calculated(c.code, c.letter, kNicLetterC, c.gross);
    for (Period p : kAllPeriods) {
      ASSERT_EQ(result.taxable[p], c.taxable[p]) << c.what << " column " << p;
      EXPECT_TRUE(isExactly(result.tax[p], c.tax[p])) << c.what << " column " << p;
    }
  }
}

}  // namespace
