// The x87 unit held at 64 bits rounded to nearest, whatever the process
// started with.
#include "extended/x87_control.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"

namespace {

// The tests that compute without a dialogue hold the unit as the program
// does, also where the process was started at 53 bits (-mpc64, whose start
// file sets that after the static objects are made, just before main).
class HeldAtExtendedPrecision : public ::testing::Environment {
 public:
  void SetUp() override { useX87ExtendedPrecision(); }
};
::testing::Environment* const kHeldAtExtendedPrecision =
    ::testing::AddGlobalTestEnvironment(new HeldAtExtendedPrecision);

#if defined(__i386__) || defined(__x86_64__)
std::uint16_t controlWord() {
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}
void setControlWord(std::uint16_t control) {
  asm volatile("fldcw %0" : : "m"(control));
}
#endif

// Started with the precision control at 53 bits and rounding toward zero, a
// dialogue still prints what 64 bits rounded to nearest give: 1938.375 a week
// would otherwise print a penny off.
TEST(X87Control, ADialogueComputesAt64BitsToNearestWhateverItStartedWith) {
#if defined(__i386__) || defined(__x86_64__)
  const char* const input = "503 5 1 2 1938.375 0 4 4 24240.3 0 4 1 5.35 37.5 0 0";
  const std::string expected = runSession(input).out;
  const std::uint16_t standing = controlWord();
  constexpr std::uint16_t kFiftyThreeBitsTowardZero = 0x0E00;
  setControlWord(
      static_cast<std::uint16_t>((standing & ~0x0F00) | kFiftyThreeBitsTowardZero));
  const std::string started = runSession(input).out;
  const std::uint16_t after = controlWord();
  setControlWord(standing);
  EXPECT_EQ(started, expected);
  EXPECT_EQ(after & 0x0F00, 0x0300) << "precision 64 bits, rounding to nearest";
  EXPECT_EQ(after & 0x3F, standing & 0x3F) << "the exception masks as they were";
#else
  GTEST_SKIP() << "no x87 unit on this target";
#endif
}

}  // namespace
