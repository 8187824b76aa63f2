// The built program at a terminal: the line it leaves when input ends, and
// the question shown again when it is continued after a stop.
#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"
#include "dialogue_test_support.h"

namespace {

constexpr int kPatienceMs = 10000;
// End of input typed at a terminal (Ctrl-D at the start of a line).
constexpr std::string_view kEndOfInput = "\x04";

// Ctrl-D ends the prompt's line before the program ends, so that neither its
// message nor the shell's prompt lands on it.
TEST(Terminal, EndOfInputEndsTheLine) {
  TerminalChild atQuestion(PAYCALC_BINARY);
  ASSERT_TRUE(atQuestion.readUntil(texts::kTaxCode, kPatienceMs));
  atQuestion.type(kEndOfInput);
  EXPECT_EQ(atQuestion.wait(), 1);
  EXPECT_EQ(atQuestion.shown(),
            "Tax Code\t: \r\npaycalc: input ended while asking for the tax code\r\n");

  TerminalChild atMenu(PAYCALC_BINARY);
  ASSERT_TRUE(atMenu.readUntil(texts::kTaxCode, kPatienceMs));
  atMenu.type("503 5 1 2 400 0\n");
  ASSERT_TRUE(atMenu.readUntil("? >>", kPatienceMs));
  atMenu.type(kEndOfInput);
  EXPECT_EQ(atMenu.wait(), 0);
  EXPECT_TRUE(atMenu.shown().ends_with("(0)Quit \r\n? >>\r\n")) << atMenu.shown();
}

// Stopped and continued while it waits, the program writes the question
// again on a fresh line: the terminal may have dropped what it showed.
TEST(Terminal, AContinuedProgramAsksAgain) {
  TerminalChild child(PAYCALC_BINARY);
  ASSERT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs));
  child.type("503\n");
  const std::string letter = "Tax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";
  ASSERT_TRUE(child.readUntil(letter, kPatienceMs));
  // Let the program reach its read before it is stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  child.signal(SIGSTOP);
  child.signal(SIGCONT);
  EXPECT_TRUE(child.readUntil(letter + "\r\n" + letter, kPatienceMs)) << child.shown();
  child.type("5\n1\n2\n400\n0\n0\n");
  EXPECT_EQ(child.wait(), 0);
}

}  // namespace
