// Loading the generated 30,000-member pedigree (PED and GEDCOM) through the
// real File menu command, against the readers alone, in one run:
//   BM_readers_*  the readers' loop (as bench_readers measures it)
//   BM_loadfile_* loadfile: the readers plus the running count in the
//                 message console
//   BM_menu_*     the menu command as the user runs it: the file selector
//                 (answered by a modal-dialog hook without being shown),
//                 loadfile, and the command's common steps
//   BM_file_selector the file selector alone
// The GUI needs a display: run it under xvfb-run -a.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include "appmain.h"
#include "choose.h"
#include "bench_pedigrees.h"
#include "jterror_wx.h"
#include "kinloom.h"
#include "loader.h"
#include "startup.h"
#include "wxstr.h"

namespace {

using namespace bench_pedigrees;

// Answers every file selector with `path`; any other dialog is a failure.
class file_dialog_answer : public wxModalDialogHook {
 public:
  std::string path;
  bool unexpected = false;

 protected:
  int Enter(wxDialog* dlg) override {
    auto* fd = dynamic_cast<wxFileDialog*>(dlg);
    if (!fd) {
      unexpected = true;
      return wxID_CANCEL;
    }
    wxString want = to_wx(path);
    fd->SetPath(want);
    // GTK takes the path asynchronously: run events until it has it.
    for (int i = 0; i < 2000 && fd->GetPath() != want; i++) {
      if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(wxEVT_CATEGORY_ALL);
      } else {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        loop.YieldFor(wxEVT_CATEGORY_ALL);
      }
      if (fd->GetPath() != want) wxMilliSleep(1);
    }
    if (fd->GetPath() != want) unexpected = true;
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

file_dialog_answer* hook = nullptr;
MyFrame* frame = nullptr;

void check_loaded(benchmark::State& state, short n) {
  if (n != kMembers) state.SkipWithError("not every member was read");
  if (jterror.stat()) state.SkipWithError("the load reported an error");
  state.counters["per_member"] =
      benchmark::Counter(kMembers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void readers(benchmark::State& state, fmt f, const std::string& path) {
  short n = 0;
  for (auto _ : state) {
    n = load_count(path, f);
    benchmark::ClobberMemory();
  }
  check_loaded(state, n);
}

void loader(benchmark::State& state, int format, const std::string& path) {
  for (auto _ : state) {
    jterror.clear();
    loadfile(path.c_str(), ped, format);
    benchmark::ClobberMemory();
  }
  check_loaded(state, ped.size());
}

void menu(benchmark::State& state, int id, const std::string& path) {
  hook->path = path;
  for (auto _ : state) {
    wxCommandEvent ev(wxEVT_MENU, id);
    ev.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(ev);
    benchmark::ClobberMemory();
  }
  if (hook->unexpected) state.SkipWithError("a dialog was not answered as expected");
  check_loaded(state, ped.size());
}

std::string ped_file, ged_file;

// The file selector alone, as the menu command asks with it.
void BM_file_selector(benchmark::State& state) {
  hook->path = ped_file;
  for (auto _ : state) {
    std::string s;
    choose_file(s, "Select the pre-MAKEPED pedigree file to load in", "*.ped");
    benchmark::DoNotOptimize(s);
  }
  if (hook->unexpected) state.SkipWithError("a dialog was not answered as expected");
}

void BM_readers_ped(benchmark::State& s) { readers(s, fmt::ped, ped_file); }
void BM_loadfile_ped(benchmark::State& s) { loader(s, FORMAT_PED, ped_file); }
void BM_menu_ped(benchmark::State& s) { menu(s, ID_LOAD_PED, ped_file); }
void BM_readers_ged(benchmark::State& s) { readers(s, fmt::ged, ged_file); }
void BM_loadfile_ged(benchmark::State& s) { loader(s, FORMAT_GEDCOM, ged_file); }
void BM_menu_ged(benchmark::State& s) { menu(s, ID_LOAD_GED, ged_file); }

BENCHMARK(BM_file_selector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readers_ped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loadfile_ped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_menu_ped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readers_ged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_loadfile_ged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_menu_ged)->Unit(benchmark::kMillisecond);

// The library started without an event loop, as the GUI tests start it.
class bench_app : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void ignore_assertion(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  wxApp::SetInstance(new bench_app);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "bench_load_menu: cannot start the GUI library (use xvfb-run -a)\n");
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler(ignore_assertion);
  wxTheApp->CallOnInit();
  install_wx_error_box();
  jterror.warn();

  // The files lie in a folder of their own, as a user's data would: the
  // file selector lists the folder it opens, and /tmp may hold thousands of
  // files.
  char dir_template[] = "/tmp/kinloom_bench_XXXXXX";
  const char* dir = mkdtemp(dir_template);
  if (!dir) return 1;
  ped_file = file_for(".ped", ped_text(false), dir);
  ged_file = file_for(".ged", ged_text(), dir);
  frame = build_main_frame();
  hook = new file_dialog_answer;
  hook->Register();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  hook->Unregister();
  delete hook;
  ped.clear();
  std::remove(ped_file.c_str());
  std::remove(ged_file.c_str());
  rmdir(dir);
  frame->Destroy();
  wxTheApp->ProcessIdle();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
