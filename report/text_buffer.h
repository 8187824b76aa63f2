#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// Text gathered to be passed on in one piece. A writer that knows the most it
// can write asks for that much room, writes in place and commits what it
// wrote; the buffer grows to fit, so nothing is ever cut or overrun.
class TextBuffer {
 public:
  void append(std::string_view text) {
    char* at = reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    size_ += text.size();
  }

  // Room for `count` characters after the text, valid until the next call.
  char* reserve(std::size_t count) {
    if (capacity_ - size_ < count) grow(size_ + count);
    return text_.get() + size_;
  }
  // Takes the characters written from reserve()'s pointer up to `end`.
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - text_.get()); }

  void clear() { size_ = 0; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] std::string_view view() const { return {text_.get(), size_}; }

 private:
  void grow(std::size_t needed) {
    std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_;
    while (capacity < needed) capacity *= 2;
    auto text = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(text.get(), text_.get(), size_);
    text_ = std::move(text);
    capacity_ = capacity;
  }

  static constexpr std::size_t kFirstCapacity = 4096;
  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
