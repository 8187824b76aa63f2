#pragma once

#include <cstdint>

// The x87 unit rounds every result to the precision its control word names,
// and a process may start with it at 53 bits (-mpc64, and other systems'
// defaults for i386 programs), where every amount would be a double in
// disguise. The format's figures are those of 64 bits rounded to nearest:
// this sets those two fields and leaves the exception masks alone. Where
// there is no x87 unit it does nothing.
inline void useX87ExtendedPrecision() {
#if defined(__i386__) || defined(__x86_64__)
  constexpr std::uint16_t kPrecisionAndRounding = 0x0F00;
  constexpr std::uint16_t kSixtyFourBitsToNearest = 0x0300;
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  control = static_cast<std::uint16_t>((control & ~kPrecisionAndRounding) |
                                       kSixtyFourBitsToNearest);
  asm volatile("fldcw %0" : : "m"(control));
#endif
}
