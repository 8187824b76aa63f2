#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

#include "calc/money.h"

// What one read of an answer came to.
struct Extraction {
  bool usable = false;      // a number that fits the answer's type
  bool reachedEnd = false;  // the read met the end of input
};

// Reads answers straight from a stream buffer, accepting and consuming
// exactly what formatted extraction (`>>`) in the classic locale does: white
// space skipped, then the longest prefix that fits a number's pattern,
// converted as the standard library converts it. Working on the buffer
// itself spares a stream call per character.
class AnswerReader {
 public:
  explicit AnswerReader(std::streambuf& in) : in_(in) {}

  // A whole number into a 16-bit answer; one beyond -32768..32767 is unusable.
  Extraction read(std::int16_t& answer);
  // An amount; one beyond the type's range is unusable.
  Extraction read(Money& answer);
  Extraction read(double& answer);

  // Discards input up to and including the next newline. Returns false when
  // input ends first.
  bool discardLine();

  // Skips the white space already buffered. Returns true when a character
  // of the next answer can be read without waiting for input.
  bool answerBuffered();

 private:
  // Skips white space; false when input ends first.
  bool skipSpace();
  // Gathers the characters of a decimal floating-point number into token_.
  // Returns the character that ended it (or end of file).
  int gatherFloat();
  int next();
  template <typename Floating>
  Extraction readFloating(Floating& answer);

  std::streambuf& in_;
  std::string token_;
};
