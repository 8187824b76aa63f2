# Debian's riscv64: 64-bit RISC-V (g++-riscv64-linux-gnu).
set(PAYCALC_TARGET_TRIPLET riscv64-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE riscv64)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(PAYCALC_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)
