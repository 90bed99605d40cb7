// --version, help into a pipe and the file operands of every program.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <string>
#include <utility>
#include <vector>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "run.h"
#include "suite_version.h"

namespace {

const char *const kPrograms[] = {
    "xyforge", "talyx", "enrolex", "pairly", "tspbridge", "orbitex",
#ifdef SUITE_HAVE_CAPVIEW
    "capview",
#endif
#ifdef SUITE_HAVE_TSPVIEW
    "tspview",
#endif
};

// A help document's text as the programs show it: DOS line ends read as
// line feeds.
std::string doc_text(const std::string &name) {
  std::string doc = read_file(std::string(SUITE_SOURCE_DIR) + "/docs/" + name + ".DOC");
  std::string text;
  for (char c : doc)
    if (c != '\r') text += c;
  return text;
}

int entries(const std::string &dir) {
  int n = 0;
  // A folder that cannot be opened counts as empty, as d is then null and the loop ends at once.
  // Names with a leading dot are skipped, which takes care of . and .. as well.
  DIR *d = opendir(dir.c_str());
  while (dirent *e = d ? readdir(d) : nullptr) n += e->d_name[0] != '.';
  if (d) closedir(d);
  return n;
}

TEST(Version, EveryProgramPrintsItBeforeAnyOtherWork) {
  for (const char *prog : kPrograms) {
    SCOPED_TRACE(prog);
    scratch_dir d;  // empty: the programs would otherwise fail or make files
    run_opts o;
    // The switch stands between another switch and a file that does not exist, so it must be
    // noticed although it is not first, and must win over the missing file.
    o.args = {"/3", "--version", "X.MAT"};
    run_result r = run_prog(bin_path(prog), d.path(), o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(prog) + " (" SUITE_NAME ") " SUITE_VERSION "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(entries(d.path()), 0);
  }
}

TEST(Help, IntoAPipeTheWholeDocumentWithoutAPause) {
  for (const char *prog : kPrograms) {
    SCOPED_TRACE(prog);
    scratch_dir d;
    std::string name(prog);
    for (char &c : name) c = static_cast<char>(toupper(c));
    std::string doc = doc_text(name);
    ASSERT_GT(count_of(doc, "\n"), 25);
    bool dashes = name == "TSPBRIDGE" || name == "TSPVIEW";
    for (const char *sw : {"--help", dashes ? "-h" : "/?"}) {
      run_opts o;
      o.args = {sw};
      run_result r = run_prog(bin_path(prog), d.path(), o);  // standard input is ended
      EXPECT_EQ(r.status, 0) << sw;
      EXPECT_EQ(count_of(r.out, "--More--"), count_of(doc, "--More--")) << sw;
      std::string last = doc.substr(doc.rfind('\n', doc.size() - 2) + 1);
      EXPECT_NE(r.out.find(last), std::string::npos) << sw << ": lacks " << last;
      EXPECT_EQ(count_of(r.out, "\n"), count_of(doc, "\n")) << sw;
    }
  }
}

// ---- operands ----

std::string tor_text(const std::vector<int> &cities) {
  std::string s = "Tour solution\r\nstep city\r\n---- ----\r\n";
  // Steps count from 1 whatever the cities are: {3, 1, 2} gives the rows 1 3, 2 1 and 3 2. The way
  // back to the first city has no row.
  for (size_t i = 0; i < cities.size(); ++i)
    s += std::to_string(i + 1) + " " + std::to_string(cities[i]) + "\r\n";
  return s;
}

// Two sets of six cities registered for TALYX, with no former tours.
std::string two_sets() {
  hist_registry reg;
  // The names must be those of the matrix files in kTalyx, and the first number their six cities.
  // 6000 is also the length the enrolex cases expect for kTor on the same matrix.
  reg.blocks.push_back({6, "A.MAT", 6000, 0, {}});
  reg.blocks.push_back({6, "B.MAT", 6000, 0, {}});
  return hist_tourset_bytes(reg);
}

struct operand_case {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char *what;
  const char *prog;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> files;
  std::string input;
  int status;
  // A string in shown must occur exactly once, so a message printed twice fails as well; one in
  // unseen must not occur at all.
  std::vector<std::string> shown, unseen;
  std::string written;  // a file the run must leave, "" for none
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// operand_case; without it a failure would show the struct's raw bytes.
void PrintTo(const operand_case &c, std::ostream *os) { *os << c.what; }

class Operand : public ::testing::TestWithParam<operand_case> {};

TEST_P(Operand, TakesTheNamedFileWithoutTheList) {
  const operand_case &c = GetParam();
  scratch_dir d;
  for (const auto &[name, bytes] : c.files) {
    // The last character decides, so no name may be empty. "D.MAT/" gives a folder called D.MAT,
    // which a lookup by name alone would take for a matrix.
    if (name.back() == '/')
      mkdir(d.file(name).c_str(), 0755);  // a folder of that name
    else
      write_file(d.file(name), bytes);
  }
  run_opts o;
  o.args = c.args;
  o.input = c.input;
  run_result r = run_prog(bin_path(c.prog), d.path(), o);
  EXPECT_EQ(r.status, c.status) << r.out;
  for (const std::string &s : c.shown) EXPECT_EQ(count_of(r.out, s), 1) << s << "\n" << r.out;
  for (const std::string &s : c.unseen) EXPECT_EQ(count_of(r.out, s), 0) << s << "\n" << r.out;
  if (!c.written.empty()) {
    EXPECT_TRUE(file_exists(d.file(c.written))) << c.written;
  }
}

// These constants are initialised from top to bottom, so kSix and kTor must stand before the lists
// that copy them.
const std::string kSix = mat_ring(6, 5);
const std::string kTor = tor_text({1, 2, 3, 4, 5, 6});
// Two matrices and two tours, so that leaving out an operand leaves a real choice. Their contents
// are equal, so the distance is 6000 whichever pair is taken, and only the name in the output
// tells which matrix was used.
const std::vector<std::pair<std::string, std::string>> kImport = {
    {"SIX.MAT", kSix}, {"TWO.MAT", kSix}, {"HEX.TOR", kTor}, {"ALT.TOR", kTor}};
// TOURMAP.BIN is there but empty, matching a registry without former tours. Both sets are
// registered, so only the operand can keep A.MAT out of the report.
const std::vector<std::pair<std::string, std::string>> kTalyx = {
    {"A.MAT", kSix}, {"B.MAT", kSix}, {"TOURSET.BIN", two_sets()}, {"TOURMAP.BIN", ""}};

// In xyforge_missing the input 1 could answer the list, so a program that fell back on it would be
// noticed. enrolex_letter_case names the tour before the matrix, so the operands cannot be told
// apart by their order. enrolex_matrix_only needs the 2 to choose a tour, as that list is still
// shown.
INSTANTIATE_TEST_SUITE_P(
    Programs, Operand,
    ::testing::Values(operand_case{"xyforge_found",
                                   "xyforge",
                                   {"/b", "/tour", "B.MAT"},
                                   {{"A.MAT", kSix}, {"B.MAT", kSix}},
                                   "",
                                   0,
                                   {"B.VXY written: 6 cities"},
                                   {"Select tour data file", "A.MAT"},
                                   "B.VXY"},
                      operand_case{"xyforge_letter_case",
                                   "xyforge",
                                   {"/b", "/tour", "b.Mat"},
                                   {{"A.MAT", kSix}, {"B.MAT", kSix}},
                                   "",
                                   0,
                                   {"B.VXY written: 6 cities", "new tour B.MAT"},
                                   {"Select tour data file"},
                                   "B.VXY"},
                      operand_case{"xyforge_missing",
                                   "xyforge",
                                   {"C.MAT"},
                                   {{"A.MAT", kSix}, {"B.MAT", kSix}},
                                   "1\n",
                                   2,
                                   {" C.MAT not found "},
                                   {"Select tour data file"},
                                   ""},
                      operand_case{"xyforge_directory_is_no_file",
                                   "xyforge",
                                   {"D.MAT"},
                                   {{"A.MAT", kSix}, {"D.MAT/", ""}},
                                   "",
                                   2,
                                   {" D.MAT not found "},
                                   {},
                                   ""},
                      operand_case{"enrolex_both",
                                   "enrolex",
                                   {"SIX.MAT", "HEX.TOR"},
                                   kImport,
                                   " tour\n",
                                   0,
                                   {"SIX.MAT, Rank 1, New Best Dist 6000"},
                                   {"Select tour distance matrix", "Select appropriate .TOR"},
                                   "TOURMAP.BIN"},
                      operand_case{"enrolex_letter_case",
                                   "enrolex",
                                   {"hex.tor", "Six.mat"},
                                   kImport,
                                   " tour\n",
                                   0,
                                   {"SIX.MAT, Rank 1, New Best Dist 6000"},
                                   {"Select tour distance matrix", "Select appropriate .TOR"},
                                   "TOURMAP.BIN"},
                      operand_case{"enrolex_matrix_only",
                                   "enrolex",
                                   {"SIX.MAT"},
                                   kImport,
                                   "2\n tour\n",
                                   0,
                                   {"Select appropriate .TOR", "SIX.MAT, Rank 1"},
                                   {"Select tour distance matrix"},
                                   "TOURMAP.BIN"},
                      operand_case{"enrolex_missing_tour",
                                   "enrolex",
                                   {"SIX.MAT", "NONE.TOR"},
                                   kImport,
                                   "",
                                   2,
                                   {" NONE.TOR not found "},
                                   {"Select appropriate .TOR"},
                                   ""},
                      operand_case{"talyx_report_for_one_matrix",
                                   "talyx",
                                   {"/2", "b.mat"},
                                   kTalyx,
                                   "",
                                   0,
                                   {"Analyzing B.MAT", "See TALYX2.LOG"},
                                   {"Analyzing A.MAT", "Select tour distance matrix"},
                                   "TALYX2.LOG"},
                      operand_case{"talyx_missing",
                                   "talyx",
                                   {"/2", "C.MAT"},
                                   kTalyx,
                                   "",
                                   2,
                                   {" C.MAT not found "},
                                   {"Analyzing", "Select tour distance matrix"},
                                   ""}),
    [](const auto &tp) { return std::string(tp.param.what); });

}  // namespace
