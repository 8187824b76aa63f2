# Debian's m68k: Motorola's 68020 and later, 32-bit and big-endian, whose
# long double is its FPU's own extended format in 12 bytes, not the x87's,
# and which aligns an int to 2 bytes; no 128-bit integers
# (g++-m68k-linux-gnu).
set(PAYCALC_TARGET_TRIPLET m68k-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE m68k)
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(PAYCALC_QEMU qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
