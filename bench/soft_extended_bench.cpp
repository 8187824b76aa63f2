// Speed of the software extended format against the x87's own long double,
// on the work the calculation pass does: sums and products of pence amounts
// with period and tax rates, the cells' scaling and truncation, and the
// conversion of decimal answers.
#include <benchmark/benchmark.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "extended/extended_from_decimal.h"
#include "extended/internal/extended_from_decimal_with.h"
#include "extended/internal/soft_extended.h"
#include "extended/internal/x87.h"

namespace {

constexpr std::size_t kValues = 1024;

// Pence amounts up to a million pounds, as the type holds them.
template <typename T>
std::array<T, kValues> amounts(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::int64_t> pence(0, 100'000'000);
  std::array<T, kValues> values{};
  for (T& value : values) value = T(pence(random)) / T(100);
  return values;
}

template <typename T>
std::array<T, 4> rates() {
  return {T(1) / T(12), T(1) / T(52), T(11) / T(100), T(0.22)};
}

// One operation over independent operands, element by element, into an
// array the compiler must write.
template <typename Result, typename Operation>
void elementwise(benchmark::State& state, Operation operation) {
  std::array<Result, kValues> results{};
  for (auto _ : state) {
    for (std::size_t i = 0; i < kValues; ++i) results[i] = operation(i);
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kValues));
}

template <typename T>
void BM_Add(benchmark::State& state) {
  const auto a = amounts<T>(1);
  const auto b = amounts<T>(2);
  elementwise<T>(state, [&](std::size_t i) { return a[i] + b[i]; });
}

template <typename T>
void BM_Multiply(benchmark::State& state) {
  const auto a = amounts<T>(1);
  const auto rate = rates<T>();
  elementwise<T>(state, [&](std::size_t i) { return a[i] * rate[i % 4]; });
}

template <typename T>
void BM_Divide(benchmark::State& state) {
  const auto a = amounts<T>(1);
  const auto b = amounts<T>(2);
  elementwise<T>(state, [&](std::size_t i) { return a[i] / (b[i] + T(1)); });
}

// A chain of dependent operations: the latency of a multiply and an add.
template <typename T>
void BM_MultiplyAddChain(benchmark::State& state) {
  const auto rate = rates<T>();
  T value = T(1733.33);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kValues; ++i) value = value * rate[i % 4] + T(96.91);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kValues));
}

std::int64_t truncated(const SoftExtended& value) {
  return value.truncateTowardZero();
}
#if PAYCALC_X87
std::int64_t truncated(long double value) {
  return static_cast<std::int64_t>(value);
}
#endif

// A cell: the amount plus its row's addend, in pence, truncated.
template <typename T>
void BM_Cell(benchmark::State& state) {
  const auto a = amounts<T>(1);
  elementwise<std::int64_t>(
      state, [&](std::size_t i) { return truncated((a[i] + T(0.005)) * T(100)); });
}

std::vector<std::string> answers() {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<std::int64_t> pence(0, 100'000'000);
  std::vector<std::string> tokens;
  for (int i = 0; i < 256; ++i) {
    const std::int64_t amount = pence(random);
    tokens.push_back(std::to_string(amount / 100) + "." + std::to_string(amount % 100));
  }
  return tokens;
}

// Decimal answers taken apart and converted, as the dialogue takes them.
template <typename Convert>
void decimals(benchmark::State& state, Convert convert) {
  const std::vector<std::string> tokens = answers();
  for (auto _ : state) {
    for (const std::string& token : tokens) {
      benchmark::DoNotOptimize(convert(*DecimalNumber::parse(token)));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
}

// To the emulation.
void BM_DecimalSoft(benchmark::State& state) {
  decimals(state, extendedFromDecimalWith<wide::Preferred>);
}

// A long decimal: 1,000 digits and a large negative exponent.
void BM_DecimalSoftLong(benchmark::State& state) {
  std::string token(1000, '7');
  token += "e-1500";
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        extendedFromDecimalWith<wide::Preferred>(*DecimalNumber::parse(token)));
  }
}

BENCHMARK(BM_Add<SoftExtended>);
BENCHMARK(BM_Multiply<SoftExtended>);
BENCHMARK(BM_Divide<SoftExtended>);
BENCHMARK(BM_MultiplyAddChain<SoftExtended>);
BENCHMARK(BM_Cell<SoftExtended>);
BENCHMARK(BM_DecimalSoft);
BENCHMARK(BM_DecimalSoftLong);

#if PAYCALC_X87
// To the program's own type, here the x87's: its division on short decimals.
void BM_DecimalHardware(benchmark::State& state) {
  decimals(state, extendedFromDecimal);
}

// The C library's conversion, for comparison.
void BM_DecimalLibrary(benchmark::State& state) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::vector<std::string> tokens = answers();
  for (auto _ : state) {
    for (const std::string& token : tokens) {
      benchmark::DoNotOptimize(strtold_l(token.c_str(), nullptr, c));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
  freelocale(c);
}

void BM_DecimalLibraryLong(benchmark::State& state) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  std::string token(1000, '7');
  token += "e-1500";
  for (auto _ : state) benchmark::DoNotOptimize(strtold_l(token.c_str(), nullptr, c));
  freelocale(c);
}

BENCHMARK(BM_Add<long double>);
BENCHMARK(BM_Multiply<long double>);
BENCHMARK(BM_Divide<long double>);
BENCHMARK(BM_MultiplyAddChain<long double>);
BENCHMARK(BM_Cell<long double>);
BENCHMARK(BM_DecimalHardware);
BENCHMARK(BM_DecimalLibrary);
BENCHMARK(BM_DecimalLibraryLong);
#endif

}  // namespace

BENCHMARK_MAIN();
