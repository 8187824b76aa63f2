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
  [[nodiscard]] AnswerExcerpt lastAnswer() const { return last_; }

 private:
  // The next token, consumed: Given with its bytes in `token`, Unusable for
  // a token longer than kLongestNumber (its bytes passed over as they
  // arrive rather than held), Ended when there is none.
  Reading nextToken(std::string_view& token);
  std::size_t skipRestOfToken();
  template <typename T>
  Reading readAs(T& answer);
  bool skipSpace();
  void skipByteOrderMark();
  void noteLast(std::string_view start, std::size_t size);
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
  AnswerExcerpt last_;
};
