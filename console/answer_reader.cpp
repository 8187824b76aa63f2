#include "console/answer_reader.h"

#include <cstring>

#include "console/answer_token.h"

namespace {

// The UTF-8 byte-order mark some editors put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

AnswerReader::AnswerReader(ByteSource& in, PendingOutput& tied)
    : in_(in),
      tied_(tied),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

Reading AnswerReader::read(std::int16_t& answer) {
  return readAs(answer);
}
Reading AnswerReader::read(Money& answer) {
  return readAs(answer);
}
Reading AnswerReader::read(double& answer) {
  return readAs(answer);
}

template <typename T>
Reading AnswerReader::readAs(T& answer) {
  const std::optional<std::string_view> token = nextToken();
  if (!token) return Reading::Ended;
  bool usable = false;
  if constexpr (std::is_same_v<T, std::int16_t>) {
    usable = parseWholeAnswer(*token, answer);
  } else {
    usable = parseAmount(*token, answer);
  }
  return usable ? Reading::Given : Reading::Unusable;
}

std::optional<std::string_view> AnswerReader::nextToken() {
  if (tied_.error() != 0 || !skipSpace()) return std::nullopt;
  std::size_t scan = begin_;
  for (;;) {
    while (scan < end_ && !isAnswerSpace(buffer_[scan])) ++scan;
    if (scan - begin_ > kLongestAnswer) {
      begin_ = scan;
      skipRestOfToken();
      return std::string_view();
    }
    if (scan < end_) break;
    const std::size_t scanned = scan - begin_;
    const bool more = fill();  // which moves the buffered bytes
    scan = begin_ + scanned;
    if (!more) break;  // the token ends with the input
  }
  const std::string_view token(buffer_.get() + begin_, scan - begin_);
  begin_ = scan;
  return token;
}

void AnswerReader::skipRestOfToken() {
  for (;;) {
    while (begin_ < end_ && !isAnswerSpace(buffer_[begin_])) ++begin_;
    if (begin_ < end_ || !fill()) return;
  }
}

bool AnswerReader::skipSpace() {
  if (atStart_) skipByteOrderMark();
  for (;;) {
    while (begin_ < end_ && isAnswerSpace(buffer_[begin_])) ++begin_;
    if (begin_ < end_) return true;
    if (!fill()) return false;
  }
}

// Only at the very start of input; anywhere else those bytes are junk.
void AnswerReader::skipByteOrderMark() {
  atStart_ = false;
  const auto buffered = [this] {
    return std::string_view(buffer_.get() + begin_, end_ - begin_);
  };
  while (buffered().size() < kByteOrderMark.size() &&
         kByteOrderMark.starts_with(buffered()) && fill()) {
  }
  if (buffered().starts_with(kByteOrderMark)) begin_ += kByteOrderMark.size();
}

bool AnswerReader::discardLine() {
  for (;;) {
    const void* newline = std::memchr(buffer_.get() + begin_, '\n', end_ - begin_);
    if (newline != nullptr) {
      begin_ =
          static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.get()) + 1;
      return true;
    }
    begin_ = end_;
    if (!fill()) return false;
  }
}

bool AnswerReader::fill() {
  if (ended_) return false;
  // The read may wait: whatever the dialogue has written must be visible
  // first. If it cannot be written, nobody sees the answers' effect: stop.
  if (!tied_.send()) {
    ended_ = true;
    return false;
  }
  const std::size_t kept = end_ - begin_;
  if (begin_ > 0) std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  const ReadResult got = in_.read(buffer_.get() + end_, kBufferSize - end_);
  if (got.count == 0) {
    error_ = got.error;
    ended_ = true;
    return false;
  }
  end_ += got.count;
  return true;
}
