#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <string_view>

// The system calls the dialogue's input and output are made of: the real
// ones, or a stand-in that tests and the fuzz target script with short
// counts, interruptions and failures. This is the one place faults are put
// under the dialogue.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  virtual ssize_t read(int fd, void* into, std::size_t size);
  virtual ssize_t write(int fd, const void* bytes, std::size_t size);
  virtual int poll(pollfd* fds, nfds_t count, int timeoutMs);
  virtual bool isTerminal(int fd);
  // Whether the program has been continued (SIGCONT) since last asked; an
  // interrupted read then means the terminal may have lost what it showed.
  virtual bool takeContinued();

  static SystemCalls& real();
};

// Makes SIGCONT interrupt a waiting read (a handler without SA_RESTART), so
// that the question can be shown again when the program is continued.
void watchForContinue();

// What one read of a descriptor came to: `count` bytes; none at the end of
// input; none with the failure's errno in `error`; or none because the
// program was continued while it waited at a terminal.
struct ReadResult {
  std::size_t count = 0;
  int error = 0;
  bool continued = false;
};

// Reads a file descriptor with read(2). An interrupted read is made again,
// and a descriptor that has no input yet although it is non-blocking is
// waited on with poll(2), so that it behaves as a blocking one.
class DescriptorSource {
 public:
  DescriptorSource(int fd, SystemCalls& calls)
      : fd_(fd), calls_(calls), terminal_(calls.isTerminal(fd)) {}
  // Reads at least one byte and at most `size` into `into`, waiting for
  // input if need be.
  ReadResult read(char* into, std::size_t size);
  [[nodiscard]] bool isTerminal() const { return terminal_; }

 private:
  int fd_;
  SystemCalls& calls_;
  bool terminal_;
};

// Writes a file descriptor with write(2), in full: short writes go on where
// they stopped, interrupted ones are made again, and a non-blocking
// descriptor that is full is waited on.
class DescriptorSink {
 public:
  DescriptorSink(int fd, SystemCalls& calls)
      : fd_(fd), calls_(calls), terminal_(calls.isTerminal(fd)) {}
  // Writes all of `bytes`. Returns 0, or the errno of the failure that lost
  // them.
  int write(std::string_view bytes);
  [[nodiscard]] bool isTerminal() const { return terminal_; }

 private:
  int fd_;
  SystemCalls& calls_;
  bool terminal_;
};
