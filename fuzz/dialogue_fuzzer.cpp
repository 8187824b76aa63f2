// Drives the whole dialogue with the fuzzer's bytes as standard input.
// Besides the sanitizers' findings it stops on output out of proportion to
// the input, which would mean a question repeating without consuming input,
// and on an answer read otherwise than formatted extraction reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "console/dialogue.h"
#include "extraction_oracle.h"

namespace {

// One recalculation costs at least four bytes of input ("5 0 ") and prints a
// table and the menu, well under a kilobyte.
constexpr std::size_t kOutputPerInputByte = 1024;
constexpr std::size_t kOutputAllowance = 4096;

// The dialogue reads its answers as formatted extraction would.
template <typename T>
void checkReaderAgrees(const std::string& input) {
  if (!(readByAnswerReader<T>(input) == readByExtraction<T>(input))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  checkReaderAgrees<std::int16_t>(input);
  checkReaderAgrees<Money>(input);
  checkReaderAgrees<double>(input);

  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = runDialogue(in, out, err);
  if (status != 0 && status != 1) std::abort();
  if (out.str().size() > kOutputAllowance + kOutputPerInputByte * size) std::abort();
  return 0;
}
