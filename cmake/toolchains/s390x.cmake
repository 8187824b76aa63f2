# Debian's s390x: 64-bit IBM Z, big-endian (g++-s390x-linux-gnu).
set(PAYCALC_TARGET_TRIPLET s390x-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(PAYCALC_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
