#pragma once

#include <cstddef>
#include <string_view>

#include "console/byte_stream.h"
#include "report/text_buffer.h"

// Output on its way to standard output. It gathers in one buffer and goes on
// in one piece: before the dialogue may wait for input, once it grows large,
// and at the end. Once a write has failed the output is lost: nothing more
// is sent, and what gathers is dropped.
class PendingOutput {
 public:
  explicit PendingOutput(ByteSink& sink) : sink_(sink) {}

  TextBuffer& text() { return text_; }
  void append(std::string_view text) { text_.append(text); }

  // Sends what has gathered once it is large.
  void sendIfLarge() {
    if (text_.size() >= kLarge) send();
  }

  // Sends what has gathered. Returns false once a write has failed.
  bool send() {
    if (error_ == 0 && text_.size() > 0) error_ = sink_.write(text_.view());
    text_.clear();
    return error_ == 0;
  }

  // The errno of the write that failed, 0 while none has.
  [[nodiscard]] int error() const { return error_; }

 private:
  static constexpr std::size_t kLarge = std::size_t{64} * 1024;

  ByteSink& sink_;
  TextBuffer text_;
  int error_ = 0;
};
