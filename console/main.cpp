#include <iostream>

#include "console/dialogue.h"

int main() {
  // Standard input and output get buffers of their own, and input is not
  // tied to output: the dialogue flushes its prompts itself, just before it
  // would wait for an answer.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return runDialogue(std::cin, std::cout);
}
