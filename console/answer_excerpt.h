#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The start of the last answer read, as much as a message quotes, and its
// whole size.
struct AnswerExcerpt {
  static constexpr std::size_t kMostBytes = 32;
  std::array<char, kMostBytes> bytes{};
  std::size_t size = 0;

  [[nodiscard]] std::string_view kept() const {
    return {bytes.data(), size < kMostBytes ? size : kMostBytes};
  }
};
