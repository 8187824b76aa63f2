#pragma once

#include <iosfwd>

// Runs the calculator: asks the five questions on `in`, prints each results
// table and the menu on `out`, until the user quits. Returns the exit status:
// 0 when the user quits or input ends at the menu, 1 when input ends before
// an entry is complete (after a one-line message on `err`).
int runDialogue(std::istream& in, std::ostream& out, std::ostream& err);

// The same, with messages to standard error.
int runDialogue(std::istream& in, std::ostream& out);
