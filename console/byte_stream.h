#pragma once

#include <cstddef>
#include <string_view>

// What one read from a byte source came to: `count` bytes, none at the end of
// input, or none with the failure's errno in `error`.
struct ReadResult {
  std::size_t count = 0;
  int error = 0;
};

// Where the dialogue's input comes from: standard input in the program, a
// string or a scripted stand-in in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads at least one byte and at most `size` into `into`, waiting for
  // input if need be.
  virtual ReadResult read(char* into, std::size_t size) = 0;
};

// Where the dialogue's output goes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes`, waiting if need be. Returns 0, or the errno of the
  // failure that lost them.
  virtual int write(std::string_view bytes) = 0;
};
