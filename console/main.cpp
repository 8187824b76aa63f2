#include "console/descriptor_stream.h"
#include "console/dialogue.h"

int main() {
  watchForContinue();
  return runDialogue(SystemCalls::real());
}
