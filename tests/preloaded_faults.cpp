// Faults put into the C library's calls of the built program, for the tests
// where the real calls are the point, preloaded into it (LD_PRELOAD). Each is
// off unless its variable is in the program's environment:
// - PAYCALC_CONTINUE_BEFORE_WAIT: the program is sent a continue (SIGCONT)
//   on its way into its first wait, after it last looked for one and before
//   the wait begins, where one must not be lost;
// - PAYCALC_CLOSE_FAILS=<errno>: the close of standard output fails with
//   that errno, once the descriptor is released (as Linux releases it).
#include <dlfcn.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// The call this library stands in front of, found as it is loaded.
template <typename Call>
Call nextCall(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

using Pselect = int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*, const sigset_t*);
using Close = int (*)(int);
const Pselect nextPselect = nextCall<Pselect>("pselect");
const Close nextClose = nextCall<Close>("close");
bool continueSent = false;

}  // namespace

// The parameters named as the C library's declaration names them.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" int pselect(int __nfds, fd_set* __readfds, fd_set* __writefds,
                       fd_set* __exceptfds, const timespec* __timeout,
                       const sigset_t* __sigmask) {
  if (!continueSent && std::getenv("PAYCALC_CONTINUE_BEFORE_WAIT") != nullptr) {
    continueSent = true;
    kill(getpid(), SIGCONT);
  }
  return nextPselect(__nfds, __readfds, __writefds, __exceptfds, __timeout, __sigmask);
}
// NOLINTEND(bugprone-reserved-identifier)

extern "C" int close(int fd) {
  const char* const failure = std::getenv("PAYCALC_CLOSE_FAILS");
  if (fd != STDOUT_FILENO || failure == nullptr) return nextClose(fd);
  nextClose(fd);
  errno = std::atoi(failure);
  return -1;
}
