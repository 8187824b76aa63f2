// The dialogue over descriptors whose system calls are interrupted, come up
// short, would block, or fail.
#include "console/descriptor_stream.h"

#include <random>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"
#include "scripted_calls.h"

namespace {

struct ScriptedRun {
  Session session;
  ScriptedCalls calls;
};

ScriptedRun runScripted(std::string_view input, std::function<Fault()> plan,
                        int readFailure = EIO, int writeFailure = ENOSPC) {
  ScriptedRun run{{}, ScriptedCalls(input, std::move(plan), readFailure, writeFailure)};
  DescriptorSource in(0, run.calls);
  DescriptorSink out(1, run.calls);
  StringSink err;
  run.session.status = runDialogue(in, out, err);
  run.session.out = run.calls.output;
  run.session.err = err.text;
  return run;
}

const char* const kSessionInput =
    "503 5 1 2 400 1 25.5 12 0\n4 3 2000\n2 4\n6\n1000 4 0 1 5.35 37.5 0\n0\n";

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
  };
  for (const std::function<Fault()>& plan : plans) {
    const ScriptedRun run = runScripted(kSessionInput, plan);
    EXPECT_EQ(run.session.out, plain.out);
    EXPECT_EQ(run.session.status, plain.status);
    EXPECT_EQ(run.session.err, "");
    EXPECT_EQ(run.calls.callsWithoutPoll, 0)
        << "a descriptor that said EAGAIN was not polled";
  }
}

// Failing at the n-th call, whichever it is.
std::function<Fault()> failAt(int n) {
  return [n, calls = 0]() mutable { return ++calls == n ? Fault::Fail : Fault::None; };
}

// Once output is lost the dialogue reads no more, however much input is
// left, and says why.
TEST(DescriptorStreams, LostOutputEndsTheDialogue) {
  std::string endless = "503 5 1 2 400 0\n";
  for (int i = 0; i < 20000; ++i) endless += "4 2 400\n";
  for (int n = 1; n <= 6; ++n) {
    const ScriptedRun run = runScripted(endless, failAt(n), EIO, EPIPE);
    if (!run.calls.writeFailed) continue;  // the n-th call was a read
    EXPECT_EQ(run.session.status, kWriteErrorStatus) << n;
    EXPECT_EQ(run.session.err, "paycalc: write error: Broken pipe\n") << n;
    EXPECT_EQ(run.calls.readsAfterLostOutput, 0) << n;
  }
}

TEST(DescriptorStreams, AFailedReadIsReported) {
  struct Case {
    int error;
    const char* message;
  };
  const Case cases[] = {
      {EIO, "paycalc: error reading standard input: Input/output error\n"},
      {EISDIR, "paycalc: error reading standard input: Is a directory\n"},
      {EBADF, "paycalc: error reading standard input: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    // The first call is the first prompt's write, the second the first read.
    const ScriptedRun first = runScripted(kSessionInput, failAt(2), c.error);
    EXPECT_EQ(first.session.status, kReadErrorStatus);
    EXPECT_EQ(first.session.err, c.message);
    EXPECT_EQ(first.session.out, texts::kTaxCode);
  }
  // At the menu too: a failed read is no end of input.
  // Calls: the first prompt, the read of all input, the table and the menu,
  // then the read at the menu.
  const ScriptedRun run = runScripted("503 5 1 2 400 0\n", failAt(4));
  EXPECT_EQ(run.session.status, kReadErrorStatus);
  EXPECT_TRUE(run.session.out.ends_with(texts::kMenu));
}

}  // namespace
