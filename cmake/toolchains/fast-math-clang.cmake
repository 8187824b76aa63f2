# x86-64 built by clang++ with -ffast-math, as a packager might build it:
# the build undoes the flag for the figures, which stay the same. A native
# build: the tests run on the host.
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -ffast-math)
# The Debian package of the compiler (.ci/cross installs it).
set(PAYCALC_TOOLCHAIN_PACKAGES clang)
