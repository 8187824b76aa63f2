# The packages: a Debian package of the installed tree; for Windows a ZIP
# archive of its one folder (the program, the licence, how to run it); the
# source archive.
# (CPack's own module leaves CPACK_GENERATOR the source archive's.)
if(WIN32)
  set(PAYCALC_PACKAGE_GENERATOR ZIP)
else()
  set(PAYCALC_PACKAGE_GENERATOR DEB)
endif()
set(CPACK_GENERATOR ${PAYCALC_PACKAGE_GENERATOR})
set(CPACK_SOURCE_GENERATOR TGZ)
# Regular expressions, escaped twice: CPack writes them into its own
# configuration, which is read again.
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/build-.*/" "/\\\\.git/" "/fuzz/corpus-run/")
set(CPACK_PACKAGE_NAME paycalc)
set(CPACK_PACKAGE_VENDOR "the paycalc authors")
set(CPACK_PACKAGE_CONTACT "${PAYCALC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "UK take-home pay calculator with the 2006-07 tax and NIC figures")
set(CPACK_PACKAGE_DESCRIPTION
    "paycalc asks for a tax code, tax letter, NIC letter, pay and expenses on
standard input and prints the weekly, monthly and yearly gross pay,
allowance, taxable pay, income tax, National Insurance and net pay.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY paycalc)
# No Homepage field rather than a made-up one.
if(PAYCALC_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PAYCALC_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PAYCALC_MAINTAINER}")
# Depends on the runtimes the binary really links (the C library alone when
# the C++ runtime is inside it), as dpkg-shlibdeps finds them.
if(WIN32)
  # No Debian package.
elseif(NOT CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # CPack would name the host's architecture (dpkg --print-architecture):
  # the package is the target's, whose Debian name dpkg-architecture gives
  # from the compiler's multiarch tuple, unless it was given.
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    set(tuple "${CMAKE_LIBRARY_ARCHITECTURE}")
    if(NOT tuple)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                      OUTPUT_VARIABLE tuple OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    find_program(DPKG_ARCHITECTURE dpkg-architecture)
    if(DPKG_ARCHITECTURE AND tuple)
      execute_process(COMMAND ${DPKG_ARCHITECTURE} -t${tuple} -qDEB_HOST_ARCH
                      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
      message(WARNING "No Debian architecture found for the target '${tuple}' "
                      "(dpkg-architecture, package dpkg-dev): the .deb would be the host's")
    endif()
  endif()
  # dpkg-shlibdeps looks for the host's libraries; Debian's cross toolchains
  # keep the target's C library under /usr/<tuple>/lib, in a package whose
  # shlibs name libc6:<arch>. The field is worked out from the staged
  # binary instead, by the target's objdump (cmake/foreign_depends.cmake).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_PAYCALC_OBJDUMP "${CMAKE_OBJDUMP}")
  string(REGEX MATCH "^[0-9]+" CPACK_PAYCALC_CXX_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/foreign_depends.cmake)
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
