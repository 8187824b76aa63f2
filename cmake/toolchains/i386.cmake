# Debian's i386: 32-bit x86, whose long double is the x87's extended format,
# no 128-bit integers (g++-i686-linux-gnu).
set(PAYCALC_TARGET_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PAYCALC_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
