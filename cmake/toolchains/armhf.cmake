# Debian's armhf: 32-bit Arm with hardware floating point, no 128-bit integers
# (g++-arm-linux-gnueabihf).
set(PAYCALC_TARGET_TRIPLET arm-linux-gnueabihf)
set(PAYCALC_DEB_ARCHITECTURE armhf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(PAYCALC_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
