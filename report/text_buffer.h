#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

// Text gathered in storage its owner provides, to be passed on in one piece.
// A writer that knows the most it can write asks for that much room, writes
// in place and commits what it wrote. The buffer never grows: its owner
// passes the text on before the room runs short, so nothing ever waits on
// memory.
class TextBuffer {
 public:
  explicit TextBuffer(std::span<char> storage) : storage_(storage) {}

  void append(std::string_view text) {
    std::memcpy(reserve(text.size()), text.data(), text.size());
    size_ += text.size();
  }

  // Room for `count` characters after the text, valid until the next call;
  // there must be that much room left.
  char* reserve([[maybe_unused]] std::size_t count) {
    assert(count <= room());
    return storage_.data() + size_;
  }
  // Takes the characters written from reserve()'s pointer up to `end`.
  void commit(const char* end) {
    size_ = static_cast<std::size_t>(end - storage_.data());
  }

  void clear() { size_ = 0; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] std::size_t room() const { return storage_.size() - size_; }
  [[nodiscard]] std::string_view view() const { return {storage_.data(), size_}; }

 private:
  std::span<char> storage_;
  std::size_t size_ = 0;
};
