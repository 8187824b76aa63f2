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

}  // namespace
