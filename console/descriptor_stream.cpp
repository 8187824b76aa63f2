#include "console/descriptor_stream.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

// Set by the SIGCONT handler, taken by the reader.
std::atomic<bool> continuedFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void noteContinued(int /*signal*/) {
  continuedFlag.store(true, std::memory_order_relaxed);
}

bool mustWait(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits until `fd` is ready for `events`; returns 0, or the errno of a
// failed poll.
int waitFor(SystemCalls& calls, int fd, short events) {
  for (;;) {
    pollfd ready = {fd, events, 0};
    if (calls.poll(&ready, 1, -1) >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

ssize_t SystemCalls::read(int fd, void* into, std::size_t size) {
  return ::read(fd, into, size);
}
ssize_t SystemCalls::write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
int SystemCalls::poll(pollfd* fds, nfds_t count, int timeoutMs) {
  return ::poll(fds, count, timeoutMs);
}
bool SystemCalls::isTerminal(int fd) {
  return ::isatty(fd) == 1;
}
bool SystemCalls::takeContinued() {
  return continuedFlag.exchange(false, std::memory_order_relaxed);
}
SystemCalls& SystemCalls::real() {
  static SystemCalls calls;
  return calls;
}

void watchForContinue() {
  struct sigaction action = {};
  action.sa_handler = noteContinued;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns EINTR
  sigaction(SIGCONT, &action, nullptr);
}

ReadResult DescriptorSource::read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t count = calls_.read(fd_, into, size);
    if (count >= 0) return {static_cast<std::size_t>(count), 0};
    const int error = errno;
    if (error == EINTR) {
      if (terminal_ && calls_.takeContinued()) return {0, 0, true};
      continue;
    }
    if (!mustWait(error)) return {0, error};
    if (const int failed = waitFor(calls_, fd_, POLLIN)) return {0, failed};
  }
}

int DescriptorSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = calls_.write(fd_, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
      continue;
    }
    // A write that takes nothing without an error would repeat for ever;
    // like a full device, it has lost the output.
    if (count == 0) return ENOSPC;
    const int error = errno;
    if (error == EINTR) continue;
    if (!mustWait(error)) return error;
    if (const int failed = waitFor(calls_, fd_, POLLOUT)) return failed;
  }
  return 0;
}
