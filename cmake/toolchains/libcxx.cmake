# clang++ with LLVM's C++ library (-stdlib=libc++), as near as Debian gets to
# macOS's toolchain. A native build: the tests run on the host.
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
# The Debian packages of the compiler and its library (.ci/cross installs them).
set(PAYCALC_TOOLCHAIN_PACKAGES clang libc++-dev libc++abi-dev)
