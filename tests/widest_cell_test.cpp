// The room a cell of the results table is given, against the widest cell
// the table prints.
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "calc/pay_calculation.h"
#include "report/money_format.h"
#include "report/text_buffer.h"

namespace {

// A sign, 17 digits of pounds, the point, the pence and the two tabs after
// it: every byte of the room the table's bound counts for a cell.
TEST(WidestCell, FillsTheRoomCountedForIt) {
  std::array<char, kLongestReport> storage{};
  TextBuffer out(storage);
  PayCalculation record;
  record.printAmount(out, 1, -INT64_MAX);
  EXPECT_EQ(out.view(), "-92233720368547758.07\t\t");
  EXPECT_EQ(out.size(), kLongestCell);
}

}  // namespace
