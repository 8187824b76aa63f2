#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calc/money.h"
#include "console/answer_excerpt.h"
#include "console/answer_token.h"
#include "console/descriptor_stream.h"
#include "console/failure_record.h"
#include "console/pending_output.h"

// What a read of an answer came to.
enum class Reading {
  Given,     // a usable answer, stored
  Unusable,  // a token that is not a number of the answer's kind, consumed
  Ended,     // no token, and no more will come
};

// Reads answers, one token each, from standard input through a buffer of
// fixed size. Before any read, which may wait, the tied output is sent, so
// a prompt is always visible while the program waits; answers already
// buffered are taken without sending anything. Memory stays bounded: a token
// longer than kLongestNumber is unusable and is never held whole. No answer
// comes once the input has ended or failed or the output is lost, as
// `failures` (which the descriptors note into) tells.
class AnswerReader {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
  static_assert(kBufferSize > 2 * kLongestNumber);

  AnswerReader(DescriptorSource& in, PendingOutput& tied, const FailureRecord& failures,
               std::span<char, kBufferSize> buffer)
      : in_(in), tied_(tied), failures_(failures), buffer_(buffer) {}

  // An answer as parseWholeAnswer or parseAmount take it; `answer` is left
  // alone unless the reading is Given. A token that a failed read cuts short
  // is never taken; the end of input ends the last one.
  Reading read(std::int16_t& answer);
  Reading read(Money& answer);
  Reading read(double& answer);

  // Discards input up to and including the next newline. Returns false when
  // no more input comes first.
  bool discardLine();

  // Keeps the prompt of the question now waiting for an answer, to write it
  // again when the program is continued while it waits at a terminal, which
  // may have dropped what was typed and shown: on a fresh line, followed by
  // the part of the answer already read.
  void rememberPrompt(std::string_view prompt) { prompt_ = prompt; }

  // The last token read, for a message; valid until the next read.
  [[nodiscard]] AnswerExcerpt lastAnswer() const;

 private:
  // The next token, consumed: Given, its bytes then the last token's,
  // Unusable for a token longer than kLongestNumber (its bytes passed over
  // as they arrive rather than held), Ended when there is none.
  Reading nextToken();
  [[gnu::noinline]] Reading nextTokenFromAnyInput();
  [[nodiscard]] std::string_view lastToken() const {
    return {buffer_.data() + lastStart_, lastSize_};
  }
  std::size_t skipRestOfToken();
  template <typename T>
  Reading readAs(T& answer);
  bool skipSpace();
  void skipByteOrderMark();
  void noteLast(std::size_t start, std::size_t size) {
    lastStart_ = start;
    lastSize_ = size;
    lastIsKept_ = false;
  }
  void keepLastStart();
  void showQuestionAgain();
  // Reads more input after what is buffered, keeping it; false once no more
  // comes: input has ended or failed, or output has been lost.
  bool fill();

  DescriptorSource& in_;
  PendingOutput& tied_;
  const FailureRecord& failures_;
  std::span<char, kBufferSize> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet consumed
  std::size_t end_ = 0;    // the end of what has been read
  bool atStart_ = true;
  bool noMoreInput_ = false;
  std::string_view prompt_;
  // The last token: where it starts in the buffer and its size, until a read
  // of more input moves it; its start is copied into `lastKept_` only when
  // it cannot stay in the buffer, as a token too long to take cannot.
  std::size_t lastStart_ = 0;
  std::size_t lastSize_ = 0;
  bool lastIsKept_ = true;
  AnswerExcerpt lastKept_;
};

// Nearly every answer lies whole in what is buffered, with a space after it:
// it is found there without a read, and with the buffer's positions in
// locals, which no store through the buffer's bytes can change. Any other
// (the very first, one that reaches the end of what is buffered, one too
// long) takes the way of any input, out of line. (Every token that way, a
// recalculation of the batch took 2,432 instructions against 1,992; that
// way inlined here, 2,020.)
inline Reading AnswerReader::nextToken() {
  if (!atStart_ && !failures_.outputLost()) {
    const char* const bytes = buffer_.data();
    std::size_t at = begin_;
    const std::size_t end = end_;
    while (at < end && isAnswerSpace(bytes[at])) ++at;
    const std::size_t start = at;
    while (at < end && !isAnswerSpace(bytes[at])) ++at;
    if (at < end && at > start && at - start <= kLongestNumber) {
      begin_ = at;
      noteLast(start, at - start);
      return Reading::Given;
    }
  }
  return nextTokenFromAnyInput();
}
