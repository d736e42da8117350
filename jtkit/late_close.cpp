#include "late_close.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

// The queue and its thread. Made once and never freed: the thread may still
// wait on it while the process ends.
struct closer {
  std::mutex m;
  std::condition_variable cv;
  std::deque<int> fds;  // to close, oldest first
  pid_t owner = 0;      // the process whose thread this is

  void run() {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      cv.wait(lock, [this] { return !fds.empty(); });
      int fd = fds.front();
      fds.pop_front();
      lock.unlock();
      ::close(fd);
      lock.lock();
    }
  }
};

closer* the_closer = nullptr;

// The closer of this process; null when no thread can be had. A child of
// fork gets none: its parent's thread and locks are not its own.
closer* closer_here() {
  static bool failed = false;
  if (the_closer) return the_closer->owner == getpid() ? the_closer : nullptr;
  if (failed) return nullptr;
  closer* c = new (std::nothrow) closer;
  if (!c) {
    failed = true;
    return nullptr;
  }
  c->owner = getpid();
  try {
    std::thread([c] { c->run(); }).detach();
  } catch (const std::system_error&) {
    delete c;
    failed = true;
    return nullptr;
  }
  the_closer = c;
  return c;
}

}  // namespace

void close_later(int fd) {
  if (fd < 0) return;
  closer* c = closer_here();
  if (!c) {
    ::close(fd);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(c->m);
    c->fds.push_back(fd);
  }
  c->cv.notify_one();
}
