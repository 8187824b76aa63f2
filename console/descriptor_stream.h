#pragma once

#include <poll.h>
#include <sys/types.h>

#include "console/byte_stream.h"

// The system calls a descriptor stream makes: the real ones, or a stand-in
// that tests and the fuzz target script with short counts and failures.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  virtual ssize_t read(int fd, void* into, std::size_t size);
  virtual ssize_t write(int fd, const void* bytes, std::size_t size);
  virtual int poll(pollfd* fds, nfds_t count, int timeoutMs);

  static SystemCalls& real();
};

// Reads a file descriptor with read(2). An interrupted read is made again,
// and a descriptor that has no input yet although it is non-blocking is
// waited on with poll(2), so that it behaves as a blocking one.
class DescriptorSource final : public ByteSource {
 public:
  explicit DescriptorSource(int fd, SystemCalls& calls = SystemCalls::real())
      : fd_(fd), calls_(calls) {}
  ReadResult read(char* into, std::size_t size) override;

 private:
  int fd_;
  SystemCalls& calls_;
};

// Writes a file descriptor with write(2), in full: short writes go on where
// they stopped, interrupted ones are made again, and a non-blocking
// descriptor that is full is waited on.
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd, SystemCalls& calls = SystemCalls::real())
      : fd_(fd), calls_(calls) {}
  int write(std::string_view bytes) override;

 private:
  int fd_;
  SystemCalls& calls_;
};
