// Once the dialogue runs nothing allocates: its buffers are its own from the
// start, so no answer, table or message ever waits on memory. This file
// replaces the program's allocation operators to count the allocations made
// while a dialogue runs.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
  if (counting.load()) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
#if defined(__cpp_exceptions)
  throw std::bad_alloc();
#else
  std::abort();  // as the library's own operator new does without exceptions (WASI)
#endif
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

namespace {

TEST(NoAllocation, NotInAWholeDialogue) {
  // Every path: refused answers of every kind, one too long to hold, menu
  // changes, a new entry, and input that ends with a refused answer; at a
  // terminal, continued now and then, so that questions and half answers
  // are shown again.
  const std::string input = "abc\n503 5 1 2 1,000\n400 1 25.5 12 0\n1 426 2 4 3 0\n" +
                            std::string(5000, '9') + "\n4 1 5.35 37.5 5 1 -3 2 0\n" +
                            "6\n1000 6 3 3 2000 0\n4 4 1e4000\nzz";
  ScriptedCalls calls(input, 7, [n = 0]() mutable {
    return ++n % 5 == 0 ? Fault::Continued : Fault::None;
  });
  calls.terminal = true;
  calls.output.reserve(std::size_t{1} << 22);  // half answers shown again included
  calls.errors.reserve(1024);
  calls.writtenAtEachRead.reserve(input.size());
  counting = true;
  const int status = runDialogue(calls);
  counting = false;
  EXPECT_EQ(status, 1);
  EXPECT_EQ(calls.errors, inputEndedAt(Question::Menu, "\"zz\""));
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
