// Test helper: captures what the error channel shows.
//
// While an error_capture lives, the error channel is in warning mode and every
// report is formatted and kept (code and text) instead of being displayed.
// The channel's mode, display function and status are restored afterwards.
#ifndef KINLOOM_TESTS_ERROR_CAPTURE_H
#define KINLOOM_TESTS_ERROR_CAPTURE_H

#include <string>
#include <utility>
#include <vector>

#include "jterror.h"

class error_capture {
 public:
  error_capture() : saved_display_(jterror.get_display()), saved_fatal_(jterror.is_fatal()) {
    active_ = this;
    jterror.warn();
    jterror.clear();
    jterror.set_display(&error_capture::record);
  }
  ~error_capture() {
    jterror.set_display(saved_display_);
    if (saved_fatal_) jterror.kill(); else jterror.warn();
    jterror.clear();
    active_ = nullptr;
  }
  error_capture(const error_capture&) = delete;
  error_capture& operator=(const error_capture&) = delete;

  // Every message shown, formatted, in order.
  const std::vector<std::string>& messages() const { return messages_; }
  // The code that was current when each message was shown.
  const std::vector<short>& codes() const { return codes_; }
  // All messages joined, for a quick substring test.
  std::string all() const {
    std::string s;
    for (const auto& m : messages_) s += m;
    return s;
  }
  size_t count() const { return messages_.size(); }
  void reset() {
    messages_.clear();
    codes_.clear();
    jterror.clear();
  }

 private:
  static void record(const char* format, va_list args) {
    if (!active_) return;
    active_->messages_.push_back(jt_vformat(format, args));
    active_->codes_.push_back(jterror.stat());
  }

  static inline error_capture* active_ = nullptr;
  error_display_func saved_display_;
  short saved_fatal_;
  std::vector<std::string> messages_;
  std::vector<short> codes_;
};

#endif  // KINLOOM_TESTS_ERROR_CAPTURE_H
