/*
 * Builds the line in a fixed buffer, each piece placed after the last and cut to the room left.
 */
#include "console/message_line.h"

#include <algorithm>
#include <charconv>
#include <cstring>

MessageLine& MessageLine::append(std::string_view text) {
  // Text stops at 255 bytes, keeping one for finish's newline: at size 250, ten bytes are cut to
  // five.
  const std::size_t count = std::min(text.size(), kMostBytes - size_);
  std::memcpy(text_.data() + size_, text.data(), count);
  size_ += count;
  return *this;
}

MessageLine& MessageLine::appendQuoted(const AnswerExcerpt& answer) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  append("\"");
  for (const char c : answer.kept()) {
    // Unsigned, since a negative char would index kHexDigits out of range: 0xE9 gives e and 9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      const char escaped[] = {'\\', c};
      append({escaped, 2});
    } else if (byte >= 0x20 && byte < 0x7F) {
      append({&c, 1});
    } else {
      const char escaped[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
      append({escaped, 4});
    }
  }
  append("\"");
  if (answer.size > answer.kept().size()) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, answer.size).ptr;
    append("... (")
        .append({digits, static_cast<std::size_t>(end - digits)})
        .append(" bytes)");
  }
  return *this;
}

std::string_view MessageLine::finish() {
  // size_ stays as it was, so a second call gives the same line.
  text_[size_] = '\n';
  return {text_.data(), size_ + 1};
}
