// Loading a pedigree file into the working pedigree.
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

#include "allwx.h"
#include "datafile.h"
#include "jtarray.h"
#include "jterror.h"
#include "kinloom.h"
#include "loader.h"
#include "pedigree_file.h"
#include "pedlink.h"
#include "wide_text.h"

namespace {

// The running count "%d read OK" in the message console. Writing into the
// console costs far more than reading a record, so the count is shown for
// the first member and then at most ten times a second; finish() shows the
// final count whenever the console does not already hold it.
class load_progress {
 public:
  void count(short n) {
    last_ = n;
    auto now = std::chrono::steady_clock::now();
    if (shown_ >= 0 && now - when_ < std::chrono::milliseconds(100)) return;
    show(now);
  }
  void finish() {
    if (last_ >= 0 && shown_ != last_) show(std::chrono::steady_clock::now());
  }

 private:
  void show(std::chrono::steady_clock::time_point now) {
    prompt("%d read OK", last_);
    if (wxFrame* f = prompt_window.get_frame()) f->Update();  // repaint now, not after the load
    shown_ = last_;
    when_ = now;
  }

  short last_ = -1;   // the member count last counted
  short shown_ = -1;  // the member count the console shows
  std::chrono::steady_clock::time_point when_;
};

// Storage for the record object of one load: each record is read into an
// object constructed afresh in it and destroyed after its conversion, so a
// load of many records does not allocate and free a large record object
// for each of them.
template <class R>
class record_slot {
 public:
  record_slot() = default;
  ~record_slot() { ::operator delete(mem_); }
  record_slot(const record_slot&) = delete;
  record_slot& operator=(const record_slot&) = delete;

  // The storage, had on first use; null when no memory is left.
  void* get() {
    if (!mem_) mem_ = ::operator new(sizeof(R), std::nothrow);
    return mem_;
  }

 private:
  void* mem_ = nullptr;
};

// Reads one record with a fresh record object of the class R in slot (oom
// reported when there is no memory for it) and fills the drawable person
// from it with convert.
template <class R, class Convert>
short read_converted(record_slot<R>& slot, data_file& file, const char* oom, Convert convert) {
  void* mem = slot.get();
  if (!mem) return jterror(ERR_NO_MEMORY, "%s", oom);
  struct fresh {
    R* rec;
    ~fresh() { rec->~R(); }
  } r{new (mem) R};
  if (!r.rec->input(file)) return 0;
  return convert(*r.rec);
}

// The record objects of one load.
struct record_slots {
  record_slot<tessera_person> sdf;
  record_slot<ped_person> ped;
  record_slot<ppd_person> ppd;
  record_slot<ped_person> pedtemp;  // the PED part of a PPD record
};

// Reads one record of format filetype into the fresh person temp: the
// reader's result (1 read, 0 at the end of the data or after a failure).
short read_record(int filetype, data_file& file, tab_person& temp, record_slots& slots) {
  switch (filetype) {
    case FORMAT_DAT:
      return temp.input(file);
    case FORMAT_GEDCOM:
      return temp.ged_input(file);
    case FORMAT_SDF:
      return read_converted(slots.sdf, file, "Out of memory making temp tessera_person", [&](tessera_person& rec) {
        temp.from_ts(rec);
        return short(1);
      });
    case FORMAT_PED:
      return read_converted(slots.ped, file, "Out of memory making temp ped_person", [&](ped_person& rec) {
        temp.from_ped(rec);
        return short(1);
      });
    case FORMAT_PPD:
      return read_converted(slots.ppd, file, "Out of memory making temp ppd_person", [&](ppd_person& rec) {
        // The PED part, copied into a scratch PED record, is converted.
        void* mem = slots.pedtemp.get();
        if (!mem) return jterror(ERR_NO_MEMORY, "Out of memory making temp ped_person");
        struct fresh {
          ped_person* p;
          ~fresh() { p->~ped_person(); }
        } pedtemp{new (mem) ped_person};
        *pedtemp.p = rec;
        temp.from_ped(*pedtemp.p);
        return short(1);
      });
  }
  return 0;
}

// The record loop over the open file; the loader's result.
short read_records(const char* s, data_file& file, tab_pedigree& ped, int filetype) {
  record_slots slots;
  load_progress progress;
  struct show_final {
    load_progress& p;
    ~show_final() { p.finish(); }
  } final_count{progress};
  for (;;) {
    std::unique_ptr<tab_person> temp(new (std::nothrow) tab_person);
    if (!temp) return jterror(ERR_NO_MEMORY, "Out of memory making temp tab_person");
    short got = read_record(filetype, file, *temp, slots);
    if (jterror.stat()) return 0;  // whatever was reported drops this record
    if (!got) {
      // The readers take a failed read for the end of the data; a read
      // error (a directory, a failing disk) must not pass for a whole file.
      if (file.fp && std::ferror(file.fp)) return jterror(ERR_DATA, "Error reading file %s", s);
      break;  // the end of the data
    }
    // The member limit ends the loading as a failing record does.
    if (ped.size() >= JTARRAY_MAX_MEMBERS)
      return jterror(ERR_LIMIT, "More than %d members in %s", JTARRAY_MAX_MEMBERS, s);
    short before = ped.size();
    if (!ped.add_member(temp.get())) {
      if (ped.size() != before) temp.release();  // appended after all: ped owns it
      return 0;
    }
    temp.release();
    progress.count(ped.size());
  }
  if (filetype != FORMAT_GEDCOM) return 1;
  // The families: a second pass over the whole file sets the children's
  // parents' IDs.
  file.close();
  if (!file.open(s, "r") || !start_text_file(file.fp, s)) return 0;
  if (!ped.read_ged_fams(file)) return 0;
  if (file.fp && std::ferror(file.fp)) return jterror(ERR_DATA, "Error reading file %s", s);
  return 1;
}

}  // namespace

short loadfile(const char* s, tab_pedigree& ped, int filetype) {
  if (!s) return 0;
  if (!saved) {
    int answer = wxMessageBox(wxASCII_STR("Really load new file without saving pedigree data?"),
                              wxASCII_STR("KINLOOMW message"), wxYES_NO, nullptr);
    if (answer != wxYES) return 0;
  }
  if (filetype == FORMAT_ASK) {
    filetype = format_from_name(s);
    if (filetype == FORMAT_ASK) {
      if (input_file) {
        std::fclose(input_file);
        input_file = nullptr;
      }
      filetype = choose_format();
      if (filetype == FORMAT_ASK) return 0;
    }
  }
  if (filetype < FORMAT_DAT || filetype > FORMAT_GEDCOM) return 0;

  data_file file;
  if (!file.open(s, "r")) return 0;
  // A UTF-16 or UTF-32 file is refused before the pedigree is emptied; a
  // UTF-8 file's byte-order mark is passed over.
  if (!start_text_file(file.fp, s)) return 0;
  note_pedigree_file(s, file.fp);
  ped.file_name.assign(s);  // for the linking's messages
  ped.clear_pointers();  // a linked pedigree goes with all its matings
  ped.clear();
  saved = 1;
  changed = 1;
  return read_records(s, file, ped, filetype);
}
