// Output gathered before it is sent: a table always finds the room kept for
// it, however much waits.
#include "console/pending_output.h"

#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "calc_test_support.h"
#include "scripted_calls.h"

namespace {

// A record whose table is as wide as a table gets: the widest code, the
// longest labels, and a sign and 17 digits of pounds in every cell.
PayCalculation widestRecord() {
  PayCalculation record;
  record.taxCode = -32768;
  record.taxLetter = kTaxLetterNoTax;
  record.nicLetter = kNicLetterS;
  const Money widest = moneyOf("-92000000000000000");
  for (Period p : kAllPeriods) {
    record.gross[p] = record.allowance[p] = record.tax[p] = record.nic[p] = widest;
    record.taxable[p] = -92233720368547758;  // 2^63 - 8 pence
  }
  // Net pay less expenses: savings at their widest too.
  record.netPay = {{widest / 2, widest, widest}};
  return record;
}

TEST(PendingOutput, TheWidestTableFitsWhenTheOutputIsAlmostFull) {
  constexpr std::size_t kGuard = 64;
  std::array<char, PendingOutput::kCapacity + kGuard> storage{};
  std::fill(storage.begin() + PendingOutput::kCapacity, storage.end(), '#');
  ScriptedCalls calls("");
  FailureRecord failures;
  DescriptorSink sink(1, calls, failures);
  PendingOutput output(sink, std::span<char, PendingOutput::kCapacity>(
                                 storage.data(), PendingOutput::kCapacity));
  // Just short of what makes it go out: it all stays.
  const std::string waiting(PendingOutput::kLarge - 1, 'x');
  output.append(waiting);
  ASSERT_EQ(calls.output, "");

  PayCalculation record = widestRecord();
  // Only a weekly total above 0 shows the expense rows: the one cell
  // without a sign.
  const Money expenses = moneyOf("46000000000000000");
  record.printReport(output.makeRoomForTable(), expenses, -expenses, -expenses);
  output.sendIfLarge();
  EXPECT_TRUE(std::all_of(storage.begin() + PendingOutput::kCapacity, storage.end(),
                          [](char c) { return c == '#'; }))
      << "the table was written past the output's storage";
  output.send();
  EXPECT_FALSE(failures.outputLost());

  std::array<char, 4096> alone{};
  TextBuffer table(alone);
  record.printReport(table, expenses, -expenses, -expenses);
  // The header (87 bytes) and eight rows of 11 to 14 bytes of label and
  // three cells of 21 or 22 bytes each, and the separators.
  EXPECT_EQ(table.size(), 725u) << table.view();
  EXPECT_EQ(calls.output, waiting + std::string(table.view()));
}

}  // namespace
