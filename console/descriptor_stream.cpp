#include "console/descriptor_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// Set by the SIGCONT handler, taken by the reader. The handler runs only
// inside a wait, so the reader, which takes the note outside one, never
// races with it.
volatile std::sig_atomic_t continuedFlag = 0;

// The signal mask while the program waits: its own, with SIGCONT let in; set
// by watchForContinue.
sigset_t waitMask;
bool watching = false;

void noteContinued(int /*signal*/) {
  continuedFlag = 1;
}

bool mustWait(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

std::ptrdiff_t SystemCalls::read(int fd, void* into, std::size_t size) {
  return ::read(fd, into, size);
}
std::ptrdiff_t SystemCalls::write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
int SystemCalls::waitReady(int fd, Readiness readiness) {
  pollfd ready = {
      fd, static_cast<short>(readiness == Readiness::Input ? POLLIN : POLLOUT), 0};
  // A descriptor that has failed or hung up is ready too: the read or write
  // that follows says how.
  return ::ppoll(&ready, 1, nullptr, watching ? &waitMask : nullptr) < 0 ? -1 : 0;
}
bool SystemCalls::isTerminal(int fd) {
  return ::isatty(fd) == 1;
}
bool SystemCalls::takeContinued() {
  if (continuedFlag == 0) return false;
  continuedFlag = 0;
  return true;
}
SystemCalls& SystemCalls::real() {
  static SystemCalls calls;
  return calls;
}

void watchForContinue() {
  struct sigaction action = {};
  action.sa_handler = noteContinued;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait the handler runs in returns EINTR
  if (sigaction(SIGCONT, &action, nullptr) != 0) return;
  sigset_t continueOnly;
  sigemptyset(&continueOnly);
  sigaddset(&continueOnly, SIGCONT);
  if (sigprocmask(SIG_BLOCK, &continueOnly, &waitMask) != 0) return;
  sigdelset(&waitMask, SIGCONT);
  watching = true;
}

ReadResult DescriptorSource::read(char* into, std::size_t size) {
  bool waitFirst = terminal_;
  for (;;) {
    ReadResult instead;
    if (waitFirst && !waitForInput(instead)) return instead;
    const std::ptrdiff_t count = calls_.read(fd_, into, size);
    if (count >= 0) return {static_cast<std::size_t>(count)};
    const int error = errno;
    if (error != EINTR && !mustWait(error)) {
      failures_.noteFailedRead(error);
      return {};
    }
    waitFirst = terminal_ || mustWait(error);
  }
}

// The note is looked at before every wait as well as after one that a signal
// ended: a continue may have come while the output was written, or waited on.
bool DescriptorSource::waitForInput(ReadResult& instead) {
  for (;;) {
    if (terminal_ && calls_.takeContinued()) {
      instead = {0, true};
      return false;
    }
    if (calls_.waitReady(fd_, Readiness::Input) == 0) return true;
    if (errno != EINTR) {
      failures_.noteFailedRead(errno);
      instead = {};
      return false;
    }
  }
}

void DescriptorSink::write(std::string_view bytes) {
  while (!bytes.empty() && !failures_.outputLost()) {
    const std::ptrdiff_t count = calls_.write(fd_, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
      continue;
    }
    // A write that takes nothing without an error would repeat for ever;
    // like a full device, it has lost the output.
    if (count == 0) {
      failures_.noteLostOutput(ENOSPC);
      return;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (!mustWait(error)) {
      failures_.noteLostOutput(error);
      return;
    }
    if (!waitForRoom()) return;
  }
}

// A continue that ends the wait stays noted, for the reader to take.
bool DescriptorSink::waitForRoom() {
  while (calls_.waitReady(fd_, Readiness::Output) != 0) {
    if (errno != EINTR) {
      failures_.noteLostOutput(errno);
      return false;
    }
  }
  return true;
}
