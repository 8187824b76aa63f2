// The built program with faults put into the C library's calls it makes
// (preloaded_faults.cpp), where the real calls are the point: a continue
// just before the wait, and a close of standard output that fails.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "dialogue_test_support.h"

namespace {

#ifdef PAYCALC_PRELOADED_FAULTS
constexpr const char* kPreloadedFaults = PAYCALC_PRELOADED_FAULTS;
#else
constexpr const char* kPreloadedFaults = nullptr;
#endif

class PreloadedFaults : public ChildProcessTest {
 protected:
  void SetUp() override {
    ChildProcessTest::SetUp();
    if (kPreloadedFaults == nullptr)
      GTEST_SKIP() << "the preloaded faults are built where the program runs natively";
  }
};

// The environment that preloads the faults, and `fault`: NAME=value
// strings. A sanitizer's run time would refuse to come second.
std::vector<std::string> preloading(std::string fault) {
  const char* const sanitizerOptions = std::getenv("ASAN_OPTIONS");
  // Where no faults are built the tests skip before this runs; a null
  // pointer is kept out of it all the same, which g++ warns of there
  // (-Wnonnull).
  return {cat("LD_PRELOAD=", kPreloadedFaults == nullptr ? "" : kPreloadedFaults),
          std::move(fault),
          cat("ASAN_OPTIONS=", sanitizerOptions == nullptr ? "" : sanitizerOptions,
              ":verify_asan_link_order=0")};
}

constexpr int kPatienceMs = 10000;

// A continue that lands on the way into the wait, after the program last
// looked for one, waits blocked until the wait lets it in, and ends it at
// once: the question is shown again without a key pressed.
TEST_F(PreloadedFaults, AContinueJustBeforeTheWaitIsNoticed) {
  const std::vector<std::string> variables = preloading("PAYCALC_CONTINUE_BEFORE_WAIT=1");
  TerminalChild::Options options;
  for (const std::string& variable : variables)
    options.environment.push_back(variable.c_str());
  TerminalChild child(PAYCALC_BINARY, options);
  EXPECT_TRUE(child.readUntil(cat(texts::kTaxCode, "\r\n", texts::kTaxCode), kPatienceMs))
      << child.shown();
  child.type("503 5 1 2 400 0 0\n");
  EXPECT_EQ(child.wait(), 0);
}

// A close of standard output that fails is a write error, after all the
// output was written.
TEST_F(PreloadedFaults, AFailedCloseOfStandardOutputIsAWriteError) {
  std::string command;
  for (const std::string& variable :
       preloading(cat("PAYCALC_CLOSE_FAILS=", std::to_string(EIO))))
    command += cat(variable, " ");
  const char* const input = "503 5 1 2 400 0 0";
  const ShellRun run =
      runShell(cat(command, shellCommand(PAYCALC_BINARY), " <<< '", input, "'"));
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "paycalc: write error: Input/output error\n");
  EXPECT_EQ(run.out, runSession(input).out);
}

}  // namespace
