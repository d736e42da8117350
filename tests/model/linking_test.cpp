// Linking a pedigree by IDs: messages, validity, result and the links built,
// for a table of small pedigrees, each linked, cleared and linked again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "error_capture.h"
#include "model_support.h"
#include "pedigree.h"

namespace {

// Checks how do_pointers turns the parent IDs of members into matings, using expected reports and
// a text picture of the links from describe(). The link_case table feeds one test that links,
// clears and links again; the many_ helpers build its families of 20 and 21 spouses or children,
// together with the links expected for them. Single tests then look at repeated linking, pending
// errors, long IDs and the type of added parents. index_failing_pedigree simulates an index
// failure while a parent is being added, and a second table fills the pedigree up to its member
// limit.
typedef std::vector<std::pair<short, std::string>> reports;

struct link_case {
  std::string name;
  std::vector<member_spec> members;
  // Code and text of each report, in the order raised.
  reports expected_reports;
  // Separate from result: adding an absent parent leaves the pedigree valid, but its report makes
  // do_pointers return 0.
  char valid;
  short result;
  // One string per member in array order: ID, gender, diagnosis (100 marks a parent added by
  // linking), then par=father+mother and sp= with a bracket per mating. "F M 0 sp=[F+M:C1,C2]" is
  // a man F with one mating, to M, and two children.
  std::vector<std::string> links;  // describe() after linking
};

void PrintTo(const link_case& c, std::ostream* os) { *os << c.name; }

std::string num(int i) { return std::to_string(i); }

// A father F with n wives W1..Wn, one child each (C1..Cn), wife before child.
std::vector<member_spec> many_wives(int n) {
  // For n = 2 the order is F, W1, C1, W2, C2.
  std::vector<member_spec> m = {{"F", 'M', "", ""}};
  for (int i = 1; i <= n; i++) {
    m.push_back({"W" + num(i), 'F', "", ""});
    m.push_back({"C" + num(i), 'X', "F", "W" + num(i)});
  }
  return m;
}

// Links expected from many_wives(n). Up to 20 couples are linked in full; from the 21st on the
// father has no room, so neither wife nor child gets a link.
std::vector<std::string> many_wives_links(int n) {
  std::vector<std::string> d;
  std::string sp;
  for (int i = 1; i <= n && i <= 20; i++) sp += "[F+W" + num(i) + ":C" + num(i) + "]";
  d.push_back("F M 0 sp=" + sp);
  for (int i = 1; i <= n; i++) {
    if (i <= 20) {
      d.push_back("W" + num(i) + " F 0 sp=[F+W" + num(i) + ":C" + num(i) + "]");
      d.push_back("C" + num(i) + " X 0 par=F+W" + num(i));
    } else {
      d.push_back("W" + num(i) + " F 0");
      d.push_back("C" + num(i) + " X 0");
    }
  }
  return d;
}

// A mother W with n husbands H1..Hn, one child each.
std::vector<member_spec> many_husbands(int n) {
  std::vector<member_spec> m = {{"W", 'F', "", ""}};
  for (int i = 1; i <= n; i++) {
    m.push_back({"H" + num(i), 'M', "", ""});
    m.push_back({"C" + num(i), 'F', "H" + num(i), "W"});
  }
  return m;
}

// Links expected from many_husbands(n). Here the mother is the one who runs out of room, and the
// result differs from the case of a father with too many wives.
std::vector<std::string> many_husbands_links(int n) {
  std::vector<std::string> d;
  std::string sp;
  for (int i = 1; i <= n && i <= 20; i++) sp += "[H" + num(i) + "+W:C" + num(i) + "]";
  d.push_back("W F 0 sp=" + sp);
  for (int i = 1; i <= n; i++) {
    if (i <= 20) {
      d.push_back("H" + num(i) + " M 0 sp=[H" + num(i) + "+W:C" + num(i) + "]");
      d.push_back("C" + num(i) + " F 0 par=H" + num(i) + "+W");
    } else {
      // The 21st mating stays with the husband, childless.
      d.push_back("H" + num(i) + " M 0 sp=[H" + num(i) + "+W:]");
      // The child is left without parents even though its father keeps the mating.
      d.push_back("C" + num(i) + " F 0");
    }
  }
  return d;
}

// A couple F, M with n children K1..Kn.
std::vector<member_spec> many_children(int n) {
  std::vector<member_spec> m = {{"F", 'M', "", ""}, {"M", 'F', "", ""}};
  for (int i = 1; i <= n; i++) m.push_back({"K" + num(i), 'X', "F", "M"});
  return m;
}

// Both parents show the same mating, so one list of children serves for both. Child 21 is left out
// of that list and has no par= part, while the couple's mating stays.
std::vector<std::string> many_children_links(int n) {
  std::string kids;
  // The parentheses around "K" + num(i) make that part a std::string first; without them two
  // character pointers would be added, which does not compile.
  for (int i = 1; i <= n && i <= 20; i++) kids += (i > 1 ? "," : "") + ("K" + num(i));
  std::vector<std::string> d = {"F M 0 sp=[F+M:" + kids + "]", "M F 0 sp=[F+M:" + kids + "]"};
  for (int i = 1; i <= n; i++) d.push_back("K" + num(i) + " X 0" + (i <= 20 ? " par=F+M" : ""));
  return d;
}

std::vector<link_case> link_cases() {
  // Format for jt_format: the ID of the person with too many spouses, then the limit.
  const std::string spouses = "%s has more than maximum permitted number of spouses (%d)";
  std::vector<link_case> c;
  c.push_back({"no_parents",
               {{"A", 'M', "", ""}, {"B", 'F', "", ""}},
               {},
               1, 1,
               {"A M 0", "B F 0"}});
  // Added parents go to the end of the array, so F1 follows C1 and M1. Code 2 is the one the limit
  // table below writes as ERR_DATA for the same message.
  c.push_back({"missing_father_added",
               {{"C1", 'F', "F1", "M1"}, {"M1", 'F', "", ""}},
               {{2, "Adding F1, father of C1\n"}},
               1, 0,
               {"C1 F 0 par=F1+M1", "M1 F 0 sp=[F1+M1:C1]", "F1 M 100 sp=[F1+M1:C1]"}});
  c.push_back({"both_parents_added_father_first",
               {{"C", 'M', "PA", "MA"}},
               {{2, "Adding PA, father of C\n"}, {2, "Adding MA, mother of C\n"}},
               1, 0,
               {"C M 0 par=PA+MA", "PA M 100 sp=[PA+MA:C]", "MA F 100 sp=[PA+MA:C]"}});
  // P is added on behalf of C1 and must be found by ID when C2 is linked; otherwise there would be
  // a second report and a second P.
  c.push_back({"added_parent_found_by_later_child",
               {{"C1", 'M', "P", "Q"}, {"Q", 'F', "", ""}, {"C2", 'F', "P", "Q"}},
               {{2, "Adding P, father of C1\n"}},
               1, 0,
               {"C1 M 0 par=P+Q", "Q F 0 sp=[P+Q:C1,C2]", "C2 F 0 par=P+Q",
                "P M 100 sp=[P+Q:C1,C2]"}});
  // Parents may stand after their children in the array. The children of the mating follow array
  // order, hence K2, K1, K3.
  c.push_back({"siblings_share_one_mating_in_array_order",
               {{"K2", 'F', "F", "M"}, {"F", 'M', "", ""}, {"K1", 'M', "F", "M"},
                {"M", 'F', "", ""}, {"K3", 'X', "F", "M"}},
               {},
               1, 1,
               {"K2 F 0 par=F+M", "F M 0 sp=[F+M:K2,K1,K3]", "K1 M 0 par=F+M",
                "M F 0 sp=[F+M:K2,K1,K3]", "K3 X 0 par=F+M"}});
  // W1 stands before W2, but C1 is the first child linked and its mother is W2, so F's mating with
  // W2 comes first.
  c.push_back({"spouse_order_follows_first_child",
               {{"F", 'M', "", ""}, {"W1", 'F', "", ""}, {"W2", 'F', "", ""},
                {"C1", 'M', "F", "W2"}, {"C2", 'F', "F", "W1"}, {"C3", 'M', "F", "W2"}},
               {},
               1, 1,
               {"F M 0 sp=[F+W2:C1,C3][F+W1:C2]", "W1 F 0 sp=[F+W1:C2]",
                "W2 F 0 sp=[F+W2:C1,C3]", "C1 M 0 par=F+W2", "C2 F 0 par=F+W1",
                "C3 M 0 par=F+W2"}});
  // "fA" finds "Fa". The links show the ID as the member itself spells it.
  c.push_back({"ids_ignore_case",
               {{"Fa", 'M', "", ""}, {"Mo", 'F', "", ""}, {"c", 'F', "fA", "MO"}},
               {},
               1, 1,
               {"Fa M 0 sp=[Fa+Mo:c]", "Mo F 0 sp=[Fa+Mo:c]", "c F 0 par=Fa+Mo"}});
  // Two members share the ID F. The one at position 0 gets the mating, the one at position 2 stays
  // unlinked, and nothing is reported.
  c.push_back({"duplicate_id_links_lower_position",
               {{"F", 'M', "", ""}, {"M", 'F', "", ""}, {"F", 'M', "", ""},
                {"C", 'F', "F", "M"}},
               {},
               1, 1,
               {"F M 0 sp=[F+M:C]", "M F 0 sp=[F+M:C]", "F M 0", "C F 0 par=F+M"}});
  // The child with the wrong parent is still linked before linking stops, so C1 has its parents
  // and C2 has none.
  c.push_back({"father_x_linked_then_stop",
               {{"F", 'X', "", ""}, {"M", 'F', "", ""}, {"C1", 'M', "F", "M"},
                {"C2", 'M', "F", "M"}},
               {{1, "\nC1 has a non-male father\n"}},
               0, 0,
               {"F X 0 sp=[F+M:C1]", "M F 0 sp=[F+M:C1]", "C1 M 0 par=F+M", "C2 M 0"}});
  c.push_back({"father_female",
               {{"F", 'F', "", ""}, {"M", 'F', "", ""}, {"C", 'M', "F", "M"}},
               {{1, "\nC has a non-male father\n"}},
               0, 0,
               {"F F 0 sp=[F+M:C]", "M F 0 sp=[F+M:C]", "C M 0 par=F+M"}});
  // The mother test accepts F alone, so an unknown gender X gives the same message as a man.
  c.push_back({"mother_x_reported_as_male",
               {{"F", 'M', "", ""}, {"M", 'X', "", ""}, {"C", 'F', "F", "M"}},
               {{1, "\nC has a male mother\n"}},
               0, 0,
               {"F M 0 sp=[F+M:C]", "M X 0 sp=[F+M:C]", "C F 0 par=F+M"}});
  c.push_back({"child_of_two_men",
               {{"A", 'M', "", ""}, {"B", 'M', "", ""}, {"C", 'F', "A", "B"}},
               {{1, "\nC has a male mother\n"}},
               0, 0,
               {"A M 0 sp=[A+B:C]", "B M 0 sp=[A+B:C]", "C F 0 par=A+B"}});
  // Both parents of a child are tested before linking stops, father first, so one child can raise
  // two reports.
  c.push_back({"both_genders_wrong",
               {{"F", 'F', "", ""}, {"M", 'M', "", ""}, {"C", 'F', "F", "M"}},
               {{1, "\nC has a non-male father\n"}, {1, "\nC has a male mother\n"}},
               0, 0,
               {"F F 0 sp=[F+M:C]", "M M 0 sp=[F+M:C]", "C F 0 par=F+M"}});
  c.push_back({"bad_gender_letter_fails_both_tests",
               {{"F", 'Q', "", ""}, {"M", 'F', "", ""}, {"C", 'F', "F", "M"}},
               {{1, "\nC has a non-male father\n"}},
               0, 0,
               {"F Q 0 sp=[F+M:C]", "M F 0 sp=[F+M:C]", "C F 0 par=F+M"}});
  // Linking stops at C: D has the same problem but is not reported.
  c.push_back({"only_father_named",
               {{"F", 'M', "", ""}, {"C", 'M', "F", ""}, {"D", 'M', "F", ""}},
               {{2, "C has only one parent"}},
               0, 0,
               {"F M 0", "C M 0", "D M 0"}});
  // The named mother is added before the lack of a father is noticed. MX therefore stays in the
  // pedigree, marked 100 and without links.
  c.push_back({"only_mother_named_and_added",
               {{"C", 'F', "", "MX"}},
               {{2, "Adding MX, mother of C\n"}, {2, "C has only one parent"}},
               0, 0,
               {"C F 0", "MX F 100"}});
  // P is both a parent and the child of the same mating, and linking accepts this without a
  // report.
  c.push_back({"person_is_its_own_father",
               {{"P", 'M', "P", "W"}, {"W", 'F', "", ""}},
               {},
               1, 1,
               {"P M 0 par=P+W sp=[P+W:P]", "W F 0 sp=[P+W:P]"}});
  // Exactly at the limit: 20 matings pass without a report, and the next case goes one over.
  c.push_back({"spouses_20_allowed", many_wives(20), {}, 1, 1, many_wives_links(20)});
  c.push_back({"spouses_21_father",
               many_wives(21),
               {{3, jt_format(spouses.c_str(), "F", 20)}},
               0, 0,
               many_wives_links(21)});
  c.push_back({"spouses_20_mother_allowed", many_husbands(20), {}, 1, 1,
               many_husbands_links(20)});
  c.push_back({"spouses_21_mother",
               many_husbands(21),
               {{3, jt_format(spouses.c_str(), "W", 20)}},
               0, 0,
               many_husbands_links(21)});
  c.push_back({"children_20_allowed", many_children(20), {}, 1, 1, many_children_links(20)});
  // The report names the couple, since the limit on children belongs to the mating and not to a
  // person.
  c.push_back({"children_21",
               many_children(21),
               {{3, "Mating between F and M has more than maximum permitted number of "
                    "children (20)"}},
               0, 0,
               many_children_links(21)});
  return c;
}

class LinkTable : public ::testing::TestWithParam<link_case> {};

// Compares number, codes and texts of the reports in order. The ASSERT guards the indexing below,
// but it leaves this helper only; the calling test carries on.
void expect_reports(const error_capture& cap, const reports& want) {
  ASSERT_EQ(cap.count(), want.size()) << cap.all();
  for (size_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(cap.codes()[i], want[i].first) << i;
    EXPECT_EQ(cap.messages()[i], want[i].second) << i;
  }
}

TEST_P(LinkTable, LinksClearsAndRelinks) {
  const link_case& c = GetParam();
  // The 4 is no upper bound: the case with 21 wives puts 43 members in.
  tab_pedigree p(4);
  fill(p, c.members);

  // Set up after fill, so the reports compared come from linking alone.
  error_capture cap;
  EXPECT_EQ(p.do_pointers(), c.result);
  expect_reports(cap, c.expected_reports);
  EXPECT_EQ(p.is_valid(), c.valid);
  // pointers_done follows validity and not the return value: with an added father the result is 0,
  // but the pedigree counts as linked.
  EXPECT_EQ(p.pointers_done, c.valid);
  EXPECT_EQ(describe(p), c.links);
  // Parents added by linking are drawable persons like the rest.
  for (short i = 0; i < p.size(); i++) EXPECT_NE(dynamic_cast<tab_person*>(p.member(i)), nullptr);

  p.clear_pointers();
  // As long as this flag is set, do_pointers returns at once, so clearing has to reset it for the
  // relinking below to do any work.
  EXPECT_EQ(p.pointers_done, 0);
  EXPECT_TRUE(unlinked(p));

  // Relinking: the same links and problems; parents added the first time are
  // members now and are neither added nor reported again.
  reports again;
  // rfind with position 0 is a test for the prefix. Of the two reports in
  // only_mother_named_and_added, "C has only one parent" is kept.
  for (const auto& r : c.expected_reports)
    if (r.second.rfind("Adding ", 0) != 0) again.push_back(r);
  // An error still pending would make do_pointers return 0 even when relinking raises no report.
  cap.reset();
  EXPECT_EQ(p.do_pointers(), again.empty() ? 1 : 0);
  expect_reports(cap, again);
  EXPECT_EQ(p.is_valid(), c.valid);
  EXPECT_EQ(describe(p), c.links);

  // Linking again straight after an unsuccessful linking (without clearing
  // first, as the export does) builds the same links, no child twice.
  if (!c.valid) {
    cap.reset();
    EXPECT_EQ(p.do_pointers(), again.empty() ? 1 : 0);
    expect_reports(cap, again);
    EXPECT_EQ(describe(p), c.links);
  }
}

INSTANTIATE_TEST_SUITE_P(Pedigrees, LinkTable, ::testing::ValuesIn(link_cases()),
                         [](const ::testing::TestParamInfo<link_case>& i) { return i.param.name; });

TEST(Linking, SecondLinkReturnsAtOnce) {
  tab_pedigree p(4);
  fill(p, {{"C", 'M', "F", "M"}});
  error_capture cap;
  EXPECT_EQ(p.do_pointers(), 0);  // two parents added
  EXPECT_EQ(p.size(), 3);
  EXPECT_EQ(p.pointers_done, 1);
  cap.reset();
  // Raised on purpose after the reset: a pending error turns the result of a first linking into 0,
  // but must not affect the early return for a linked pedigree.
  jterror(ERR_GENERAL, "pending");
  // Linked already: 1 whatever the status, and nothing is built twice.
  EXPECT_EQ(p.do_pointers(), 1);
  EXPECT_EQ(p.size(), 3);
  // Member 1 is the added father. A repeated build would show the child twice in his mating.
  EXPECT_EQ(p.member(1)->get_mating(0)->get_numch(), 1);
}

// There is nothing to link and nothing wrong with the data, so the 0 comes from the earlier error
// alone. The pedigree still ends up valid and linked.
TEST(Linking, PendingStatusGivesZero) {
  tab_pedigree p(4);
  fill(p, {{"A", 'M', "", ""}});
  error_capture cap;
  jterror(ERR_GENERAL, "earlier");
  EXPECT_EQ(p.do_pointers(), 0);
  EXPECT_EQ(p.is_valid(), 1);
  EXPECT_EQ(p.pointers_done, 1);
}

// IDs of 300, 5000 and 1000 characters must come through uncut, both in the reports and in the
// lookup by ID. The parents land at positions 1 and 2, father first.
TEST(Linking, LongIds) {
  std::string f(300, 'f'), m(5000, 'm'), c(1000, 'c');
  tab_pedigree p(4);
  fill(p, {{c, 'F', f, m}});
  error_capture cap;
  EXPECT_EQ(p.do_pointers(), 0);
  ASSERT_EQ(cap.count(), 2u);
  EXPECT_EQ(cap.messages()[0], "Adding " + f + ", father of " + c + "\n");
  EXPECT_EQ(cap.messages()[1], "Adding " + m + ", mother of " + c + "\n");
  EXPECT_EQ(p.which(f.c_str()), 1);
  EXPECT_EQ(p.member(0)->get_mother(), p.member(2));
}

TEST(Linking, ValidateInvalidate) {
  pedigree p(2);
  EXPECT_EQ(p.pointers_done, 0);
  p.validate();
  EXPECT_EQ(p.is_valid(), 1);
  p.invalidate();
  EXPECT_EQ(p.is_valid(), 0);
}

// The type of an added parent follows the pedigree's class: a plain pedigree creates plain
// persons, where tab_pedigree creates a tab_person. The gender comes from the role, so the added
// mother is F.
TEST(Linking, PlainPedigreeAddsPlainPersons) {
  pedigree p(2);
  // Not deleted here, because the pedigree owns a member once it has been appended.
  person* c = new person;
  c->id = "C";
  c->fid = "F";
  c->mid = "M";
  p.add_member(c);
  error_capture cap;
  EXPECT_EQ(p.do_pointers(), 0);
  ASSERT_EQ(p.size(), 3);
  EXPECT_EQ(dynamic_cast<tab_person*>(p.member(1)), nullptr);
  EXPECT_EQ(p.member(1)->get_diag(), 100);
  EXPECT_EQ(p.member(2)->get_gender(), 'F');
}

// get_anc resets the drawing state of the member it returns, here position 4 to -1, generation 2
// to 0 and the status to NOTDONE, so calling it discards earlier layout results.
TEST(Linking, GetAncClearsTheMember) {
  tab_pedigree p(2);
  fill(p, {{"A", 'M', "", ""}});
  p.member(0)->posy = 4;
  p.member(0)->gennum = 2;
  p.member(0)->set_draw_stat(REP);
  tab_person* a = p.get_anc(0);
  ASSERT_EQ(a, p.member(0));
  EXPECT_EQ(a->posy, -1);
  EXPECT_EQ(a->gennum, 0);
  EXPECT_EQ(a->get_draw_stat(), NOTDONE);
  // Position 1 is just past the single member; it and a negative position both give null.
  EXPECT_EQ(p.get_anc(1), nullptr);
  EXPECT_EQ(p.get_anc(-1), nullptr);
}

// A drawable pedigree whose index entry for every new member fails: the
// member is appended and owned, and add_member answers 0.
class index_failing_pedigree : public tab_pedigree {
 public:
  explicit index_failing_pedigree(short n) : tab_pedigree(n) {}
  short add_member(data_object* m) override {
    if (!failing) return hash_jtarray::add_member(m);
    // Calls the array's own append and so goes round the index. A failed append also answers 0, so
    // the return value alone does not tell whether the member is in the array.
    if (!jtarray::add_member(m)) return 0;
    // Drops the index, which does not contain the new member.
    free_hash();
    return 0;
  }
  // Off at first, so that the starting members are indexed normally; the test turns it on just
  // before linking.
  bool failing = false;
};

TEST(Linking, AddedParentWhoseIndexEntryFailedStaysAMember) {
  index_failing_pedigree p(4);
  fill(p, {{"M", 'F', "", ""}, {"C", 'F', "F", "M"}});
  p.failing = true;
  error_capture cap;
  EXPECT_EQ(p.do_pointers(), 0);
  // The addition is announced before it is attempted, then its failure is reported, and C is left
  // with its mother alone, which gives the third report.
  ASSERT_EQ(cap.count(), 3u) << cap.all();
  EXPECT_EQ(cap.messages()[0], "Adding F, father of C\n");
  EXPECT_EQ(cap.codes()[1], ERR_NO_MEMORY);
  EXPECT_EQ(cap.messages()[1], "Out of memory in pedigree::do_pointers()");
  EXPECT_EQ(cap.messages()[2], "C has only one parent");
  EXPECT_EQ(p.is_valid(), 0);
  // The appended father is the pedigree's, alive, with the marks of an added
  // parent; no link was made.
  ASSERT_EQ(p.size(), 3);
  EXPECT_EQ(p.which("F"), 2);
  EXPECT_EQ(describe(p), (std::vector<std::string>{"M F 0", "C F 0", "F M 100"}));

  // Once the index works again, relinking finds him.
  p.failing = false;
  cap.reset();
  // The result is 1 because F is now an ordinary member found by ID; nothing is added or reported.
  // He keeps the mark 100 from the first attempt.
  EXPECT_EQ(p.do_pointers(), 1);
  EXPECT_EQ(describe(p),
            (std::vector<std::string>{"M F 0 sp=[F+M:C]", "C F 0 par=F+M", "F M 100 sp=[F+M:C]"}));
}

// ------------------------------------------------------------ the member limit

// A pedigree filled up to the member limit by `before` members without
// parents, then the members of the case (their parents named by ID); then
// linked. A parent that does not fit is not added: one report of the limit
// naming the pedigree's file, the pedigree invalid, every member kept.
struct limit_case {
  const char* name;
  // This number plus the size of members is the count before linking; the room left is 32767, the
  // largest 16-bit signed value, minus that sum.
  int before;                       // members ahead of the case's own
  std::vector<member_spec> members;  // the case's members, last in the pedigree
  const char* file_name;             // the pedigree's file name; null: none
  reports expected_reports;
  char valid;
  int size_after;  // members after linking
};

void PrintTo(const limit_case& c, std::ostream* os) { *os << c.name; }

class member_limit : public testing::TestWithParam<limit_case> {};

TEST_P(member_limit, linking_stops_at_the_limit_and_says_so_once) {
  const limit_case& c = GetParam();
  tab_pedigree p(20);
  std::vector<member_spec> all;
  // The IDs P0, P1 and so on cannot collide with the F, M, C and D of the cases, so a named parent
  // is found only where a case supplies it.
  for (int i = 0; i < c.before; i++) all.push_back({"P" + num(i), i % 2 ? 'F' : 'M', "", ""});
  all.insert(all.end(), c.members.begin(), c.members.end());
  fill(p, all);
  ASSERT_EQ(p.size(), static_cast<int>(all.size()));
  // Left unset for null, in which case the report says "the pedigree" in place of a file name.
  if (c.file_name) p.file_name = c.file_name;
  error_capture cap;
  EXPECT_EQ(p.do_pointers(), c.expected_reports.empty() ? 1 : 0);
  reports got;
  for (size_t i = 0; i < cap.count(); i++) got.push_back({cap.codes()[i], cap.messages()[i]});
  // Compared as one vector, so a failure prints the whole list of reports, including a repeated
  // one.
  EXPECT_EQ(got, c.expected_reports);
  EXPECT_EQ(p.is_valid(), c.valid);
  ASSERT_EQ(p.size(), c.size_after);
  // The members read stay, in their places.
  for (size_t i = 0; i < all.size(); i++) ASSERT_EQ(id_text(p.member(static_cast<short>(i))), all[i].id) << i;
}

// A child whose parents are both absent, so linking needs two free places.
const std::vector<member_spec> orphan = {{"C", 'F', "F", "M"}};

// Examples of the count: 32766 + 1 is full, so F is refused without an "Adding" report and M is
// not tried. 32765 + 1 leaves one place, which F takes, and M then meets the limit. 32764 + 1
// leaves exactly two. With parents_present_at_the_limit, 32764 + 3 is full as well, but nothing
// has to be added and linking succeeds. In the last case C meets the limit and D raises no second
// report.
INSTANTIATE_TEST_SUITE_P(
    cases, member_limit,
    testing::Values(
        limit_case{"no_room_for_either_parent", 32766, orphan, "family.dat",
                   {{ERR_LIMIT, "More than 32767 members in family.dat"}}, 0, 32767},
        limit_case{"room_for_the_father_only", 32765, orphan, "family.dat",
                   {{ERR_DATA, "Adding F, father of C\n"}, {ERR_LIMIT, "More than 32767 members in family.dat"}}, 0,
                   32767},
        limit_case{"room_for_both", 32764, orphan, "family.dat",
                   {{ERR_DATA, "Adding F, father of C\n"}, {ERR_DATA, "Adding M, mother of C\n"}}, 1, 32767},
        limit_case{"a_missing_mother_at_the_limit", 32765, {{"F", 'M', "", ""}, {"C", 'F', "F", "M"}}, "a b.ped",
                   {{ERR_LIMIT, "More than 32767 members in a b.ped"}}, 0, 32767},
        limit_case{"parents_present_at_the_limit", 32764,
                   {{"F", 'M', "", ""}, {"M", 'F', "", ""}, {"C", 'F', "F", "M"}}, "family.dat", {}, 1, 32767},
        limit_case{"without_a_file_name", 32766, orphan, nullptr,
                   {{ERR_LIMIT, "More than 32767 members in the pedigree"}}, 0, 32767},
        limit_case{"later_children_are_not_linked", 32765,
                   {{"C", 'F', "F", "M"}, {"D", 'M', "F", "M"}}, "family.dat",
                   {{ERR_LIMIT, "More than 32767 members in family.dat"}}, 0, 32767}),
    [](const testing::TestParamInfo<limit_case>& i) { return std::string(i.param.name); });

}  // namespace
