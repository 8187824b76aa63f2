// The built program, run with its input piped in.
#include <gtest/gtest.h>

#include "child_process.h"
#include "dialogue_test_support.h"

namespace {

TEST(Binary, PipedSessionPrintsTheSameBytesAsTheDialogue) {
  const char* inputs[] = {
      "503\n5\n1\n1\n10\n40\n0\n0\n",
      "x\n503 5 1 2 400 1 25.5 12 0\n4 3 2000\n6\n1000 4 0 4 60000 0\n0\n",
  };
  for (const char* input : inputs) {
    const ChildRun run = runChild(PAYCALC_BINARY, input);
    EXPECT_EQ(run.out, runSession(input).out) << input;
    EXPECT_EQ(run.status, 0) << input;
  }
}

TEST(Binary, ExitStatusTellsWhetherTheEntryWasComplete) {
  EXPECT_EQ(runChild(PAYCALC_BINARY, "503 5 1 2 400 0").status, 0);
  const ChildRun cut = runChild(PAYCALC_BINARY, "503 5 1 2");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, cat(texts::kTaxCode, texts::kTaxLetter, texts::kNicLetter,
                         texts::kPayType, texts::kWeeklyRate));
}

// The prompt reaches the pipe while the program waits for its answer, also
// when the newline of the previous answer is still buffered.
TEST(Binary, APromptIsOnThePipeBeforeTheProgramWaits) {
  constexpr int kPatienceMs = 10000;
  ChildProcess child(PAYCALC_BINARY);
  EXPECT_TRUE(child.readUntil(texts::kTaxCode, kPatienceMs));
  child.write("503\n");
  EXPECT_TRUE(child.readUntil(texts::kTaxLetter, kPatienceMs));
  child.write("5\n1\n2\n400\n0\n");
  EXPECT_TRUE(child.readUntil(texts::kMenu, kPatienceMs));
  child.write("4 2 ");
  EXPECT_TRUE(child.readUntil(texts::kWeeklyRate, kPatienceMs));
  child.write("450\n0\n");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.output(), runSession("503\n5\n1\n2\n400\n0\n4 2 450\n0\n").out);
}

}  // namespace
