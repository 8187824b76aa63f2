# Debian's i386 started with the x87 precision control at 53 bits, as some
# systems start it: -mpc64 links the start-up code that sets it, into the
# program and the tests alike.
include(${CMAKE_CURRENT_LIST_DIR}/i386.cmake)
set(CMAKE_CXX_FLAGS_INIT -mpc64)
set(CMAKE_EXE_LINKER_FLAGS_INIT -mpc64)
