#include "console/answer_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// The UTF-8 byte-order mark some editors put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a prompt shown again starts: a line of its own, once.
std::string_view withoutLeadingNewlines(std::string_view prompt) {
  prompt.remove_prefix(std::min(prompt.find_first_not_of('\n'), prompt.size()));
  return prompt;
}

}  // namespace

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
  const Reading reading = nextToken();
  if (reading != Reading::Given) return reading;
  bool usable = false;
  if constexpr (std::is_same_v<T, std::int16_t>) {
    usable = parseWholeAnswer(lastToken(), answer);
  } else {
    usable = parseAmount(lastToken(), answer);
  }
  return usable ? Reading::Given : Reading::Unusable;
}

Reading AnswerReader::nextTokenFromAnyInput() {
  if (failures_.outputLost() || !skipSpace()) return Reading::Ended;
  std::size_t scan = begin_;
  for (;;) {
    while (scan < end_ && !isAnswerSpace(buffer_[scan])) ++scan;
    if (scan - begin_ > kLongestNumber) {
      const std::size_t seen = scan - begin_;
      noteLast(begin_, AnswerExcerpt::kMostBytes);
      keepLastStart();  // passing over the rest moves the buffered bytes
      begin_ = scan;
      lastKept_.size = seen + skipRestOfToken();
      return failures_.anyFailed() ? Reading::Ended : Reading::Unusable;
    }
    if (scan < end_) break;
    const std::size_t scanned = scan - begin_;
    const bool more = fill();  // which moves the buffered bytes
    scan = begin_ + scanned;
    if (more) continue;
    // Only the end of input ends a token; a failed read or lost output
    // leaves it cut short, and no part of it is taken.
    if (failures_.anyFailed()) return Reading::Ended;
    break;
  }
  noteLast(begin_, scan - begin_);
  begin_ = scan;
  return Reading::Given;
}

void AnswerReader::keepLastStart() {
  const std::size_t kept = std::min(lastSize_, AnswerExcerpt::kMostBytes);
  std::memcpy(lastKept_.bytes.data(), buffer_.data() + lastStart_, kept);
  lastKept_.size = lastSize_;
  lastIsKept_ = true;
}

AnswerExcerpt AnswerReader::lastAnswer() const {
  if (lastIsKept_) return lastKept_;
  AnswerExcerpt excerpt;
  const std::size_t kept = std::min(lastSize_, AnswerExcerpt::kMostBytes);
  std::memcpy(excerpt.bytes.data(), buffer_.data() + lastStart_, kept);
  excerpt.size = lastSize_;
  return excerpt;
}

// Passes over the rest of a token too long to take, as it arrives; returns
// how many bytes it passed.
std::size_t AnswerReader::skipRestOfToken() {
  std::size_t passed = 0;
  for (;;) {
    const std::size_t from = begin_;
    while (begin_ < end_ && !isAnswerSpace(buffer_[begin_])) ++begin_;
    passed += begin_ - from;
    if (begin_ < end_ || !fill()) return passed;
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
    return std::string_view(buffer_.data() + begin_, end_ - begin_);
  };
  while (buffered().size() < kByteOrderMark.size() &&
         kByteOrderMark.starts_with(buffered()) && fill()) {
  }
  if (buffered().starts_with(kByteOrderMark)) begin_ += kByteOrderMark.size();
}

bool AnswerReader::discardLine() {
  for (;;) {
    const void* newline = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
    if (newline != nullptr) {
      begin_ =
          static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.data()) +
          1;
      return true;
    }
    begin_ = end_;
    if (!fill()) return false;
  }
}

static_assert(kLongestNumber <= PendingOutput::kCapacity, "an answer shown again fits");

// The terminal may have dropped what it showed and what was typed; the bytes
// of the answer in progress are already read, though, and what is typed next
// adds to them. So the question goes on a fresh line with those bytes after
// it. Only a token being gathered is left unconsumed across a read: the space
// before it, a line being discarded and an answer too long to take are
// consumed as they arrive, and nothing of them is shown.
void AnswerReader::showQuestionAgain() {
  tied_.append("\n");
  tied_.append(withoutLeadingNewlines(prompt_));
  tied_.append({buffer_.data() + begin_, end_ - begin_});
}

bool AnswerReader::fill() {
  if (noMoreInput_) return false;
  const std::size_t kept = end_ - begin_;
  if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  for (;;) {
    // The read may wait: whatever the dialogue has written must be visible
    // first. If it cannot be written, nobody sees the answers' effect: stop.
    tied_.send();
    if (failures_.outputLost()) {
      noMoreInput_ = true;
      return false;
    }
    const ReadResult got = in_.read(buffer_.data() + end_, kBufferSize - end_);
    if (got.continued) {
      if (tied_.isTerminal() && !prompt_.empty()) showQuestionAgain();
      continue;
    }
    if (got.count == 0) {
      noMoreInput_ = true;
      return false;
    }
    end_ += got.count;
    return true;
  }
}
