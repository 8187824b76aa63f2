// A cell's one step, hundredths(): (|x| + addend) x 100 with both roundings,
// cut toward zero and signed, against the general operations it stands in
// for, the emulation's addition, multiplication, comparison and truncation,
// on both forms of its wide arithmetic, and, where the build has it, the
// x87 itself. Random values of every kind, the edges of 2^32, 2^62 and 2^63
// hundredths, values whose sum or product is an exact tie, and the half
// pennies of amounts as the program holds them.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "extended/internal/soft_extended.h"
#include "extended/internal/x87.h"
#include "extended_test_support.h"

#if PAYCALC_X87
#include "extended/internal/hardware_extended.h"
#endif

namespace {

// The rows' addends, the doubles nearest to these decimals.
constexpr double kAddends[] = {0.005, 0.0005, 0.0044};

// The cell as the general operations work it out, the value's magnitude
// rounded and the sign put back: INT64_MIN where it is NaN or reaches 2^63.
template <typename Extended>
std::int64_t generalHundredths(Extended x, Extended addend) {
  const bool negative = x < 0;
  const Extended scaled = ((negative ? -x : x) + addend) * 100;
  if (!(scaled < Extended(9223372036854775808.0))) return INT64_MIN;
  const std::int64_t magnitude = scaled.truncateTowardZero();
  return negative ? -magnitude : magnitude;
}

#if PAYCALC_X87
// The same with the x87's own long double and the language's truncation.
std::int64_t x87Hundredths(long double x, long double addend) {
  const bool negative = x < 0;
  const long double scaled = ((negative ? -x : x) + addend) * 100;
  if (!(scaled < 0x1p63L)) return INT64_MIN;
  const auto magnitude = static_cast<std::int64_t>(scaled);
  return negative ? -magnitude : magnitude;
}
#endif

// The next canonical image of a larger magnitude, and of a smaller one: a
// binade's last significand steps into the next binade's first, and the
// largest subnormal into the smallest normal.
Image largerByOne(Image image) {
  if (image.significand == ~std::uint64_t{0})
    return {static_cast<std::uint16_t>(image.signAndExponent + 1), kTopBit};
  return {image.signAndExponent, image.significand + 1};
}
Image smallerByOne(Image image) {
  const bool normal = (image.signAndExponent & 0x7FFF) != 0;
  if (normal && image.significand == kTopBit) {
    const auto below = static_cast<std::uint16_t>(image.signAndExponent - 1);
    return {below, (below & 0x7FFF) != 0 ? ~std::uint64_t{0} : kTopBit - 1};
  }
  return {image.signAndExponent, image.significand - 1};
}

// `image` and the three finite images either side of it.
void addNeighbours(std::vector<Image>& images, Image image) {
  images.push_back(image);
  if ((image.signAndExponent & 0x7FFF) == 0x7FFF) return;
  Image larger = image;
  Image smaller = image;
  for (int step = 0; step < 3; ++step) {
    larger = largerByOne(larger);
    if ((larger.signAndExponent & 0x7FFF) != 0x7FFF) images.push_back(larger);
    if (smaller.significand != 0 || (smaller.signAndExponent & 0x7FFF) != 0) {
      smaller = smallerByOne(smaller);
      images.push_back(smaller);
    }
  }
}

// x such that x x 100 lies at or about `hundredths`, for each sign.
std::vector<Image> aroundHundredths(double hundredths) {
  using Portable = BasicSoftExtended<wide::Portable>;
  std::vector<Image> images;
  for (const double addend : kAddends) {
    for (const double shift : {0.0, -addend}) {
      const Portable x = Portable(hundredths) / 100 + Portable(shift);
      for (const Portable value : {x, -x}) addNeighbours(images, value.image());
    }
  }
  return images;
}

// The edges: 2^32 hundredths (the text's 32-bit pence), 2^62 (where the
// x87's conversion takes 2^62 off first) and 2^63 (beyond which no cell has
// pence), and powers of ten.
std::vector<Image> edgeValues() {
  std::vector<Image> images = {
      kPositiveZero,     kNegativeZero,   kInfinity,      kNegativeInfinity,
      kQuietNan,         kDefaultNan,     kSignallingNan, kSmallestSubnormal,
      kLargestSubnormal, kSmallestNormal, kLargest};
  for (const double hundredths :
       {4294967296.0, 4294967295.0, 2147483648.0, 4611686018427387904.0,
        9223372036854775808.0, 9223372036854775807.0, 1.0, 100.0, 1e10, 1e17}) {
    const std::vector<Image> around = aroundHundredths(hundredths);
    images.insert(images.end(), around.begin(), around.end());
  }
  return images;
}

// The lowest set bit of a double's value, as a power of two.
std::int32_t lowestBitExponent(double value) {
  int exponent = 0;
  std::frexp(value, &exponent);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  return exponent - 53 + std::countr_zero(significand);
}

// Values whose last place is twice the addend's lowest bit: their sum with
// it is an exact tie, rounded to even either way.
std::vector<Image> sumTies(RandomImages& random) {
  std::vector<Image> images;
  for (const double addend : kAddends) {
    const std::int32_t field = lowestBitExponent(addend) + 1 + 63 + kBias;
    for (int i = 0; i < 2000; ++i) images.push_back(random.withExponent(field));
  }
  return images;
}

// Values whose sum with an addend has a significand that makes the product
// by 100 an exact tie: 8 modulo 16 where the product has 70 bits, 16 modulo
// 32 where it has 71.
std::vector<Image> productTies(RandomImages& random) {
  using Portable = BasicSoftExtended<wide::Portable>;
  std::vector<Image> images;
  for (const double addend : kAddends) {
    int found = 0;
    while (found < 2000) {
      const Image x = random.normal(kBias - 8, kBias + 50);
      const std::uint64_t sum = ((Portable::fromImage(x) < 0 ? -Portable::fromImage(x)
                                                             : Portable::fromImage(x)) +
                                 addend)
                                    .image()
                                    .significand;
      const bool seventyBits = wide::Portable::multiply(sum, 100).high < 64;
      if (sum % (seventyBits ? 16 : 32) == (seventyBits ? 8 : 16)) {
        images.push_back(x);
        ++found;
      }
    }
  }
  return images;
}

// Amounts as the program holds them: whole pence over 100, the doubles
// nearest, with their half pennies and a few last places either side.
std::vector<Image> money(std::mt19937_64& random) {
  using Portable = BasicSoftExtended<wide::Portable>;
  std::uniform_int_distribution<std::int64_t> pence(-1'000'000'000'00, 1'000'000'000'00);
  std::vector<Image> images;
  for (int i = 0; i < 10'000; ++i) {
    const std::int64_t amount = pence(random) >> (random() % 40);
    for (const Portable value :
         {Portable(amount) / 100, Portable(static_cast<double>(amount) / 100),
          Portable(amount) / 100 + Portable(0.005), Portable(amount * 10 + 5) / 1000,
          Portable(amount * 100 + 56) / 10'000})
      addNeighbours(images, value.image());
  }
  return images;
}

std::vector<Image> randomValues(RandomImages& random) {
  std::vector<Image> images;
  for (int i = 0; i < 100'000; ++i) {
    images.push_back(random.any());
    images.push_back(random.normal(kBias - 20, kBias + 70));
  }
  return images;
}

struct ValueKind {
  const char* name;
  std::function<std::vector<Image>()> make;
};

std::vector<ValueKind> valueKinds() {
  return {
      {"edges", [] { return edgeValues(); }},
      {"sum ties",
       [] {
         RandomImages random(0x5u);
         return sumTies(random);
       }},
      {"product ties",
       [] {
         RandomImages random(100);
         return productTies(random);
       }},
      {"money",
       [] {
         std::mt19937_64 random(2006'07);
         return money(random);
       }},
      {"random",
       [] {
         RandomImages random(0xCE11);
         return randomValues(random);
       }},
  };
}

template <typename Extended>
class HundredthsForms : public ::testing::Test {};
#if defined(__SIZEOF_INT128__)
using Forms =
    ::testing::Types<BasicSoftExtended<wide::Native>, BasicSoftExtended<wide::Portable>>;
#else
using Forms = ::testing::Types<BasicSoftExtended<wide::Portable>>;
#endif
TYPED_TEST_SUITE(HundredthsForms, Forms);

TYPED_TEST(HundredthsForms, GiveWhatTheGeneralOperationsGive) {
  using Extended = TypeParam;
  for (const ValueKind& kind : valueKinds()) {
    for (const Image image : kind.make()) {
      const Extended x = Extended::fromImage(image);
      for (const double addend : kAddends) {
        ASSERT_EQ(x.hundredths(addend), generalHundredths(x, Extended(addend)))
            << kind.name << ": " << image << " + " << addend;
      }
    }
  }
}

// Worked out by hand: the half penny goes up with 0.005 and not with net
// pay's 0.0044; a negative amount keeps its sign; 2^63 hundredths are none.
TYPED_TEST(HundredthsForms, GiveTheWorkedOutCells) {
  using Extended = TypeParam;
  EXPECT_EQ(Extended(304.985).hundredths(0.005), 30499);  // the double is above
  EXPECT_EQ(Extended(304.985).hundredths(0.0044), 30498);
  EXPECT_EQ(Extended(-0.114).hundredths(0.005), -11);
  EXPECT_EQ(Extended(-0.0).hundredths(0.005), 0);
  EXPECT_EQ(Extended(96.91).hundredths(0.0005), 9691);  // the double is below
  EXPECT_EQ(Extended(std::int64_t{92233720368547758}).hundredths(0.0005),
            9223372036854775800);
  EXPECT_EQ(Extended(std::int64_t{92233720368547759}).hundredths(0.0005), INT64_MIN);
  EXPECT_EQ((Extended(0) / 0).hundredths(0.005), INT64_MIN);
  EXPECT_EQ(Extended(-std::numeric_limits<double>::infinity()).hundredths(0.005),
            INT64_MIN);
}

#if PAYCALC_X87

TEST(HundredthsOnTheX87, GiveWhatTheUnitGives) {
  for (const ValueKind& kind : valueKinds()) {
    for (const Image image : kind.make()) {
      const long double x = hardwareValue(image);
      const HardwareExtended hardware = HardwareExtended::fromImage(image);
      const SoftExtended soft = SoftExtended::fromImage(image);
      for (const double addend : kAddends) {
        const std::int64_t unit = x87Hundredths(x, addend);
        ASSERT_EQ(hardware.hundredths(addend), unit)
            << kind.name << ": " << image << " + " << addend;
        ASSERT_EQ(soft.hundredths(addend), unit)
            << kind.name << ": " << image << " + " << addend;
      }
    }
  }
}

#endif

}  // namespace
