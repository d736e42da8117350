// PostScript, BMP, printer and screen output, checked with Ghostscript and
// ImageMagick where the files are concerned.
#include <gtest/gtest.h>

#include <unistd.h>

#include <wx/generic/prntdlgg.h>

#include "error_capture.h"
#include "output_support.h"
#include "ps_setup.h"
#include "ps_setup_dialog.h"

namespace {

// A4 in points.
const double page_w = 595.3, page_h = 841.9;

void expect_inside_page(const ps_box& b) {
  ASSERT_TRUE(b.ok) << b.gs_output;
  EXPECT_GE(b.x0, 0);
  EXPECT_GE(b.y0, 0);
  EXPECT_LE(b.x1, page_w);
  EXPECT_LE(b.y1, page_h);
}

class graphic_test : public output_test {
 protected:
  void SetUp() override {
    output_test::SetUp();
    if (!have_tool("gs") || !have_tool("convert") || !have_tool("identify"))
      GTEST_SKIP() << "Ghostscript or ImageMagick is not installed";
  }

  // A script that copies the print job (its last argument) to job.ps.
  std::string capture_command() {
    std::string script = path("capture.sh");
    std::ofstream(script) << "#!/bin/sh\nfor a; do last=$a; done\ncp \"$last\" '" << path("job.ps") << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }
};

// ------------------------------------------------------------ PostScript

TEST_F(graphic_test, postscript_from_the_menu_reads_the_dialog_back) {
  pparms.ps_landscape = 1;
  pparms.ps_x_scale = 1.25;
  std::string out = path("fam.ps");
  seen_dialog seen;
  ps_setup shown;
  wxTEST_DIALOG(menu(ID_POSTSCRIPT), expect_text("F1"), expect_file(out, wxID_OK, &seen),
                expect_dialog<ps_setup_dialog>([&](ps_setup_dialog* d) {
                  shown = d->values();
                  ps_setup v;
                  v.orientation = PS_PORTRAIT;
                  v.x_scale = 0.5f;
                  v.y_scale = 0.75f;
                  v.x_trans = 10;
                  v.y_trans = 20;
                  d->set_values(v);
                  return wxID_OK;
                }));
  EXPECT_EQ(seen.wildcard, "*.ps");
  EXPECT_EQ(shown.orientation, PS_LANDSCAPE);
  EXPECT_FLOAT_EQ(shown.x_scale, 1.25f);
  EXPECT_FLOAT_EQ(shown.y_scale, 1.0f);
  EXPECT_EQ(pparms.ps_landscape, 0);
  EXPECT_DOUBLE_EQ(pparms.ps_x_scale, 0.5);
  EXPECT_DOUBLE_EQ(pparms.ps_y_scale, 0.75);
  EXPECT_DOUBLE_EQ(pparms.ps_x_trans, 10);
  EXPECT_DOUBLE_EQ(pparms.ps_y_trans, 20);
  expect_inside_page(postscript_bbox(out));
  EXPECT_EQ(read_file(out).find("90 rotate"), std::string::npos);  // portrait
}

TEST_F(graphic_test, postscript_dialog_cancelled_draws_nothing) {
  int r = -1;
  wxTEST_DIALOG(r = display(ped, 2), expect_text("F1"), expect_file(path("fam.ps"), wxID_OK),
                expect_dialog<ps_setup_dialog>([](ps_setup_dialog*) { return wxID_CANCEL; }));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(jterror.stat(), 0);
  EXPECT_FALSE(file_exists(path("fam.ps")));
  EXPECT_EQ(pparms.ps_landscape, 1);
}

struct orientation_case {
  const char* name;
  char landscape;
};

class postscript_page_test : public graphic_test, public testing::WithParamInterface<orientation_case> {};

TEST_P(postscript_page_test, lands_on_the_page) {
  pparms.ps_landscape = GetParam().landscape;
  ASSERT_EQ(batch_draw("F1", 'P'), 1);
  ps_box plain = postscript_bbox(path("F1.ps"));
  expect_inside_page(plain);
  // The drawing starts at the page's top-left corner as the page is read.
  if (GetParam().landscape) {
    EXPECT_LT(plain.x0, 40);
    EXPECT_LT(plain.y0, 40);
  } else {
    EXPECT_LT(plain.x0, 40);
    EXPECT_GT(plain.y1, page_h - 40);
  }

  // Translation by points: right by 30 and down by 50 as the page is read.
  pparms.ps_x_trans = 30;
  pparms.ps_y_trans = 50;
  ASSERT_EQ(batch_draw("F1", 'P'), 1);
  ps_box moved = postscript_bbox(path("F1.ps"));
  expect_inside_page(moved);
  if (GetParam().landscape) {  // read turned: right is up the paper, down is right
    EXPECT_NEAR(moved.y0 - plain.y0, 30, 1);
    EXPECT_NEAR(moved.x0 - plain.x0, 50, 1);
  } else {
    EXPECT_NEAR(moved.x0 - plain.x0, 30, 1);
    EXPECT_NEAR(moved.y1 - plain.y1, -50, 1);
  }

  // Half the scale: half the size.
  pparms.ps_x_trans = pparms.ps_y_trans = 0;
  pparms.ps_x_scale = pparms.ps_y_scale = 0.5;
  ASSERT_EQ(batch_draw("F1", 'P'), 1);
  ps_box half = postscript_bbox(path("F1.ps"));
  expect_inside_page(half);
  EXPECT_NEAR((half.x1 - half.x0) / (plain.x1 - plain.x0), 0.5, 0.1);
  EXPECT_NEAR((half.y1 - half.y0) / (plain.y1 - plain.y0), 0.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(orientations, postscript_page_test,
                         testing::Values(orientation_case{"portrait", 0}, orientation_case{"landscape", 1}),
                         [](const testing::TestParamInfo<orientation_case>& i) { return std::string(i.param.name); });

TEST_F(graphic_test, hatched_symbol_is_not_solid) {
  for (short k = 0; k < NUM_T_LINES; ++k) pparms.t_lines[k] = 0;
  pparms.sym_w = pparms.sym_h = 96;
  pparms.ps_landscape = 0;
  double white[3];
  const short diags[3] = {0, 3, 1};
  for (int i = 0; i < 3; ++i) {
    fill_pedigree({{"A", 'M', "", "", diags[i], ""}});
    ASSERT_EQ(batch_draw("A", 'P'), 1);
    white[i] = white_share(path("A.ps"), 150);
    ASSERT_GT(white[i], 0) << "diagnosis " << diags[i];
  }
  // Share of the page the symbol blackens: outline only, hatch, solid.
  double hatch = (white[0] - white[1]) / (white[0] - white[2]);
  EXPECT_GT(hatch, 0.1) << white[0] << " " << white[1] << " " << white[2];
  EXPECT_LT(hatch, 0.8) << white[0] << " " << white[1] << " " << white[2];
}

// ------------------------------------------------------------ BMP

TEST_F(graphic_test, bmp_from_the_menu_is_one_bit) {
  seen_dialog seen;
  std::string out = path("fam.bmp");
  wxTEST_DIALOG(menu(ID_BMP), expect_text("F1"), expect_file(out, wxID_OK, &seen));
  EXPECT_EQ(seen.wildcard, "*.bmp");
  EXPECT_EQ(seen.filename, "F1.bmp");
  command_result id = run_command_line("identify -format '%m %z' '" + out + "'");
  EXPECT_EQ(id.status, 0) << id.out;
  EXPECT_EQ(id.out.substr(0, 3), "BMP") << id.out;
  EXPECT_EQ(id.out.substr(id.out.find(' ')), " 1") << id.out;  // one bit a pixel
}

// Output types that no command produces: the bitmap types the library
// cannot write and codes beyond the table draw without writing anything.
TEST_F(graphic_test, bitmap_types_without_a_writer_and_unknown_codes_write_nothing) {
  for (int code : {int(OUT_BITMAP_4), int(OUT_BITMAP_5), 8, -1}) {
    SCOPED_TRACE(code);
    open_commands("F1\n");
    EXPECT_EQ(display(ped, code), 1);
    if (input_file) std::fclose(input_file);
    input_file = nullptr;
    EXPECT_EQ(jterror.stat(), 0);
    EXPECT_EQ(tab, nullptr);
    std::filesystem::remove(path("commands.inp"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
  }
}

// Files that cannot be written: an unwritable place and a full disk.
struct write_failure_case {
  const char* name;
  char type;         // the default output type letter
  const char* file;  // the save_file; relative ones in the test's directory
};

void PrintTo(const write_failure_case& c, std::ostream* os) { *os << c.name; }

class write_failure_test : public graphic_test, public testing::WithParamInterface<write_failure_case> {};

TEST_P(write_failure_test, reported_with_the_name) {
  const write_failure_case& c = GetParam();
  std::string file = c.file[0] == '/' ? c.file : path(c.file);
  if (file == "/dev/full" && access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  pparms.save_file = file.c_str();
  seen_dialog seen;
  int r = -1;
  wxTEST_DIALOG(r = batch_draw("F1", c.type), expect_message(wxOK, &seen));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen.message, "Could not write file " + file);
  EXPECT_EQ(jterror.stat(), ERR_DATA);
  if (file == "/dev/full")
    EXPECT_TRUE(std::filesystem::is_character_file(file));  // left as it is
  else
    EXPECT_FALSE(file_exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    places, write_failure_test,
    testing::Values(write_failure_case{"postscript_no_directory", 'P', "no/such/dir/x.ps"},
                    write_failure_case{"postscript_full_disk", 'P', "/dev/full"},
                    write_failure_case{"bmp_no_directory", 'B', "no/such/dir/x.bmp"},
                    write_failure_case{"bmp_full_disk", 'B', "/dev/full"}),
    [](const testing::TestParamInfo<write_failure_case>& i) { return std::string(i.param.name); });

// A page far larger than the context can hold at its scale: a chain of
// `gens` generations, each a man, his wife and their son, drawn with the
// largest symbols and gaps the settings allow.
void chain_of_generations(int gens) {
  std::vector<member_spec> chain;
  for (int g = 0; g < gens; ++g) {
    std::string father = g == 0 ? "" : "P" + std::to_string(g - 1);
    std::string mother = g == 0 ? "" : "W" + std::to_string(g - 1);
    chain.push_back({"P" + std::to_string(g), 'M', father, mother, 0, ""});
    chain.push_back({"W" + std::to_string(g), 'F', "", "", 0, ""});
  }
  fill_pedigree(chain);
  pparms.max_gen = pparms.gen_to_print = static_cast<short>(gens);
  pparms.sym_h = pparms.gap_h = max_cell_size;
}

struct huge_page_case {
  const char* name;
  char type;            // the default output type letter
  double scale;         // both PostScript scales
  const char* refusal;  // the start of the report; null: drawn
};

void PrintTo(const huge_page_case& c, std::ostream* os) { *os << c.name; }

class huge_page_test : public graphic_test, public testing::WithParamInterface<huge_page_case> {};

// A bitmap is refused with code 3 and nothing written, never a library
// assertion; PostScript writes device units under one page scale, so it is
// drawn at any scale the settings allow.
TEST_P(huge_page_test, refused_or_drawn) {
  const huge_page_case& c = GetParam();
  chain_of_generations(1700);
  pparms.ps_x_scale = pparms.ps_y_scale = c.scale;
  std::string file = path(c.type == 'B' ? "P0.bmp" : "P0.ps");
  int r = -1;
  if (c.refusal) {
    seen_dialog seen;
    wxTEST_DIALOG(r = batch_draw("P0", c.type), expect_message(wxOK, &seen));
    EXPECT_EQ(r, c.type == 'S' ? 1 : 0);
    EXPECT_EQ(seen.message.rfind(c.refusal, 0), 0u) << seen.message;
    EXPECT_EQ(jterror.stat(), ERR_LIMIT);
    EXPECT_FALSE(file_exists(file));
  } else {
    error_capture cap;
    r = batch_draw("P0", c.type);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(cap.count(), 0u) << cap.all();
    EXPECT_NE(read_file(file).find("showpage"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    types, huge_page_test,
    testing::Values(huge_page_case{"postscript_at_scale_100", 'P', 100, nullptr},
                    huge_page_case{"postscript_at_scale_1", 'P', 1, nullptr},
                    huge_page_case{"bmp", 'B', 1, "A bitmap of "},
                    huge_page_case{"screen", 'S', 1, "A bitmap of "}),
    [](const testing::TestParamInfo<huge_page_case>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ printer

TEST_F(graphic_test, printer_in_batch_hands_the_job_to_the_print_command) {
  set_printer_command(capture_command());
  EXPECT_EQ(batch_draw("F1", 'I'), 1);
  ASSERT_TRUE(file_exists(path("job.ps")));
  expect_inside_page(postscript_bbox(path("job.ps")));
}

TEST_F(graphic_test, printer_from_the_menu_after_the_print_dialog) {
  set_printer_command(capture_command());
  wxTEST_DIALOG(menu(ID_PRINTER), expect_text("C2"),
                expect_dialog<wxGenericPrintDialog>([](wxGenericPrintDialog*) { return wxID_OK; }));
  EXPECT_EQ(jterror.stat(), 0);
  ASSERT_TRUE(file_exists(path("job.ps")));
  expect_inside_page(postscript_bbox(path("job.ps")));
}

// ------------------------------------------------------------ the key

// A key on PostScript: its own title and descriptions, none of the
// settings' title or text lines.
TEST_F(graphic_test, sortkey_on_postscript_draws_the_legend) {
  std::snprintf(pparms.title_str, sizeof pparms.title_str, "%s", "Pedigree title");
  std::string key = path("legend.key");
  std::ofstream(key) << "Legend of the study\n1 affected\n3 carrier\n";
  std::string out = path("legend.ps");
  int r = -1;
  wxTEST_DIALOG(r = sortkey(2), expect_file(key), expect_file(out),
                expect_dialog<ps_setup_dialog>([](ps_setup_dialog*) { return wxID_OK; }));
  EXPECT_EQ(r, 1);
  expect_inside_page(postscript_bbox(out));
  std::string ps = read_file(out);
  EXPECT_NE(ps.find("(Legend of the study)"), std::string::npos);
  EXPECT_NE(ps.find("(affected)"), std::string::npos);
  EXPECT_NE(ps.find("(carrier)"), std::string::npos);
  EXPECT_EQ(ps.find("Pedigree title"), std::string::npos);
}

// ------------------------------------------------------------ screen

int windows_titled(const std::string& title) {
  int n = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (from_wx(w->GetLabel()) == title && !wxTheApp->IsScheduledForDestruction(w)) ++n;
  return n;
}

TEST_F(graphic_test, screen_twice_gives_two_windows) {
  wxTEST_DIALOG(menu(ID_SCREEN), expect_text("F1"));
  wxTEST_DIALOG(menu(ID_SCREEN), expect_text("C2"));
  EXPECT_EQ(windows_titled("F1"), 1);
  EXPECT_EQ(windows_titled("C2"), 1);
  for (wxWindow* w : wxTopLevelWindows)
    if (w != frame && (from_wx(w->GetLabel()) == "F1" || from_wx(w->GetLabel()) == "C2")) w->Destroy();
  pump_events();
}

}  // namespace
