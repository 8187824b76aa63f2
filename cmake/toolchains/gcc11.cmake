# g++ 11 (Ubuntu 22.04's), a native build with an older compiler, its own
# code generation and warnings: the figures must not change with them, and
# the hardening falls back where it must (_FORTIFY_SOURCE=3 needs g++ 12).
set(CMAKE_CXX_COMPILER g++-11)
# The Debian package of the compiler (.ci/cross installs it).
set(PAYCALC_TOOLCHAIN_PACKAGES g++-11)
