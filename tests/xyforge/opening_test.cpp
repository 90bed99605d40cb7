// XYFORGE from its start to the pause before the placement, run as a user's
// script runs it: a fresh directory, scripted keys, the transcript, the exit
// status and the registry's bytes.
#include <gtest/gtest.h>

#include <string>

#include "files.h"
#include "matfile.h"
#include "run.h"

namespace {

bool has(const std::string &hay, const std::string &needle) {
  return hay.find(needle) != std::string::npos;
}

// Runs the real program in d with input as its typed keys, where \r is Enter. Once the keys are
// used up the program meets end of input, which several tests rely on.
run_result xyforge(const scratch_dir &d, const std::string &input,
                   std::vector<std::string> args = {}) {
  run_opts o;
  o.input = input;
  o.args = std::move(args);
  return run_prog(bin_path("xyforge"), d.path(), o);
}

TEST(Opening, SingleMatrixTakenWithoutQuestion) {
  struct {
    // A trip set gains a stargate, numbered 13 after the 12 cities and at distance 0 from each of
    // them. That gives 12 zero-distance lines, where a tour has none.
    const char *answer, *word;
    int zero_lines;
  } cases[] = {{"tour", "tour", 0}, {"trip", "trip", 12}};
  for (auto &c : cases) {
    SCOPED_TRACE(c.answer);
    scratch_dir d;
    write_file(d.file("CITY.MAT"), mat_ring(12, 4));
    run_result r = xyforge(d, std::string(" ") + c.answer + "\r");
    // Input ends at the pause before the placement, and that counts as a normal end.
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string &line :
         {std::string("\nXYFORGE Rev 1.1 22-Dec-1991\nOnly tour data file found is CITY.MAT\n"),
          std::string("Created new TOURSET.BIN and TOURMAP.BIN"),
          "Created an entry in TOURSET.BIN for new " + std::string(c.word) + " CITY.MAT",
          std::string("\n12 cities, 0 former maps\n"),
          std::string("\nComputing triangle inequalities\n"),
          std::string(" Average Triangle Ratio, "),
          std::string("An xy map will be constructed now for the 12 cities."),
          std::string("--More--")})
      EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    EXPECT_EQ(count_of(r.out, "Zero distance between cities "), c.zero_lines);
    // The same count as above shows that every zero-distance line is about city 13.
    EXPECT_EQ(count_of(r.out, " and 13\n"), c.zero_lines);
    auto b = read_bytes(d.file("TOURSET.BIN"));
    // A registry with one set and no former maps: the set count is at offset 0, and the set's
    // entry has its city count at 10, its name at 12 and its trip flag in the last two bytes, at
    // 32.
    ASSERT_EQ(b.size(), 34u);
    EXPECT_EQ(le16(b, 0), 1);
    EXPECT_EQ(le16(b, 10), 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b[12])), "CITY.MAT");
    EXPECT_EQ(le16(b, 32), c.zero_lines ? 1 : 0);
    EXPECT_TRUE(file_exists(d.file("TOURMAP.BIN")));

    // a second run finds the entry: no question, no change to the file
    r = xyforge(d, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(has(r.out, "Please enter"));
    EXPECT_TRUE(has(r.out, "\n12 cities, 0 former maps\n"));
    EXPECT_EQ(read_bytes(d.file("TOURSET.BIN")), b);
  }
}

TEST(Opening, SeveralMatricesAskUntilTheNumberFits) {
  scratch_dir d;
  for (const char *name : {"A.MAT", "B.MAT", "c.mat"}) write_file(d.file(name), mat_ring(6, 3));
  write_file(d.file("NOTES.TXT"), "");
  // The answers 0, x, empty and 4 are all refused and 2 is taken, which makes five prompts, with
  // the file list shown again before each.
  run_result r = xyforge(d, "0\rx\r\r4\r2\r tour\r");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "Select tour data file (1-3): "), 5);
  EXPECT_EQ(count_of(r.out, " 1) A.MAT"), 5);
  EXPECT_TRUE(has(r.out, " 3) c.mat"));
  EXPECT_FALSE(has(r.out, "NOTES"));
  EXPECT_TRUE(has(r.out, "Created an entry in TOURSET.BIN for new tour B.MAT"));
  auto b = read_bytes(d.file("TOURSET.BIN"));
  // Reading through at() throws if the file is too short, so a missing entry fails the test
  // instead of reading past the buffer.
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b.at(12))), "B.MAT");
}

// The 7 is out of range for two files, so the question comes again and finds no input. Unlike the
// end of input at the final pause, this gives status 2, and no registry has been created yet.
TEST(Opening, EndOfInputAtTheFileQuestionAborts) {
  scratch_dir d;
  for (const char *name : {"A.MAT", "B.MAT"}) write_file(d.file(name), mat_ring(6, 3));
  run_result r = xyforge(d, "7\r");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.out, "Program aborted"));
  EXPECT_FALSE(file_exists(d.file("TOURSET.BIN")));
}

TEST(Opening, NoMatrixFiles) {
  scratch_dir d;
  run_result r = xyforge(d, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.out, " No *.MAT files found ")) << r.out;
  EXPECT_FALSE(file_exists(d.file("TOURSET.BIN")));
}

// The long side is 11 and the other two add up to 5 + 5 = 10, so the ratio is 11 / 10 = 1.100.
// Three cities make a single triangle, so the average and the peak are equal.
TEST(Opening, NonEuclideanSetIsRefused) {
  scratch_dir d;
  write_file(d.file("BENT.MAT"),
             "3 cities, 2 neighbors\r\nCity 1\r\n2 5  3 5\r\nCity 2\r\n1 5  3 11\r\nCity 3\r\n1 5  "
             "2 11\r\n");
  run_result r = xyforge(d, " tour\r");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.out, "Dist City 1-2 = 5, City 1-3 = 5, City 2-3 = 11, eratio 1.100\n"));
  EXPECT_TRUE(has(r.out, "1.100 Average Triangle Ratio, 1.100 Peak Ratio\n"));
  EXPECT_TRUE(has(r.out, " Non-Euclidian distance set -- Mapping will not be attempted "));
  EXPECT_FALSE(has(r.out, "An xy map"));
}

// A coordinate file that is already there must keep its contents; the program names the .MXY file
// for its output instead and still ends with status 0.
TEST(Opening, ExistingCoordinateFileLeadsToMxy) {
  scratch_dir d;
  write_file(d.file("CITY.MAT"), mat_ring(8, 3));
  write_file(d.file("CITY.VXY"), "old");
  run_result r = xyforge(d, " tour\r");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, " CITY.VXY already exists "));
  EXPECT_TRUE(has(r.out, "CITY.MXY will be created instead"));
  EXPECT_FALSE(has(r.out, "An xy map"));
  EXPECT_EQ(read_file(d.file("CITY.VXY")), "old");
}

TEST(Opening, HelpSwitchesShowTheDocument) {
  std::string doc = read_file(std::string(SUITE_SOURCE_DIR) + "/docs/XYFORGE.DOC");
  // An empty document would give an empty first line, which is found in any output, so the checks
  // below would prove nothing.
  ASSERT_FALSE(doc.empty());
  // The document's lines end in CR LF, so the first line stops before the CR.
  std::string first = doc.substr(0, doc.find('\r'));
  for (const char *sw : {"/h", "/?", "/H", "--help", "-h"}) {
    SCOPED_TRACE(sw);
    scratch_dir d;
    write_file(d.file("CITY.MAT"), mat_ring(8, 3));
    run_result r = xyforge(d, "", {sw});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.out, first)) << r.out;
    EXPECT_FALSE(has(r.out, "XYFORGE Rev"));
    // CITY.MAT is present, so an ordinary run would have gone on to create the registry. Its
    // absence shows that help ends the run before any of that work.
    EXPECT_FALSE(file_exists(d.file("TOURSET.BIN")));
  }
}

}  // namespace
