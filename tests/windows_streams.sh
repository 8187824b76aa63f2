#!/usr/bin/env bash
# The Windows program's standard streams, run from the build host through
# its emulator (wine) with pipes and devices as the shell gives them: input
# piped to its end, and output lost in each way, with the statuses and
# messages of every other system. Windows' own pipes, which a Windows
# program alone can make, are windows_pipes.sh's.
#   windows_streams.sh EMULATOR-WORD... PROGRAM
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
scratch=$(mktemp -d "$PWD/windows-streams.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
capped() { head -c 1048576 >"$1"; }

# Input from a pipe ends where the pipe does, as input from a file does.
session='503 5 1 2 400 1 25.5 12 0\r\n4 3 2000\r\n6\r\n1000 4 0 4 60000 0\r\n0\r\n'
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

# Ctrl-Z ends a file only to the C runtime's text mode, and input typed at a
# console: in a file it is a byte of an answer, refused as any other (the
# Linux build's transcript, as a SHA-256 digest).
printf "\x1a\r\n$session" >"$scratch/answers"
"${run[@]}" <"$scratch/answers" 2>&1 | capped "$scratch/from-file"
expect "Ctrl-Z in a file, the status" 0 "${PIPESTATUS[0]}"
expect "its transcript" 78003a43dd665d190350f3e5d2d8c79f1a8bd120cae9ac3304b5a5916e0ce860 \
  "$(sha256sum <"$scratch/from-file" | cut -d' ' -f1)"

# Output lost: a reader gone (there is no SIGPIPE), a full device, a closed
# descriptor. Endless input is bounded in time, should the program not stop.
{ echo 503 5 1 2 400 0; yes '4 2 400' 2>/dev/null; } |
  timeout 60 "${run[@]}" 2>&1 > >(head -c 100 >/dev/null) | capped "$scratch/err"
expect "a reader gone, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: Broken pipe" "$(cat "$scratch/err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" 2>&1 >/dev/full | capped "$scratch/err"
expect "a full device, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: No space left on device" "$(cat "$scratch/err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" 2>&1 >&- | capped "$scratch/err"
expect "a closed output, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: Bad file descriptor" "$(cat "$scratch/err")"

exit "$failed"
