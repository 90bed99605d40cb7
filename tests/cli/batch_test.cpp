// XYFORGE's batch runs (/b): no pause, no dialogue, status 0 once the
// coordinate file is written and 2 otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "matfile.h"
#include "run.h"

namespace {

// Thirty cities on a grid 1000 apart, each moved a little: a set whose
// placement leaves something for the refinement to mend.
std::vector<mat_point> mat_grid_points() {
  std::vector<mat_point> p;
  for (int i = 0; i < 30; ++i)
    p.emplace_back((i % 6) * 1000 + (i * 397 % 300), (i / 6) * 1000 + (i * 211 % 300));
  return p;
}

// What an interactive run would show and wait at; a batch run shows none.
const char *const kPauses[] = {"--More--",          "Press key",  "Use arrows",
                               "Create a plotfile", "Starbursts", "Please enter"};

run_result batch(const scratch_dir &d, std::vector<std::string> args,
                 const std::string &input = "") {
  run_opts o;
  o.args = std::move(args);
  o.input = input;
  o.timeout_s = 20;
  return run_prog(bin_path("xyforge"), d.path(), o);
}

void expect_no_pause(const run_result &r) {
  EXPECT_FALSE(r.timed_out);
  for (const char *p : kPauses) EXPECT_EQ(count_of(r.out, p), 0) << p << "\n" << r.out;
}

TEST(Batch, MapsANewSetEndToEnd) {
  scratch_dir d;
  write_file(d.file("RING.MAT"), mat_ring(20, 6));
  write_file(d.file("OTHER.MAT"), mat_ring(6, 3));
  // Switches in capitals and run together; input ended from the start.
  run_result r = batch(d, {"/B/TOUR", "RING.MAT"});
  EXPECT_EQ(r.status, 0) << r.out;
  expect_no_pause(r);
  EXPECT_EQ(count_of(r.out, "Created an entry in TOURSET.BIN for new tour RING.MAT"), 1) << r.out;
  EXPECT_EQ(count_of(r.out, "RING.VXY written: 20 cities, "), 1) << r.out;
  std::string vxy = read_file(d.file("RING.VXY"));
  EXPECT_EQ(
      vxy.rfind("RING.VXY - Virtual XY coordinates for 20 cities.  See also RING.MAT\r\n---\r\n",
                0),
      0u);
  EXPECT_EQ(count_of(vxy, "\r\n"), 22);
  std::vector<uint8_t> set = read_bytes(d.file("TOURSET.BIN"));
  ASSERT_EQ(set.size(), 34u);
  EXPECT_EQ(le16(set, 32), 0);  // registered as a tour
  EXPECT_FALSE(file_exists(d.file("CAP00.HP")));

  // The set is known now: no switch is needed, and the existing .VXY leads
  // to the .MXY without a pause.
  r = batch(d, {"/b", "ring.mat"});
  EXPECT_EQ(r.status, 0) << r.out;
  expect_no_pause(r);
  EXPECT_EQ(count_of(r.out, "RING.MXY written: 20 cities, "), 1) << r.out;
  EXPECT_EQ(read_file(d.file("RING.MXY")).substr(vxy.find('\n')), vxy.substr(vxy.find('\n')));
}

// The number after the last `lead` of the transcript.
double figure_after(const std::string &out, const std::string &lead) {
  size_t at = out.rfind(lead);
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + lead.size());
}

// With /r the batch run refines the placed map before it is written.
// A disk that fills up while the coordinate file is written (a file size
// limit of 512 bytes stands in for it): the run says so and leaves no cut
// GRID.VXY, so the next run writes GRID.VXY, not GRID.MXY.
TEST(Batch, FullDiskLeavesNoCutCoordinateFile) {
  scratch_dir d;
  write_file(d.file("GRID.MAT"), mat_from_points(mat_grid_points(), 8));
  run_opts o;
  o.args = {"-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" /b /tour GRID.MAT", bin_path("xyforge")};
  o.timeout_s = 20;
  run_result full = run_prog("/bin/sh", d.path(), o);
  EXPECT_EQ(full.status, 2) << full.out;
  EXPECT_EQ(count_of(full.out, "writevxy: Cannot write GRID.VXY"), 1) << full.out;
  EXPECT_FALSE(file_exists(d.file("GRID.VXY")));
  for (const auto &e : std::filesystem::directory_iterator(d.path()))
    EXPECT_EQ(e.path().filename().string().find("VXY"), std::string::npos) << e.path();
  run_result again = batch(d, {"/b", "GRID.MAT"});
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(count_of(again.out, "GRID.VXY written: 30 cities, "), 1) << again.out;
  EXPECT_FALSE(file_exists(d.file("GRID.MXY")));
}

TEST(Batch, RefinesFirstWithR) {
  scratch_dir plain, refined;
  for (const scratch_dir *d : {&plain, &refined})
    write_file(d->file("GRID.MAT"), mat_from_points(mat_grid_points(), 8));
  run_result p = batch(plain, {"/b", "/tour", "GRID.MAT"});
  run_result r = batch(refined, {"/b", "/r", "/tour", "GRID.MAT"});
  ASSERT_EQ(p.status, 0) << p.out;
  ASSERT_EQ(r.status, 0) << r.out;
  expect_no_pause(r);
  EXPECT_EQ(count_of(p.out, "Refining map"), 0);
  EXPECT_GE(count_of(r.out, "Refining map ... "), 1) << r.out;
  // The line gives the file's figure, and the refined map's when it differs.
  double done = figure_after(r.out, "GRID.VXY written: 30 cities, ");
  double map = r.out.find("% Success (map ") != std::string::npos
                   ? figure_after(r.out, "% Success (map ")
                   : done;
  EXPECT_NEAR(map, figure_after(r.out, "Refining map ... "), 0.0005) << r.out;
  EXPECT_GT(done, figure_after(p.out, "GRID.VXY written: 30 cities, ")) << p.out << r.out;
  EXPECT_NE(read_file(refined.file("GRID.VXY")), read_file(plain.file("GRID.VXY")));
}

// The Success of a written coordinate file, against the lists it was made from.
double file_success(const std::string &vxy, const std::vector<mat_pairs> &lists) {
  std::vector<std::pair<double, double>> xy;
  size_t at = vxy.find("---\r\n");
  for (at = at == std::string::npos ? vxy.size() : at + 5; at < vxy.size();) {
    int id;
    double x, y;
    if (std::sscanf(vxy.c_str() + at, "%d %lf %lf", &id, &x, &y) != 3) break;
    xy.emplace_back(x, y);
    at = vxy.find('\n', at);
    at = at == std::string::npos ? vxy.size() : at + 1;
  }
  if (xy.size() != lists.size()) return -1;
  double truesum = 0, errsum = 0;
  for (size_t i = 0; i < xy.size(); ++i)
    for (const auto &[id, dist] : lists[i]) {
      const auto &a = xy[i], &b = xy[static_cast<size_t>(id - 1)];
      truesum += dist;
      errsum += std::fabs(std::hypot(a.first - b.first, a.second - b.second) - dist);
    }
  return 100 - 100 * errsum / truesum;
}

// The written line gives the file's Success (whole units); the map shown
// last, when its figure differs, follows in brackets.
TEST(Batch, WrittenLineGivesTheFilesSuccess) {
  scratch_dir d;
  write_file(d.file("GRID.MAT"), mat_from_points(mat_grid_points(), 8));
  run_result r = batch(d, {"/b", "/tour", "GRID.MAT"});
  ASSERT_EQ(r.status, 0) << r.out;
  double file = file_success(read_file(d.file("GRID.VXY")), mat_lists(mat_grid_points(), 8));
  double said = figure_after(r.out, "GRID.VXY written: 30 cities, ");
  EXPECT_NEAR(said, file, 0.0006) << r.out;
  double map = figure_after(r.out, "30 of 30, ");
  char want[64], shown[16], written[16];
  snprintf(shown, sizeof shown, "%.3f", map);
  snprintf(written, sizeof written, "%.3f", said);
  ASSERT_STRNE(shown, written) << "the set should tell the two apart\n" << r.out;
  snprintf(want, sizeof want, "%% Success (map %s%%)\n", shown);
  EXPECT_EQ(count_of(r.out, want), 1) << want << "\n" << r.out;
}

// Without TSP_PNG a batch run draws nothing, since nothing would show it;
// its transcript and its coordinate file are those of a run that draws the
// map for its pictures.
TEST(Batch, DrawsOnlyForPictures) {
  scratch_dir drawn, undrawn;
  for (const scratch_dir *d : {&drawn, &undrawn})
    write_file(d->file("GRID.MAT"), mat_from_points(mat_grid_points(), 8));
  run_opts o;
  o.args = {"/b", "/tour", "GRID.MAT"};
  o.env["TSP_PNG"] = drawn.file("shot");
  run_result p = run_prog(bin_path("xyforge"), drawn.path(), o);
  run_result q = batch(undrawn, {"/b", "/tour", "GRID.MAT"});
  ASSERT_EQ(p.status, 0) << p.out;
  ASSERT_EQ(q.status, 0) << q.out;
  EXPECT_EQ(q.out, p.out);
  EXPECT_EQ(read_file(undrawn.file("GRID.VXY")), read_file(drawn.file("GRID.VXY")));
#ifdef SUITE_HAVE_PNG
  EXPECT_TRUE(file_exists(drawn.file("shot-0001.png")));
#endif
}

// Without /b the switches answer the question all the same, and the rest of
// the dialogue is as ever.
TEST(Batch, TourOrTripAnswersTheQuestionInAnOrdinaryRun) {
  for (const char *sw : {"/tour", "/TRIP"}) {
    SCOPED_TRACE(sw);
    scratch_dir d;
    write_file(d.file("RING.MAT"), mat_ring(12, 4));
    run_result r = batch(d, {sw}, " ");  // a key at the --More-- after the new registry
    EXPECT_EQ(r.status, 0) << r.out;     // ended input at the pause before mapping
    EXPECT_EQ(count_of(r.out, "Please enter"), 0) << r.out;
    EXPECT_EQ(count_of(r.out, "--More--"), 2) << r.out;
    std::vector<uint8_t> set = read_bytes(d.file("TOURSET.BIN"));
    ASSERT_EQ(set.size(), 34u);
    EXPECT_EQ(le16(set, 32), sw[2] == 'R' ? 1 : 0);
  }
}

// A path holding "/h", "/r" or "/b" is a file name, not switches; a .MAT in
// another folder is mapped there, with its registry beside it.
TEST(Batch, OperandWithAFolderPartRunsThereAndIsNeverReadAsSwitches) {
  scratch_dir d;
  std::filesystem::create_directories(d.file("home/r/b"));
  write_file(d.file("home/r/b/CITY12.MAT"), mat_ring(20, 6));
  write_file(d.file("OTHER.MAT"), mat_ring(6, 3));  // never the one mapped
  for (const std::string &path :
       {std::string("home/r/b/city12.mat"), d.file("home/r/b/CITY12.MAT")}) {
    SCOPED_TRACE(path);
    run_result r = batch(d, {"/b", "/tour", path});
    EXPECT_EQ(r.status, 0) << r.out;
    expect_no_pause(r);
    EXPECT_EQ(count_of(r.out, "Select tour data file"), 0) << r.out;
    EXPECT_EQ(count_of(r.out, "Refining map"), 0) << r.out;
    EXPECT_EQ(count_of(r.out, "virtual X/Y coordinates"), 0) << r.out;  // no help document
    EXPECT_TRUE(file_exists(d.file("home/r/b/TOURSET.BIN")));
  }
  EXPECT_NE(read_file(d.file("home/r/b/CITY12.VXY")).find("See also CITY12.MAT\r\n"),
            std::string::npos);
  EXPECT_TRUE(file_exists(d.file("home/r/b/CITY12.MXY")));  // the second run
  EXPECT_FALSE(file_exists(d.file("TOURSET.BIN")));
  EXPECT_FALSE(file_exists(d.file("OTHER.VXY")));
}

// The loop a user writes over a tree of sets: every set is mapped in its
// own folder and nothing waits for a key (standard input stays open).
TEST(Batch, ShellLoopOverFindMapsEverySet) {
  scratch_dir d;
  for (const char *dir : {"a", "b/c"}) {
    std::filesystem::create_directories(d.file(dir));
    write_file(d.file(std::string(dir) + "/RING.MAT"), mat_ring(20, 6));
  }
  run_opts o;
  o.args = {"-c", "find . -name '*.MAT' -exec \"$0\" /b /tour {} \\;", bin_path("xyforge")};
  o.input = std::string(4096, '\n');  // a key at every pause would be taken
  o.timeout_s = 20;
  run_result r = run_prog("/bin/sh", d.path(), o);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "RING.VXY written: 20 cities, "), 2) << r.out;
  EXPECT_TRUE(file_exists(d.file("a/RING.VXY")));
  EXPECT_TRUE(file_exists(d.file("b/c/RING.VXY")));
}

struct refusal {
  const char *what;
  std::string mat;
  std::vector<std::string> args;
  std::vector<std::string> shown;
  std::vector<std::string> before = {};  // a batch run's switches made first, in the same folder
  bool second_set = false;               // OTHER.MAT beside SET.MAT
};
void PrintTo(const refusal &c, std::ostream *os) { *os << c.what; }

class BatchRefusal : public ::testing::TestWithParam<refusal> {};

TEST_P(BatchRefusal, EndsWithStatus2AndNoFile) {
  const refusal &c = GetParam();
  scratch_dir d;
  write_file(d.file("SET.MAT"), c.mat);
  if (c.second_set) write_file(d.file("OTHER.MAT"), c.mat);
  if (!c.before.empty()) {
    run_result first = batch(d, c.before);
    ASSERT_EQ(first.status, 0) << first.out;
    std::filesystem::remove(d.file("SET.VXY"));
  }
  run_result r = batch(d, c.args);
  EXPECT_EQ(r.status, 2) << r.out;
  expect_no_pause(r);
  for (const std::string &s : c.shown) EXPECT_EQ(count_of(r.out, s), 1) << s << "\n" << r.out;
  EXPECT_FALSE(file_exists(d.file("SET.VXY")));
  EXPECT_FALSE(file_exists(d.file("SET.MXY")));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, BatchRefusal,
    ::testing::Values(
        refusal{"new_set_without_tour_or_trip",
                mat_ring(12, 4),
                {"/b", "SET.MAT"},
                {" SET.MAT is a new set: give /tour or /trip "}},
        refusal{"both_answers",
                mat_ring(12, 4),
                {"/b", "/tour", "/trip"},
                {" Give /tour or /trip, not both "}},
        // City 4 keeps only cities 1 and 2: blocked, and nothing is left.
        refusal{"blocked_city",
                mat_from_points({{0, 0}, {30, 0}, {0, 40}, {15, -60}}, 2),
                {"/b", "/tour"},
                {"Blocked!  Skipping ahead to try next city.\n",
                 "Unable to place 1 of 4 cities: every remaining city is blocked"}},
        // A trip set's stargate leaves no third city to start the map with.
        refusal{"trip_set", mat_ring(12, 4), {"/b", "/trip"}, {"Unable to map first three cities"}},
        // City 1's distances rise and then fall: status 2, not the 255 of
        // an interactive run.
        refusal{"distances_in_neither_order",
                mat_text({{{2, 5}, {3, 9}, {4, 7}},
                          {{1, 5}, {3, 6}, {4, 8}},
                          {{2, 6}, {1, 9}, {4, 10}},
                          {{1, 7}, {2, 8}, {3, 10}}},
                         3),
                {"/b", "/tour"},
                {"Neighbor distances not all in in monotonic increasing or decreasing order"}},
        refusal{"refused_set",
                mat_text({{{2, 5}, {3, 5}}, {{1, 5}, {3, 11}}, {{1, 5}, {2, 11}}}, 2),
                {"/b", "/tour"},
                {"Non-Euclidian distance set -- Mapping will not be attempted"}},
        // The command line's faults are named before anything is read.
        refusal{"unknown_switch",
                mat_ring(12, 4),
                {"/b", "/bx", "/tour", "SET.MAT"},
                {" Unknown switch /bx "}},
        refusal{"second_matrix",
                mat_ring(12, 4),
                {"/b", "/tour", "SET.MAT", "OTHER.MAT"},
                {" OTHER.MAT: a second .MAT file; give one "},
                {},
                true},
        refusal{"operand_without_extension",
                mat_ring(12, 4),
                {"/b", "/tour", "SET"},
                {" SET is not a .MAT file "}},
        refusal{"missing_in_a_folder",
                mat_ring(12, 4),
                {"/b", "/tour", "sub/SET.MAT"},
                {" sub/SET.MAT not found "}},
        refusal{"trip_for_a_tour_set",
                mat_ring(20, 6),
                {"/b", "/trip", "SET.MAT"},
                {" SET.MAT is registered as a tour: /trip does not apply "},
                {"/b", "/tour", "SET.MAT"}},
        refusal{"several_sets_and_no_operand",
                mat_ring(12, 4),
                {"/b", "/tour"},
                {" 2 .MAT files here: name the one to map "},
                {},
                true}),
    [](const auto &tp) { return std::string(tp.param.what); });

}  // namespace
