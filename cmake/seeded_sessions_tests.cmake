# The seeded sessions (cmake/seeded_sessions.cmake) as CTest tests, in
# shards that `ctest -j` runs side by side, labelled `sessions`
# (`ctest -L sessions` runs them alone). They start the program through
# CMAKE_CROSSCOMPILING_EMULATOR in a cross build, and need no GoogleTest.
set(PAYCALC_SESSIONS 300)
set(shard_size 30)

find_program(PAYCALC_BASH bash REQUIRED)
set(config ${CMAKE_CURRENT_BINARY_DIR}/seeded_sessions_config.cmake)
set(emulator "")
if(CMAKE_CROSSCOMPILING)
  set(emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
file(GENERATE OUTPUT ${config} CONTENT "set(program [==[$<TARGET_FILE:paycalc>]==])
set(emulator [==[${emulator}]==])
set(bash [==[${PAYCALC_BASH}]==])
set(digests [==[${PROJECT_SOURCE_DIR}/tests/session_digests.txt]==])
set(work [==[${CMAKE_CURRENT_BINARY_DIR}/seeded_sessions]==])
")
set(script ${PROJECT_SOURCE_DIR}/cmake/seeded_sessions.cmake)

foreach(first RANGE 1 ${PAYCALC_SESSIONS} ${shard_size})
  math(EXPR last "${first} + ${shard_size} - 1")
  add_test(NAME SeededSessions.${first}to${last}
           COMMAND ${CMAKE_COMMAND} -Dconfig=${config} -Dfirst=${first} -Dlast=${last}
                   -P ${script})
  set_tests_properties(SeededSessions.${first}to${last} PROPERTIES LABELS sessions)
endforeach()

# The digests are the x87 hardware's: only a native x86-64 build whose long
# double is that format, with the hardware computing, writes them.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && sizeof(void*) == 8);
int main() {}" PAYCALC_LONG_DOUBLE_IS_X87_64)
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"
   AND PAYCALC_LONG_DOUBLE_IS_X87_64 AND NOT PAYCALC_MONEY STREQUAL "SOFT")
  add_custom_target(session_digests
    COMMAND ${CMAKE_COMMAND} -Dconfig=${config} -Dlast=${PAYCALC_SESSIONS} -Dwrite=ON
            -P ${script}
    COMMENT "Writing the seeded sessions' digests from the x87 build" VERBATIM)
  add_dependencies(session_digests paycalc)
endif()
