// The dialogue over descriptors whose system calls are interrupted, come up
// short, would block, or fail.
#include "console/descriptor_stream.h"

#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"
#include "scripted_calls.h"

namespace {

// How the C library words EIO: musl, whose strerror wasi-libc has, says it
// otherwise than glibc, macOS and Windows.
#if defined(__wasi__)
constexpr std::string_view kIoError = "I/O error";
#else
constexpr std::string_view kIoError = "Input/output error";
#endif

struct ScriptedRun {
  ScriptedRun(std::string_view input, std::size_t chunk, std::function<Fault()> plan)
      : calls(input, chunk, std::move(plan)) {}
  Session session;
  ScriptedCalls calls;
};

ScriptedRun runScripted(std::string_view input, std::function<Fault()> plan,
                        int readFailure = EIO, int writeFailure = ENOSPC,
                        std::size_t chunk = SIZE_MAX) {
  ScriptedRun run(input, chunk, std::move(plan));
  run.calls.readFailure = readFailure;
  run.calls.writeFailure = writeFailure;
  run.session.status = runDialogue(run.calls);
  run.session.out = run.calls.output;
  run.session.err = run.calls.errors;
  return run;
}

const char* const kSessionInput =
    "503 5 1 2 400 1 25.5 12 0\n4 3 2000\n2 4\n6\n1000 4 0 1 5.35 37.5 0\n0\n";

// The faults of the calls numbered (from 1), whichever calls they are; none
// at the others.
using FaultsAt = std::vector<std::pair<int, Fault>>;
std::function<Fault()> faultsAt(FaultsAt faults) {
  return [faults = std::move(faults), calls = 0]() mutable {
    ++calls;
    for (const auto& [n, fault] : faults)
      if (n == calls) return fault;
    return Fault::None;
  };
}
std::function<Fault()> failAt(int n) {
  return faultsAt({{n, Fault::Fail}});
}

// Faults that lose nothing change nothing: the same bytes and status.
TEST(DescriptorStreams, InterruptionsShortCountsAndWaitsChangeNothing) {
  const Session plain = runSession(kSessionInput);
  std::mt19937 random(7);
  const auto mixOf = [&random](std::initializer_list<Fault> faults) {
    const std::vector<Fault> choices(faults);
    return [&random, choices] {
      return choices[std::uniform_int_distribution<std::size_t>(
          0, choices.size() - 1)(random)];
    };
  };
  const std::function<Fault()> plans[] = {
      [] { return Fault::Short; },
      mixOf({Fault::None, Fault::Interrupted}),
      mixOf({Fault::None, Fault::WouldBlock}),
      mixOf({Fault::None, Fault::Short, Fault::Interrupted, Fault::WouldBlock}),
      // Continued where no terminal lost what it showed.
      mixOf({Fault::None, Fault::Continued, Fault::ThenContinued}),
      // The first prompt would block, and a signal ends the wait for room:
      // the wait is made again, and the prompt written.
      faultsAt({{1, Fault::WouldBlock}, {2, Fault::Interrupted}}),
      faultsAt({{1, Fault::WouldBlock}, {2, Fault::Continued}}),
  };
  for (const std::function<Fault()>& plan : plans) {
    const ScriptedRun run = runScripted(kSessionInput, plan);
    EXPECT_EQ(run.session.out, plain.out);
    EXPECT_EQ(run.session.status, plain.status);
    EXPECT_EQ(run.session.err, "");
    EXPECT_EQ(run.calls.callsWithoutWait, 0)
        << "a descriptor that said EAGAIN was not waited on";
  }
}

// Once output is lost the dialogue reads no more, however much input is
// left, and says why.
TEST(DescriptorStreams, LostOutputEndsTheDialogue) {
  std::string endless = "503 5 1 2 400 0\n";
  for (int i = 0; i < 20000; ++i) endless += "4 2 400\n";
  for (int n = 1; n <= 6; ++n) {
    const ScriptedRun run = runScripted(endless, failAt(n), EIO, EPIPE);
    if (!run.calls.writeFailed) continue;  // the n-th call was a read
    EXPECT_EQ(run.session.status, 3) << n;
    EXPECT_EQ(run.session.err, "paycalc: write error: Broken pipe\n") << n;
    EXPECT_EQ(run.calls.readsAfterLostOutput, 0) << n;
    EXPECT_EQ(run.calls.writesAfterLostOutput, 0) << n;
  }
  // Nor does a write that fails without saying why.
  const ScriptedRun unexplained = runScripted(kSessionInput, failAt(1), EIO, 0);
  EXPECT_EQ(unexplained.session.status, 3);
  EXPECT_EQ(unexplained.session.err, cat("paycalc: write error: ", kIoError, "\n"));
  // A write that takes nothing and says no error is made once: made again it
  // could take nothing for ever. Like a full device's, it has lost the output.
  const ScriptedRun nothing = runScripted(kSessionInput, faultsAt({{1, Fault::Nothing}}));
  EXPECT_EQ(nothing.session.status, 3);
  EXPECT_EQ(nothing.session.err, "paycalc: write error: No space left on device\n");
  EXPECT_EQ(nothing.session.out, "");
  // And a wait for room that fails: the first prompt would block, and its
  // wait fails.
  const ScriptedRun noRoom = runScripted(
      kSessionInput, faultsAt({{1, Fault::WouldBlock}, {2, Fault::Fail}}), EIO, EPIPE);
  EXPECT_EQ(noRoom.session.status, 3);
  EXPECT_EQ(noRoom.session.err, "paycalc: write error: Broken pipe\n");
  EXPECT_EQ(noRoom.calls.readsAfterLostOutput, 0);
}

TEST(DescriptorStreams, AFailedReadIsReported) {
  struct Case {
    int error;
    std::string message;
  };
  const Case cases[] = {
      {EIO, cat("paycalc: error reading standard input: ", kIoError, "\n")},
      {EISDIR, "paycalc: error reading standard input: Is a directory\n"},
      {EBADF, "paycalc: error reading standard input: Bad file descriptor\n"},
      // A read that fails without saying why has failed all the same: it is
      // no end of input.
      {0, cat("paycalc: error reading standard input: ", kIoError, "\n")},
  };
  for (const Case& c : cases) {
    // The first call is the first prompt's write, the second the first read.
    const ScriptedRun first = runScripted(kSessionInput, failAt(2), c.error);
    EXPECT_EQ(first.session.status, 2);
    EXPECT_EQ(first.session.err, c.message);
    EXPECT_EQ(first.session.out, texts::kTaxCode);
  }
  // A failed read cuts the token it was gathering short, and no part of it
  // is taken: the 40 of a 400 that was lost is no weekly rate. (Calls: the
  // first prompt, the read of "503 5 1 2 40", the prompts, the failed read.)
  const ScriptedRun cut = runScripted("503 5 1 2 40", failAt(4));
  EXPECT_EQ(cut.session.status, 2);
  EXPECT_EQ(cut.session.out, cat(texts::kTaxCode, texts::kTaxLetter, texts::kNicLetter,
                                 texts::kPayType, texts::kWeeklyRate));
  // The end of input ends the last token, though: 40 is the weekly rate.
  EXPECT_EQ(runSession("503 5 1 2 40 0").status, 0);
  // At the menu too: a failed read is no end of input.
  // Calls: the first prompt, the read of all input, the table and the menu,
  // then the read at the menu.
  const ScriptedRun run = runScripted("503 5 1 2 400 0\n", failAt(4));
  EXPECT_EQ(run.session.status, 2);
  EXPECT_TRUE(run.session.out.ends_with(texts::kMenu));
  // And while an answer too long to take is passed over: no retry is asked
  // for. (Calls, in reads of 4096 bytes: the first prompt, the read of the
  // first answers and the start of the long one, the prompts, the read that
  // makes it too long, then the failed read.)
  const ScriptedRun passing = runScripted(cat("503 5 1 2 ", std::string(10000, '7')),
                                          failAt(5), EIO, ENOSPC, 4096);
  EXPECT_EQ(passing.session.status, 2);
  EXPECT_EQ(passing.session.err,
            cat("paycalc: error reading standard input: ", kIoError, "\n"));
  EXPECT_EQ(passing.session.out,
            cat(texts::kTaxCode, texts::kTaxLetter, texts::kNicLetter, texts::kPayType,
                texts::kWeeklyRate));
  // A wait for input that fails is a failed read, never the end of input:
  // at a terminal, where every read is waited for (the first prompt, then
  // the wait), and where a read would block (the first prompt, the read,
  // then the wait).
  for (const bool terminal : {true, false}) {
    ScriptedCalls calls(
        kSessionInput, SIZE_MAX,
        terminal ? failAt(2) : faultsAt({{2, Fault::WouldBlock}, {3, Fault::Fail}}));
    calls.terminal = terminal;
    EXPECT_EQ(runDialogue(calls), 2) << terminal;
    EXPECT_EQ(calls.errors,
              cat("paycalc: error reading standard input: ", kIoError, "\n"))
        << terminal;
  }
}

// Standard output is closed once, at the end, after everything is written,
// and the close checked: a file system may report only there that it could
// not keep what was written. A close that fails is a write error, unless an
// earlier failure is the cause; one message says which.
TEST(DescriptorStreams, StandardOutputIsClosedAndChecked) {
  const std::string closeFailed = cat("paycalc: write error: ", kIoError, "\n");
  struct Case {
    const char* what;
    std::string input;
    FaultsAt faults;
    int closeFailure;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"a close that succeeds", kSessionInput, {}, 0, 0, ""},
      {"at the quit", kSessionInput, {}, EIO, 3, closeFailed},
      {"at the end of input at the menu", "503 5 1 2 400 0", {}, EIO, 3, closeFailed},
      {"at the end of input at a question", "503 5", {}, EIO, 3, closeFailed},
      // The write of the first prompt, then the close.
      {"after lost output",
       kSessionInput,
       {{1, Fault::Fail}},
       EIO,
       3,
       "paycalc: write error: No space left on device\n"},
      // The first prompt, the read that fails.
      {"after a failed read",
       kSessionInput,
       {{2, Fault::Fail}},
       EIO,
       2,
       cat("paycalc: error reading standard input: ", kIoError, "\n")},
  };
  for (const Case& c : cases) {
    ScriptedCalls calls(c.input, SIZE_MAX, faultsAt(c.faults));
    calls.closeFailure = c.closeFailure;
    EXPECT_EQ(runDialogue(calls), c.status) << c.what;
    EXPECT_EQ(calls.errors, c.err) << c.what;
    EXPECT_EQ(calls.outputCloses, 1) << c.what;
    EXPECT_EQ(calls.otherCloses, 0) << c.what;
    EXPECT_EQ(calls.callsAfterClose, 0) << c.what;
    // Everything is written first, whatever the close says.
    if (c.faults.empty()) {
      EXPECT_EQ(calls.output, runSession(c.input).out) << c.what;
    }
  }
}

// At a terminal a continue shows the waiting question again on a line of
// its own, with the part of the answer already read after it; wherever the
// continue lands, it is noticed at the next wait. Calls are counted from 1:
// at a terminal every read is waited for first.
TEST(DescriptorStreams, AtATerminalAContinueShowsTheQuestionAgain) {
  using namespace texts;
  const std::string road = "503 5 1 2 400 0 0";
  const std::string askedAgain =
      cat(kTaxCode, "\n", weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu);
  const std::string rest = cat(kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kAddExpense,
                               kRoadOfOneEntryTable, kMenu);
  struct Case {
    const char* what;
    std::string input;
    std::size_t chunk;
    FaultsAt faults;
    std::string out;
  };
  const Case cases[] = {
      // The first prompt, then the wait for its answer.
      {"during the wait", road, SIZE_MAX, {{2, Fault::Continued}}, askedAgain},
      {"after the prompt is written, before the wait",
       road,
       SIZE_MAX,
       {{1, Fault::ThenContinued}},
       askedAgain},
      // The first prompt would block; the wait for room is continued, and
      // the note left for the wait for input.
      {"while the prompt waits for room",
       road,
       SIZE_MAX,
       {{1, Fault::WouldBlock}, {2, Fault::Continued}},
       askedAgain},
      // A non-blocking terminal: the read that would block, the wait again.
      {"during the wait for a terminal that would block",
       road,
       SIZE_MAX,
       {{3, Fault::WouldBlock}, {4, Fault::Continued}},
       askedAgain},
      // The prompt, the wait, the read of the entry, the table and the menu:
      // the menu asked again starts on the fresh line, not three lines down.
      {"while the table and the menu are written",
       "503 5 1 2 400 0\n0\n",
       16,
       {{4, Fault::Continued}},
       cat(weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu, "\n", kMenu.substr(3))},
      // The prompt, the wait, the read of "50", the wait for the rest.
      {"with half an answer read",
       road,
       2,
       {{4, Fault::Continued}},
       cat(kTaxCode, "\n", kTaxCode, "50", rest)},
      // After the read of "x " and the retry, the wait and the read of "50"
      // that is discarded, the wait for the newline.
      {"while a line is discarded",
       "x 50\n" + road,
       2,
       {{7, Fault::Continued}},
       cat(kTaxCode, kTaxCodeRetry, "\n", kTaxCode, rest)},
      // In reads of 4096 bytes: the prompt, the wait, the read, the prompts,
      // the wait, the read that makes the answer too long, the wait.
      {"while an answer too long to take is passed over",
       cat("503 5 1 2 ", std::string(10000, '7'), "\n400 0 0"),
       4096,
       {{7, Fault::Continued}},
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, "\n", kWeeklyRate,
           kNumberExpected, kWeeklyRate, kAddExpense, kRoadOfOneEntryTable, kMenu)},
      // One byte longer than the longest answer is too long already: passed
      // over as it arrives, none of it shown again. (The prompt, the wait,
      // the read of all but the newline, the prompts, the wait.)
      {"with an answer one byte too long read",
       cat("503 5 1 2 ", std::string(4097, '7'), "\n400 0 0"),
       10 + 4097,
       {{5, Fault::Continued}},
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, "\n", kWeeklyRate,
           kNumberExpected, kWeeklyRate, kAddExpense, kRoadOfOneEntryTable, kMenu)},
  };
  for (const Case& c : cases) {
    ScriptedCalls calls(c.input, c.chunk, faultsAt(c.faults));
    calls.terminal = true;
    EXPECT_EQ(runDialogue(calls), 0) << c.what;
    EXPECT_EQ(calls.output, c.out) << c.what;
  }
}

// At a terminal, when no more answers come, the prompt's line is ended, so
// that neither the message nor the shell's prompt lands on it: when input
// ends, and when a read fails.
TEST(DescriptorStreams, AtATerminalNoMoreAnswersEndTheLine) {
  using namespace texts;
  const std::string readError =
      cat("paycalc: error reading standard input: ", kIoError, "\n");
  struct Case {
    const char* what;
    std::string input;
    FaultsAt faults;
    int status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"input ended at the menu",
       "503 5 1 2 400 0",
       {},
       0,
       cat(weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu, "\n"),
       ""},
      {"input ended at a question",
       "503 5",
       {},
       1,
       cat(kTaxCode, kTaxLetter, kNicLetter, "\n"),
       inputEndedAt(Question::NicLetter)},
      // The first prompt, the wait, the read.
      {"a read failed at a question",
       "503 5",
       {{3, Fault::Fail}},
       2,
       cat(kTaxCode, "\n"),
       readError},
      // The first prompt, the wait, the read of the entry, the table and the
      // menu, the wait, the read.
      {"a read failed at the menu",
       "503 5 1 2 400 0\n",
       {{6, Fault::Fail}},
       2,
       cat(weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu, "\n"),
       readError},
      // As on a terminal that has hung up, the newline cannot be written
      // either: the failed read is the cause, and the message says so.
      {"a read failed, then the newline",
       "503 5",
       {{3, Fault::Fail}, {4, Fault::Fail}},
       2,
       std::string(kTaxCode),
       readError},
  };
  for (const Case& c : cases) {
    ScriptedCalls calls(c.input, SIZE_MAX, faultsAt(c.faults));
    calls.terminal = true;
    calls.writeFailure = EIO;
    EXPECT_EQ(runDialogue(calls), c.status) << c.what;
    EXPECT_EQ(calls.output, c.out) << c.what;
    EXPECT_EQ(calls.errors, c.err) << c.what;
  }
}

}  // namespace
