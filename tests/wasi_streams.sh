#!/usr/bin/env bash
# The WASI module's standard streams, run from the build host through node
# with pipes and devices as the shell gives them. Node stands between the
# module and the descriptors: input and output lost end as on every other
# system, but node opens /dev/null on a standard descriptor it finds closed
# before the module starts, so the program reads an empty input or writes to
# nothing there, and it gives a directory as input as a descriptor that
# cannot be read.
#   wasi_streams.sh EMULATOR-WORD... PROGRAM
set -uo pipefail
run=("$@")
failed=0
expect() {  # expect WHAT EXPECTED ACTUAL
  [ "$2" == "$3" ] && return
  printf '%s:\n  expected %q\n  got      %q\n' "$1" "$2" "$3"
  failed=1
}
# Scratch files in the build tree, where a killed run leaves them to the
# build's own cleaning; what the program writes is held to 1 MiB a file,
# should it loop writing.
scratch=$(mktemp -d "$PWD/wasi-streams.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
capped() { head -c 1048576 >"$1"; }

# Input from a pipe ends where the pipe does, as input from a file does.
session='503 5 1 2 400 1 25.5 12 0\n4 3 2000\n6\n1000 4 0 4 60000 0\n0\n'
printf "$session" >"$scratch/answers"
"${run[@]}" <"$scratch/answers" 2>&1 | capped "$scratch/from-file"
expect "from a file, the status" 0 "${PIPESTATUS[0]}"
printf "$session" | "${run[@]}" 2>&1 | capped "$scratch/from-pipe"
expect "from a pipe, the status" 0 "${PIPESTATUS[1]}"
cmp -s "$scratch/from-file" "$scratch/from-pipe" ||
  expect "from a pipe, the transcript" "$(cat "$scratch/from-file")" "$(cat "$scratch/from-pipe")"
printf '503 5 1 2' | "${run[@]}" 2>&1 >/dev/null | capped "$scratch/err"
expect "a pipe ending at a question, the status" 1 "${PIPESTATUS[1]}"
expect "its message" "paycalc: input ended while asking for the weekly rate" "$(cat "$scratch/err")"

# Output lost: a reader gone (node ignores SIGPIPE, so the write fails), a
# full device. Endless input is bounded in time, should the program not stop.
{ echo 503 5 1 2 400 0; yes '4 2 400' 2>/dev/null; } |
  timeout 60 "${run[@]}" 2>&1 > >(head -c 100 >/dev/null) | capped "$scratch/err"
expect "a reader gone, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: Broken pipe" "$(cat "$scratch/err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" 2>&1 >/dev/full | capped "$scratch/err"
expect "a full device, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: No space left on device" "$(cat "$scratch/err")"

# Where node differs: a closed output is /dev/null, a closed input empty.
printf '503 5 1 2 400 0 0' | "${run[@]}" 2>&1 >&- | capped "$scratch/err"
expect "a closed output, the status" 0 "${PIPESTATUS[1]}"
expect "its message" "" "$(cat "$scratch/err")"
"${run[@]}" <&- 2>&1 >/dev/null | capped "$scratch/err"
expect "a closed input, the status" 1 "${PIPESTATUS[0]}"
expect "its message" "paycalc: input ended while asking for the tax code" "$(cat "$scratch/err")"
"${run[@]}" </ 2>&1 >/dev/null | capped "$scratch/err"
expect "a directory as input, the status" 2 "${PIPESTATUS[0]}"
expect "its message" "paycalc: error reading standard input: Bad file descriptor" \
  "$(cat "$scratch/err")"

exit "$failed"
