#pragma once

#include <cstddef>

// The descriptors the dialogue reads and writes.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// What a wait on a descriptor is for.
enum class Readiness {
  Input,   // input to read, or its end
  Output,  // room to write
};

// The system calls the dialogue's input and output are made of: the real
// ones, defined in one file a platform (system_calls_posix.cpp,
// system_calls_windows.cpp), or a stand-in that tests and the fuzz target
// script with short counts, interruptions and failures. This is the one place
// faults are put under the dialogue, and the one place the platforms differ.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  // As read(2) and write(2): the count, or -1 with the failure in errno.
  virtual std::ptrdiff_t read(int fd, void* into, std::size_t size);
  virtual std::ptrdiff_t write(int fd, const void* bytes, std::size_t size);
  // As close(2): 0, or -1 with the failure in errno. A file system may
  // report only here that it could not keep what was written (NFS, quotas).
  virtual int close(int fd);
  // Waits until `fd` is ready for `readiness`, or has failed, so that the
  // read or write that follows does not wait; but where job control decides
  // what a read does (in the background of a terminal), leaves it to the
  // read at once. Returns 0, or -1 with the failure in errno: EINTR when a
  // signal ended the wait. The only place a continue (SIGCONT) is let in,
  // with such a read.
  virtual int waitReady(int fd, Readiness readiness);
  virtual bool isTerminal(int fd);
  // Whether the program has been continued since last asked: a terminal may
  // then have lost what it showed and what was typed.
  virtual bool takeContinued();

  // The real calls on the standard descriptors. The first call readies them
  // for the dialogue as the platform needs, before anything is read or
  // written.
  static SystemCalls& real();
};
