#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/descriptor_stream.h"
#include "report/table_size.h"
#include "report/text_buffer.h"

// Output on its way to standard output. It gathers in a buffer of fixed
// size and goes on in one piece: before the dialogue may wait for input,
// once it grows large, and at the end. Once a write has failed the output is
// lost (the sink notes it and sends nothing more), and what gathers is
// dropped.
class PendingOutput {
 public:
  // Sent once this much has gathered.
  static constexpr std::size_t kLarge = std::size_t{64} * 1024;
  // The most the dialogue adds at once: a table, or a prompt, which is
  // shorter. A table is written in place into the room kept after what
  // waits, so the room is the widest table's. (A longer piece, the answer in
  // progress shown again at a terminal, has what has gathered sent first.)
  static constexpr std::size_t kMostAtOnce = kLongestReport;
  // What the storage must hold: below kLarge, room for kMostAtOnce more.
  static constexpr std::size_t kCapacity = kLarge + kMostAtOnce;

  PendingOutput(DescriptorSink& sink, std::span<char, kCapacity> storage)
      : sink_(sink), text_(storage) {}

  // Where a table is printed, with room for kMostAtOnce characters: what has
  // gathered is sent first if the room is short. Call sendIfLarge() after
  // writing.
  TextBuffer& makeRoomForTable() {
    makeRoom(kMostAtOnce);
    return text_;
  }
  void append(std::string_view text) {
    makeRoom(text.size());
    text_.append(text);
    sendIfLarge();
  }

  // Sends what has gathered once it is large.
  void sendIfLarge() {
    if (text_.size() >= kLarge) send();
  }

  // Sends what has gathered.
  void send() {
    if (text_.size() > 0) sink_.write(text_.view());
    text_.clear();
  }

  [[nodiscard]] bool isTerminal() const { return sink_.isTerminal(); }

 private:
  // What has gathered is sent before it would run out of room; an addition
  // of kMostAtOnce at most never makes it, and none is longer than kCapacity.
  void makeRoom(std::size_t count) {
    if (text_.room() < count) send();
  }

  DescriptorSink& sink_;
  TextBuffer text_;
};
