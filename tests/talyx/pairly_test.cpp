// pairly: the landscape report on TALYX.TMP and its refusals.
#include <gtest/gtest.h>

#include "files.h"
#include "run.h"

namespace {

// Runs the real pairly program in a scratch directory and checks the exit status, the line it
// prints and what it leaves in TALYX4.LOG. Each test writes TALYX.TMP by hand, one "i j common
// len_i len_j" line per pair, so no talyx run is needed first. Good pair files must give a report
// and status 0, bad ones a message and status 2 with no log made.
run_result pairly(const scratch_dir &d, std::vector<std::string> args = {}) {
  run_opts o;
  o.args = std::move(args);
  return run_prog(bin_path("pairly"), d.path(), o);
}

// Four tours 100 to 130 long; the longer a tour, the fewer links it shares
// with the best one (9, 7, 5).
const char *const four =
    "1 2 9 100 110\r\n1 3 7 100 120\r\n1 4 5 100 130\r\n"
    "2 3 6 110 120\r\n2 4 5 110 130\r\n3 4 8 120 130\r\n";

// The six counts 9, 7, 5, 6, 5, 8 add up to 40, so the mean is 6.67. Their squared deviations add
// up to 13.33, and dividing by 5, not 6, gives the s.d. of 1.63. Pairs 1-4 and 2-4 both have 5
// links; the report names the first.
TEST(Pairly, AppendsTheLandscapeReportAndSaysOneLine) {
  scratch_dir d;
  write_file(d.file("TALYX.TMP"), four);
  write_file(d.file("TALYX4.LOG"), "TALYX's lines\r\n");
  run_result r = pairly(d);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "pairly: 4 tours, common links 5-9, mean 6.67, r = -1.000; see TALYX4.LOG\n");
  EXPECT_EQ(read_file(d.file("TALYX.TMP")), four);
  std::string log = read_file(d.file("TALYX4.LOG"));
  // A match at position 0 proves that the lines already in the log stay and that the report
  // follows them after one empty line.
  ASSERT_EQ(log.find("TALYX's lines\r\n\r\npairly: common links of 4 former tours, 6 pairs, from "
                     "TALYX.TMP\r\n"),
            0u)
      << log;
  const char *const rows =
      "rank    length  excess%  common with rank 1\r\n"
      "   1       100     0.00        -\r\n"
      "   2       110    10.00        9\r\n"
      "   3       120    20.00        7\r\n"
      "   4       130    30.00        5\r\n"
      "Common links, all 6 pairs: mean 6.67, s.d. 1.63, min 5 (1-4), max 9 (1-2)\r\n"
      "Common links with rank 1, ranks 2-4: mean 7.00, min 5, max 9\r\n"
      "Correlation of length with common links with rank 1: r = -1.000\r\n";
  EXPECT_NE(log.find(rows), std::string::npos) << log;
  // Scatter, a row per tour: 110 at the right end, 130 at the left.
  EXPECT_NE(log.find("      110 |" + std::string(49, ' ') + "*\r\n"), std::string::npos) << log;
  // The 50 columns span 5 to 9 links, so 7 falls at 2/4 * 49 = 24.5, which rounds up to 25.
  EXPECT_NE(log.find("      120 |" + std::string(25, ' ') + "*\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("      130 |*\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("          +" + std::string(50, '-') + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find('\n', log.size() - 1), log.size() - 1);
}

// The pair file is taken as a line reader of 256 bytes takes it: blanks,
// signs and line ends in any form, a last line without its end, a NUL byte
// ending the last line; a line longer than 254 characters or holding a NUL
// before its line end is malformed.
TEST(Pairly, ReadsThePairFileAsALineReaderWould) {
  const std::string pad(254 - 13, ' ');  // after "1 2 9 100 110"
  struct form {
    const char *what;
    std::string tmp;
    bool good;
  } cases[] = {
      {"blanks, signs, CR LF and a last line without its end",
       "  1 2 +9 100 110\r\n\r\n1\t3 7 100 120\n1 4 5 100 130\r\n2 3 6 110 120\r\n"
       "2 4 5 110 130\r\n3 4 8 120 +130",
       true},
      {"the longest line", std::string("1 2 9 100 110") + pad + "\n" + (four + 15), true},
      {"a line one longer", std::string("1 2 9 100 110") + pad + " \n" + (four + 15), false},
      {"a NUL ends the last line", std::string(four) + std::string("\0 junk", 6), true},
      {"a NUL inside a line", std::string("1 2 9 100 110\0\r\n", 16) + (four + 15), false},
      {"a number past a long", std::string(four) + "1 2 9 100 99999999999999999999\n", false},
  };
  for (const form &c : cases) {
    scratch_dir d;
    write_file(d.file("TALYX.TMP"), c.tmp);
    run_result r = pairly(d);
    if (c.good) {
      EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out;
      EXPECT_EQ(r.out, "pairly: 4 tours, common links 5-9, mean 6.67, r = -1.000; see TALYX4.LOG\n")
          << c.what;
    } else {
      EXPECT_EQ(r.status, 2) << c.what;
      EXPECT_NE(r.out.find("is not \"i j common len_i len_j\""), std::string::npos)
          << c.what << "\n"
          << r.out;
    }
  }
}

// One pair means a single tour besides rank 1, too few for a correlation, yet the run still
// succeeds. The lines here end in a bare LF, which is accepted like CRLF.
TEST(Pairly, CorrelationNeedsThreeToursBesidesTheBest) {
  scratch_dir d;
  write_file(d.file("TALYX.TMP"), "1 2 4 61 75\n");
  run_result r = pairly(d);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "pairly: 2 tours, common links 4-4, mean 4.00, r undefined; see TALYX4.LOG\n");
  EXPECT_NE(read_file(d.file("TALYX4.LOG"))
                .find("Correlation of length with common links with rank 1: not defined "
                      "(needs 3 tours besides rank 1)\r\n"),
            std::string::npos);
}

TEST(Pairly, ManyToursShareTenRowsOfThePlot) {
  // Rank 1 is 100 long; ranks 2-6 are 110 long with 9 links in common with
  // it, ranks 7-12 are 200 long with 3.
  std::string tmp;
  // A tour must have the same length on every line that names it, or pairly refuses the file.
  auto len = [](int r) { return r == 1 ? 100 : r <= 6 ? 110 : 200; };
  for (int i = 1; i < 12; ++i)
    for (int j = i + 1; j <= 12; ++j)
      tmp += std::to_string(i) + " " + std::to_string(j) + " " +
             (i == 1 ? (j <= 6 ? "9" : "3") : "4") + " " + std::to_string(len(i)) + " " +
             std::to_string(len(j)) + "\n";
  scratch_dir d;
  write_file(d.file("TALYX.TMP"), tmp);
  run_result r = pairly(d);
  ASSERT_EQ(r.status, 0) << r.out;
  std::string log = read_file(d.file("TALYX4.LOG"));
  // A cell holding several tours shows their number in place of the star: five tours here, six in
  // the row for 200.
  size_t top = log.find("      110 |" + std::string(49, ' ') + "5\r\n");
  ASSERT_NE(top, std::string::npos) << log;
  std::string plot = log.substr(top);
  EXPECT_EQ(count_of(plot, " |"), 10) << plot;
  EXPECT_NE(plot.find("      200 |6\r\n"), std::string::npos) << plot;
  EXPECT_NE(log.find("r = -1.000"), std::string::npos);
}

struct bad {
  const char *what;
  const char *tmp;  // nullptr: no file
  const char *message;
};

TEST(Pairly, RefusesAMissingEmptyOrMalformedPairFile) {
  // The highest rank seen decides which pairs must be there: ranks up to 3 need 1-2, 1-3 and 2-3.
  const bad cases[] = {
      {"missing", nullptr, "pairly: TALYX.TMP not found"},
      {"empty", "", "pairly: TALYX.TMP is empty"},
      {"blank lines only", "\r\n\r\n", "pairly: TALYX.TMP is empty"},
      {"a word", "1 2 x 100 110\n", "pairly: TALYX.TMP line 1 is not \"i j common len_i len_j\""},
      {"four fields", "1 2 3 100 110\n1 3 4 100\n", "pairly: TALYX.TMP line 2 is not"},
      {"ranks out of order", "2 1 3 100 110\n", "pairly: TALYX.TMP line 1 is not"},
      {"rank 0", "0 1 3 100 110\n", "pairly: TALYX.TMP line 1 is not"},
      {"a pair missing", "1 2 3 100 110\n1 3 4 100 120\n", "pairly: TALYX.TMP lacks the pair 2-3"},
      {"a pair twice", "1 2 3 100 110\n1 2 3 100 110\n",
       "pairly: TALYX.TMP line 2 repeats the pair 1-2"},
      {"two lengths", "1 2 3 100 110\n1 3 3 101 120\n2 3 3 110 120\n",
       "pairly: TALYX.TMP line 2 gives tour 1 a second length"},
  };
  for (const bad &c : cases) {
    scratch_dir d;
    if (c.tmp) write_file(d.file("TALYX.TMP"), c.tmp);
    run_result r = pairly(d);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
    // A refused file must not leave even an empty log behind.
    EXPECT_FALSE(file_exists(d.file("TALYX4.LOG"))) << c.what;
    if (c.tmp) {
      EXPECT_EQ(read_file(d.file("TALYX.TMP")), c.tmp) << c.what;
    }
  }
}

TEST(Pairly, HelpShowsItsDocument) {
  for (const char *sw : {"/h", "-h", "--help"}) {
    // The directory is empty, so status 0 shows that help does not depend on a pair file.
    scratch_dir d;
    run_result r = pairly(d, {sw});
    EXPECT_EQ(r.status, 0) << sw;
    EXPECT_NE(r.out.find("pairly (common links of former tours)"), std::string::npos)
        << sw << r.out;
  }
}

}  // namespace
