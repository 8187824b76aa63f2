# The package check (cmake/package_check.cmake) as a CTest test, labelled
# `package` (`ctest -L package`): cpack's package of the finished build, its
# files, and its program started as the tests start the build's, through
# CMAKE_CROSSCOMPILING_EMULATOR in a cross build. A sanitizer build makes no
# package, nor does a WASI build (cmake/packaging.cmake is left out: what it
# makes for people is the web page, tested in tests/browser); without
# dpkg-dev a Debian package's check is skipped, saying so.
if(PAYCALC_SANITIZE OR NOT PAYCALC_PACKAGE_GENERATOR)
  return()
endif()
set(config ${CMAKE_CURRENT_BINARY_DIR}/package_check_config.cmake)
set(emulator "")
if(CMAKE_CROSSCOMPILING)
  set(emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
file(GENERATE OUTPUT ${config} CONTENT "set(build [==[${PROJECT_BINARY_DIR}]==])
set(cpack [==[${CMAKE_CPACK_COMMAND}]==])
set(generator [==[${PAYCALC_PACKAGE_GENERATOR}]==])
set(program [==[$<TARGET_FILE:paycalc>]==])
set(emulator [==[${emulator}]==])
set(architecture [==[${PAYCALC_DEB_ARCHITECTURE}]==])
set(cxx_runtime_inside [==[${PAYCALC_STATIC_CXX_RUNTIME}]==])
set(work [==[${CMAKE_CURRENT_BINARY_DIR}/package_check]==])
")
add_test(NAME Package
         COMMAND ${CMAKE_COMMAND} -Dconfig=${config}
                 -P ${PROJECT_SOURCE_DIR}/cmake/package_check.cmake)
set_tests_properties(Package PROPERTIES LABELS package
                     SKIP_REGULAR_EXPRESSION "package check skipped")
