# Prints, one a line, the Debian packages that the toolchain files FILES
# name in PAYCALC_TOOLCHAIN_PACKAGES (the compiler's, the emulator's), each
# file read on its own.
#
#   cmake -Dfiles="FILE;..." -P .ci/toolchain-packages.cmake
cmake_minimum_required(VERSION 3.25)
foreach(file IN LISTS files)
  block()
    include("${file}")
    foreach(package IN LISTS PAYCALC_TOOLCHAIN_PACKAGES)
      message("${package}")
    endforeach()
  endblock()
endforeach()
