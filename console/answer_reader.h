#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "calc/money.h"
#include "console/answer_token.h"
#include "console/byte_stream.h"
#include "console/pending_output.h"

// What one read of an answer came to.
enum class Reading {
  Given,     // a usable answer, stored
  Unusable,  // a token that is not a number of the answer's kind, consumed
  Ended,     // no token: input ended, failed, or the output was lost
};

// Reads answers, one token each, from a byte source through a buffer of its
// own. Before any read of the source, which may wait, the tied output is
// sent, so a prompt is always visible while the program waits; answers
// already buffered are taken without sending anything. Memory stays bounded:
// a token longer than kLongestAnswer is unusable and is never held whole.
class AnswerReader {
 public:
  AnswerReader(ByteSource& in, PendingOutput& tied);

  // An answer as parseWholeAnswer or parseAmount take it; `answer` is left
  // alone unless the reading is Given.
  Reading read(std::int16_t& answer);
  Reading read(Money& answer);
  Reading read(double& answer);

  // Discards input up to and including the next newline. Returns false when
  // input ends first.
  bool discardLine();

  // The errno of the read of input that failed, 0 while none has.
  [[nodiscard]] int error() const { return error_; }

 private:
  // The next token, consumed, or nothing at the end of input. A token longer
  // than kLongestAnswer comes back empty, which no question takes, its bytes
  // passed over as they arrive rather than held.
  std::optional<std::string_view> nextToken();
  void skipRestOfToken();
  template <typename T>
  Reading readAs(T& answer);
  bool skipSpace();
  void skipByteOrderMark();
  // Reads more input after what is buffered, keeping it; false once input
  // has ended or failed, or output has been lost.
  bool fill();

  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
  static_assert(kBufferSize > 2 * kLongestAnswer);

  ByteSource& in_;
  PendingOutput& tied_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // the first byte not yet consumed
  std::size_t end_ = 0;    // the end of what has been read
  bool atStart_ = true;
  bool ended_ = false;
  int error_ = 0;
};
