#!/usr/bin/env bash
# The Windows program's standard streams, run from the build host through
# its emulator (wine) with pipes and devices as the shell gives them: input
# piped to its end, and output lost in each way, with the statuses and
# messages of every other system.
#   windows_streams.sh EMULATOR-WORD... PROGRAM
set -uo pipefail
run=("$@")
failed=0
expect() {  # expect WHAT EXPECTED ACTUAL
  [ "$2" == "$3" ] && return
  printf '%s:\n  expected %q\n  got      %q\n' "$1" "$2" "$3"
  failed=1
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Input from a pipe ends where the pipe does, as input from a file does.
session='503 5 1 2 400 1 25.5 12 0\r\n4 3 2000\r\n6\r\n1000 4 0 4 60000 0\r\n0\r\n'
printf "$session" >"$scratch/answers"
"${run[@]}" <"$scratch/answers" >"$scratch/from-file" 2>&1
expect "from a file, the status" 0 $?
printf "$session" | "${run[@]}" >"$scratch/from-pipe" 2>&1
expect "from a pipe, the status" 0 $?
cmp -s "$scratch/from-file" "$scratch/from-pipe" ||
  expect "from a pipe, the transcript" "$(cat "$scratch/from-file")" "$(cat "$scratch/from-pipe")"
printf '503 5 1 2' | "${run[@]}" >/dev/null 2>"$scratch/err"
expect "a pipe ending at a question, the status" 1 $?
expect "its message" "paycalc: input ended while asking for the weekly rate" "$(cat "$scratch/err")"

# Output lost: a reader gone (there is no SIGPIPE), a full device, a closed
# descriptor. Endless input is bounded in time, should the program not stop.
{ echo 503 5 1 2 400 0; yes '4 2 400' 2>/dev/null; } |
  timeout 60 "${run[@]}" 2>"$scratch/err" | head -c 100 >/dev/null
expect "a reader gone, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: Broken pipe" "$(cat "$scratch/err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" >/dev/full 2>"$scratch/err"
expect "a full device, the status" 3 $?
expect "its message" "paycalc: write error: No space left on device" "$(cat "$scratch/err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" >&- 2>"$scratch/err"
expect "a closed output, the status" 3 $?
expect "its message" "paycalc: write error: Bad file descriptor" "$(cat "$scratch/err")"

exit "$failed"
