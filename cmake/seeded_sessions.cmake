# Seeded sessions: pseudo-random answers piped through the built program,
# each session's standard output, standard error and exit status reduced to
# a SHA-256 digest and compared with the digest the x87 build gave
# (tests/session_digests.txt). A session prints the same bytes on every
# target, so any target, any emulation and any sanitizer build must match.
#
#   cmake -Dconfig=FILE -Dfirst=N -Dlast=M -P seeded_sessions.cmake   # check
#   cmake -Dconfig=FILE -Dlast=M -Dwrite=ON -P seeded_sessions.cmake  # write
#   cmake -Dfirst=N -Dlast=M -Danswers_to=DIR -P seeded_sessions.cmake
#
# The last writes each session's answers alone, as session-N.txt in DIR, for
# a test that gives them to the program some other way (the web page's).
#
# FILE (written at generate time) sets `program`, `emulator` (the words to
# start it with, if any), `bash`, `digests` and `work` (a scratch directory).
# Writing the digests is for the x87 build alone, on purpose, when the
# program's output is meant to change:
#   cmake --build --preset default --target session_digests
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED answers_to)
  include("${config}")
endif()

# Park-Miller's minimal standard generator, exact in CMake's 64-bit integers.
# Each session has its own seed, so any range of them is drawn alone.
macro(draw n result)
  math(EXPR seed "(${seed} * 48271) % 2147483647")
  math(EXPR ${result} "${seed} % (${n})")
endmacro()

# An amount in pounds and pence from `low` to `high`.
macro(draw_pennies low high result)
  draw("${high} - ${low}" pounds)
  draw(100 pence)
  math(EXPR pounds "${low} + ${pounds}")
  if(pence LESS 10)
    set(pence "0${pence}")
  endif()
  set(${result} "${pounds}.${pence}")
endmacro()

# Now and then an answer the program refuses before the one it takes: the
# message it answers with and the question asked again are part of what
# must be the same everywhere.
set(refused "1,000" "x" "12e" "-" "." "1e99999" "0x10" "++5")
macro(maybe_refused)
  draw(12 chance)
  if(chance EQUAL 0)
    list(LENGTH refused kinds)
    draw(${kinds} which)
    list(GET refused ${which} answer)
    string(APPEND text "${answer}\n")
  endif()
endmacro()

macro(draw_pay)
  draw(4 type)
  math(EXPR type "${type} + 1")
  string(APPEND text "${type}\n")
  maybe_refused()
  if(type EQUAL 1)
    draw_pennies(5 60 rate)
    draw(51 hours)
    math(EXPR hours "10 + ${hours}")
    draw(2 half)
    if(half)
      string(APPEND hours ".5")
    endif()
    string(APPEND text "${rate}\n${hours}\n")
  elseif(type EQUAL 2)
    draw_pennies(50 2500 rate)
    string(APPEND text "${rate}\n")
  elseif(type EQUAL 3)
    draw_pennies(200 10000 rate)
    string(APPEND text "${rate}\n")
  else()
    draw_pennies(2000 150000 rate)
    string(APPEND text "${rate}\n")
  endif()
endmacro()

macro(draw_expenses)
  draw(4 expenses)
  set(expense 0)
  while(expense LESS expenses)
    math(EXPR expense "${expense} + 1")
    draw_pennies(1 500 amount)
    draw(52 times)
    math(EXPR times "${times} + 1")
    string(APPEND text "1\n${amount}\n")
    maybe_refused()
    string(APPEND text "${times}\n")
  endwhile()
  string(APPEND text "0\n")
endmacro()

macro(draw_tax_code)
  draw(1000 code)
  math(EXPR code "${code} + 1")
  string(APPEND text "${code}\n")
endmacro()
macro(draw_tax_letter)
  draw(6 letter)
  math(EXPR letter "${letter} + 1")
  string(APPEND text "${letter}\n")
endmacro()
macro(draw_nic_letter)
  draw(10 letter)
  string(APPEND text "${letter}\n")
endmacro()

macro(draw_entry)
  maybe_refused()
  draw_tax_code()
  draw_tax_letter()
  draw_nic_letter()
  draw_pay()
  draw_expenses()
endmacro()

# Session `number`: an entry, up to five menu choices that ask one answer
# again or start a new entry, then 0 to quit. One session in twenty ends
# without the quit, one in thirty in the middle of an entry.
function(session_answers number result)
  math(EXPR seed "(20062007 + ${number} * 7919) % 2147483647")
  set(text "")
  draw_entry()
  draw(6 choices)
  set(made 0)
  while(made LESS choices)
    math(EXPR made "${made} + 1")
    draw(6 choice)
    math(EXPR choice "${choice} + 1")
    string(APPEND text "${choice}\n")
    if(choice EQUAL 1)
      draw_tax_code()
    elseif(choice EQUAL 2)
      draw_tax_letter()
    elseif(choice EQUAL 3)
      draw_nic_letter()
    elseif(choice EQUAL 4)
      draw_pay()
    elseif(choice EQUAL 5)
      draw_expenses()
    else()
      draw_entry()
    endif()
  endwhile()
  math(EXPR cut "${number} % 30")
  math(EXPR open "${number} % 20")
  if(cut EQUAL 0)
    string(REGEX REPLACE "[^\n]+\n$" "" text "${text}")
  elseif(NOT open EQUAL 0)
    string(APPEND text "0\n")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The program's standard output and error pass through `head`, which takes
# at most 4 MiB and 64 KiB of them: a program that loops writing is cut off
# there (and fails), rather than filling this process's memory until the
# timeout. The exit status is the program's.
set(bounded [=[
set -o pipefail
{ "$@" 2>&1 >&3 3>&- | head -c 65536 >&2; } 3>&1 | head -c 4194304
]=])

# Runs session `number`; sets `digest` and `transcript` (what it printed,
# its standard error and its exit status) and `answers`.
function(run_session number)
  session_answers(${number} text)
  set(input "${work}/session-${number}.txt")
  file(WRITE "${input}" "${text}")
  execute_process(COMMAND "${bash}" -c "${bounded}" bounded ${emulator} "${program}"
                  INPUT_FILE "${input}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status TIMEOUT 120)
  file(REMOVE "${input}")
  set(transcript "${out}-- standard error\n${err}-- exit status ${status}\n")
  string(SHA256 digest "${transcript}")
  set(digest "${digest}" PARENT_SCOPE)
  set(transcript "${transcript}" PARENT_SCOPE)
  set(answers "${text}" PARENT_SCOPE)
endfunction()

if(DEFINED answers_to)
  file(MAKE_DIRECTORY "${answers_to}")
  foreach(number RANGE ${first} ${last})
    session_answers(${number} text)
    file(WRITE "${answers_to}/session-${number}.txt" "${text}")
  endforeach()
  return()
endif()

file(MAKE_DIRECTORY "${work}")
string(JOIN " " started ${emulator} "${program}")

if(write)
  string(CONCAT lines
         "# Digests of the seeded sessions' standard output, standard error and\n"
         "# exit status, as the x87 build gives them (cmake/seeded_sessions.cmake).\n"
         "# Written on purpose, never by a test:\n"
         "#   cmake --build --preset default --target session_digests\n")
  foreach(number RANGE 1 ${last})
    run_session(${number})
    string(APPEND lines "${number} ${digest}\n")
  endforeach()
  file(WRITE "${digests}" "${lines}")
  message(STATUS "${last} session digests written to ${digests}")
  return()
endif()

file(STRINGS "${digests}" expected REGEX "^[0-9]+ [0-9a-f]+$")
foreach(line IN LISTS expected)
  string(REPLACE " " ";" line "${line}")
  list(GET line 0 number)
  list(GET line 1 "expected_${number}")
endforeach()

set(differing "")
foreach(number RANGE ${first} ${last})
  if(NOT DEFINED "expected_${number}")
    message(FATAL_ERROR "${digests} has no digest for session ${number}: write them again "
                        "from the x87 build (cmake --build --preset default "
                        "--target session_digests)")
  endif()
  run_session(${number})
  if(digest STREQUAL expected_${number})
    continue()
  endif()
  if(NOT differing)
    string(REPLACE "\n" "\\n" piped "${answers}")
    string(CONCAT report "session ${number} prints otherwise than the x87 build did.\n"
           "Its answers, one a line:\n${answers}"
           "To run it: printf '${piped}' | ${started}\n"
           "What it gave here:\n${transcript}")
  endif()
  list(APPEND differing ${number})
endforeach()

if(differing)
  list(LENGTH differing count)
  string(JOIN ", " differing ${differing})
  message(NOTICE "${report}")
  message(FATAL_ERROR "${count} session(s) of ${first} to ${last} differ: ${differing}.\n"
          "If the program's output is meant to change, write the digests again from "
          "the x87 build and commit them: cmake --build --preset default "
          "--target session_digests")
endif()
math(EXPR count "${last} - ${first} + 1")
message(STATUS "${count} sessions (${first} to ${last}) print what the x87 build printed")
