// The built program at a terminal: the line it leaves when input ends, the
// question shown again when it is continued after a stop, a terminal that
// hangs up, and the program as a job of a shell, stopped by its keys or by
// reading from the background.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "dialogue_test_support.h"

namespace {

using Terminal = ChildProcessTest;

constexpr int kPatienceMs = 10000;
// End of input typed at a terminal (Ctrl-D at the start of a line; after
// other keys it hands them over without a newline).
constexpr std::string_view kEndOfInput = "\x04";
const std::string kTaxLetterPrompt = "Tax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";

// Output as a terminal shows it: each newline as "\r\n".
std::string asShown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

// Ctrl-D ends the prompt's line before the program ends, so that neither its
// message nor the shell's prompt lands on it.
TEST_F(Terminal, EndOfInputEndsTheLine) {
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

// A terminal that hangs up is no end of input: it reads as nothing, as after
// Ctrl-D, but no more input will come. The read has failed, status 2,
// wherever the program waits: at a question, at the menu (no quit), and with
// half an answer handed over (40, then Ctrl-D), which is not taken. Output on
// that terminal cannot be written either, and the status stays 2; output into
// a pipe gets nothing more.
TEST_F(Terminal, AHangUpIsAFailedRead) {
  using Pipe = TerminalChild::Pipe;
  struct Case {
    const char* what;
    std::string keys;
    std::string_view waitsAt;  // the prompt the program waits at once it has read them
  };
  const Case cases[] = {
      {"at a question", "503 5\n", texts::kNicLetter},
      {"at the menu", "503 5 1 2 400 0\n", texts::kMenu},
      {"after half an answer", cat("503 5 1 2 40", kEndOfInput), texts::kWeeklyRate},
  };
  for (const Case& c : cases) {
    for (const Pipe pipe : {Pipe::None, Pipe::Output}) {
      const std::string what =
          cat(c.what, pipe == Pipe::None ? "" : ", output into a pipe");
      const auto shown = [pipe](std::string_view text) {
        return pipe == Pipe::None ? asShown(text) : std::string(text);
      };
      TerminalChild child(PAYCALC_BINARY, {.pipe = pipe});
      ASSERT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs)) << what;
      child.type(c.keys);
      ASSERT_TRUE(child.readUntil(shown(c.waitsAt), kPatienceMs))
          << what << child.shown();
      child.hangUp();
      EXPECT_EQ(child.wait(), 2) << what;
      EXPECT_TRUE(child.shown().ends_with(shown(c.waitsAt))) << what << child.shown();
    }
  }
}

// Stopped and continued while it waits, the program writes the question
// again on a fresh line: the terminal may have dropped what it showed. The
// continue is noticed wherever it lands, in the wait or on the way to it;
// also where the terminal is non-blocking and the program waits for it to be
// ready, and where the program was started with SIGCONT blocked (a mask its
// parent left it).
TEST_F(Terminal, AContinuedProgramAsksAgain) {
  struct Case {
    const char* what;
    TerminalChild::Options options;
  };
  const Case cases[] = {
      {"blocking", {}},
      {"non-blocking", {.nonBlockingInput = true}},
      {"started with SIGCONT blocked", {.continueBlocked = true}},
  };
  for (const Case& c : cases) {
    TerminalChild child(PAYCALC_BINARY, c.options);
    ASSERT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs));
    child.type("503\n");
    ASSERT_TRUE(child.readUntil(kTaxLetterPrompt, kPatienceMs));
    child.stopAndContinue();
    EXPECT_TRUE(
        child.readUntil(cat(kTaxLetterPrompt, "\r\n", kTaxLetterPrompt), kPatienceMs))
        << c.what << ": " << child.shown();
    child.type("5\n1\n2\n400\n0\n0\n");
    EXPECT_EQ(child.wait(), 0) << c.what;
  }
}

// A continue that comes while the program writes, far from any wait, is
// noticed at the next one. One line of 500 recalculations (a terminal's line
// holds 4095 bytes) brings some 280 KB of tables, where the terminal holds
// some 64 KB: the program writes until the test reads them.
TEST_F(Terminal, AContinueWhileTheProgramWritesIsNoticedAtItsNextWait) {
  TerminalChild child(PAYCALC_BINARY);
  ASSERT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs));
  child.type("503 5 1 2 400 0\n");
  const std::string menu = asShown(texts::kMenu);
  ASSERT_TRUE(child.readUntil(menu, kPatienceMs));
  std::string line;
  for (int i = 0; i < 500; ++i) line += "4 2 400 ";
  child.type(line + "\n");
  // The line's echo and 4 KB of its tables: it has been read, and far more
  // is still to be written than the terminal holds.
  ASSERT_TRUE(
      child.readUntilSize(child.shown().size() + line.size() + 2 + 4096, kPatienceMs));
  child.stopAndContinue();
  EXPECT_TRUE(
      child.readUntil(cat(menu, "\r\n", asShown(texts::kMenu.substr(3))), kPatienceMs))
      << child.shown().substr(child.shown().size() - 300);
  child.type("0\n");
  EXPECT_EQ(child.wait(), 0);
}

// Half an answer already handed over (50, then Ctrl-D) is read, though not
// yet taken: the question asked again shows it, and the 3 typed next visibly
// makes the 503 that is taken.
TEST_F(Terminal, HalfAnAnswerIsShownAfterTheQuestionAskedAgain) {
  TerminalChild child(PAYCALC_BINARY);
  ASSERT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs));
  child.type(cat("50", kEndOfInput));
  // Echoed once the terminal hands the 50 over: from here on the program's
  // wait finds it ready, before it heeds the continue.
  ASSERT_TRUE(child.readUntil("Tax Code\t: 50", kPatienceMs));
  child.stopAndContinue();
  EXPECT_TRUE(child.readUntil("Tax Code\t: 50\r\nTax Code\t: 50", kPatienceMs))
      << child.shown();
  child.type("3\n5\n1\n2\n400\n0\n");
  ASSERT_TRUE(child.readUntil(asShown(texts::kMenu), kPatienceMs));
  EXPECT_NE(child.shown().find("Tax Code \t   : 503 L"), std::string::npos)
      << child.shown();
  child.type("0\n");
  EXPECT_EQ(child.wait(), 0);
}

// Started in the background (paycalc &), the program shows its first
// question and is stopped at once by its first read (SIGTTIN), before any
// key is pressed, as any program that reads its terminal from there; brought
// to the foreground and continued (fg), it asks again. Where SIGTTIN is
// ignored, that read fails at once (EIO) instead, and the message starts a
// line of its own.
TEST_F(Terminal, InTheBackgroundTheFirstReadStopsTheProgram) {
  using Job = TerminalChild::Job;
  TerminalChild stopped(PAYCALC_BINARY, {.job = Job::Background});
  EXPECT_TRUE(
      stopped.readUntil(cat(texts::kTaxCode, "\r\n", texts::kTaxCode), kPatienceMs))
      << stopped.shown();
  EXPECT_EQ(stopped.jobStops(), std::vector<std::string>{"SIGTTIN"});
  stopped.type("503 5 1 2 400 0 0\n");
  EXPECT_EQ(stopped.wait(), 0);
  EXPECT_EQ(stopped.jobStops(), std::vector<std::string>{});

  TerminalChild failed(PAYCALC_BINARY, {.job = Job::Background, .ignoreTtin = true});
  EXPECT_EQ(failed.wait(), 2);
  EXPECT_EQ(
      failed.shown(),
      "Tax Code\t: \r\npaycalc: error reading standard input: Input/output error\r\n");
  EXPECT_EQ(failed.jobStops(), std::vector<std::string>{});
}

// Ctrl-Z stops the program in the foreground, wherever it is (SIGTSTP), and
// fg continues it: it asks again.
TEST_F(Terminal, CtrlZStopsTheProgram) {
  TerminalChild child(PAYCALC_BINARY, {.job = TerminalChild::Job::Foreground});
  ASSERT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs));
  child.type("\x1a");
  EXPECT_TRUE(
      child.readUntil(cat(texts::kTaxCode, "^Z\r\n", texts::kTaxCode), kPatienceMs))
      << child.shown();
  EXPECT_EQ(child.jobStops(), std::vector<std::string>{"SIGTSTP"});
  child.type("503 5 1 2 400 0 0\n");
  EXPECT_EQ(child.wait(), 0);
}

// With one side a pipe a continue writes nothing: input from a pipe lost
// nothing typed, and output into a pipe has no screen to mend. Each answer
// is given once the program waits for it, so that a wait follows the
// continue.
TEST_F(Terminal, AContinueWithOneSideAPipeWritesNothing) {
  using Pipe = TerminalChild::Pipe;
  struct Case {
    const char* what;
    TerminalChild::Options options;
  };
  const Case cases[] = {
      {"input at the terminal, output into a pipe", {.pipe = Pipe::Output}},
      {"input from a pipe, output at the terminal", {.pipe = Pipe::Input}},
      // The program then waits for the pipe, where the continue reaches it.
      {"input from a non-blocking pipe, output at the terminal",
       {.pipe = Pipe::Input, .nonBlockingInput = true}},
  };
  struct Answer {
    const char* keys;
    std::string_view next;  // the prompt the program waits at after it
  };
  const Answer answers[] = {{"5\n", texts::kNicLetter},
                            {"1\n", texts::kPayType},
                            {"2\n", texts::kWeeklyRate},
                            {"400\n", texts::kAddExpense},
                            {"0\n", texts::kMenu}};
  const std::string expected = runSession("503\n5\n1\n2\n400\n0\n0\n").out;
  for (const Case& c : cases) {
    const bool atTerminal = c.options.pipe == Pipe::Input;
    const auto prompt = [atTerminal](std::string_view text) {
      return atTerminal ? asShown(text) : std::string(text);
    };
    TerminalChild child(PAYCALC_BINARY, c.options);
    ASSERT_TRUE(child.readUntil(prompt(texts::kTaxCode), kPatienceMs)) << c.what;
    child.type("503\n");
    ASSERT_TRUE(child.readUntil(prompt(texts::kTaxLetter), kPatienceMs)) << c.what;
    child.stopAndContinue();
    for (const Answer& answer : answers) {
      child.type(answer.keys);
      ASSERT_TRUE(child.readUntil(prompt(answer.next), kPatienceMs))
          << c.what << ": " << child.shown();
    }
    child.type("0\n");
    EXPECT_EQ(child.wait(), 0) << c.what;
    EXPECT_EQ(child.shown(), prompt(expected)) << c.what;
  }
}

}  // namespace
