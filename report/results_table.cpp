// The results table: a header and one row per figure, in three columns. The
// figures are worked out first, as whole pence (report/table_figures.h), and
// the text is then written from those integers alone.
#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "report/cell_figure.h"
#include "report/decimal_digits.h"
#include "report/money_format.h"
#include "report/table_figures.h"
#include "report/table_size.h"
#include "report/text_buffer.h"

namespace {

constexpr std::string_view kTaxCodeLabel = "\nTax Code \t   : ";
constexpr std::string_view kNicLetterLabel = "\nNIC Letter \t   : ";
constexpr std::string_view kColumnHeadings =
    " \n\n           \tWeekly  \tMonthly \tYearly";

// A row: its label and its figures.
struct Row {
  std::string_view label;
  RowFigures TableFigures::*figures;
};

// The rows in the order they print; the last two, expenses and savings, only
// when the weekly expense total is above 0.
constexpr Row kRows[] = {
    {" \nGross Pay\t", &TableFigures::gross},
    {" \nTax Relief\t", &TableFigures::allowance},
    {" \nTaxable Pay\t", &TableFigures::taxable},
    {" \nTax Paid\t", &TableFigures::tax},
    {" \nNIC Paid\t", &TableFigures::nic},
    {" \nNet Pay \t", &TableFigures::netPay},
    {" \nExpenses \t", &TableFigures::expenses},
    {" \nSavings \t", &TableFigures::savings},
};
constexpr std::size_t kRowsWithoutExpenses = 6;

// The table's shape as report/table_size.h gives it, which whoever keeps
// room for a table goes by: the header at its widest ("-32768", "No Tax",
// "S"), the rows, their longest label, a cell for each period.
constexpr std::size_t kLongestCode = 6;
constexpr std::size_t kLongestLetterLabels = 6 + 1;
static_assert(taxLetterLabel(kTaxLetterNoTax).size() +
                  nicLetterLabel(kNicLetterS).size() ==
              kLongestLetterLabels);
static_assert(kTaxCodeLabel.size() + kLongestCode + 1 + kNicLetterLabel.size() +
                  kLongestLetterLabels + kColumnHeadings.size() ==
              kLongestTableHeader);
static_assert(std::size(kRows) == kMostRows);
static_assert([] {
  std::size_t longest = 0;
  for (const Row& row : kRows) longest = std::max(longest, row.label.size());
  return longest;
}() == kLongestRowLabel);
static_assert(kCellsInRow == kPeriods);

char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The tax code as a decimal integer.
char* putTaxCode(char* at, std::int16_t code) {
  *at = '-';
  at += code < 0 ? 1 : 0;
  const auto magnitude = static_cast<std::uint32_t>(code < 0 ? -code : code);
  return decimal_digits::putWholeBelow10To9(at, magnitude);
}

// A letter's label, padded to 8 characters so that it is copied in one
// move; what follows it overwrites the padding. (Copied at its own length, a
// recalculation of the batch took 2,070 instructions against 1,992.)
struct PaddedLabel {
  std::array<char, 8> text{};
  std::size_t size = 0;
};
constexpr PaddedLabel padded(std::string_view label) {
  PaddedLabel padded;
  for (std::size_t i = 0; i < label.size(); ++i) padded.text[i] = label[i];
  padded.size = label.size();
  return padded;
}
char* putLabel(char* at, const PaddedLabel& label) {
  std::memcpy(at, label.text.data(), label.text.size());
  return at + label.size;
}
// The letters' labels, padded, at the letter's number (the NIC letter's plus
// one), and first "?", any other number's.
constexpr auto kTaxLetterTexts = [] {
  std::array<PaddedLabel, kTaxLetterNoTax + 1> texts;
  texts[0] = padded(taxLetterLabel(0));
  for (std::int16_t letter = kTaxLetterBR; letter <= kTaxLetterNoTax; ++letter)
    texts[static_cast<std::size_t>(letter)] = padded(taxLetterLabel(letter));
  return texts;
}();
constexpr auto kNicLetterTexts = [] {
  std::array<PaddedLabel, kNicLetterL + 2> texts;
  texts[0] = padded(nicLetterLabel(-1));
  for (std::int16_t letter = kNicLetterS; letter <= kNicLetterL; ++letter)
    texts[static_cast<std::size_t>(letter) + 1] = padded(nicLetterLabel(letter));
  return texts;
}();
const PaddedLabel& taxLetterText(std::int16_t letter) {
  const bool known = letter >= kTaxLetterBR && letter <= kTaxLetterNoTax;
  return kTaxLetterTexts[known ? static_cast<std::size_t>(letter) : 0];
}
const PaddedLabel& nicLetterText(std::int16_t letter) {
  return kNicLetterTexts[isNicLetter(letter) ? static_cast<std::size_t>(letter) + 1 : 0];
}

// Where a cell stands in its row, which decides what follows it: two tabs
// after the weekly and monthly cells, a space after the yearly one.
enum class CellPlace { BeforeLast, Last };

char* putCellEnd(char* at, CellPlace place) {
  if (place == CellPlace::BeforeLast) {
    *at++ = '\t';
    *at++ = '\t';
  } else {
    *at++ = ' ';
  }
  return at;
}

// The magnitude of whole pence, INT64_MIN's too.
std::uint64_t magnitudeOf(std::int64_t totalPence) {
  const auto bits = static_cast<std::uint64_t>(totalPence);
  return totalPence < 0 ? 0 - bits : bits;
}

// Writes one cell of whole pence at `at`, and what follows it; returns the
// end of what it wrote, at most kLongestCell characters on.
char* putAmount(char* at, CellPlace place, std::int64_t totalPence) {
  return putCellEnd(putMoney(at, totalPence < 0, poundsAndPence(magnitudeOf(totalPence))),
                    place);
}

// A word in place of an amount, and negative pence or pence of 2^31 or more:
// few cells are. Out of the way of the rest (inlined in every cell, a
// recalculation of the batch took 2,124 instructions against 1,992).
[[gnu::noinline]] char* putRareCell(char* at, CellPlace place, const CellFigure& figure) {
  if (figure.word != AmountWord::None)
    return putCellEnd(put(at, amountWordText(figure.word)), place);
  return putAmount(at, place, figure.pence);
}

// The end of a cell: the point and two digits of its pence in the money
// format, then what follows the cell, in eight characters for each pence
// and place; those past the end are left for what follows to overwrite.
// (Written piece by piece, a recalculation of the batch took 2,083
// instructions against 1,992.)
constexpr auto kCellEnds = [] {
  std::array<std::array<char, 8>, 200> ends{};
  for (std::size_t pence = 0; pence < 100; ++pence) {
    for (std::array<char, 8>* end : {&ends[pence], &ends[100 + pence]}) {
      (*end)[0] = '.';
      (*end)[1] = decimal_digits::kDigitPairs[2 * pence];
      (*end)[2] = decimal_digits::kDigitPairs[2 * pence + 1];
    }
    ends[pence][3] = ends[pence][4] = '\t';
    ends[100 + pence][3] = ' ';
  }
  return ends;
}();
// The end of the cell of `pence` (below 100) at `place`, and its size.
struct CellEnd {
  std::array<char, 8> text;
  std::size_t size;
};
CellEnd cellEnd(unsigned pence, CellPlace place) {
  const bool last = place == CellPlace::Last;
  return {kCellEnds[(last ? 100 : 0) + pence], last ? std::size_t{4} : std::size_t{5}};
}

// The cell of `figure`: its pence, or the word in their place. Pence from 0
// to 2^31 - 1 (21,474,836.47 pounds), nearly every cell's, are told from
// the rest with one comparison and split in 32 bits. (Split in 64 bits, any
// sign, a recalculation of the batch took 2,322 instructions against 1,992.)
char* putCell(char* at, CellPlace place, const CellFigure& figure) {
  if (static_cast<std::uint64_t>(figure.pence) > INT32_MAX) [[unlikely]]
    return putRareCell(at, place, figure);
  const auto pence = static_cast<std::uint32_t>(figure.pence);
  const std::uint32_t pounds = pence / 100;
  // Taken before the pounds are written, while their pence are at hand.
  const CellEnd end = cellEnd(pence - pounds * 100, place);
  at = decimal_digits::putWholeBelow10To9(at, pounds);
  std::memcpy(at, end.text.data(), end.text.size());
  return at + end.size;
}

char* putRow(char* at, std::string_view label, const RowFigures& figures) {
  at = put(at, label);
  at = putCell(at, CellPlace::BeforeLast, figures[Weekly]);
  at = putCell(at, CellPlace::BeforeLast, figures[Monthly]);
  return putCell(at, CellPlace::Last, figures[Yearly]);
}

// The rows, from the figures alone, every call in them inlined: each label
// is copied as the constant it is, and each cell is written with what
// follows it known. (Called cell by cell, a recalculation of the batch took
// 2,148 instructions against 1,992.)
[[gnu::flatten]] char* putRows(char* at, const TableFigures& figures) {
  const auto putEach = [&]<std::size_t... kRow>(std::index_sequence<kRow...>) {
    ((at = putRow(at, kRows[kRow].label, figures.*kRows[kRow].figures)), ...);
  };
  putEach(std::make_index_sequence<kRowsWithoutExpenses>());
  if (figures.showsExpenses)
    putEach(std::index_sequence<kRowsWithoutExpenses, kRowsWithoutExpenses + 1>());
  return at;
}

}  // namespace

void PayCalculation::printReport(TextBuffer& out, Money expensesWeekly,
                                 Money expensesMonthly, Money expensesYearly) const {
  const TableFigures figures =
      tableFigures(*this, {{expensesWeekly, expensesMonthly, expensesYearly}});

  char* const start = out.reserve(kLongestReport);
  char* at = put(start, kTaxCodeLabel);
  at = putTaxCode(at, taxCode);
  *at++ = ' ';
  at = putLabel(at, taxLetterText(taxLetter));
  at = put(at, kNicLetterLabel);
  at = putLabel(at, nicLetterText(nicLetter));
  at = put(at, kColumnHeadings);
  at = putRows(at, figures);
  assert(static_cast<std::size_t>(at - start) <= kLongestReport);
  out.commit(at);
}

// Of `notLast`, only 1 means a cell before the last: any other value is the
// last cell's. The scratch is printAmount's alone: printReport writes its
// cells without it.
void PayCalculation::printAmount(TextBuffer& out, int notLast, std::int64_t totalPence) {
  const CellPlace place = notLast == 1 ? CellPlace::BeforeLast : CellPlace::Last;
  const PoundsAndPence amount = poundsAndPence(magnitudeOf(totalPence));
  pounds = static_cast<std::int64_t>(amount.pounds);
  pence = static_cast<std::int32_t>(amount.pence);
  out.commit(putAmount(out.reserve(kLongestCell), place, totalPence));
}
