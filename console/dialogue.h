#pragma once

class SystemCalls;

// Exit statuses of the calculator.
inline constexpr int kQuitStatus = 0;        // quit, or input ended at the menu
inline constexpr int kInputEndedStatus = 1;  // input ended before an answer it waited for
inline constexpr int kReadErrorStatus = 2;   // standard input could not be read
inline constexpr int kWriteErrorStatus = 3;  // standard output could not be written

// Runs the calculator: asks the five questions on standard input, prints
// each results table and the menu on standard output, until the user quits
// or input ends. Returns the exit status; every status but kQuitStatus comes
// with one line on standard error that begins "paycalc: ". The descriptors
// are read and written through `calls`. One dialogue runs at a time: its
// buffers are the program's own, taken before anything is read.
int runDialogue(SystemCalls& calls);
