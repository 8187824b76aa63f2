# GoogleTest for the test suite: the host's library (libgtest-dev) where it
# serves this build, else compiled from GoogleTest's sources (package
# googletest) with this build's compiler and flags. Sets GTest_FOUND and
# PAYCALC_GTEST_MAIN, the library that brings the tests' main; where neither
# is there, sets PAYCALC_GTEST_PACKAGE to the Debian package that would.
#
# The host's library was built by the host's compiler, for the host's
# processor, against libstdc++ and the host's long double. A cross build
# cannot use it at all; a native one can only where its objects agree with
# it, which a probe built against the library and run here finds out: built
# against libc++ (-stdlib=libc++) it does not link, and with another long
# double (-mlong-double-64) it prints a long double wrongly.
set(PAYCALC_GTEST_SOURCE_DIR /usr/src/googletest/googletest
    CACHE PATH "GoogleTest's sources, built where the host's library cannot serve")

# Sets `result` to SERVES, MISSING (no host library in a native build) or
# UNFIT (a cross build, or a probe that failed).
function(paycalc_host_gtest result)
  set(${result} UNFIT PARENT_SCOPE)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    set(${result} MISSING PARENT_SCOPE)
    return()
  endif()
  # Probed once a build tree, unless the compiler or its flags change.
  set(probed "${CMAKE_CXX_COMPILER};${CMAKE_CXX_FLAGS};${CMAKE_EXE_LINKER_FLAGS}")
  if(NOT DEFINED PAYCALC_HOST_GTEST_SERVES OR NOT PAYCALC_HOST_GTEST_PROBED STREQUAL probed)
    try_run(ran compiled
      SOURCE_FROM_CONTENT gtest_probe.cpp [=[
#include <gtest/gtest.h>
#include <string>
TEST(Probe, AgreesWithTheLibrary) {
  EXPECT_EQ(::testing::PrintToString(std::string("ab")), "\"ab\"");
  EXPECT_EQ(::testing::PrintToString(0.5L), "0.5");
}
]=]
      CXX_STANDARD 20
      LINK_LIBRARIES GTest::gtest_main
      COMPILE_OUTPUT_VARIABLE ignored RUN_OUTPUT_VARIABLE ignored)
    if(compiled AND ran EQUAL 0)
      set(serves SERVES)
    else()
      set(serves UNFIT)
    endif()
    set(PAYCALC_HOST_GTEST_SERVES ${serves} CACHE INTERNAL "")
    set(PAYCALC_HOST_GTEST_PROBED "${probed}" CACHE INTERNAL "")
  endif()
  set(${result} ${PAYCALC_HOST_GTEST_SERVES} PARENT_SCOPE)
endfunction()

paycalc_host_gtest(host_gtest)
# What to install when neither serves: the library, or the sources.
set(PAYCALC_GTEST_PACKAGE googletest)
if(host_gtest STREQUAL "SERVES")
  find_package(GTest QUIET)
  set(PAYCALC_GTEST_MAIN GTest::gtest_main)
elseif(EXISTS ${PAYCALC_GTEST_SOURCE_DIR}/src/gtest-all.cc)
  message(STATUS "GoogleTest built from ${PAYCALC_GTEST_SOURCE_DIR} for this build")
  add_library(paycalc_gtest STATIC ${PAYCALC_GTEST_SOURCE_DIR}/src/gtest-all.cc
                                   ${PAYCALC_GTEST_SOURCE_DIR}/src/gtest_main.cc)
  target_include_directories(paycalc_gtest SYSTEM PUBLIC ${PAYCALC_GTEST_SOURCE_DIR}/include)
  target_include_directories(paycalc_gtest PRIVATE ${PAYCALC_GTEST_SOURCE_DIR})
  if(WASI)
    # WASI has no threads, and no dup to capture a stream with; GoogleTest
    # knows no WASI and is told so. (Nor are there exceptions: the
    # toolchain builds everything without them.)
    target_compile_definitions(paycalc_gtest PUBLIC GTEST_HAS_PTHREAD=0
                                                    GTEST_HAS_STREAM_REDIRECTION=0)
  else()
    find_package(Threads REQUIRED)
    target_link_libraries(paycalc_gtest PUBLIC Threads::Threads)
  endif()
  # The test framework is not what the release build optimises: link-time
  # optimisation would only slow its one large source.
  set_target_properties(paycalc_gtest PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
  set(PAYCALC_GTEST_MAIN paycalc_gtest)
  set(GTest_FOUND TRUE)
else()
  set(GTest_FOUND FALSE)
  if(host_gtest STREQUAL "MISSING")
    set(PAYCALC_GTEST_PACKAGE libgtest-dev)
  endif()
endif()
