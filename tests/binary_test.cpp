// The built program, run with its input piped in.
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "dialogue_test_support.h"

namespace {

using Binary = ChildProcessTest;
using namespace texts;

// Tax code 5, letters L and A, 400 a week.
const std::string_view kCode5Table =
    "\nTax Code \t   : 5 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t1.14\t\t4.92\t\t55.00 "
    " \nTaxable Pay\t398.00\t\t1728.00\t\t20745.00 "
    " \nTax Paid\t82.59\t\t358.65\t\t4305.90 "
    " \nNIC Paid\t33.33\t\t144.47\t\t1734.15 "
    " \nNet Pay \t284.08\t\t1230.22\t\t14759.95 ";

// The same at 450 a week.
const std::string_view kCode5At450Table =
    "\nTax Code \t   : 5 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t450.00\t\t1950.00\t\t23400.00 "
    " \nTax Relief\t1.14\t\t4.92\t\t55.00 "
    " \nTaxable Pay\t448.00\t\t1945.00\t\t23345.00 "
    " \nTax Paid\t93.59\t\t406.39\t\t4877.90 "
    " \nNIC Paid\t38.83\t\t168.30\t\t2020.15 "
    " \nNet Pay \t317.58\t\t1375.31\t\t16501.95 ";

// The road of one entry, weekly, with an expense of 25.50 twelve times a year.
const std::string_view kExpenseTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t303.00\t\t1313.00\t\t15765.00 "
    " \nTax Paid\t61.69\t\t267.35\t\t3210.30 "
    " \nNIC Paid\t33.33\t\t144.47\t\t1734.15 "
    " \nNet Pay \t304.98\t\t1321.52\t\t15855.55 "
    " \nExpenses \t5.88\t\t25.50\t\t306.00 "
    " \nSavings \t299.10\t\t1296.02\t\t15549.55 ";

// The same at 2000 a month.
const std::string_view kMonthlyExpenseTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t461.54\t\t2000.00\t\t24000.00 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t364.00\t\t1580.00\t\t18965.00 "
    " \nTax Paid\t75.11\t\t326.09\t\t3914.30 "
    " \nNIC Paid\t40.10\t\t173.80\t\t2086.15 "
    " \nNet Pay \t346.33\t\t1500.11\t\t17999.55 "
    " \nExpenses \t5.88\t\t25.50\t\t306.00 "
    " \nSavings \t340.44\t\t1474.61\t\t17693.55 ";

// Tax code 1000, letters H and S, 60000 a year.
const std::string_view k1000HS60000Table =
    "\nTax Code \t   : 1000 H\nNIC Letter \t   : S \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t1153.85\t\t5000.00\t\t60000.00 "
    " \nTax Relief\t192.49\t\t834.09\t\t10005.00 "
    " \nTaxable Pay\t961.00\t\t4165.00\t\t49995.00 "
    " \nTax Paid\t264.16\t\t1145.00\t\t13746.00 "
    " \nNIC Paid\t10.36\t\t44.90\t\t538.98 "
    " \nNet Pay \t879.33\t\t3810.10\t\t45715.02 ";

// 0.777... (4,000 sevens) a week.
const std::string_view kFractionTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t0.78\t\t3.37\t\t40.44 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t0.00\t\t0.00\t\t0.00 "
    " \nTax Paid\t0.00\t\t0.00\t\t0.00 "
    " \nNIC Paid\t0.00\t\t0.00\t\t0.00 "
    " \nNet Pay \t0.78\t\t3.37\t\t40.44 ";

// 777... (4,000 sevens) e-3990 a year.
const std::string_view kQuotientTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t149572649.57\t\t648148148.15\t\t7777777777.78 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t149572552.00\t\t648147728.00\t\t7777772742.00 "
    " \nTax Paid\t59828900.56\t\t259258570.20\t\t3111102844.80 "
    " \nNIC Paid\t1495780.33\t\t6481714.78\t\t77780577.93 "
    " \nNet Pay \t88247968.69\t\t382407863.17\t\t4588894355.05 ";

// 777... (3,000 sevens) a week: past every figure.
const std::string_view kProductTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\toverflow\t\toverflow\t\toverflow "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\toverflow\t\toverflow\t\toverflow "
    " \nTax Paid\toverflow\t\toverflow\t\toverflow "
    " \nNIC Paid\toverflow\t\toverflow\t\toverflow "
    " \nNet Pay \toverflow\t\toverflow\t\toverflow ";

// 0.777... (4,000 sevens) an hour for 40 hours.
const std::string_view kHourlyTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t31.11\t\t134.81\t\t1617.78 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t0.00\t\t0.00\t\t0.00 "
    " \nTax Paid\t0.00\t\t0.00\t\t0.00 "
    " \nNIC Paid\t0.00\t\t0.00\t\t0.00 "
    " \nNet Pay \t31.11\t\t134.81\t\t1617.78 ";

// 400 a week and an expense of 777... (4,000 sevens) e-3996 twelve times a year.
const std::string_view kLongExpenseTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t303.00\t\t1313.00\t\t15765.00 "
    " \nTax Paid\t61.69\t\t267.35\t\t3210.30 "
    " \nNIC Paid\t33.33\t\t144.47\t\t1734.15 "
    " \nNet Pay \t304.98\t\t1321.52\t\t15855.55 "
    " \nExpenses \t1794.87\t\t7777.77\t\t93333.33 "
    " \nSavings \t-1489.89\t\t-6456.26\t\t-77477.78 ";

// The transcript of a weekly entry, its table and the menu.
std::string weeklyEntry(std::string_view table) {
  return cat(weeklyEntryPrompts(), table, kMenu);
}

// The program at the start of a bash command line (after its emulator's
// words, under one).
const std::string kBinary = shellCommand(PAYCALC_BINARY);

TEST_F(Binary, PipedSessionsPrintTheirTranscripts) {
  struct Case {
    const char* input;
    std::string transcript;
  };
  const Case cases[] = {
      {"503\n5\n1\n1\n10\n40\n0\n0\n",
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kHourlyRate, kHours, kAddExpense,
           kRoadOfOneEntryTable, kMenu)},
      {"x\n503 5 1 2 400 1 25.5 12 0\n4 3 2000\n6\n1000 4 0 4 60000 0\n0\n",
       cat(kTaxCode, kTaxCodeRetry, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
           kAddExpense, kExpenseAmount, kOccurrence, kAddExpense, kExpenseTable, kMenu,
           kPayType, kMonthlyRate, kMonthlyExpenseTable, kMenu, kNewEntry, kTaxCode,
           kTaxLetter, kNicLetter, kPayType, kYearlyRate, kAddExpense, k1000HS60000Table,
           kMenu)},
  };
  for (const Case& c : cases) {
    const ChildRun run = runChild(PAYCALC_BINARY, c.input);
    EXPECT_EQ(run.out, c.transcript) << c.input;
    EXPECT_EQ(run.status, 0) << c.input;
  }
}

TEST_F(Binary, ExitStatusTellsWhetherTheEntryWasComplete) {
  EXPECT_EQ(runChild(PAYCALC_BINARY, "503 5 1 2 400 0").status, 0);
  const ChildRun cut = runChild(PAYCALC_BINARY, "503 5 1 2");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate));
}

// The prompt reaches the pipe while the program waits for its answer, also
// when the newline of the previous answer is still buffered, and after a
// first answer shorter than a byte-order mark: what might begin one is not
// waited on once a byte differs.
TEST_F(Binary, APromptIsOnThePipeBeforeTheProgramWaits) {
  constexpr int kPatienceMs = 10000;
  ChildProcess child(PAYCALC_BINARY);
  EXPECT_TRUE(child.readUntil(kTaxCode, kPatienceMs));
  child.write("5\n");
  EXPECT_TRUE(child.readUntil(kTaxLetter, kPatienceMs));
  // Half an answer buffered: the next prompt is out all the same.
  child.write("5\n1");
  EXPECT_TRUE(child.readUntil(kNicLetter, kPatienceMs));
  child.write("\n2\n400\n0\n");
  EXPECT_TRUE(child.readUntil(kMenu, kPatienceMs));
  child.write("4 2 ");
  EXPECT_TRUE(child.readUntil(kWeeklyRate, kPatienceMs));
  child.write("450\n0\n");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_EQ(child.output(), cat(weeklyEntry(kCode5Table), kPayType, kWeeklyRate,
                                kCode5At450Table, kMenu));
}

// A refused answer far longer than the input buffer is counted whole in the
// message, however it arrives; only its first 32 bytes are quoted.
TEST_F(Binary, ARefusedAnswerIsCountedWhole) {
  for (const int size : {10000, 100000}) {
    const ShellRun run =
        runShell("{ printf '503 5 1 2 '; head -c " + std::to_string(size) +
                 " /dev/zero | tr '\\0' 7; } | " + kBinary);
    EXPECT_EQ(run.status, 1) << size;
    EXPECT_EQ(run.err,
              "paycalc: input ended while asking for the weekly rate, after the "
              "refused answer \"77777777777777777777777777777777\"... (" +
                  std::to_string(size) + " bytes)\n");
    EXPECT_EQ(run.out, cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
                           kNumberExpected, kWeeklyRate));
  }
}

// Output or input that fails ends the run with a one-line message and a
// status of its own, never as a success and never with an abort.
TEST_F(Binary, LostOutputAndFailedInputAreReported) {
  struct Case {
    const char* what;
    std::string command;
    int status;
    const char* message;
  };
  const std::string session = "printf '503 5 1 2 400 0 0' | " + kBinary;
  // Bounded in time, should the program fail to notice.
  const std::string endless =
      "{ echo 503 5 1 2 400 0; yes '4 2 400' 2>/dev/null; } | timeout 60 " + kBinary;
  const Case cases[] = {
      {"a full device", session + " >/dev/full", 3,
       "paycalc: write error: No space left on device\n"},
      {"a closed output", session + " >&-", 3,
       "paycalc: write error: Bad file descriptor\n"},
      {"endless input into a full device", endless + " >/dev/full", 3,
       "paycalc: write error: No space left on device\n"},
      {"a reader gone, SIGPIPE ignored",
       "trap '' PIPE; " + endless + " | head -c 100 >/dev/null; exit ${PIPESTATUS[1]}", 3,
       "paycalc: write error: Broken pipe\n"},
      {"a closed input", kBinary + " <&-", 2,
       "paycalc: error reading standard input: Bad file descriptor\n"},
      {"a directory as input", kBinary + " </", 2,
       "paycalc: error reading standard input: Is a directory\n"},
  };
  for (const Case& c : cases) {
    const ShellRun run = runShell(c.command);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_TRUE(run.err.ends_with(c.message)) << c.what << ": " << run.err;
  }
  // What was written before input failed is out.
  EXPECT_EQ(runShell(kBinary + " </").out, kTaxCode);
}

// Non-blocking pipes behave as blocking ones: nothing lost, the run as usual.
TEST_F(Binary, NonBlockingPipesAreWaitedOn) {
  std::string input = "503 5 1 2 400 0\n";
  std::string expected = weeklyEntry(kRoadOfOneEntryTable);
  for (int i = 0; i < 5000; ++i) {
    const bool odd = i % 2 != 0;
    input += odd ? "4 2 400\n" : "4 2 450\n";
    expected +=
        cat(kPayType, kWeeklyRate, odd ? kRoadOfOneEntryTable : kWeekly450Table, kMenu);
  }
  input += "0\n";

  ChildProcess slowReader(PAYCALC_BINARY, {.nonBlockingOutput = true});
  // The output pipe fills long before the test starts reading it.
  slowReader.write(input.substr(0, 4096));
  sleepMs(200);
  slowReader.write(input.substr(4096));
  EXPECT_EQ(slowReader.wait(), 0);
  EXPECT_EQ(slowReader.output(), expected);

  ChildProcess slowWriter(PAYCALC_BINARY, {.nonBlockingInput = true});
  for (std::size_t at = 0; at < 60; at += 6) {
    slowWriter.write(input.substr(at, 6));
    sleepMs(5);
  }
  slowWriter.write(input.substr(60));
  EXPECT_EQ(slowWriter.wait(), 0);
  EXPECT_EQ(slowWriter.output(), expected);
}

// A non-blocking input that has nothing yet is waited on, not read over and
// over, and its end ends the run.
TEST_F(Binary, ANonBlockingInputThatEndsEndsTheRun) {
  // What a run takes without the wait, an emulator's start-up included.
  ChildProcess quick(PAYCALC_BINARY);
  quick.write("503 5 1 2 400 0 0\n");
  ASSERT_EQ(quick.wait(), 0);
  ChildProcess child(PAYCALC_BINARY, {.nonBlockingInput = true});
  EXPECT_TRUE(child.readUntil(kTaxCode, 10000));
  child.write("503 5 1 2 400 0\n");
  EXPECT_TRUE(child.readUntil(kMenu, 10000));
  // Half a second of waiting: a loop of reads would spend all of it.
  sleepMs(500);
  EXPECT_EQ(child.wait(10000), 0);
  EXPECT_LT(child.cpuMs(), quick.cpuMs() + 250);
}

// A long scripted session is written as it goes, not held back: 200,000
// recalculations, over 100 MB of tables, in the memory of a single one
// (measured, so that a sanitizer's or an emulator's own memory cancels).
TEST_F(Binary, ALongSessionNeedsNoMoreMemory) {
  ChildProcess one(PAYCALC_BINARY);
  one.write("503 5 1 2 400 0 0\n");
  ASSERT_EQ(one.wait(), 0);
  std::string input = "503 5 1 2 400 0\n";
  for (int i = 0; i < 200000; ++i) input += "4 2 " + std::to_string(300 + i % 700) + "\n";
  // Over 100 MB are expected here, some 110 MB.
  ChildProcess child(PAYCALC_BINARY, {.mostOutput = std::size_t{192} << 20});
  child.write(input + "0\n");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_GT(child.output().size(), std::size_t{100'000'000});
  EXPECT_LT(child.peakKib(), one.peakKib() + 8L * 1024);
}

// Short of address space, the program either cannot start at all (the
// loader says so) or runs to the end: it takes what it needs before reading
// anything, so no limit lets it start and then lose the tables it finished.
TEST_F(Binary, ShortOfMemoryItRunsWholeOrNotAtAll) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more than any limit here";
#endif
  if (kUnderEmulator) GTEST_SKIP() << "the limit would be the emulator's";
  std::string input = "503 5 1 2 400 0\n";
  for (int i = 0; i < 2000; ++i) input += "4 2 " + std::to_string(300 + i % 700) + "\n";
  input += "0\n";
  const ScratchFile batch(input);
  const std::string expected = runChild(PAYCALC_BINARY, input).out;
  int whole = 0;
  for (int kib = 2048; kib <= 16384 && whole < 8; kib += 16) {
    const ShellRun run = runShell("(ulimit -v " + std::to_string(kib) + "; exec " +
                                  kBinary + ") < " + batch.path());
    const std::string what = "under " + std::to_string(kib) + " KiB: " + run.err;
    EXPECT_TRUE(run.status >= 0 && run.status < 128) << what;  // no abort, no signal
    if (!run.out.empty()) {
      EXPECT_EQ(run.status, 0) << what;
      EXPECT_TRUE(run.out == expected) << what;
      ++whole;
    }
  }
  EXPECT_EQ(whole, 8) << "never ran whole";
}

// A decimal of 4,000 digits needs no more stack than any other answer: the
// exact conversion's big numbers are static, as the dialogue's buffers are.
// The limit is what an ordinary session needs, found here, and less than a
// page more, since the stack grows by pages and the two big numbers would
// take 5 KiB.
TEST_F(Binary, AFourThousandDigitAmountNeedsNoMoreStack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's frames and its own start need far more stack";
#endif
  if (kUnderEmulator) GTEST_SKIP() << "the stack would be the emulator's";
  const std::string ordinary = "503 5 1 2 400 0 0";
  const std::string ordinaryTranscript = weeklyEntry(kRoadOfOneEntryTable);
  long needed = 0;
  for (long kib = 4; kib <= 256 && needed == 0; ++kib) {
    const ChildRun run = runWithStackLimit(PAYCALC_BINARY, ordinary, kib);
    if (run.status == 125) GTEST_SKIP() << "the stack cannot be held in place here";
    if (run.status == 0 && run.out == ordinaryTranscript) needed = kib;
  }
  ASSERT_NE(needed, 0) << "an ordinary session never ran whole";
  constexpr long kMarginKib = 2;
  const std::string digits(4000, '7');
  const std::string beforePay = cat(kTaxCode, kTaxLetter, kNicLetter, kPayType);
  const std::string expense = cat(kAddExpense, kExpenseAmount, kOccurrence, kAddExpense);
  struct Case {
    std::string input;
    std::string transcript;
  };
  const Case cases[] = {
      // a fraction
      {"503 5 1 2 0." + digits + " 0 0", weeklyEntry(kFractionTable)},
      // a quotient by 5^k
      {"503 5 1 4 " + digits + "e-3990 0 0",
       cat(beforePay, kYearlyRate, kAddExpense, kQuotientTable, kMenu)},
      // a product
      {"503 5 1 2 " + digits.substr(0, 3000) + " 0 0", weeklyEntry(kProductTable)},
      // an hourly rate, a double
      {"503 5 1 1 0." + digits + " 40 0 0",
       cat(beforePay, kHourlyRate, kHours, kAddExpense, kHourlyTable, kMenu)},
      // an expense
      {"503 5 1 2 400 1 " + digits + "e-3996 12 0 0",
       cat(beforePay, kWeeklyRate, expense, kLongExpenseTable, kMenu)},
  };
  for (const Case& c : cases) {
    const ChildRun run = runWithStackLimit(PAYCALC_BINARY, c.input, needed + kMarginKib);
    EXPECT_EQ(run.status, 0) << "under " << needed + kMarginKib
                             << " KiB (-1: a signal): " << c.input.substr(0, 40);
    EXPECT_TRUE(run.out == c.transcript) << c.input.substr(0, 40);
  }
}

// An answer of 64 MiB is refused in the memory of a short one. The peak is
// counted from a short session's, measured just before: a forked child's
// peak includes what its parent had (the test binary's own memory, which
// grows as the other tests run), and under an emulator the emulator's, some
// 16 MiB before the program reads a byte.
TEST_F(Binary, AHugeAnswerNeedsNoMemory) {
  ChildProcess shortSession(PAYCALC_BINARY);
  shortSession.write("503 5 1 2 400 0 0\n");
  ASSERT_EQ(shortSession.wait(), 0);
  const long boundKib = shortSession.peakKib() + 16L * 1024;
  ChildProcess child(PAYCALC_BINARY);
  child.write("503 5 1 2 ");
  const std::string block(1 << 20, '7');
  for (int i = 0; i < 64; ++i) child.write(block);
  child.write("\n400 0 0\n");
  EXPECT_EQ(child.wait(), 0);
  EXPECT_NE(
      child.output().find(cat(kWeeklyRate, kNumberExpected, kWeeklyRate, kAddExpense)),
      std::string::npos);
  EXPECT_LT(child.peakKib(), boundKib);
}

}  // namespace
