#pragma once

#include <string_view>

// Where input typed at a Windows console ends. There Ctrl-Z, then Enter,
// ends input as Ctrl-D does at a Unix terminal: the console hands over a
// line that begins with the byte 0x1A (SUB). A read that brings nothing ends
// it too. A 0x1A anywhere else in a line is a byte of an answer. Reads are
// looked at in turn, so that a line handed over in several reads begins only
// once.
class ConsoleInputEnd {
 public:
  // Whether the bytes of this read, the next from the console, end input.
  bool endsInput(std::string_view bytes) {
    if (bytes.empty() || (atLineStart_ && bytes.front() == kCtrlZ)) return true;
    atLineStart_ = bytes.back() == '\n';
    return false;
  }

 private:
  static constexpr char kCtrlZ = '\x1A';
  bool atLineStart_ = true;
};
