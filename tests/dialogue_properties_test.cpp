// Properties of whole sessions: junk lines, sessions cut short, extreme amounts.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"

namespace {

using namespace texts;

using Q = Question;

// Scripts of an answer a line, each ending at the menu.
const Script kScripts[] = {
    {{"503", Q::TaxCode},
     {"5", Q::TaxLetter},
     {"1", Q::NicLetter},
     {"1", Q::PayType},
     {"10", Q::HourlyRate},
     {"40", Q::Hours},
     {"0", Q::AddExpense},
     {"0", Q::Menu}},
    {{"1000", Q::TaxCode},
     {"4", Q::TaxLetter},
     {"0", Q::NicLetter},
     {"2", Q::PayType},
     {"400", Q::WeeklyRate},
     {"1", Q::AddExpense},
     {"25.5", Q::ExpenseAmount},
     {"12", Q::Occurrence},
     {"0", Q::AddExpense},
     {"1", Q::Menu},
     {"426", Q::TaxCode},
     {"2", Q::Menu},
     {"1", Q::TaxLetter},
     {"3", Q::Menu},
     {"4", Q::NicLetter},
     {"4", Q::Menu},
     {"3", Q::PayType},
     {"2000", Q::MonthlyRate},
     {"5", Q::Menu},
     {"1", Q::AddExpense},
     {"-3", Q::ExpenseAmount},
     {"2", Q::Occurrence},
     {"0", Q::AddExpense},
     {"6", Q::Menu},
     {"285", Q::TaxCode},
     {"5", Q::TaxLetter},
     {"9", Q::NicLetter},
     {"4", Q::PayType},
     {"5040", Q::YearlyRate},
     {"0", Q::AddExpense},
     {"0", Q::Menu}},
    {{"1", Q::TaxCode},       {"6", Q::TaxLetter},
     {"3", Q::NicLetter},     {"9", Q::PayType},
     {"5.35", Q::HourlyRate}, {"37.5", Q::Hours},
     {"1", Q::AddExpense},    {"-1e300", Q::ExpenseAmount},
     {"1", Q::Occurrence},    {"0", Q::AddExpense},
     {"7", Q::Menu},          {"503", Q::TaxCode},
     {"1", Q::TaxLetter},     {"4", Q::NicLetter},
     {"1", Q::PayType},       {"6.15", Q::HourlyRate},
     {"37.5", Q::Hours},      {"0", Q::AddExpense},
     {"-1", Q::Menu},         {"2", Q::TaxCode},
     {"3", Q::TaxLetter},     {"5", Q::NicLetter},
     {"3", Q::PayType},       {"96.5", Q::MonthlyRate},
     {"0", Q::AddExpense},    {"0", Q::Menu}},
};

TEST(DialogueProperties, AJunkLineBeforeAnyAnswerChangesNoTable) {
  for (const Script& script : kScripts) {
    const Session plain = runSession(inputOf(script));
    ASSERT_FALSE(tablesOf(plain.out).empty());
    for (std::size_t at = 0; at < script.size(); ++at) {
      // Lines that begin with no number are junk to every question.
      for (const char* junk : {"junk", "x 12", "-", ".5e", "£5"}) {
        const Session junked = runSession(inputOf(script, script.size(), at, junk));
        EXPECT_EQ(tablesOf(junked.out), tablesOf(plain.out))
            << "junk '" << junk << "' before line " << at;
        EXPECT_EQ(junked.status, 0);
      }
    }
  }
}

TEST(DialogueProperties, ASessionCutShortEndsWhereItWaited) {
  for (const Script& script : kScripts) {
    const std::string whole = runSession(inputOf(script)).out;
    for (std::size_t kept = 0; kept < script.size(); ++kept) {
      const Session cut = runSession(inputOf(script, kept));
      const bool atMenu = script[kept].question == Question::Menu;
      EXPECT_EQ(cut.status, atMenu ? 0 : 1) << "cut before line " << kept;
      EXPECT_EQ(cut.err, atMenu ? "" : inputEndedAt(script[kept].question))
          << "cut before line " << kept;
      // What was printed is the whole session's output up to that prompt.
      EXPECT_EQ(whole.compare(0, cut.out.size(), cut.out), 0) << "line " << kept;
      EXPECT_TRUE(!atMenu || cut.out.ends_with(kMenu)) << "line " << kept;
    }
  }
}

// A cell is a signed amount in pounds and pence, or one of the defined texts.
bool isCell(std::string_view cell) {
  for (std::string_view text : {"nan", "inf", "-inf", "overflow", "-overflow"})
    if (cell == text) return true;
  if (cell.starts_with('-')) cell.remove_prefix(1);
  const std::size_t point = cell.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() &&
           part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return point != std::string_view::npos && point + 3 == cell.size() &&
         digits(cell.substr(0, point)) && digits(cell.substr(point + 1));
}

// Counts the rows of a table whose three cells all read as cells.
int wellFormedRows(const std::string& table) {
  int rows = 0;
  std::size_t at = table.find("Yearly");
  while ((at = table.find(" \n", at)) != std::string::npos) {
    at += 2;
    const std::size_t end = std::min(table.find(" \n", at), table.size());
    const std::string_view row = std::string_view(table).substr(at, end - at);
    const std::size_t labelEnd = row.find('\t');
    std::string_view cells = row.substr(labelEnd + 1);
    const std::size_t first = cells.find("\t\t");
    const std::size_t second = cells.find("\t\t", first + 2);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    std::string_view last = cells.substr(second + 2);
    if (last.ends_with(' ')) last.remove_suffix(1);
    if (isCell(cells.substr(0, first)) &&
        isCell(cells.substr(first + 2, second - first - 2)) && isCell(last))
      ++rows;
  }
  return rows;
}

struct AmountField {
  const char* what;
  const char* before;  // answers up to the amount
  const char* after;   // answers after it, to the menu
  bool isExpense = false;
};

TEST(DialogueProperties, ExtremeAmountsGiveAFinishedTable) {
  const AmountField fields[] = {
      {"weekly rate", "503 5 1 2 ", " 0"},
      {"monthly rate", "503 5 1 3 ", " 0"},
      {"yearly rate", "503 5 1 4 ", " 0"},
      {"hourly rate", "503 5 1 1 ", " 40 0"},
      {"hours per week", "503 5 1 1 10 ", " 0"},
      {"expense amount", "503 5 1 2 400 1 ", " 12 0", true},
  };
  struct Extreme {
    const char* text;
    bool positive;  // a positive expense brings the expense rows
  };
  const Extreme amounts[] = {{"1e4931", true}, {"-1e4931", false},   {"1e300", true},
                             {"9.3e16", true}, {"2147483648", true}, {"0", false},
                             {"-0", false}};
  for (const AmountField& field : fields) {
    for (const Extreme& amount : amounts) {
      // The hourly rate and hours are doubles and refuse 1e4931: the answers
      // after it then fill the questions in turn, still ending in one table.
      std::string input = cat(field.before, amount.text, field.after, " 0");
      std::replace(input.begin(), input.end(), ' ', '\n');  // an answer a line
      const Session session = runSession(input);
      const std::string what = cat(field.what, " ", amount.text);
      EXPECT_EQ(session.status, 0) << what;
      const std::vector<std::string> tables = tablesOf(session.out);
      ASSERT_EQ(tables.size(), 1u) << what;
      const std::string& table = tables.front();
      const bool expenseRows = field.isExpense && amount.positive;
      EXPECT_EQ(wellFormedRows(table), expenseRows ? 8 : 6) << what << "\n" << table;
    }
  }
}

}  // namespace
