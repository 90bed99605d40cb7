// names_test.cpp: names planted or left where the history is made, and a
// registry cut inside its header.  A link planted as a temporary name is
// never followed, a directory there is named, a stale temporary file beside
// a good registry is removed; a cut registry says how to go on, and going on
// that way keeps the tours.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "files.h"
#include "matfile.h"
#include "procs.h"

namespace {

const std::string VICTIM(300, 'v');  // a file a planted link points at

enum planted { LINK, DIRECTORY, FILE_LEFT };

struct name_case {
  const char *name;
  const char *temp;  // TOURSET.NEW or TOURMAP.NEW
  planted what;
  bool registry;  // a good pair stands beside it
};

const name_case NAME_CASES[] = {
    {"set_link_at_creation", "TOURSET.NEW", LINK, false},
    {"map_link_at_creation", "TOURMAP.NEW", LINK, false},
    {"set_directory_at_creation", "TOURSET.NEW", DIRECTORY, false},
    {"map_directory_at_creation", "TOURMAP.NEW", DIRECTORY, false},
    {"set_file_beside_registry", "TOURSET.NEW", FILE_LEFT, true},
    {"map_link_beside_registry", "TOURMAP.NEW", LINK, true},
};

void PrintTo(const name_case &c, std::ostream *os) { *os << c.name; }

class Planted : public ::testing::TestWithParam<name_case> {};

TEST_P(Planted, IsNeverFollowedAndNeverLeft) {
  const name_case &c = GetParam();
  scratch_dir d;
  write_file(d.file("SET6.MAT"), mat_ring(6, 5));
  std::vector<int16_t> t = distinct_cycles(6, 1)[0];
  write_file(d.file("T.TOR"), tor_of(t));
  write_file(d.file("VICTIM"), VICTIM);
  if (c.registry) {
    hist_registry reg;
    reg.blocks.push_back({6, "SET6.MAT", 0, 0, {}});
    write_file(d.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(d.file("TOURMAP.BIN"), "");
  }
  std::string temp = d.file(c.temp);
  int made = 0;
  if (c.what == LINK) made = symlink("VICTIM", temp.c_str());
  if (c.what == DIRECTORY) made = mkdir(temp.c_str(), 0755);
  if (c.what == FILE_LEFT) write_file(temp, "left by a killed run");
  ASSERT_EQ(made, 0);
  run_opts o;
  o.args = {"SET6.MAT", "T.TOR"};
  o.input = c.registry ? "\n" : " tour\n";
  run_result r = run_prog(bin_path("enrolex"), d.path(), o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(read_file(d.file("VICTIM")), VICTIM);
  if (c.what == DIRECTORY) {
    std::string final_name = std::string(c.temp).substr(0, 7) + ".BIN";
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(count_of(r.out, "Cannot create " + final_name + ": " + c.temp + " is a directory"), 1)
        << r.out;
    EXPECT_FALSE(file_exists(d.file("TOURSET.BIN")));
    return;
  }
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count_of(r.out, " SET6.MAT, Rank 1, "), 1) << r.out;
  struct stat st;
  EXPECT_NE(lstat(temp.c_str(), &st), 0) << c.temp << " was left";
  for (const char *f : {"TOURSET.BIN", "TOURMAP.BIN"}) {
    ASSERT_EQ(lstat(d.file(f).c_str(), &st), 0) << f;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << f;
  }
  seen_history got = read_history(d.path(), {{"SET6.MAT", 6}});
  EXPECT_EQ(got["SET6.MAT"], (std::vector<seen_tour>{{tour_length(6, t), 1, cycle_key(t)}}));
}

INSTANTIATE_TEST_SUITE_P(Names, Planted, ::testing::ValuesIn(NAME_CASES),
                         [](const auto &p) { return std::string(p.param.name); });

// A TOURSET.BIN of 1 to 3 bytes beside a history of one tour: every reader
// stops, says what to do, and changes nothing; doing it keeps the tour.
struct cut_case {
  const char *name;
  const char *prog;
  std::vector<std::string> args;
  bool stderr_only;  // tspbridge reports on standard error
  int status;        // its refusal's exit status
};

const cut_case CUT_CASES[] = {
    {"enrolex", "enrolex", {"SET6.MAT", "T.TOR"}, false, 2},
    {"xyforge", "xyforge", {"/b", "SET6.MAT"}, false, 2},
    {"talyx", "talyx", {"/1", "SET6.MAT"}, false, 2},
    {"tspbridge_tours", "tspbridge", {"tours", "SET6.MAT"}, true, 1},
};

void PrintTo(const cut_case &c, std::ostream *os) { *os << c.name; }

class CutRegistry : public ::testing::TestWithParam<cut_case> {};

TEST_P(CutRegistry, SaysWhatToDo) {
  const cut_case &c = GetParam();
  std::vector<std::vector<int16_t>> cyc = distinct_cycles(6, 2);
  std::string map = hist_tourmap_bytes({cyc[0]});
  for (size_t bytes = 1; bytes <= 3; ++bytes) {
    SCOPED_TRACE(std::to_string(bytes) + " bytes");
    scratch_dir d;
    write_file(d.file("SET6.MAT"), mat_ring(6, 5));
    write_file(d.file("T.TOR"), tor_of(cyc[1]));
    std::string cut(bytes, '\x01');
    write_file(d.file("TOURSET.BIN"), cut);
    write_file(d.file("TOURMAP.BIN"), map);
    run_opts o;
    o.args = c.args;
    o.input = "\n";
    run_result r = run_prog(bin_path(c.prog), d.path(), o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, c.status);
    const std::string &said = c.stderr_only ? r.err : r.out;
    EXPECT_EQ(count_of(said, "TOURSET.BIN damaged: header cut short"), 1) << said;
    EXPECT_EQ(count_of(said,
                       "TOURSET.BIN is shorter than its 4-byte header: a run was stopped making "
                       "it.\n"
                       "Remove TOURSET.BIN: the next XYFORGE or ENROLEX run makes a new registry\n"
                       "and keeps TOURMAP.BIN, the tours so far, as TOURMAP.BAK (or "
                       "TOURMAP.B01...).\n"),
              1)
        << said;
    EXPECT_EQ(read_file(d.file("TOURSET.BIN")), cut);
    EXPECT_EQ(read_file(d.file("TOURMAP.BIN")), map);
    // As it says: the cut file removed, a check-in makes a new pair and the
    // former tours stay in TOURMAP.BAK.
    ASSERT_EQ(unlink(d.file("TOURSET.BIN").c_str()), 0);
    o.args = {"SET6.MAT", "T.TOR"};
    o.input = " tour\n";
    run_result again = run_prog(bin_path("enrolex"), d.path(), o);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(count_of(again.out, "Kept the former TOURMAP.BIN as TOURMAP.BAK"), 1) << again.out;
    EXPECT_EQ(read_file(d.file("TOURMAP.BAK")), map);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, CutRegistry, ::testing::ValuesIn(CUT_CASES),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
