# Windows on x86-64, with mingw-w64's compiler in its POSIX threads variant
# (g++-mingw-w64-x86-64-posix), whose C++ runtime has std::thread and
# std::mutex. The tests run the program under wine (cmake/toolchains/wine-run)
# in a wine prefix of the build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(PAYCALC_TARGET_TRIPLET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${PAYCALC_TARGET_TRIPLET}-g++-posix)
# The Debian packages of the compiler and of wine (.ci/cross installs them).
set(PAYCALC_TOOLCHAIN_PACKAGES g++-mingw-w64-x86-64-posix wine wine64)

set(CMAKE_FIND_ROOT_PATH /usr/${PAYCALC_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine)
