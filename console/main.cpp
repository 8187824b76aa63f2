#include <unistd.h>

#include "console/descriptor_stream.h"
#include "console/dialogue.h"

int main() {
  DescriptorSource in(STDIN_FILENO);
  DescriptorSink out(STDOUT_FILENO);
  DescriptorSink err(STDERR_FILENO);
  return runDialogue(in, out, err);
}
