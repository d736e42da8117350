// A fixture for tests of the application shell: a fresh main frame (not
// shown) and the program-wide flags at their start values; afterwards the
// frame is gone and the error channel is as the harness left it.
#ifndef KINLOOM_TESTS_APP_APP_FIXTURE_H
#define KINLOOM_TESTS_APP_APP_FIXTURE_H

#include <gtest/gtest.h>

#include "appmain.h"
#include "gui_test.h"
#include "jterror.h"
#include "kinloom.h"
#include "startup.h"

// Runs idle processing (pending deletions) until the main frame is gone, for
// about two seconds at most.
inline bool wait_main_frame_gone() {
  for (int i = 0; i < 200 && mainframeptr; ++i) {
    wxTheApp->ProcessIdle();
    if (mainframeptr) wxMilliSleep(10);
  }
  return mainframeptr == nullptr;
}

class app_test : public testing::Test {
 protected:
  void SetUp() override {
    saved = 1;
    changed = 0;
    im_busy = 0;
    I_want_to_exit = 0;
    input_file = nullptr;
    fatal_ = jterror.is_fatal();
    display_ = jterror.get_display();
    frame = build_main_frame();
  }

  void TearDown() override {
    if (mainframeptr) mainframeptr->Destroy();
    EXPECT_TRUE(wait_main_frame_gone());
    saved = 1;
    changed = 0;
    im_busy = 0;
    I_want_to_exit = 0;
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
    jterror.set_display(display_);
    if (fatal_) jterror.kill(); else jterror.warn();
    jterror.clear();
  }

  // Sends menu command id to the frame as the menu bar does.
  void menu(int id) {
    wxCommandEvent ev(wxEVT_MENU, id);
    ev.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(ev);
  }

  // True when the frame is gone or on its way out.
  bool frame_closed() { return mainframeptr == nullptr || wxTheApp->IsScheduledForDestruction(frame); }

  MyFrame* frame = nullptr;

 private:
  short fatal_ = 1;
  error_display_func display_ = nullptr;
};

#endif  // KINLOOM_TESTS_APP_APP_FIXTURE_H
