# x86-64 with a 64-bit long double (-mlong-double-64): the emulated format,
# as where long double is no x87 format (macOS on arm64, MSVC). A native
# build: the tests run on the host.
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_CXX_FLAGS_INIT -mlong-double-64)
# The Debian package of the compiler (.ci/cross installs it).
set(PAYCALC_TOOLCHAIN_PACKAGES g++)
