# Debian's i386: 32-bit x86, whose long double is the x87's extended format,
# no 128-bit integers (g++-i686-linux-gnu).
set(PAYCALC_TARGET_TRIPLET i686-linux-gnu)
set(PAYCALC_DEB_ARCHITECTURE i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PAYCALC_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux.cmake)

# An x86 host runs i386 code itself, on its own x87: the target's loader
# starts the program, since the host has no /lib/ld-linux.so.2 of its own.
# That is also truer to the hardware than qemu-i386, under which (7.2) a
# test's forked child spins before it starts the program. Where the kernel
# cannot run 32-bit x86 code, qemu-i386 stays the emulator.
set(loader /usr/${PAYCALC_TARGET_TRIPLET}/lib/ld-linux.so.2)
if(CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$" AND EXISTS ${loader})
  execute_process(COMMAND ${loader} --version RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${loader} --library-path /usr/${PAYCALC_TARGET_TRIPLET}/lib)
  endif()
endif()
