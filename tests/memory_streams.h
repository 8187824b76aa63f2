#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "console/byte_stream.h"

// Input from a string, handed out in reads of at most `chunk` bytes.
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view text, std::size_t chunk = SIZE_MAX)
      : rest_(text), chunk_(chunk) {}
  ReadResult read(char* into, std::size_t size) override {
    const std::size_t count = std::min({size, chunk_, rest_.size()});
    std::memcpy(into, rest_.data(), count);
    rest_.remove_prefix(count);
    return {count, 0};
  }

 private:
  std::string_view rest_;
  std::size_t chunk_;
};

// Output gathered in a string.
class StringSink final : public ByteSink {
 public:
  int write(std::string_view bytes) override {
    text.append(bytes);
    return 0;
  }
  std::string text;
};
