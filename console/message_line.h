#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/answer_excerpt.h"

// One line for standard error, put together in place: no message ever waits
// on memory. What does not fit is cut, and the line still ends.
class MessageLine {
 public:
  MessageLine& append(std::string_view text);
  // An answer in double quotes, its bytes as they are where they are printable
  // ASCII, else escaped (\xHH, and \" and \\); one cut to its first bytes is
  // marked with "..." and its whole size.
  MessageLine& appendQuoted(const AnswerExcerpt& answer);
  // The line with its newline.
  std::string_view finish();

 private:
  static constexpr std::size_t kMostBytes = 255;
  std::array<char, kMostBytes + 1> text_{};
  std::size_t size_ = 0;
};
