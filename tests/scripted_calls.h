#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/descriptor_stream.h"

// What a scripted system call does in place of its plain work.
enum class Fault {
  None,         // reads or writes as much as it may
  Short,        // reads or writes one byte only
  Interrupted,  // fails with EINTR
  WouldBlock,   // fails with EAGAIN, as a non-blocking descriptor not ready
  Fail,         // fails with the errno given for the descriptor
};

// Stands in for the system calls of the descriptor streams: descriptor 0
// reads from a string, descriptor 1 writes into one, and each call does what
// `plan` names for it. It keeps count of what a caller must never do: read
// or write a descriptor that said EAGAIN before polling it, or read again
// once a write has failed.
class ScriptedCalls final : public SystemCalls {
 public:
  ScriptedCalls(std::string_view input, std::function<Fault()> plan,
                int readFailure = EIO, int writeFailure = ENOSPC)
      : input_(input),
        plan_(std::move(plan)),
        readFailure_(readFailure),
        writeFailure_(writeFailure) {}

  ssize_t read(int /*fd*/, void* into, std::size_t size) override {
    if (writeFailed) ++readsAfterLostOutput;
    if (const std::optional<ssize_t> failed =
            planFor(readMustPoll_, readFailed, readFailure_, size))
      return *failed;
    const std::size_t count = std::min(size, input_.size());
    std::memcpy(into, input_.data(), count);
    input_.remove_prefix(count);
    return static_cast<ssize_t>(count);
  }

  ssize_t write(int /*fd*/, const void* bytes, std::size_t size) override {
    if (const std::optional<ssize_t> failed =
            planFor(writeMustPoll_, writeFailed, writeFailure_, size))
      return *failed;
    output.append(static_cast<const char*>(bytes), size);
    return static_cast<ssize_t>(size);
  }

  int poll(pollfd* fds, nfds_t /*count*/, int /*timeoutMs*/) override {
    if (plan_() == Fault::Interrupted) return failWith(EINTR);
    (fds->events == POLLIN ? readMustPoll_ : writeMustPoll_) = false;
    fds->revents = fds->events;
    return 1;
  }

  std::string output;
  bool readFailed = false;
  bool writeFailed = false;
  int readsAfterLostOutput = 0;
  int callsWithoutPoll = 0;

 private:
  static int failWith(int error) {
    errno = error;
    return -1;
  }

  // What the plan makes of a read or write of `size` bytes: a failure to
  // return, or the size to go on with.
  std::optional<ssize_t> planFor(bool& mustPoll, bool& failed, int failure,
                                 std::size_t& size) {
    if (std::exchange(mustPoll, false)) ++callsWithoutPoll;
    switch (plan_()) {
      case Fault::Interrupted:
        return failWith(EINTR);
      case Fault::WouldBlock:
        mustPoll = true;
        return failWith(EAGAIN);
      case Fault::Fail:
        failed = true;
        return failWith(failure);
      case Fault::Short:
        size = std::min<std::size_t>(size, 1);
        break;
      case Fault::None:
        break;
    }
    return std::nullopt;
  }

  std::string_view input_;
  std::function<Fault()> plan_;
  int readFailure_;
  int writeFailure_;
  bool readMustPoll_ = false;
  bool writeMustPoll_ = false;
};
