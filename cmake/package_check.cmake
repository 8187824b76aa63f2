# The package as cpack makes it from a finished build, checked: a Debian
# package's fields (the target's architecture; a Depends of the C library
# alone when the C++ runtime is inside the binary, of the C and C++ runtimes
# otherwise) and its files; a Windows ZIP archive's one folder of three files
# and its texts' line ends (CR LF). The program as packed, started as the
# tests start the build's (through the emulator of a cross build), must
# print what the build's program prints on a short session.
#
#   cmake -Dconfig=FILE -P package_check.cmake
#
# FILE (written at generate time) sets `build` (the build tree), `cpack`,
# `generator` (DEB or ZIP), `program`, `emulator` (the words to start it
# with, if any), `architecture` (the package's, if the toolchain names it),
# `cxx_runtime_inside` and `work` (a scratch directory, emptied first and
# removed at the end).
cmake_minimum_required(VERSION 3.25)
include("${config}")

# cpack installs into its staging directory through the build tree's install
# script, which writes the tree's install manifest and directory record: an
# earlier `cmake --install`'s, which the uninstall target reads, are kept.
set(records install_manifest.txt install_directories.txt)
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/kept")
foreach(record IN LISTS records)
  if(EXISTS "${build}/${record}")
    file(COPY_FILE "${build}/${record}" "${work}/kept/${record}")
  endif()
endforeach()
macro(restore_records)
  foreach(record IN LISTS records)
    if(EXISTS "${work}/kept/${record}")
      file(COPY_FILE "${work}/kept/${record}" "${build}/${record}")
    else()
      file(REMOVE "${build}/${record}")
    endif()
  endforeach()
endmacro()

macro(fail)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR ${ARGN})
endmacro()

if(generator STREQUAL "DEB")
  set(tools dpkg-deb)
  if(NOT emulator)
    # A native package's Depends comes from dpkg-shlibdeps.
    list(APPEND tools dpkg-shlibdeps)
  endif()
  foreach(tool IN LISTS tools)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      file(REMOVE_RECURSE "${work}")
      message("package check skipped: no ${tool} (Debian's dpkg and dpkg-dev have the tools)")
      return()
    endif()
  endforeach()
endif()

execute_process(COMMAND "${cpack}" -B "${work}/out"
                WORKING_DIRECTORY "${build}" OUTPUT_VARIABLE out ERROR_VARIABLE out
                RESULT_VARIABLE failed)
restore_records()
if(failed)
  fail("cpack failed:\n${out}")
endif()

# Sets `${result}` to the one file the pattern matches.
function(the_one pattern result)
  file(GLOB found "${pattern}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    fail("cpack made ${count} files like ${pattern}: ${found}")
  endif()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Sets `${result}` to the files under `root`, relative to it, sorted.
function(files_under root result)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  list(SORT files)
  set(${result} "${files}" PARENT_SCOPE)
endfunction()

set(root "${work}/root")
file(MAKE_DIRECTORY "${root}")
if(generator STREQUAL "DEB")
  the_one("${work}/out/paycalc_*.deb" package)
  foreach(field IN ITEMS Architecture Depends)
    execute_process(COMMAND "${found_dpkg-deb}" -f "${package}" ${field}
                    OUTPUT_VARIABLE ${field} OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  message(STATUS "Architecture: ${Architecture}, Depends: ${Depends}")
  if(NOT architecture AND NOT emulator)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT Architecture STREQUAL architecture)
    fail("the package is for ${Architecture}, not ${architecture}")
  endif()
  if(cxx_runtime_inside)
    set(allowed "libc6")
    set(why "the C++ runtime is inside the program: the C library alone is needed")
  else()
    set(allowed "libc6|libstdc\\+\\+6|libgcc-s1")
    set(why "the C and C++ runtimes alone are needed")
  endif()
  string(REPLACE ", " ";" depends "${Depends}")
  set(libc "")
  foreach(dependency IN LISTS depends)
    if(NOT dependency MATCHES "^(${allowed}) \\(>= [0-9.]+\\)$")
      fail("the package depends on ${dependency}, but ${why}")
    endif()
    if(dependency MATCHES "^libc6 ")
      set(libc "${dependency}")
    endif()
  endforeach()
  if(NOT libc)
    fail("the package does not depend on the C library: ${Depends}")
  endif()
  execute_process(COMMAND "${found_dpkg-deb}" -x "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
  files_under("${root}" files)
  set(expected usr/bin/paycalc usr/share/doc/paycalc/changelog.gz
               usr/share/doc/paycalc/copyright usr/share/man/man1/paycalc.1.gz)
  set(packed_program "${root}/usr/bin/paycalc")
else()
  the_one("${work}/out/paycalc-*.zip" package)
  file(ARCHIVE_EXTRACT INPUT "${package}" DESTINATION "${root}")
  files_under("${root}" files)
  get_filename_component(folder "${package}" NAME_WLE)
  set(expected "${folder}/LICENSE.txt" "${folder}/README.txt" "${folder}/paycalc.exe")
  # Read as bytes: file(READ) of text drops a CR before an LF.
  foreach(text IN ITEMS LICENSE.txt README.txt)
    file(READ "${root}/${folder}/${text}" bytes HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
    string(REPLACE " 0d 0a" "" bare "${bytes}")
    if(bare MATCHES " 0[ad]" OR NOT bytes MATCHES " 0d 0a$")
      fail("${text} has lines not ended by CR LF")
    endif()
  endforeach()
  set(packed_program "${root}/${folder}/paycalc.exe")
endif()
if(NOT files STREQUAL expected)
  fail("the package holds\n  ${files}\nnot\n  ${expected}")
endif()

set(session "503 5 1 1 10 40 0 4 2 738.91 6 285 5 0 2 96.83 1 25 12 0 0")
file(WRITE "${work}/session.txt" "${session}")
foreach(run IN ITEMS built packed)
  if(run STREQUAL "built")
    set(binary "${program}")
  else()
    set(binary "${packed_program}")
  endif()
  execute_process(COMMAND ${emulator} "${binary}" INPUT_FILE "${work}/session.txt"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 60)
  set(${run} "${out}-- standard error\n${err}-- exit status ${status}\n")
endforeach()
if(NOT packed STREQUAL built)
  fail("the program as packed prints otherwise than the build's on '${session}':\n"
       "${packed}\nand the build's:\n${built}")
endif()
file(REMOVE_RECURSE "${work}")
get_filename_component(package "${package}" NAME)
message(STATUS "${package}: its files as they should be, its program printing what the build's does")
