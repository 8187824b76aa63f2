// Where input typed at a Windows console ends: Ctrl-Z, then Enter, at the
// start of a line, and a read that brings nothing.
#include "console/console_input_end.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ConsoleInputEnd, CtrlZAtTheStartOfALineEndsInput) {
  constexpr int kNever = -1;
  struct Case {
    const char* what;
    std::vector<std::string> reads;  // as the console hands them over, in turn
    int endingRead;
  };
  const Case cases[] = {
      {"Ctrl-Z at once", {"\x1A\r\n"}, 0},
      {"Ctrl-Z after a line", {"503\r\n", "\x1A\r\n"}, 1},
      {"a read of nothing", {"503\r\n", ""}, 1},
      {"a read of nothing at once", {""}, 0},
      {"Ctrl-Z after an answer on its line", {"503\x1A\r\n", "5\r\n"}, kNever},
      {"Ctrl-Z in a line handed over in two reads", {"50", "\x1A\r\n", "\x1A\r\n"}, 2},
      {"answers alone", {"503 5\r\n", "1\r\n", "\r\n"}, kNever},
  };
  for (const Case& c : cases) {
    ConsoleInputEnd console;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      EXPECT_EQ(console.endsInput(c.reads[i]), static_cast<int>(i) == c.endingRead)
          << c.what << ", read " << i;
    }
  }
}

}  // namespace
