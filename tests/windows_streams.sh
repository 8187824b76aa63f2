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
# Scratch files of no name: each is opened on a descriptor of its own and
# removed at once, so that nothing is left of it however the run ends, and
# reached as /dev/fd/N. What the program writes is held to 1 MiB a file,
# should it loop writing.
unnamed() {  # unnamed FD
  local path
  path=$(mktemp "$PWD/windows-streams.XXXXXX") || exit 1
  eval "exec $1<>\"\$path\""
  rm -f "$path"
}
unnamed 3 && answers=/dev/fd/3
unnamed 4 && fromFile=/dev/fd/4
unnamed 5 && fromPipe=/dev/fd/5
unnamed 6 && err=/dev/fd/6
capped() { head -c 1048576 >"$1"; }

# Input from a pipe ends where the pipe does, as input from a file does.
session='503 5 1 2 400 1 25.5 12 0\r\n4 3 2000\r\n6\r\n1000 4 0 4 60000 0\r\n0\r\n'
printf "$session" >"$answers"
"${run[@]}" <"$answers" 2>&1 | capped "$fromFile"
expect "from a file, the status" 0 "${PIPESTATUS[0]}"
printf "$session" | "${run[@]}" 2>&1 | capped "$fromPipe"
expect "from a pipe, the status" 0 "${PIPESTATUS[1]}"
cmp -s "$fromFile" "$fromPipe" ||
  expect "from a pipe, the transcript" "$(cat "$fromFile")" "$(cat "$fromPipe")"
printf '503 5 1 2' | "${run[@]}" 2>&1 >/dev/null | capped "$err"
expect "a pipe ending at a question, the status" 1 "${PIPESTATUS[1]}"
expect "its message" "paycalc: input ended while asking for the weekly rate" "$(cat "$err")"

# Ctrl-Z ends a file only to the C runtime's text mode, and input typed at a
# console: in a file it is a byte of an answer, refused as any other (the
# Linux build's transcript, as a SHA-256 digest).
printf "\x1a\r\n$session" >"$answers"
"${run[@]}" <"$answers" 2>&1 | capped "$fromFile"
expect "Ctrl-Z in a file, the status" 0 "${PIPESTATUS[0]}"
expect "its transcript" 78003a43dd665d190350f3e5d2d8c79f1a8bd120cae9ac3304b5a5916e0ce860 \
  "$(sha256sum <"$fromFile" | cut -d' ' -f1)"

# Output lost: a reader gone (there is no SIGPIPE), a full device, a closed
# descriptor. Endless input is bounded in time, should the program not stop.
{ echo 503 5 1 2 400 0; yes '4 2 400' 2>/dev/null; } |
  timeout 60 "${run[@]}" 2>&1 > >(head -c 100 >/dev/null) | capped "$err"
expect "a reader gone, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: Broken pipe" "$(cat "$err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" 2>&1 >/dev/full | capped "$err"
expect "a full device, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: No space left on device" "$(cat "$err")"
printf '503 5 1 2 400 0 0' | "${run[@]}" 2>&1 >&- | capped "$err"
expect "a closed output, the status" 3 "${PIPESTATUS[1]}"
expect "its message" "paycalc: write error: Bad file descriptor" "$(cat "$err")"

exit "$failed"
