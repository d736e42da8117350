// A fixture for the loader's tests: the app_test frame, an empty working
// pedigree, and a fresh temporary directory for files the test writes.
#ifndef KINLOOM_TESTS_APP_LOADER_LOADER_FIXTURE_H
#define KINLOOM_TESTS_APP_LOADER_LOADER_FIXTURE_H

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../app_fixture.h"
#include "../../formats/load_support.h"
#include "loader.h"

class loader_test : public app_test {
 protected:
  void SetUp() override {
    app_test::SetUp();
    empty_pedigree();
    std::string name = std::string("kinloom_loader_") + std::to_string(getpid()) + "_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = testing::TempDir() + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    empty_pedigree();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    app_test::TearDown();
  }

  static void empty_pedigree() {
    ped.clear_pointers();
    ped.clear();
  }

  // The working pedigree, each member described as load_support does.
  static std::vector<std::string> members() {
    std::vector<std::string> out;
    for (short i = 0; i < ped.size(); i++) out.push_back(describe(*ped.member(i)));
    return out;
  }

  // The members the readers alone give for the file (read as the loader
  // reads it).
  static std::vector<std::string> as_read(const std::string& path, fmt f) { return load(path, f).persons; }

  // Fills the working pedigree from a fixture without the loader.
  static void fill_from(const std::string& path, fmt f) {
    error_capture cap;
    ASSERT_EQ(load_into(path, f, ped), 1) << path;
  }

  // A path in the test's directory.
  std::string in_dir(const std::string& name) const { return dir + "/" + name; }

  // What the message console shows.
  static std::string console_text() {
    wxTextCtrl* t = prompt_window.get_textwin();
    return t ? from_wx(t->GetValue()) : std::string();
  }

  std::string dir;
};

#endif  // KINLOOM_TESTS_APP_LOADER_LOADER_FIXTURE_H
