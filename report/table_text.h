#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// The text of one results table, gathered in a fixed buffer so that it can
// be passed on in one piece. The largest table is well under the capacity
// (eight rows of three cells of at most 25 characters, with labels and the
// header); text beyond the capacity is dropped rather than overrun.
class TableText {
 public:
  static constexpr std::size_t kCapacity = 1024;

  void append(std::string_view text) {
    const std::size_t count = text.size() < room() ? text.size() : room();
    std::memcpy(text_ + size_, text.data(), count);
    size_ += count;
  }

  void append(char c) {
    if (room() > 0) text_[size_++] = c;
  }

  // Gives room for `count` characters to be written in place, or nullptr
  // when the buffer lacks it; commit() then takes what was written.
  char* reserve(std::size_t count) { return room() >= count ? text_ + size_ : nullptr; }
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - text_); }

  [[nodiscard]] std::string_view view() const { return {text_, size_}; }

 private:
  [[nodiscard]] std::size_t room() const { return kCapacity - size_; }

  char text_[kCapacity];
  std::size_t size_ = 0;
};
