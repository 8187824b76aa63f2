# Debian's arm64: 64-bit Arm (g++-aarch64-linux-gnu).
set(PAYCALC_TARGET_TRIPLET aarch64-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE arm64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PAYCALC_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
