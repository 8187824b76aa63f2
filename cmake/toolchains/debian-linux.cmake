# The part every Debian cross toolchain shares. The file of each target
# sets PAYCALC_TARGET_TRIPLET (the GNU triplet of Debian's cross compiler,
# which is also its multiarch directory), PAYCALC_DEB_ARCHITECTURE (Debian's
# name of the architecture, that of the package), CMAKE_SYSTEM_PROCESSOR and
# PAYCALC_QEMU (the qemu-user program that runs the target's binaries), then
# includes it. PAYCALC_TOOLCHAIN_PACKAGES names the Debian packages that
# hold the compiler and the emulator (.ci/cross installs them).
#
#   cmake --preset arm64
#   cmake -S . -B build/arm64 --toolchain cmake/toolchains/arm64.cmake
set(CMAKE_SYSTEM_NAME Linux)
# The project is C++ alone: no C compiler is named, so none goes unused.
set(CMAKE_CXX_COMPILER ${PAYCALC_TARGET_TRIPLET}-g++)
set(PAYCALC_TOOLCHAIN_PACKAGES g++-${PAYCALC_TARGET_TRIPLET} qemu-user)

# Debian's cross compilers are not sysrooted: they find the target's headers
# and libraries under /usr/<triplet> themselves, which a --sysroot would
# hide. CMake's own searches look there, for the target's files only;
# programs (gzip, dpkg-architecture) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${PAYCALC_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run the target's binaries under qemu-user, whose -L names the
# root the binary's loader and C library are found in; binfmt_misc is not
# needed.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PAYCALC_QEMU} -L /usr/${PAYCALC_TARGET_TRIPLET})
