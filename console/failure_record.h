#pragma once

#include <cerrno>

// The one record of what went wrong with the dialogue's input and output:
// the errno of the first read of standard input that failed and of the
// first write of standard output that lost output. The descriptors note
// into it where the failure happens; everything above them only asks
// whether input can still come or output still go, and the dialogue's end
// turns it into the exit status and the message, once.
class FailureRecord {
 public:
  void noteFailedRead(int error) { noteFirst(readError_, error); }
  void noteLostOutput(int error) { noteFirst(writeError_, error); }

  [[nodiscard]] bool readFailed() const { return readError_ != 0; }
  [[nodiscard]] bool outputLost() const { return writeError_ != 0; }
  [[nodiscard]] bool anyFailed() const { return readFailed() || outputLost(); }
  // The errno noted, 0 while none is.
  [[nodiscard]] int readError() const { return readError_; }
  [[nodiscard]] int writeError() const { return writeError_; }

 private:
  // The first failure is the cause; later ones follow from it. A call that
  // failed without saying why still failed: it is noted as an I/O error.
  static void noteFirst(int& noted, int error) {
    if (noted == 0) noted = error != 0 ? error : EIO;
  }

  int readError_ = 0;
  int writeError_ = 0;
};
