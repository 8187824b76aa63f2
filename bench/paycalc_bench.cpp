// Speed of the calculation pass, the results table and a scripted session.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calc/pay_calculation.h"
#include "console/dialogue.h"
#include "console/pay_periods.h"
#include "report/table_size.h"
#include "report/text_buffer.h"
#include "scripted_calls.h"

namespace {

// Times three workloads with fixed codes: recalculating one record in place, printing one finished
// record repeatedly, and running a whole dialogue from a prepared script. The first raises the
// weekly gross by a penny each pass, so its input keeps changing. Results go through
// DoNotOptimize, which stops the compiler from dropping work whose outcome is otherwise unused.
void BM_Calculate(benchmark::State& state) {
  PayCalculation record;
  Money weekly = 400;
  for (auto _ : state) {
    const MoneyTriple gross = grossFromWeekly(weekly);
    record.calculate(503, 5, 1, gross[Weekly], gross[Monthly], gross[Yearly]);
    benchmark::DoNotOptimize(record.netPay);
    weekly += 0.01;
  }
}
BENCHMARK(BM_Calculate);

void BM_PrintReport(benchmark::State& state) {
  PayCalculation record;
  const MoneyTriple gross = grossFromWeekly(400);
  record.calculate(503, 5, 1, gross[Weekly], gross[Monthly], gross[Yearly]);
  std::array<char, kLongestReport> storage{};
  TextBuffer out(storage);
  for (auto _ : state) {
    // printReport appends, and the storage has room for just one widest table, so each pass must
    // start empty.
    out.clear();
    record.printReport(out, 20, 86.67, 1040);
    benchmark::DoNotOptimize(out.view().data());
  }
}
BENCHMARK(BM_PrintReport);

// A script that recalculates for many weekly rates through menu choice 4.
std::string recalculations(int count) {
  std::string input = "503\n5\n1\n2\n400\n0\n";
  // Rates run from 300.25 to 999.25, then start over at i = 700.
  for (int i = 0; i < count; ++i)
    input += "4\n2\n" + std::to_string(300 + i % 700) + ".25\n";
  return input + "0\n";
}

void BM_ScriptedSession(benchmark::State& state) {
  const std::string input = recalculations(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Built inside the loop, so its construction is timed too.
    ScriptedCalls calls(input);
    benchmark::DoNotOptimize(runDialogue(calls));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScriptedSession)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
