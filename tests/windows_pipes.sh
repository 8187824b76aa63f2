#!/usr/bin/env bash
# The Windows program with Windows' own pipes on its standard streams, as
# cmd.exe gives them in a pipeline: started through its emulator (wine) by
# windows_pipe_parent, a Windows program that makes them. A read of such a
# pipe whose writer has closed fails (ERROR_BROKEN_PIPE) where the build
# host's pipe, as wine hands it over, only brings nothing; a write to one
# whose reader has closed fails too (ERROR_NO_DATA, or ERROR_BROKEN_PIPE).
# The transcripts are the Linux build's for the same answers, as SHA-256
# digests.
#   windows_pipes.sh EMULATOR-WORD... PARENT PROGRAM
set -uo pipefail
# The last command of a pipeline runs in this shell, so that `... | run`
# sets what run sets.
shopt -s lastpipe
emulator=("${@:1:$#-2}")
parent=${*:$#-1:1}
# The program as Windows names it: wine's drive Z: is the host's root.
program=${*:$#:1}
program="Z:${program//\//\\}"
failed=0
expect() {  # expect WHAT EXPECTED ACTUAL
  [ "$2" == "$3" ] && return
  printf '%s:\n  expected %q\n  got      %q\n' "$1" "$2" "$3"
  failed=1
}
# The scratch file has no name: it is opened on a descriptor of its own and
# removed at once, so that nothing is left of it however the run ends, and
# reached as /dev/fd/3.
scratch=$(mktemp "$PWD/windows-pipes.XXXXXX") || exit 1
exec 3<>"$scratch"
rm -f "$scratch"

# run [PARENT-OPTION...]: the program started by the parent, its answers
# this function's standard input; sets out (a file), err and status, the
# program's as the parent ends with it (pipefail gives the pipeline the
# parent's). The parent takes 1 MiB of output at most; the messages are held
# to 4 KiB.
run() {
  out=/dev/fd/3
  err=$(timeout 120 "${emulator[@]}" "$parent" "$@" "$program" 2>&1 >"$out" 3>&- |
    head -c 4096)
  status=$?
}
digest() { sha256sum <"$1" | cut -d' ' -f1; }
expect_transcript() {  # expect_transcript WHAT DIGEST
  [ "$(digest "$out")" == "$2" ] && return
  printf '%s, the transcript: not the expected one:\n' "$1"
  head -c 2000 "$out" | cat -A
  failed=1
}

# Input from a pipe ends where the pipe does: its writer closed is the end of
# input, never a failure to read it.
session='503 5 1 2 400 1 25.5 12 0\r\n4 3 2000\r\n6\r\n1000 4 0 4 60000 0\r\n0\r\n'
printf "$session" | run
expect "a session, the status" 0 "$status"
expect "its messages" "" "$err"
expect_transcript "a session" 2c3b80180893ceb8fc3d77e4ee9d3bfc27973c5aba774facbbf3eb6bf5583bcd
printf '503 5 1 2 400 0' | run
expect "a pipe ending at the menu, the status" 0 "$status"
expect "its messages" "" "$err"
expect_transcript "a pipe ending at the menu" \
  42bbe3db49437bd07c14dab0011df2724c74a1d796cef8ce94eec33443ffe9dd
printf '503 5 1 2' | run
expect "a pipe ending at a question, the status" 1 "$status"
expect "its message" "paycalc: input ended while asking for the weekly rate" "$err"

# Ctrl-Z ends input typed at a console alone: from a pipe it is a byte of an
# answer, refused as any other, and the answers after it are taken.
printf "\x1a\r\n$session" | run
expect "Ctrl-Z through a pipe, the status" 0 "$status"
expect "its messages" "" "$err"
refusal=$'Tax Code\t: \nPlease enter a number between 1 and 1000 for the relevant Tax Code!! : '
expect "its refusal" "$refusal" "$(head -c ${#refusal} "$out")"
expect_transcript "Ctrl-Z through a pipe" \
  78003a43dd665d190350f3e5d2d8c79f1a8bd120cae9ac3304b5a5916e0ce860

# Output lost: a reader that closes its end early (there is no SIGPIPE).
# Endless answers, each a recalculation, keep the program writing.
{ echo 503 5 1 2 400 0; yes '4 2 400' 2>/dev/null; } | run --read-at-most 100
expect "a reader gone, the status" 3 "$status"
expect "its message" "paycalc: write error: Broken pipe" "$err"
expect "what it read" 100 "$(wc -c <"$out")"

# NUL, a character device but no console, ends at once as an empty file
# does.
run --nul-input </dev/null
expect "input from NUL, the status" 1 "$status"
expect "its message" "paycalc: input ended while asking for the tax code" "$err"
expect "its transcript, to its last byte" $'Tax Code\t: .' "$(cat "$out"; printf .)"

exit "$failed"
