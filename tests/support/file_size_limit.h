// file_size_limit: an injected full disk for a test's scope.
//
// While it lives, no file may grow beyond `bytes`: a write past that fails
// with EFBIG, as on a full disk, instead of raising SIGXFSZ.
#ifndef KINLOOM_TESTS_SUPPORT_FILE_SIZE_LIMIT_H
#define KINLOOM_TESTS_SUPPORT_FILE_SIZE_LIMIT_H

#include <signal.h>
#include <sys/resource.h>

class file_size_limit {
 public:
  explicit file_size_limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~file_size_limit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  file_size_limit(const file_size_limit&) = delete;
  file_size_limit& operator=(const file_size_limit&) = delete;

 private:
  rlimit old_;                 // the limit before
  void (*old_handler_)(int);  // SIGXFSZ's handler before
};

#endif  // KINLOOM_TESTS_SUPPORT_FILE_SIZE_LIMIT_H
