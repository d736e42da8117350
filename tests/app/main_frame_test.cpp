// The main window: its menus, closing it, the busy flag and the key catcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "error_capture.h"

#include <wx/uiaction.h>

namespace {

struct item {
  int id;
  const char* label;
};

struct menu_spec {
  const char* title;
  std::vector<item> items;
};

const std::vector<menu_spec> expected_menus = {
    {"File",
     {{4, "Load pre-MAKEPED file"},
      {16, "Load post-MAKEPED file"},
      {17, "Load VESTRA SDF file"},
      {18, "Load KINLOOM DAT file"},
      {24, "Load GEDCOM GED file"},
      {15, "Adjust pedigree"},
      {5, "Save pedigree file"},
      {14, "Input command file"},
      {8, "Quit"}}},
    {"Output",
     {{20, "Display pedigree on screen"},
      {19, "Produce postscript file"},
      {21, "Produce BMP file"},
      {23, "Output to printer"},
      {7, "Output text pedigree"}}},
    {"Configuration", {{1, "Change configuration"}, {2, "Load old configuration"}, {3, "Save configuration"}}},
};

TEST_F(app_test, frame_title_size_and_children) {
  EXPECT_EQ(mainframeptr, frame);
  EXPECT_EQ(from_wx(frame->GetTitle()), "KINLOOMW v1.8");
  EXPECT_EQ(frame->GetSize(), wxSize(400, 100));
  EXPECT_EQ(frame->GetWindowStyleFlag() & wxDEFAULT_FRAME_STYLE, wxDEFAULT_FRAME_STYLE);
  EXPECT_FALSE(frame->IsShown());  // shown only at the end of the start-up
  ASSERT_NE(frame->key_catcher, nullptr);
  EXPECT_TRUE(frame->key_catcher->IsMultiLine());
  EXPECT_TRUE(frame->key_catcher->GetValue().empty());
  ASSERT_NE(frame->panel, nullptr);
  EXPECT_EQ(frame->panel->GetSize(), wxSize(400, 300));
  ASSERT_NE(frame->panel_text, nullptr);
  EXPECT_EQ(from_wx(frame->panel_text->GetLabel()), "KINLOOM (wxWindows version)");
}

TEST_F(app_test, menus_items_and_order) {
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), expected_menus.size());
  for (size_t m = 0; m < expected_menus.size(); ++m) {
    const menu_spec& want = expected_menus[m];
    EXPECT_EQ(from_wx(bar->GetMenuLabelText(m)), want.title);
    const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
    ASSERT_EQ(items.GetCount(), want.items.size()) << want.title;
    size_t i = 0;
    for (wxMenuItem* got : items) {
      SCOPED_TRACE(want.items[i].label);
      EXPECT_EQ(got->GetId(), want.items[i].id);
      EXPECT_EQ(from_wx(got->GetItemLabelText()), want.items[i].label);
      EXPECT_TRUE(got->GetHelp().empty());
      EXPECT_EQ(got->GetKind(), wxITEM_NORMAL);
      ++i;
    }
  }
  for (int unused : {6, 9, 10, 11, 12, 13, 22}) EXPECT_EQ(bar->FindItem(unused), nullptr) << unused;
}

// Quit and the close box: whether a question is asked, the answer, and
// whether the frame goes.
struct close_case {
  const char* name;
  short saved;
  bool asks;
  int answer;
  bool closes;
};

void PrintTo(const close_case& c, std::ostream* os) { *os << c.name; }

class close_test : public app_test, public testing::WithParamInterface<close_case> {};

void check_question(const seen_dialog& seen) {
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.message, "Really quit without saving pedigree data?");
  EXPECT_EQ(seen.caption, "KINLOOMW message");
  EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), wxYES_NO);
}

TEST_P(close_test, quit_command) {
  const close_case& c = GetParam();
  saved = c.saved;
  seen_dialog seen;
  if (c.asks) {
    wxTEST_DIALOG(menu(ID_QUIT), expect_message(c.answer, &seen));
    check_question(seen);
  } else {
    menu(ID_QUIT);  // a question would meet the harness's guard and fail
  }
  EXPECT_EQ(frame_closed(), c.closes);
  EXPECT_EQ(im_busy, 0);
  EXPECT_EQ(saved, c.saved);  // the pedigree is left as it was
  if (c.closes) {
    EXPECT_TRUE(wait_main_frame_gone());
    EXPECT_EQ(mainframeptr, nullptr);
  } else {
    EXPECT_EQ(mainframeptr, frame);
  }
}

TEST_P(close_test, close_box) {
  const close_case& c = GetParam();
  saved = c.saved;
  seen_dialog seen;
  bool closed = false;
  if (c.asks) {
    wxTEST_DIALOG(closed = frame->Close(), expect_message(c.answer, &seen));
    check_question(seen);
  } else {
    closed = frame->Close();
  }
  EXPECT_EQ(closed, c.closes);
  EXPECT_EQ(frame_closed(), c.closes);
  if (c.closes) {
    EXPECT_TRUE(wait_main_frame_gone());
  }
}

INSTANTIATE_TEST_SUITE_P(answers, close_test,
                         testing::Values(close_case{"unsaved_no", 0, true, wxNO, false},
                                         close_case{"unsaved_yes", 0, true, wxYES, true},
                                         close_case{"saved", 1, false, 0, true}),
                         [](const testing::TestParamInfo<close_case>& i) { return std::string(i.param.name); });

TEST_F(app_test, close_box_refused_while_a_command_runs) {
  saved = 0;
  im_busy = 1;  // a command waits in a modal dialog
  EXPECT_FALSE(frame->Close());  // no question: the guard would fail the test
  EXPECT_FALSE(frame_closed());
  saved = 1;
  EXPECT_FALSE(frame->Close());
  EXPECT_FALSE(frame_closed());
}

TEST_F(app_test, forced_close_is_not_refused) {
  saved = 0;
  im_busy = 1;
  EXPECT_TRUE(frame->Close(true));
  EXPECT_TRUE(wait_main_frame_gone());
}

// A command arriving while another one waits in a dialog does nothing: no
// question, no status cleared, no console touched.
TEST_F(app_test, menu_command_refused_while_busy) {
  error_capture cap;
  jterror(ERR_DATA, "pending");
  saved = 0;
  im_busy = 1;
  int iconised = prompt_window.iconise_count();
  for (int id : {int(ID_QUIT), int(ID_SCREEN), int(ID_LOAD_DAT), int(ID_CHANGE_CONFIG), 99}) {
    SCOPED_TRACE(id);
    menu(id);
    EXPECT_EQ(im_busy, 1);
    EXPECT_EQ(jterror.stat(), ERR_DATA);
    EXPECT_EQ(prompt_window.iconise_count(), iconised);
    EXPECT_FALSE(frame_closed());
  }
}

// Every other command (the pedigree file items have tests of their own,
// tests/app/loader and tests/app/adjust): the status is cleared first, the message console is
// iconised, the frame restored and the busy flag cleared.
class command_steps : public app_test, public testing::WithParamInterface<int> {};

TEST_P(command_steps, common_steps) {
  error_capture cap;
  jterror(ERR_DATA, "left from before");
  int iconised = prompt_window.iconise_count();
  menu(GetParam());
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_EQ(im_busy, 0);
  EXPECT_EQ(prompt_window.iconise_count(), iconised + 1);
  EXPECT_FALSE(frame->IsIconized());
  EXPECT_FALSE(frame_closed());
  // Nothing reported by a command that has nothing to do yet; an output
  // command takes a member and finds the pedigree empty.
  int id = GetParam();
  bool output = id == ID_SCREEN || id == ID_POSTSCRIPT || id == ID_BMP || id == ID_PRINTER || id == ID_TEXT_PEDIGREE;
  if (!output) {
    EXPECT_EQ(cap.count(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(ids, command_steps,
                         testing::Values(ID_SCREEN, ID_POSTSCRIPT, ID_BMP, ID_PRINTER,
                                         ID_TEXT_PEDIGREE, 6, 22, 1000));

// A command file that asked to end: the frame goes without a question and
// the busy flag stays set, so nothing more runs.
TEST_F(app_test, exit_request_after_a_command_deletes_the_frame) {
  saved = 0;
  I_want_to_exit = 1;
  menu(ID_SCREEN);  // no question: the guard would fail the test
  EXPECT_TRUE(frame_closed());
  EXPECT_EQ(im_busy, 1);
  EXPECT_TRUE(wait_main_frame_gone());
}

// The key catcher: which keys are dropped and which go on to the window.
struct key_case {
  int code;
  bool dropped;
};

void PrintTo(const key_case& c, std::ostream* os) { *os << "key code " << c.code; }

class key_catcher_test : public app_test, public testing::WithParamInterface<key_case> {};

TEST_P(key_catcher_test, char_event) {
  const key_case& c = GetParam();
  wxKeyEvent ev(wxEVT_CHAR);
  ev.m_keyCode = c.code;
  ev.m_uniChar = c.code;
  ev.SetEventObject(frame->key_catcher);
  ev.SetId(frame->key_catcher->GetId());
  frame->key_catcher->GetEventHandler()->ProcessEvent(ev);
  EXPECT_EQ(!ev.GetSkipped(), c.dropped) << "key code " << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    keys, key_catcher_test,
    testing::Values(key_case{'a', true}, key_case{'z', true}, key_case{'A', true}, key_case{'Z', true},
                    key_case{'0', true}, key_case{'9', true}, key_case{'!', true}, key_case{'.', true},
                    key_case{'~', true}, key_case{' ', true}, key_case{'\t', true}, key_case{WXK_RETURN, false},
                    key_case{WXK_BACK, false}, key_case{WXK_ESCAPE, false}, key_case{WXK_DELETE, false},
                    key_case{1, false}, key_case{0xE9, false}, key_case{0xFF, false}, key_case{WXK_LEFT, false},
                    key_case{WXK_RIGHT, false}, key_case{WXK_UP, false}, key_case{WXK_DOWN, false},
                    key_case{WXK_HOME, false}, key_case{WXK_END, false}, key_case{WXK_PAGEUP, false},
                    key_case{WXK_F1, false}, key_case{0x20AC, false}, key_case{-1, false}));

}  // namespace

namespace {

// Real key presses (XTest) into the shown key catcher: typed characters
// never appear, cursor keys still move the insertion point.
TEST_F(app_test, typing_into_the_key_catcher) {
  frame->Show(true);
  AltKeyWindow* w = frame->key_catcher;
  w->SetValue(wxASCII_STR("abc"));
  w->SetInsertionPoint(0);
  w->SetFocus();
  ASSERT_TRUE(pump_events_until([&] { return wxWindow::FindFocus() == w; })) << "no keyboard focus";
  wxUIActionSimulator sim;
  sim.Text("xY7!? ");
  pump_events_until([] { return false; });
  EXPECT_EQ(from_wx(w->GetValue()), "abc");
  sim.Char(WXK_END);
  EXPECT_TRUE(pump_events_until([&] { return w->GetInsertionPoint() == 3; }));
  sim.Char(WXK_LEFT);
  EXPECT_TRUE(pump_events_until([&] { return w->GetInsertionPoint() == 2; }));
  sim.Char(WXK_BACK);
  EXPECT_TRUE(pump_events_until([&] { return from_wx(w->GetValue()) == "ac"; }));
}

}  // namespace
