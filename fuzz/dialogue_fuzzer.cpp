// Drives the whole dialogue with the fuzzer's bytes as standard input, through
// descriptors whose system calls are interrupted (by SIGCONT too), come up
// short, would block or fail at points the first four bytes choose (an odd
// fourth byte allows failures, and then one in eight fails the close of
// standard output); the seeds begin with those four bytes.
// Besides the sanitizers' findings it stops on:
// - output out of proportion to the input, which would mean a question
//   repeating without consuming input;
// - an answer read otherwise than the oracle reads it;
// - a fault that loses nothing changing the output or the status;
// - a read or write made after the output was lost, or a descriptor that
//   said EAGAIN used again without a wait;
// - standard output closed other than once, at the very end;
// - a status other than the dialogue's own, or other than the first
//   failure's.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "answer_oracle.h"
#include "console/dialogue.h"
#include "scripted_calls.h"

namespace {

// One recalculation costs at least four bytes of input ("5 0 ") and prints a
// table and the menu, well under a kilobyte.
constexpr std::size_t kOutputPerInputByte = 1024;
constexpr std::size_t kOutputAllowance = 4096;

template <typename T>
void checkReaderAgrees(const std::string& input) {
  if (!(verdictsByReader<T>(input, 7) == verdictsByOracle<T>(input))) std::abort();
}

// The fault of each call, drawn from a small generator seeded by the input's
// first bytes; failures only when the plan allows them.
class FaultPlan {
 public:
  FaultPlan(std::uint32_t seed, bool failures) : state_(seed | 1), failures_(failures) {}
  Fault operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    switch (state_ % 16) {
      case 0:
        return Fault::Interrupted;
      case 1:
        return Fault::WouldBlock;
      case 2:
      case 3:
        return Fault::Short;
      case 4:
        return failures_ && state_ % 64 == 4 ? Fault::Fail : Fault::None;
      case 5:  // continued, where no terminal lost what it showed
        return Fault::Continued;
      case 6:  // continued just after a call, before the next wait
        return Fault::ThenContinued;
      default:
        return Fault::None;
    }
  }

 private:
  std::uint32_t state_;
  bool failures_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kPlanBytes = 4;
  if (size < kPlanBytes) return 0;
  std::uint32_t seed = 0;
  for (std::size_t i = 0; i < kPlanBytes; ++i) seed = seed << 8 | data[i];
  const std::string input(reinterpret_cast<const char*>(data) + kPlanBytes,
                          size - kPlanBytes);
  checkReaderAgrees<std::int16_t>(input);
  checkReaderAgrees<Money>(input);
  checkReaderAgrees<double>(input);

  ScriptedCalls plain(input);
  const int plainStatus = runDialogue(plain);

  const bool failures = (seed & 1) != 0;
  ScriptedCalls calls(input, SIZE_MAX, FaultPlan(seed, failures));
  if (failures && (seed >> 1) % 8 == 0) calls.closeFailure = EIO;
  const int status = runDialogue(calls);

  if (status < kQuitStatus || status > kWriteErrorStatus) std::abort();
  if (calls.output.size() > kOutputAllowance + kOutputPerInputByte * size) std::abort();
  if (calls.readsAfterLostOutput != 0 || calls.writesAfterLostOutput != 0 ||
      calls.callsWithoutWait != 0)
    std::abort();
  if (calls.outputCloses != 1 || calls.otherCloses != 0 || calls.callsAfterClose != 0)
    std::abort();
  // Nothing is read once output is lost: a failed read came first.
  const bool outputLost = calls.writeFailed || calls.closeFailure != 0;
  if (calls.readFailed ? status != kReadErrorStatus
                       : outputLost && status != kWriteErrorStatus)
    std::abort();
  const bool lostNothing = !calls.readFailed && !outputLost;
  if (lostNothing && (status != plainStatus || calls.output != plain.output))
    std::abort();
  return 0;
}
