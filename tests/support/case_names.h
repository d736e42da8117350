// Test helper: readable names for parameterised test cases.
//
// Give the case type a PrintTo (what the case is, in a few words) and pass
// printed_case_name as the name generator of INSTANTIATE_TEST_SUITE_P: the
// listing then shows that text, and the case's name is made from it. In the
// name letters and digits stay, every other run of characters becomes one
// '_', and the case's index ends it, so cases that print alike still differ.
#ifndef KINLOOM_TESTS_CASE_NAMES_H
#define KINLOOM_TESTS_CASE_NAMES_H

#include <gtest/gtest.h>

#include <string>

struct printed_case_name {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    std::string printed = testing::PrintToString(info.param);
    std::string name;
    bool gap = false;
    for (char ch : printed) {
      bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
      if (!keep) {
        gap = true;
        continue;
      }
      if (name.size() >= 40) break;
      if (gap && !name.empty()) name += '_';
      name += ch;
      gap = false;
    }
    if (!name.empty()) name += '_';
    return name + std::to_string(info.index);
  }
};

#endif  // KINLOOM_TESTS_CASE_NAMES_H
