// TALYX end to end: the driver, reports 1 to 4 and the hand-over to pairly.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs talyx on small made-up histories and compares its logs, screen text and exit status with
// values worked out by hand. A test describes its matrices and former tours as set_fx entries,
// fx_write puts them into a scratch directory, and fx_talyx runs the program with its switches and
// typed answers. The later tests cover the start-up questions, damaged input, the search for
// pairly and full disks. The three tours here are shared by the tests that need former tours.
const std::vector<int16_t> ring6 = {0, 1, 2, 3, 4, 5};
// This is ring6 walked the other way round, so the two have all 6 links in common although their
// city lists differ.
const std::vector<int16_t> back6 = {0, 5, 4, 3, 2, 1};
// Exchanging cities 1 and 2 replaces links 0-1 and 2-3 by 0-2 and 1-3, which leaves 4 links in
// common with ring6.
const std::vector<int16_t> swap6 = {0, 2, 1, 3, 4, 5};

set_fx six(const std::string &name, std::vector<tour_fx> tours) {
  return {name, fx_mat(6, {10, 20, 30}), 6, 0, std::move(tours)};
}

std::string log_of(const scratch_dir &d, int option) {
  return read_file(d.file("TALYX" + std::to_string(option) + ".LOG"));
}

const char *const heads =
    " n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist\r\n"
    "-------------  -------------  -------------  -------------  -------------\r\n";

TEST(TalyxRun, AllMatricesPassWritesEveryTourTableIntoAFreshLog) {
  scratch_dir d;
  // Seven tours need two rows of the five-column table, which is filled downwards: ranks 1 and 2
  // in the first column, 3 and 4 in the second, up to rank 7 alone in the fourth. The three-digit
  // hit count of rank 1 is one digit wider than its field.
  std::vector<tour_fx> seven;
  for (int r = 0; r < 7; ++r)
    seven.push_back({static_cast<int32_t>(1200 + 10 * r), ring6,
                     static_cast<int16_t>(r == 0   ? 123
                                          : r == 4 ? 2
                                                   : 1)});
  fx_write(d, {six("SEVEN.MAT", seven), six("NONE.MAT", {})});
  // The whole log is compared below, so this line must be gone: talyx starts its log anew, whereas
  // pairly adds to it.
  write_file(d.file("TALYX1.LOG"), "left from an earlier run\r\n");
  run_result r = fx_talyx(d, {"/1"}, "a\n");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string want = std::string("\r\nNONE.MAT\r\n") +
                     "10 dstmin, 30 dstmax in sparse set of 3-depth neighbors\r\n" +
                     "0 former tour maps and hits:\r\n" + heads + "\r\nSEVEN.MAT\r\n" +
                     "10 dstmin, 30 dstmax in sparse set of 3-depth neighbors\r\n" +
                     "7 former tour maps and hits:\r\n" + heads +
                     // The 16-character first entry runs into the slot of the third.
                     " 1 123    1200  3  1    1220   5  2    1240   7  1    1260  \r\n"
                     " 2  1    1210   4  1    1230   6  1    1250  \r\n";
  EXPECT_EQ(log_of(d, 1), want);
  // The sets were given in the opposite order, so the matrices are taken by name and not in
  // registry order.
  EXPECT_LT(r.out.find("Analyzing NONE.MAT..."), r.out.find("Analyzing SEVEN.MAT..."));
  EXPECT_NE(r.out.find("See TALYX1.LOG"), std::string::npos);
}

TEST(TalyxRun, CoefficientOfVariationByDepth) {
  scratch_dir d;
  // Each row of CV.MAT has distances 2, 20 and 40 by depth. Depth 2 therefore covers four 2s and
  // four 20s: mean 11, and s.d. 9 * sqrt(8/7) = 9.621, with n - 1 as divisor. At depth 3 the mean
  // is 20.67, printed as 21, but the c.v. is taken from the unrounded value: 16.211 / 20.67 =
  // 0.784.
  fx_write(d, {{"CV.MAT", fx_mat(4, {2, 20, 40}), 4, 0, {}},
               {"ZERO.MAT", fx_mat(3, {0, 0}), 3, 0, {}},
               {"TRIP.MAT", fx_mat(4, {2, 20, 40}), 4, 1, {}}});
  // For TRIP.MAT, depth 2 has five rows of two values: six zeros and four 2s. The mean of 0.8 is
  // printed as 1, while the c.v. is 1.033 / 0.8 = 1.291. The extra zero also pushes each city's 40
  // out of the three depths.
  run_result r = fx_talyx(d, {"/2"}, "a\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const char *const head =
      "\r\nCoefficient of variation by depth\r\n"
      "Depth ndist      mean     s.d.    c.v.\r\n"
      "----- ----- --------- -------- -------\r\n";
  std::string want =
      std::string("\r\nCV.MAT\r\n2 dstmin, 40 dstmax in sparse set of 3-depth neighbors\r\n") +
      head +
      "    1     4         2    0.000   0.000\r\n"
      "    2     8        11    9.621   0.875\r\n"
      "    3    12        21   16.211   0.784\r\n"
      // The trip set counts the stargate's row and every city's zero to it.
      "\r\nTRIP.MAT\r\n2 dstmin, 40 dstmax in sparse set of 3-depth neighbors\r\n" +
      head +
      "    1     5         0    0.000   0.000\r\n"
      "    2    10         1    1.033   1.291\r\n"
      "    3    15         6    8.863   1.511\r\n"
      // A mean of 0 gives a c.v. of 0.
      "\r\nZERO.MAT\r\n0 dstmin, 0 dstmax in sparse set of 2-depth neighbors\r\n" +
      head +
      "    1     3         0    0.000   0.000\r\n"
      "    2     6         0    0.000   0.000\r\n";
  EXPECT_EQ(log_of(d, 2), want);
}

TEST(TalyxRun, TableOfNAgainstNormalisedDistance) {
  scratch_dir d;
  // With dstmax 40 each of the 20 classes is 2 wide, and a distance on a class's upper limit
  // belongs to that class. The 12 distances of NR.MAT thus fall in three classes of four: 2 in the
  // 5% row, 20 in the 50% row and 40 in the 100% row.
  fx_write(d, {{"NR.MAT", fx_mat(4, {2, 20, 40}), 4, 0, {}},
               {"TRIP.MAT", fx_mat(4, {2, 20, 40}), 4, 1, {}}});
  run_result r = fx_talyx(d, {"/3"}, "a\n");
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> l = fx_lines(log_of(d, 3));
  // Per set: empty line, name, dstmin line, four headings, 20 rows.
  ASSERT_EQ(l.size(), 2u * 27) << log_of(d, 3);
  EXPECT_EQ(l[3], "N(r) vs r, where r is normalized to dstmax = 40");
  EXPECT_EQ(l[4], "and N is normalized to kcity = 4 * 3 neighbors each");
  EXPECT_EQ(l[5], "   %r     N  Nsum    %N");
  EXPECT_EQ(l[6], "----- ----- ----- -----");
  EXPECT_EQ(l[7], "    5     4     4  33.3");  // 2 = dstmax/20 is in the first class
  EXPECT_EQ(l[8], "   10     0     4  33.3");
  EXPECT_EQ(l[16], "   50     4     8  66.7");
  EXPECT_EQ(l[26], "  100     4    12 100.0");  // dstmax itself is in the last
  EXPECT_EQ(l[27 + 4], "and N is normalized to kcity = 5 * 3 neighbors each");
  // The trip set has 5 * 3 = 15 distances. Its first class takes seven zeros and four 2s, so 11 /
  // 15 = 73.3%. The 40s are not among them, which leaves the last class empty.
  EXPECT_EQ(l[27 + 7], "    5    11    11  73.3");
  EXPECT_EQ(l[27 + 26], "  100     0    15 100.0");
}

TEST(TalyxRun, TableOfNWithoutDistancesHasHeadingsOnly) {
  scratch_dir d;
  // In ZERO.MAT every distance is 0 and in ONE.MAT the only city has no neighbor, so there is no
  // dstmax to divide into classes. Each set then ends after its headings, 7 lines instead of 27.
  fx_write(d,
           {{"ZERO.MAT", fx_mat(3, {0, 0}), 3, 0, {}}, {"ONE.MAT", mat_text({{}}, 0), 1, 0, {}}});
  run_result r = fx_talyx(d, {"/3"}, "a\n");
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> l = fx_lines(log_of(d, 3));
  ASSERT_EQ(l.size(), 2u * 7) << log_of(d, 3);
  EXPECT_EQ(l[1], "ONE.MAT");
  EXPECT_EQ(l[4], "and N is normalized to kcity = 1 * 0 neighbors each");
  EXPECT_EQ(l[6], "----- ----- ----- -----");
  EXPECT_EQ(l[8], "ZERO.MAT");
  EXPECT_EQ(l[10], "N(r) vs r, where r is normalized to dstmax = 0");
  EXPECT_EQ(l[13], "----- ----- ----- -----");
}

struct swicase {
  std::vector<std::string> args;
  int option;
};

TEST(TalyxRun, FirstOptionSwitchInSearchOrderWinsAndSkipsTheMenu) {
  const swicase cases[] = {{{"/3"}, 3}, {{"/4", "/2"}, 2}, {{"/5/1"}, 1}, {{"/5", "/9"}, 5}};
  for (const swicase &c : cases) {
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {})});
    run_result r = fx_talyx(d, c.args, "1\ny");
    EXPECT_EQ(r.status, 0) << r.out;
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(file_exists(d.file("TALYX" + std::to_string(k) + ".LOG")), k == c.option)
          << c.args[0];
    EXPECT_EQ(r.out.find("TALYX Menu:"), std::string::npos);
    EXPECT_EQ(r.out.find("Option 1-5:"), std::string::npos);
  }
}

TEST(TalyxRun, MenuAsksUntilTheOptionIsInRange) {
  scratch_dir d;
  fx_write(d, {six("SIX.MAT", {})});
  // The empty TEMP brings out the note. The last "1" answers the matrix question, not the menu.
  run_result r = fx_talyx(d, {}, "9\n0\n\n1\n", {{"TEMP", ""}});
  ASSERT_EQ(r.status, 0) << r.out;
  size_t note = r.out.find(
      "Note: SET TEMP=D:\\TEMP not found in AUTOEXEC.BAT.\n"
      "      Local directory will be used instead of RAM for temporary files\n");
  size_t banner = r.out.find(
      "TALYX (Tour Statistics) Rev 1.0 29-Nov-1991\nTALYX Menu:\n"
      "  1) Print list of distances and hits for each tour map\n");
  ASSERT_NE(note, std::string::npos) << r.out;
  ASSERT_NE(banner, std::string::npos) << r.out;
  EXPECT_LT(note, banner);
  EXPECT_NE(r.out.find("  5) Count and order all links used among n(n-1)/2 possible links.\n"),
            std::string::npos);
  EXPECT_EQ(count_of(r.out, "Option 1-5:"), 3);  // 9 and 0 are asked again; Enter takes 1
  EXPECT_TRUE(file_exists(d.file("TALYX1.LOG")));
}

TEST(TalyxRun, TempSetPrintsNoNote) {
  scratch_dir d;
  fx_write(d, {six("SIX.MAT", {})});
  run_result r = fx_talyx(d, {"/1"}, "1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("Note:"), std::string::npos);
  EXPECT_EQ(r.out.find("TEMP"), std::string::npos);
}

TEST(TalyxRun, MatrixQuestionRepeatsUntilANumberInRangeOrA) {
  scratch_dir d;
  fx_write(d, {six("ONE.MAT", {}), six("TWO.MAT", {})});
  // Three answers are refused before 2 is taken, which makes four questions: a letter other than
  // A, a number above the two files on offer, and 0.
  run_result r = fx_talyx(d, {"/1"}, "x\n7\n0\n2\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "Select tour distance matrix file: (A=all): "), 4);
  EXPECT_EQ(r.out.find("Analyzing ONE.MAT"), std::string::npos);
  EXPECT_NE(r.out.find("Analyzing TWO.MAT..."), std::string::npos);

  // When the input ends before a valid answer, the run must stop with status 2 instead of asking
  // for ever.
  run_result ended = fx_talyx(d, {"/1"}, "x\n");
  EXPECT_EQ(ended.status, 2);
  EXPECT_NE(ended.out.find("Program aborted"), std::string::npos);
}

struct failcase {
  const char *what;
  // Damages one thing in a directory that was complete until then, so the failure can be put down
  // to that change alone. The lambdas capture nothing, which is what lets them convert to this
  // plain function pointer.
  void (*spoil)(const scratch_dir &);
  const char *message;
};

TEST(TalyxRun, StartAndLoadFailuresEndWithStatusTwo) {
  const failcase cases[] = {
      {"no history", [](const scratch_dir &d) { fs::remove(d.file("TOURMAP.BIN")); },
       "TOURMAP.BIN not found"},
      {"no matrix", [](const scratch_dir &d) { fs::remove(d.file("SIX.MAT")); },
       "No *.MAT files found"},
      {"unregistered matrix",
       [](const scratch_dir &d) {
         // A matrix without a registry entry is an error here, since talyx may not add one.
         write_file(d.file("NEW.MAT"), fx_mat(6, {10, 20}));
       },
       "redmat: NEW.MAT not found in TOURSET.BIN but new entry forbidden"},
      {"city count changed",
       [](const scratch_dir &d) {
         // The registry still says 6 cities for this file, so the counts disagree.
         write_file(d.file("SIX.MAT"), fx_mat(5, {10, 20}));
       },
       "ncity in SIX.MAT (5) does not agree with TOURSET.BIN (6)"},
  };
  for (const failcase &c : cases) {
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {{60, ring6}})});
    c.spoil(d);
    run_result r = fx_talyx(d, {"/1"}, "a\n");
    EXPECT_EQ(r.status, 2) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
  }
}

// TALYX only reads the pair: without a registry (or with the empty one a
// killed run of an older build left) it says so and leaves the history as it
// is, never making a registry or emptying TOURMAP.BIN.
TEST(TalyxRun, MissingRegistryIsReportedAndTheHistoryKept) {
  for (const char *left : {"missing", "empty"}) {
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {{60, ring6}})});
    // Taken before the registry is spoiled, so the comparison after the run shows any change to
    // the history.
    std::string map = read_file(d.file("TOURMAP.BIN"));
    if (std::string(left) == "missing")
      fs::remove(d.file("TOURSET.BIN"));
    else
      write_file(d.file("TOURSET.BIN"), "");
    run_result r = fx_talyx(d, {"/1"}, "a\n");
    EXPECT_EQ(r.status, 2) << left << "\n" << r.out;
    EXPECT_NE(r.out.find("TOURSET.BIN not found"), std::string::npos) << left << "\n" << r.out;
    EXPECT_EQ(read_file(d.file("TOURMAP.BIN")), map) << left;
    EXPECT_EQ(read_file(d.file("TOURSET.BIN")), "") << left;
  }
}

TEST(TalyxRun, CommonLinksOfEveryPairGoToThePairFileAndPairly) {
  scratch_dir d;
  // The two tours of length 60 are one ring in opposite directions, so pair 1-2 has all 6 links in
  // common. In BETA.MAT the pair is swap6 and the reversed ring, again 4.
  fx_write(d, {six("ALPHA.MAT", {{60, ring6}, {60, back6}, {70, swap6}}),
               six("BETA.MAT", {{61, swap6}, {75, back6}})});
  run_result r = fx_talyx(d, {"/4"}, "1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read_file(d.file("TALYX.TMP")), "1 2 6 60 60\r\n1 3 4 60 70\r\n2 3 4 60 70\r\n");
  EXPECT_NE(r.out.find("Comparing 3 pairs of 3 tour maps for common links\n"), std::string::npos);
  EXPECT_NE(r.out.find("  1-3"), std::string::npos);
  EXPECT_NE(r.out.find("  4 comlinks"), std::string::npos);
  // pairly wrote after TALYX's own lines, and its line precedes the last one.
  std::string log = log_of(d, 4);
  EXPECT_EQ(
      log.find("\r\nALPHA.MAT\r\n10 dstmin, 30 dstmax in sparse set of 3-depth neighbors\r\n"), 0u);
  EXPECT_NE(log.find("pairly: common links of 3 former tours"), std::string::npos);
  // This order on the screen shows that talyx waits for pairly before it prints its last line.
  size_t said = r.out.find("pairly: 3 tours");
  ASSERT_NE(said, std::string::npos) << r.out;
  EXPECT_LT(said, r.out.find("See TALYX4.LOG"));

  // Over all matrices the pair file holds the last set's pairs; pairly ran for each.
  run_result all = fx_talyx(d, {"/4"}, "a\n");
  ASSERT_EQ(all.status, 0) << all.out;
  EXPECT_EQ(read_file(d.file("TALYX.TMP")), "1 2 4 61 75\r\n");
  // The count is 2 and not 3 because this run began the log anew, dropping the report of the run
  // before, and then let pairly append once per set.
  EXPECT_EQ(count_of(log_of(d, 4), "pairly: common links of"), 2);
}

std::string lf_lines(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(TalyxRun, ReportOnStandardOutputHoldsTheLogLinesAndTheCensusSummary) {
  scratch_dir d;
  fx_write(d, {six("ALPHA.MAT", {{60, ring6}, {60, back6}, {70, swap6}}),
               six("BETA.MAT", {{61, swap6}, {75, back6}})});
  run_result r4 = fx_talyx(d, {"/4", "/o", "ALPHA.MAT"}, "");
  ASSERT_EQ(r4.status, 0) << r4.err;
  std::string log = log_of(d, 4);
  ASSERT_NE(log.find("pairly: common links of 3 former tours"), std::string::npos) << log;
  EXPECT_EQ(r4.out, lf_lines(log));  // pairly's part included, nothing of the console
  EXPECT_NE(r4.err.find("Comparing 3 pairs of 3 tour maps"), std::string::npos) << r4.err;
  EXPECT_NE(r4.err.find("See TALYX4.LOG"), std::string::npos);

  run_result r5 = fx_talyx(d, {"/5", "/o"}, "a\n");
  ASSERT_EQ(r5.status, 0) << r5.err;
  EXPECT_EQ(
      r5.out,
      "\nALPHA.MAT\n10 dstmin, 30 dstmax in sparse set of 3-depth neighbors\n"
      "8 of 15 (53.33%) possible links were used in 3 maps\n"  // ring, back, swap: 6 + 2 links
      "\nBETA.MAT\n10 dstmin, 30 dstmax in sparse set of 3-depth neighbors\n"
      "8 of 15 (53.33%) possible links were used in 2 maps\n");
  EXPECT_NE(r5.err.find("Identifying 18 links used in 3 maps"), std::string::npos) << r5.err;
}

// A set in another folder is reported there: its pair, its log.
TEST(TalyxRun, AMatrixInAnotherFolderIsReportedThere) {
  scratch_dir d;
  fs::create_directories(d.file("sets/r"));
  fx_write(d, {six("OTHER.MAT", {})});  // a pair here that must not be read
  scratch_dir sets;
  fx_write(sets, {six("SEVEN.MAT", {{1200, ring6, 3}, {1300, swap6}})});
  for (const char *f : {"SEVEN.MAT", "TOURSET.BIN", "TOURMAP.BIN"})
    fs::copy_file(sets.file(f), d.file(std::string("sets/r/") + f));
  // Report 4 reads the tours' records: from the set's own TOURMAP.BIN.
  run_result r = fx_talyx(d, {"/4", "sets/r/seven.mat"}, "");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read_file(d.file("sets/r/TALYX.TMP")), "1 2 4 1200 1300\r\n");
  EXPECT_NE(read_file(d.file("sets/r/TALYX4.LOG")).find("\r\nSEVEN.MAT\r\n"), std::string::npos);
  EXPECT_FALSE(file_exists(d.file("TALYX4.LOG")));
}

TEST(TalyxRun, OneFormerTourIsNotEnoughForCommonLinks) {
  scratch_dir d;
  // One tour makes no pair. The run still counts as a success, but it writes no pair file and does
  // not start pairly.
  fx_write(d, {six("SIX.MAT", {{60, ring6}})});
  run_result r = fx_talyx(d, {"/4"}, "1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Not enough tours (1) to list common links"), std::string::npos);
  EXPECT_FALSE(file_exists(d.file("TALYX.TMP")));
  EXPECT_EQ(r.out.find("pairly"), std::string::npos);
  EXPECT_NE(r.out.find("See TALYX4.LOG"), std::string::npos);
}

TEST(TalyxRun, PairlyComesFromTheProgramFolderOrPathNeverTheWorkingDirectory) {
  struct where {
    const char *what;
    bool beside;       // a pairly next to the talyx copy
    std::string path;  // PATH for the run
    bool found;
  };
  // The first PATH has a dot, an empty entry, which by convention also means the current
  // directory, and a relative folder. None of these may lead to the pairly in the working
  // directory.
  const where cases[] = {
      {"working directory only", false, "/nonexistent:.::prog", false},
      {"through PATH", false, std::string("/nonexistent:") + SUITE_BIN_DIR, true},
      {"beside the program", true, "/nonexistent", true},
  };
  for (const where &c : cases) {
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {{60, ring6}, {70, swap6}})});
    fs::create_directories(d.file("prog"));
    // Running a copy from its own folder makes the test decide whether a pairly lies beside the
    // program; the build's folder holds both.
    fs::copy_file(bin_path("talyx"), d.file("prog/talyx"));
    if (c.beside) fs::copy_file(bin_path("pairly"), d.file("prog/pairly"));
    // A decoy that leaves the file RAN behind if it is ever started.
    write_file(d.file("pairly"), "#!/bin/sh\necho ran > RAN\n");
    fs::permissions(d.file("pairly"), fs::perms::owner_all);
    run_opts o;
    o.args = {"/4"};
    o.input = "1\n";
    o.env = {{"TEMP", "tmp"}, {"PATH", c.path}};
    run_result r = run_prog(d.file("prog/talyx"), d.path(), o);
    // Not finding pairly is no failure: the pairs are already in TALYX.TMP, and the message says
    // so.
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out;
    EXPECT_FALSE(file_exists(d.file("RAN"))) << c.what;
    EXPECT_EQ(r.out.find("pairly not found; the pairs are in TALYX.TMP") == std::string::npos,
              c.found)
        << c.what << "\n"
        << r.out;
    EXPECT_EQ(log_of(d, 4).find("pairly: common links of 2") != std::string::npos, c.found)
        << c.what;
  }
}

struct fullcase {
  const char *option;
  std::string file;  // the file that cannot be written, as the message names it
  bool all;          // every file: no byte fits (ulimit -f 0); else the file is /dev/full
};

TEST(TalyxRun, FullDiskEndsTheRunWithUnableToWrite) {
  // With every file limited, the message names the first file whose write fails, so "/4" stops at
  // its log. To reach TALYX.TMP, LINKS.TMP or LINKS.SRT the earlier files must be writable, hence
  // the cases where only the named file is full.
  const fullcase cases[] = {
      {"/1", "TALYX1.LOG", true},        {"/2", "TALYX2.LOG", true},
      {"/3", "TALYX3.LOG", true},        {"/4", "TALYX4.LOG", true},
      {"/4", "TALYX.TMP", false},        {"/5", "tmp/LINKHIST.BIN", true},
      {"/5", "tmp/LINKHIST.BIN", false}, {"/5", "LINKS.TMP", false},
      {"/5", "LINKS.SRT", false},
  };
  for (const fullcase &c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.file + (c.all ? " (all full)" : ""));
    scratch_dir d;
    // The fixture is written by the test itself, before the shell sets the limit, so it is not
    // affected.
    fx_write(d, {six("SIX.MAT", {{60, ring6}, {60, back6}, {70, swap6}})});
    fs::create_directories(d.file("tmp"));
    // Opening /dev/full succeeds and writing to it fails with "no space left", so the error
    // appears only when data is written out.
    if (!c.all) fs::create_symlink("/dev/full", d.file(c.file));
    // A shell in front sets the limit; SIGXFSZ ignored, a write past it fails.
    run_opts o;
    // The argument after the script becomes $0, here the path of talyx, and the option becomes
    // "$@". Because of exec, talyx replaces the shell and keeps both the limit and the ignored
    // signal; with the signal's default action it would be killed before it could report the
    // failed write.
    o.args = {"-c",
              std::string("trap '' XFSZ; ") + (c.all ? "ulimit -f 0; " : "") + "exec \"$0\" \"$@\"",
              bin_path("talyx"), c.option};
    o.input = "1\n";
    o.env = {{"TEMP", "tmp"}};
    run_result r = run_prog("/bin/sh", d.path(), o);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("Unable to write " + c.file), std::string::npos) << r.out;
    // The closing line that points to the log must not appear after a failed write.
    EXPECT_EQ(r.out.find("\nSee "), std::string::npos);
  }
}

TEST(TalyxRun, HelpShowsTheDocument) {
  // No history or matrix is set up, so status 0 shows that help comes before any check for them.
  scratch_dir d;
  run_result r = fx_talyx(d, {"/h"}, "    ");  // a key for each --More--
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("TALYX (Tour Statistics)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Exit statuses:"), std::string::npos);
}

}  // namespace
