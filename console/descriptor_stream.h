#pragma once

#include <cstddef>
#include <string_view>

#include "console/failure_record.h"
#include "console/system_calls.h"

// What one read of a descriptor brought: `count` bytes; none because the
// program was continued while it waited at a terminal, or since it last
// waited there; or none at all, when no more input will come: it has ended,
// or the read failed and the failure is noted.
struct ReadResult {
  std::size_t count = 0;
  bool continued = false;
};

// Reads a file descriptor with the system's read. A terminal is waited on before every
// read, so that a continue is noticed there; anything else is read at once
// and waited on only when it has no input yet although it is non-blocking,
// so that it behaves as a blocking one. An interrupted read is made again; a
// failed read or wait is noted in `failures`.
class DescriptorSource {
 public:
  DescriptorSource(int fd, SystemCalls& calls, FailureRecord& failures)
      : fd_(fd), calls_(calls), failures_(failures), terminal_(calls.isTerminal(fd)) {}
  // Reads at least one byte and at most `size` into `into`, waiting for
  // input if need be.
  ReadResult read(char* into, std::size_t size);
  [[nodiscard]] bool isTerminal() const { return terminal_; }

 private:
  // Waits until input is ready. Returns false, with what the read comes to
  // instead, when the wait fails or the program was continued at a terminal.
  bool waitForInput(ReadResult& instead);

  int fd_;
  SystemCalls& calls_;
  FailureRecord& failures_;
  bool terminal_;
};

// Writes a file descriptor with the system's write, in full: short writes go on where
// they stopped, interrupted ones are made again, and a non-blocking
// descriptor that is full is waited on. A continue during that wait is left
// for the reader to take. The write that loses output is noted in
// `failures`, and from then on nothing more is written.
class DescriptorSink {
 public:
  DescriptorSink(int fd, SystemCalls& calls, FailureRecord& failures)
      : fd_(fd), calls_(calls), failures_(failures), terminal_(calls.isTerminal(fd)) {}
  // Writes all of `bytes`, unless output is lost before or meanwhile.
  void write(std::string_view bytes);
  // Closes the descriptor, once all is written: a close that fails has lost
  // output too, since what was written may not have been kept.
  void close();
  [[nodiscard]] bool isTerminal() const { return terminal_; }

 private:
  // Waits until there is room; false once the wait has failed.
  bool waitForRoom();

  int fd_;
  SystemCalls& calls_;
  FailureRecord& failures_;
  bool terminal_;
};
