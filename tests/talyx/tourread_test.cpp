// tourread_test.cpp: the former tours TALYX reads from the TOURMAP.BIN it
// keeps open for the whole run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "files.h"
#include "history.h"
#include "talyx.h"

namespace {

std::vector<int16_t> first6(const int16_t *ids) { return std::vector<int16_t>(ids, ids + 6); }

// Between two passes of one run a check-in in another run may give a record
// to a new tour (the worst of a full history gives way).  The next pass
// re-reads the index and must read that record as it is now, not as the
// run's open file held it when an earlier pass read near it.
TEST(TourRead, RecordRewrittenBetweenPassesIsReadAsItIsNow) {
  scratch_dir dir;
  dir.enter();
  strcpy(setbin, "TOURSET.BIN");
  strcpy(mapbin, "TOURMAP.BIN");
  strcpy(matfil, "SIX.MAT");
  toursetblk = 744;
  setid = 0;
  const std::vector<int16_t> a = {0, 1, 2, 3, 4, 5}, b = {0, 2, 4, 1, 3, 5}, c = {0, 1, 3, 5, 2, 4};
  hist_registry reg;
  reg.ntourmap = 3;
  reg.blocks.push_back({6, "SIX.MAT", 0, 0, {{6000, 1, 0}, {9000, 1, 2}}});
  write_file("TOURSET.BIN", hist_tourset_bytes(reg));
  write_file("TOURMAP.BIN", hist_tourmap_bytes({a, a, b}));
  mapfp = fopen("TOURMAP.BIN", "rb");
  ASSERT_NE(mapfp, nullptr);
  int16_t ids[CITYSLOTS];
  rdindex();  // the first pass reads rank 1's record
  ASSERT_EQ(tourfetch(0, ids), 1);
  EXPECT_EQ(first6(ids), a);
  rdend();

  // The other run: record 2 now holds tour c, and the index says so.
  reg.blocks[0].maps[1].totdist = 8000;
  std::string rec = hist_tourmap_bytes({c}), set = hist_tourset_bytes(reg);
  int fd = open("TOURMAP.BIN", O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, rec.data(), rec.size(), 2 * 804), static_cast<ssize_t>(rec.size()));
  close(fd);
  write_file("TOURSET.BIN", set);

  rdindex();  // the next pass
  ASSERT_EQ(nmaps, 2);
  EXPECT_EQ(mapz[1]->totdist, 8000);
  ASSERT_EQ(tourfetch(1, ids), 1);
  EXPECT_EQ(first6(ids), c);
  rdend();

  fclose(mapfp);
  mapfp = nullptr;
  for (maptype *&m : mapz) {
    free(m);
    m = nullptr;
  }
  nmaps = 0;
}

}  // namespace
