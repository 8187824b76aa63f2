#pragma once

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>

#include "console/answer_reader.h"

// One read of an answer from the start of `input`: whether it was usable,
// the value, and what input is left. Formatted extraction is the oracle the
// answer reader must match.
template <typename T>
struct ReadOutcome {
  bool usable = false;
  bool reachedEnd = false;
  T value{};
  std::string rest;

  bool operator==(const ReadOutcome& other) const {
    bool sameValue = value == other.value;
    if constexpr (std::is_floating_point_v<T>)
      sameValue = sameValue && std::signbit(value) == std::signbit(other.value);
    return usable == other.usable && reachedEnd == other.reachedEnd &&
           rest == other.rest && (!usable || sameValue);
  }
};

template <typename T>
ReadOutcome<T> readByExtraction(const std::string& input) {
  std::istringstream in(input);
  ReadOutcome<T> outcome;
  outcome.usable = static_cast<bool>(in >> outcome.value);
  outcome.reachedEnd = in.eof();
  in.clear();
  outcome.rest.assign(std::istreambuf_iterator<char>(in), {});
  return outcome;
}

template <typename T>
ReadOutcome<T> readByAnswerReader(const std::string& input) {
  std::istringstream in(input);
  AnswerReader reader(*in.rdbuf());
  ReadOutcome<T> outcome;
  const Extraction got = reader.read(outcome.value);
  outcome.usable = got.usable;
  outcome.reachedEnd = got.reachedEnd;
  outcome.rest.assign(std::istreambuf_iterator<char>(in), {});
  return outcome;
}
