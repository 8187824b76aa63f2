#pragma once

class ByteSource;
class ByteSink;

// Exit statuses of the calculator.
inline constexpr int kQuitStatus = 0;        // quit, or input ended at the menu
inline constexpr int kInputEndedStatus = 1;  // input ended before the entry was complete
inline constexpr int kReadErrorStatus = 2;   // standard input could not be read
inline constexpr int kWriteErrorStatus = 3;  // standard output could not be written

// Runs the calculator: asks the five questions on `in`, prints each results
// table and the menu on `out`, until the user quits or input ends. Returns
// the exit status; every status but kQuitStatus comes with one line on `err`
// that begins "paycalc: ".
int runDialogue(ByteSource& in, ByteSink& out, ByteSink& err);
