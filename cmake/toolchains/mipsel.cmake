# Debian's mipsel: 32-bit MIPS, little-endian, no 128-bit integers
# (g++-mipsel-linux-gnu).
set(PAYCALC_TARGET_TRIPLET mipsel-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE mipsel)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(PAYCALC_QEMU qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
