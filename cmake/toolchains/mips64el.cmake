# Debian's mips64el: 64-bit MIPS, little-endian, n64 ABI, whose long double is
# IEEE quadruple precision (g++-mips64el-linux-gnuabi64).
set(PAYCALC_TARGET_TRIPLET mips64el-linux-gnuabi64)
set(PAYCALC_DEB_ARCHITECTURE mips64el)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(PAYCALC_QEMU qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
