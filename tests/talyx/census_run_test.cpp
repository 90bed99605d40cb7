// TALYX report 5 end to end: the counter file, the sorted link list, the
// TEMP fallback and the two consistency stops.
#include <gtest/gtest.h>

#include <regex>

#include "fixture.h"

namespace {

// Runs the talyx program on small hand-made problem sets and checks its exit status, its console
// text and the files it leaves. Each test writes a set with fx_write, starts the program through
// fx_talyx with /5 and scripted keys, then compares LINKHIST.BIN with a table from counters() and
// LINKS.SRT with literal text. The three shared tours are a ring, the same ring backwards, and the
// ring with cities 1 and 2 exchanged, so the link counts can be worked out by hand.
const std::vector<int16_t> ring6 = {0, 1, 2, 3, 4, 5};
const std::vector<int16_t> back6 = {0, 5, 4, 3, 2, 1};
const std::vector<int16_t> swap6 = {0, 2, 1, 3, 4, 5};

set_fx six(const std::string &name, std::vector<tour_fx> tours) {
  return {name, fx_mat(6, {10, 20, 30}), 6, 0, std::move(tours)};
}

// Builds the expected LINKHIST.BIN: k rows of k 16-bit counters, low byte first, with link (a, c)
// at byte 2 * (a * k + c). For k = 6 the cell {1, 2, 3} puts a 3 at byte 16. Only the low byte is
// written, so n must stay below 256; callers give the smaller city first.
std::vector<uint8_t> counters(int k, std::initializer_list<std::tuple<int, int, int>> cells) {
  std::vector<uint8_t> b(static_cast<size_t>(2 * k * k), 0);
  for (auto [a, c, n] : cells) b[static_cast<size_t>(2 * (a * k + c))] = static_cast<uint8_t>(n);
  return b;
}

TEST(TalyxCensus, CountsEveryLinkAndSortsTheListMostUsedFirst) {
  scratch_dir d;
  // Three tours of six links make 18 uses. Direction does not matter, so ring6 and back6 count the
  // same six links twice; swap6 shares four of them and adds 0-2 and 1-3. That leaves 8 distinct
  // links out of 6 * 5 / 2 = 15, or 53.33%.
  fx_write(d, {six("SIX.MAT", {{60, ring6}, {60, back6}, {70, swap6}})});
  run_result r = fx_talyx(d, {"/5"}, "1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")), counters(6, {{0, 1, 2},
                                                                 {1, 2, 3},
                                                                 {2, 3, 2},
                                                                 {3, 4, 3},
                                                                 {4, 5, 3},
                                                                 {0, 5, 3},
                                                                 {0, 2, 1},
                                                                 {1, 3, 1}}));
  // City numbers are 1-based here, 0-based in the counter file. Links with equal counts come in
  // descending city order, so 5-6 leads those used three times.
  EXPECT_EQ(read_file(d.file("LINKS.SRT")),
            "  3   5-6\r\n  3   4-5\r\n  3   2-3\r\n  3   1-6\r\n"
            "  2   3-4\r\n  2   1-2\r\n  1   2-4\r\n  1   1-3\r\n");
  // The temporary list must be gone, and the counter file must be in the TEMP folder, not the
  // working directory.
  EXPECT_FALSE(file_exists(d.file("LINKS.TMP")));
  EXPECT_FALSE(file_exists(d.file("LINKHIST.BIN")));
  EXPECT_NE(r.out.find("Identifying 18 links used in 3 maps\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Map   3 of 3"), std::string::npos);
  EXPECT_NE(r.out.find("Extracting links used\n"), std::string::npos);
  EXPECT_NE(r.out.find("8 of 15 (53.33%) possible links were used in 3 maps\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nSee LINKS.SRT\n"), std::string::npos);
  EXPECT_EQ(read_file(d.file("TALYX5.LOG")),
            "\r\nSIX.MAT\r\n10 dstmin, 30 dstmax in sparse set of 3-depth neighbors\r\n");
}

// The records a census reads may lie next to each other in TOURMAP.BIN or
// hundreds of records apart, among other sets' tours (read together or one
// by one): every layout counts the same links.
TEST(TalyxCensus, RecordsNearOrFarApartCountTheSame) {
  const std::vector<std::vector<int16_t>> tours = {ring6, back6, swap6};
  const std::vector<int32_t> lens = {60, 60, 70};
  const std::vector<std::vector<int16_t>> layouts = {{3, 1, 2}, {5, 100, 200}, {2, 300, 700}};
  for (const std::vector<int16_t> &at : layouts) {
    SCOPED_TRACE(::testing::PrintToString(at));
    scratch_dir d;
    write_file(d.file("SIX.MAT"), fx_mat(6, {10, 20, 30}));
    hist_registry reg;
    hist_block b{6, "SIX.MAT", 0, 0, {}};
    std::vector<std::vector<int16_t>> recs(701, {0, 1, 3, 2, 4, 5});  // no census tour
    for (size_t r = 0; r < tours.size(); ++r) {
      b.maps.push_back({lens[r], 1, at[r]});
      recs[static_cast<size_t>(at[r])] = tours[r];
    }
    reg.blocks.push_back(b);
    reg.ntourmap = static_cast<int16_t>(recs.size());
    write_file(d.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(d.file("TOURMAP.BIN"), hist_tourmap_bytes(recs));
    run_result r = fx_talyx(d, {"/5"}, "1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")), counters(6, {{0, 1, 2},
                                                                   {1, 2, 3},
                                                                   {2, 3, 2},
                                                                   {3, 4, 3},
                                                                   {4, 5, 3},
                                                                   {0, 5, 3},
                                                                   {0, 2, 1},
                                                                   {1, 3, 1}}));
  }
}

// The counter file is written over in place: what an earlier run left
// there, longer or shorter, is replaced by the table and nothing more, after
// a whole census and after a stop.
TEST(TalyxCensus, CounterFileLeftByAnEarlierRunIsReplacedWhole) {
  const std::vector<uint8_t> whole = counters(
      6, {{0, 1, 2}, {1, 2, 3}, {2, 3, 2}, {3, 4, 3}, {4, 5, 3}, {0, 5, 3}, {0, 2, 1}, {1, 3, 1}});
  for (size_t old : {static_cast<size_t>(1000), static_cast<size_t>(10)}) {
    SCOPED_TRACE(old);
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {{60, ring6}, {60, back6}, {70, swap6}})});
    std::filesystem::create_directories(d.file("tmp"));
    write_file(d.file("tmp/LINKHIST.BIN"), std::string(old, '\xff'));
    run_result r = fx_talyx(d, {"/5"}, "1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")), whole);

    scratch_dir s;
    fx_write(s, {six("SIX.MAT", {{60, ring6}, {61, swap6}})});
    std::filesystem::resize_file(s.file("TOURMAP.BIN"), 2 * 804);
    std::filesystem::create_directories(s.file("tmp"));
    write_file(s.file("tmp/LINKHIST.BIN"), std::string(old, '\xff'));
    EXPECT_EQ(fx_talyx(s, {"/5"}, "1\n").status, 2);
    EXPECT_EQ(read_bytes(s.file("tmp/LINKHIST.BIN")),
              counters(6, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {0, 5, 1}}));
  }
}

// One census with the console lines and the complete LINKS.SRT text it should give.
struct small {
  const char *what;
  set_fx set;
  const char *identify, *summary;
  std::string sorted;
};

// The one-city set is the edge case: each of its two tours has a single link from the city to
// itself, so 2 links are identified. No pair of cities exists, so the summary must print 0 of 0 as
// 0.00%, and the list stays empty.
TEST(TalyxCensus, SetsWithFewToursOrCities) {
  const small cases[] = {
      {"no former tour", six("SIX.MAT", {}), "Identifying 0 links used in 0 maps\n",
       "0 of 15 (0.00%) possible links were used in 0 maps\n", ""},
      {"one former tour", six("SIX.MAT", {{70, swap6}}), "Identifying 6 links used in 1 maps\n",
       "6 of 15 (40.00%) possible links were used in 1 maps\n",
       "  1   5-6\r\n  1   4-5\r\n  1   2-4\r\n  1   2-3\r\n  1   1-6\r\n  1   1-3\r\n"},
      {"one city",
       {"ONE.MAT", mat_text({{}}, 0), 1, 0, {{0, {0}}, {0, {0}}}},
       "Identifying 2 links used in 2 maps\n",
       "0 of 0 (0.00%) possible links were used in 2 maps\n",
       ""},
  };
  for (const small &c : cases) {
    scratch_dir d;
    fx_write(d, {c.set});
    run_result r = fx_talyx(d, {"/5"}, "1\n");
    ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.identify), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.summary), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_EQ(read_file(d.file("LINKS.SRT")), c.sorted) << c.what;
    EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")).size(),
              static_cast<size_t>(2 * c.set.ncity * c.set.ncity))
        << c.what;
  }
}

// The tour 0, 1 runs over the same link out and back. The first use raises cell (0,1) to 1; the
// second finds 1 where a first tour may find at most 0, and the run stops with status 2. Address 2
// is the byte offset 2 * (0 * 2 + 1), and the cell keeps its 1.
TEST(TalyxCensus, TwoCitySetStopsAtTheSecondUseOfItsLink) {
  scratch_dir d;
  fx_write(d, {{"TWO.MAT", fx_mat(2, {5}), 2, 0, {{10, {0, 1}}}}});
  run_result r = fx_talyx(d, {"/5"}, "1\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("Something wrong -- linkcount 1 over expected range 0 at addr 2"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")), counters(2, {{0, 1, 1}}));
  EXPECT_FALSE(file_exists(d.file("LINKS.SRT")));
}

// Record 0 belongs to no set, so the second tour is record 2 and starts at byte 2 * 804. The later
// cut leaves 100 bytes, which hold all six ids, yet an incomplete record still counts as missing.
// The table must contain the first tour's links alone.
TEST(TalyxCensus, MissingRecordStopLeavesTheTableCountedSoFar) {
  // TOURMAP.BIN cut at the start of the second tour's record, or inside it.
  for (size_t cut : {static_cast<size_t>(2 * 804), static_cast<size_t>(2 * 804 + 100)}) {
    SCOPED_TRACE(cut);
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {{60, ring6}, {61, swap6}})});
    std::filesystem::resize_file(d.file("TOURMAP.BIN"), cut);
    run_result r = fx_talyx(d, {"/5"}, "1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("Tour map 2 of rank 2 missing from TOURMAP.BIN"), std::string::npos)
        << r.out;
    EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")),
              counters(6, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {0, 5, 1}}));
    EXPECT_FALSE(file_exists(d.file("LINKS.SRT")));
  }
}

struct badcity {
  std::vector<int16_t> ids;
  const char *cond;
  std::vector<uint8_t> counted;  // LINKHIST.BIN as the stop leaves it
};

// The first tour is sound and gives each ring link a count of 1. In the first case the bad id 6
// starts the second tour, so nothing more is added. In the second, four links reach 2 before the
// link from 4 to -1 fails, leaving 4-5 and 0-5 at 1.
TEST(TalyxCensus, CityOutsideTheSetFailsTheConsistencyCheck) {
  const badcity cases[] = {
      {{6, 1, 2, 3, 4, 5},
       "a1 >= 0 && a1 < kcity",
       counters(6, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {0, 5, 1}})},
      {{0, 1, 2, 3, 4, -1},
       "a2 >= 0 && a2 < kcity",
       counters(6, {{0, 1, 2}, {1, 2, 2}, {2, 3, 2}, {3, 4, 2}, {4, 5, 1}, {0, 5, 1}})},
  };
  for (const badcity &c : cases) {
    scratch_dir d;
    fx_write(d, {six("SIX.MAT", {{60, ring6}, {61, c.ids}})});
    run_result r = fx_talyx(d, {"/5"}, "1\n");
    EXPECT_EQ(r.status, 3) << r.out;
    // The pattern must match the whole of standard error; accepting any line number keeps the test
    // independent of edits to census.cpp.
    std::regex want(std::string("Assertion failed: ") + c.cond +
                    ", file census\\.cpp, line [0-9]+\nAbnormal program termination\n");
    EXPECT_TRUE(std::regex_match(r.err, want)) << r.err;
    EXPECT_EQ(read_bytes(d.file("tmp/LINKHIST.BIN")), c.counted) << c.cond;
  }
}

// One value of TEMP with the keys typed, and whether LINKS.SRT should exist afterwards.
struct fallback {
  const char *what;
  std::string temp;
  std::string keys;
  int status;
  bool sorted;
  std::string first;  // the line that says why TEMP is not used
};

// Answering no is an orderly end: status 0 and no sorted list. The long folder name has 41
// characters, so with /LINKHIST.BIN added the path comes to 54, over the limit of 39.
TEST(TalyxCensus, UnusableTempFallsBackToTheWorkingDirectoryOnYes) {
  const std::string longdir = "tmp/a-folder-name-long-enough-to-overflow";
  const std::string longpath = longdir + "/LINKHIST.BIN";
  const fallback cases[] = {
      {"missing folder, yes", "missing", "a\ny", 0, true,
       "Can't open RAM disk file missing/LINKHIST.BIN"},
      {"missing folder, no", "missing", "a\nn", 0, false,
       "Can't open RAM disk file missing/LINKHIST.BIN"},
      // the folder is there but never tried: the path does not fit
      {"path too long, yes", longdir, "a\nY", 0, true,
       "RAM disk file " + longpath + ": path longer than 39 characters"},
  };
  for (const fallback &c : cases) {
    scratch_dir d;
    // The long folder is created in each case, so the length of its path is the only reason for
    // refusing it.
    std::filesystem::create_directories(d.file(longdir));
    fx_write(d, {six("ONE.MAT", {{60, ring6}}), six("TWO.MAT", {{70, swap6}})});
    run_result r = fx_talyx(d, {"/5"}, c.keys, {{"TEMP", c.temp}});
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out;
    std::string lines = c.first + "\n" +
                        "Instead, will use local directory, but response will be much slower\n" +
                        "Continue ? [Y] ";
    EXPECT_NE(r.out.find(lines), std::string::npos) << c.what << "\n" << r.out;
    // The fallback holds for the rest of the run: asked once for both sets.
    EXPECT_EQ(count_of(r.out, "Continue ?"), 1) << c.what;
    EXPECT_EQ(file_exists(d.file("LINKS.SRT")), c.sorted) << c.what;
    if (c.sorted) {
      // Both sets have one tour, and both tours use link 5-6, so this line comes first whichever
      // set wrote the list.
      EXPECT_EQ(read_file(d.file("LINKS.SRT")).substr(0, 11), "  1   5-6\r\n") << c.what;
      EXPECT_EQ(read_bytes(d.file("LINKHIST.BIN")).size(), 72u) << c.what;
    }
    EXPECT_FALSE(file_exists(d.file(longdir + "/LINKHIST.BIN"))) << c.what;
  }
}

}  // namespace
