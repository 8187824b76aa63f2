/*
 * Runs the dialogue on the real system calls and returns its status.
 */
#include "console/dialogue.h"
#include "console/system_calls.h"

int main() {
  return runDialogue(SystemCalls::real());
}
