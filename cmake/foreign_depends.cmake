# Run by cpack for a cross build (CPACK_PRE_BUILD_SCRIPTS), once the files
# are staged: sets the Debian package's Depends field from what the staged
# ELF files link, read with the target's objdump (CPACK_PAYCALC_OBJDUMP), as
# dpkg-shlibdeps would for a native build.
#
# The C library (libc, libm, the dynamic loader) gives libc6 at the newest
# GLIBC_ symbol version referred to: glibc adds a version node in each
# release with new symbols, and libc6's symbols file dates every symbol by
# its node (on amd64 this gives what dpkg-shlibdeps gives, 2.35 for the
# release build). The C++ runtime and libgcc, when linked shared, give
# libstdc++6 at the compiler's major version and libgcc-s1 (>= 3.0); any
# other library stops the packing, naming it.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(needed "")
set(glibc "")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND "${CPACK_PAYCALC_OBJDUMP}" -p "${file}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CPACK_PAYCALC_OBJDUMP} -p ${file} failed")
  endif()
  string(REGEX MATCHALL "NEEDED +[^ \n]+" lines "${dump}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^NEEDED +" "" soname "${line}")
    list(APPEND needed "${soname}")
  endforeach()
  string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)+" versions "${dump}")
  foreach(version IN LISTS versions)
    string(REPLACE "GLIBC_" "" version "${version}")
    if(NOT glibc OR version VERSION_GREATER glibc)
      set(glibc "${version}")
    endif()
  endforeach()
endforeach()

# The C library's package is named after its soname on every Debian
# architecture: libc.so.6 is libc6's (libc6.1 on alpha and ia64, libc0.3 on
# the Hurd). Its loader's name differs by architecture and ABI: ld.so.1
# (MIPS, 32-bit POWER), ld64.so.1 and ld64.so.2 (s390x, 64-bit POWER),
# ld-linux.so.2 (i386), ld-linux-<abi>.so.N elsewhere (aarch64, armhf,
# x86-64, riscv64-lp64d, mipsn8, ...).
set(libc libc6)
foreach(soname IN LISTS needed)
  if(soname MATCHES "^libc\\.so\\.([0-9.]+)$")
    set(libc "libc${CMAKE_MATCH_1}")
  endif()
endforeach()
if(glibc)
  string(APPEND libc " (>= ${glibc})")
endif()

set(depends "")
foreach(soname IN LISTS needed)
  if(soname MATCHES "^(libc|libm|libdl|libpthread|librt)\\.so\\.[0-9.]+$"
     OR soname MATCHES "^ld(64)?(-linux[-a-z0-9_]*)?\\.so\\.[0-9]+$")
    list(APPEND depends "${libc}")
  elseif(soname STREQUAL "libstdc++.so.6")
    list(APPEND depends "libstdc++6 (>= ${CPACK_PAYCALC_CXX_MAJOR})")
  elseif(soname STREQUAL "libgcc_s.so.1")
    list(APPEND depends "libgcc-s1 (>= 3.0)")
  else()
    message(FATAL_ERROR "No Debian package known for ${soname}, which the package's "
                        "binaries link: add it to ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()
list(REMOVE_DUPLICATES depends)
list(SORT depends)
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
