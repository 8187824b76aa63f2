# Debian's ppc64el: 64-bit POWER, little-endian, whose long double is a pair
# of doubles (g++-powerpc64le-linux-gnu).
set(PAYCALC_TARGET_TRIPLET powerpc64le-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE ppc64el)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(PAYCALC_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
