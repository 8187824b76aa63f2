#include "console/descriptor_stream.h"

#include <cerrno>

namespace {

bool mustWait(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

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

void DescriptorSink::close() {
  if (calls_.close(fd_) != 0) failures_.noteLostOutput(errno);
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
