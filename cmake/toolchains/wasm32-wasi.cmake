# WebAssembly for WASI (wasm32-wasi), with Debian's clang and its WASI
# packages: wasi-libc, libc++-dev-wasm32 (libc++ and libc++abi built for
# WASI) and libclang-rt-dev-wasm32 (the compiler's builtins), linked by lld's
# wasm-ld. The program is a .wasm module; the tests run it under node's
# built-in WASI (cmake/toolchains/wasi-run).
#
#   cmake --preset wasm32-wasi
#   cmake -S . -B build/wasm32-wasi --toolchain cmake/toolchains/wasm32-wasi.cmake
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake 3.25 knows no WASI: its platform file is the project's own.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../platform)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# WASI's C++ runtime (libc++abi for WASI) has no unwinder, so no exceptions.
# The program throws none; the tests' framework is built without them.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)

# The target's headers and libraries are under /usr/include/wasm32-wasi and
# /usr/lib/wasm32-wasi, where the compiler finds them itself; CMake's own
# searches look there for the target's files only.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wasi-run)

# The Debian packages .ci/cross installs: the compiler, the linker and
# WASI's libraries; binaryen readies the module for the page; node runs the
# tests, Chromium and npm's puppeteer-core the page's.
set(PAYCALC_TOOLCHAIN_PACKAGES clang lld libc++-dev-wasm32 libclang-rt-dev-wasm32 binaryen
    nodejs npm chromium)
