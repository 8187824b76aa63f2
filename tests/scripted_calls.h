#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/descriptor_stream.h"

// What a scripted system call does in place of its plain work.
enum class Fault {
  None,           // reads or writes as much as it may
  Short,          // reads or writes one byte only
  Interrupted,    // fails with EINTR
  Continued,      // fails with EINTR, the program having been stopped and continued
  ThenContinued,  // does its plain work; the program is stopped and continued just after
  WouldBlock,     // fails with EAGAIN, as a non-blocking descriptor not ready
  Nothing,        // reads or writes no byte and says no error: returns 0
  Fail,           // fails with the errno given for the descriptor
};

// Stands in for the system calls of the dialogue: descriptor 0 reads from a
// string, in reads of at most `chunk` bytes; descriptors 1 and 2 write into
// strings; and each read, write of standard output and wait does what `plan`
// names for it (nothing but its plain work if there is no plan; a wait heeds
// only interruptions, continues and failures); standard output's close fails
// if told to. It keeps count of what a caller must never do: read or write a
// descriptor that said EAGAIN before waiting on it, read or write standard
// output again once a write has failed, or read, write standard output or
// wait once it is closed. And it counts the closes.
class ScriptedCalls final : public SystemCalls {
 public:
  explicit ScriptedCalls(std::string_view input, std::size_t chunk = SIZE_MAX,
                         std::function<Fault()> plan = nullptr)
      : input_(input), chunk_(chunk), plan_(std::move(plan)) {}

  std::ptrdiff_t read(int /*fd*/, void* into, std::size_t size) override {
    writtenAtEachRead.push_back(output.size());
    if (writeFailed) ++readsAfterLostOutput;
    if (outputCloses > 0) ++callsAfterClose;
    if (const std::optional<std::ptrdiff_t> failed =
            planFor(readMustWait_, readFailed, readFailure, size))
      return *failed;
    const std::size_t count = std::min({size, chunk_, input_.size()});
    std::memcpy(into, input_.data(), count);
    input_.remove_prefix(count);
    return static_cast<std::ptrdiff_t>(count);
  }

  // Standard error is written as it comes; the plan is for standard output.
  std::ptrdiff_t write(int fd, const void* bytes, std::size_t size) override {
    if (outputCloses > 0 && fd != 2) ++callsAfterClose;
    // A dialogue that loops writing meets a full device, not the end of memory.
    if (output.size() + errors.size() + size > kMostWritten) {
      errno = EFBIG;
      return -1;
    }
    if (fd == 2) {
      errors.append(static_cast<const char*>(bytes), size);
      return static_cast<std::ptrdiff_t>(size);
    }
    if (writeFailed) ++writesAfterLostOutput;
    if (const std::optional<std::ptrdiff_t> failed =
            planFor(writeMustWait_, writeFailed, writeFailure, size))
      return *failed;
    ++writes;
    output.append(static_cast<const char*>(bytes), size);
    return static_cast<std::ptrdiff_t>(size);
  }

  // Standard output's close fails with `closeFailure`, unless it is 0.
  int close(int fd) override {
    if (fd != 1) {
      ++otherCloses;
      return 0;
    }
    ++outputCloses;
    return closeFailure == 0 ? 0 : failWith(closeFailure);
  }

  // A wait that fails fails as its descriptor's reads or writes do.
  int waitReady(int /*fd*/, Readiness readiness) override {
    if (outputCloses > 0) ++callsAfterClose;
    const bool input = readiness == Readiness::Input;
    const Fault fault = nextFault();
    if (const std::optional<int> interrupted = signalled(fault)) return *interrupted;
    if (fault == Fault::Fail) {
      (input ? readFailed : writeFailed) = true;
      return failWith(input ? readFailure : writeFailure);
    }
    (input ? readMustWait_ : writeMustWait_) = false;
    return 0;
  }

  bool isTerminal(int fd) override { return terminal && fd != 2; }
  bool takeContinued() override { return std::exchange(continued_, false); }

  // What the program wrote to standard output and standard error, together
  // at most kMostWritten bytes.
  static constexpr std::size_t kMostWritten = std::size_t{64} << 20;
  std::string output;
  std::string errors;
  // Whether standard input and output are terminals.
  bool terminal = false;
  // The errno of a read or write, or of a wait for one, that the plan fails.
  int readFailure = EIO;
  int writeFailure = ENOSPC;
  // The errno of standard output's close, 0 for none.
  int closeFailure = 0;

  bool readFailed = false;
  bool writeFailed = false;
  int writes = 0;
  int readsAfterLostOutput = 0;
  int writesAfterLostOutput = 0;
  int callsAfterClose = 0;
  int outputCloses = 0;
  int otherCloses = 0;
  int callsWithoutWait = 0;
  // How much output had been written at each read.
  std::vector<std::size_t> writtenAtEachRead;

 private:
  static int failWith(int error) {
    errno = error;
    return -1;
  }

  // What the plan makes of a read or write of `size` bytes: a failure to
  // return, or the size to go on with.
  std::optional<std::ptrdiff_t> planFor(bool& mustWait, bool& failed, int failure,
                                        std::size_t& size) {
    if (std::exchange(mustWait, false)) ++callsWithoutWait;
    const Fault fault = nextFault();
    if (const std::optional<int> interrupted = signalled(fault)) return *interrupted;
    switch (fault) {
      case Fault::WouldBlock:
        mustWait = true;
        return failWith(EAGAIN);
      case Fault::Fail:
        failed = true;
        return failWith(failure);
      case Fault::Short:
        size = std::min<std::size_t>(size, 1);
        break;
      case Fault::Nothing:
        size = 0;
        break;
      default:  // none, or a signal's, done above
        break;
    }
    return std::nullopt;
  }

  Fault nextFault() { return plan_ ? plan_() : Fault::None; }

  // What a signal does to any call: an interruption fails it with EINTR,
  // after a continue is noted if the program was continued; a continue just
  // after the call (seen only once it is back) lets it do its work.
  std::optional<int> signalled(Fault fault) {
    switch (fault) {
      case Fault::Continued:
        continued_ = true;
        return failWith(EINTR);
      case Fault::Interrupted:
        return failWith(EINTR);
      case Fault::ThenContinued:
        continued_ = true;
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  std::string_view input_;
  std::size_t chunk_;
  std::function<Fault()> plan_;
  bool readMustWait_ = false;
  bool writeMustWait_ = false;
  bool continued_ = false;
};
