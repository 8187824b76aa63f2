#include <iostream>

#include "console/dialogue.h"

int main() {
  return runDialogue(std::cin, std::cout);
}
