// Small records with a label, for the toolkit's container tests.
#ifndef KINLOOM_TESTS_JTKIT_TEST_RECORDS_H
#define KINLOOM_TESTS_JTKIT_TEST_RECORDS_H

#include <string>
#include <vector>

#include "datafile.h"
#include "hasharry.h"

// A record with a label; counts its destructions in `deleted`.
class named_record : public data_object {
 public:
  explicit named_record(const char* n, int* deleted = nullptr)
      : name(n ? n : ""), has_name(n != nullptr), deleted_(deleted) {}
  ~named_record() override {
    if (deleted_) ++*deleted_;
  }
  char* label() override { return has_name ? &name[0] : nullptr; }
  // One record per line: the label.
  short input(data_file& f) override {
    std::string line;
    if (!f.read_line(line) || line.empty()) return 0;
    name = line;
    has_name = true;
    return 1;
  }
  short output(data_file& f) override { return f.fprintf("%s\n", name.c_str()) > 0 ? 1 : 0; }

  std::string name;
  bool has_name;

 private:
  int* deleted_;
};

class named_array : public hash_jtarray {
 public:
  explicit named_array(short n) : hash_jtarray(n) {}
  data_object* new_own_type() override { return new named_record(""); }
  named_record* at(short i) { return static_cast<named_record*>((*this)[i]); }
};

#endif  // KINLOOM_TESTS_JTKIT_TEST_RECORDS_H
