// tourmap_test.cpp: the TOURMAP.BIN record codec: a round trip through a
// file, a record cut short, and the checks of a record's ids.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "files.h"
#include "tourmap.h"

namespace {

TEST(Tourmap, RecordsRoundTripThroughTheFile) {
  int16_t a[CITYSLOTS] = {0, 2, 1, -1, 32767, -32768}, b[CITYSLOTS] = {0, 1, 2};
  unsigned char raw[2 * MAPRECSIZ];
  tm_encode(raw, a);
  tm_encode(raw + MAPRECSIZ, b);
  EXPECT_EQ(raw[8], 0xff);  // 32767, low byte first
  EXPECT_EQ(raw[9], 0x7f);
  scratch_dir dir;
  write_file(dir.file("TOURMAP.BIN"), std::string(reinterpret_cast<char *>(raw), sizeof raw));
  int fd = open(dir.file("TOURMAP.BIN").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int16_t got[CITYSLOTS];
  ASSERT_TRUE(tm_read(fd, 1, got));
  EXPECT_EQ(std::vector<int16_t>(got, got + CITYSLOTS), std::vector<int16_t>(b, b + CITYSLOTS));
  ASSERT_TRUE(tm_read(fd, 0, got));
  EXPECT_EQ(std::vector<int16_t>(got, got + CITYSLOTS), std::vector<int16_t>(a, a + CITYSLOTS));
  EXPECT_FALSE(tm_read(fd, 2, got));   // past the end
  EXPECT_FALSE(tm_read(fd, -1, got));  // never a record
  close(fd);
}

TEST(Tourmap, RecordCutShortIsRefused) {
  scratch_dir dir;
  write_file(dir.file("TOURMAP.BIN"), std::string(MAPRECSIZ + MAPRECSIZ - 1, '\0'));
  int fd = open(dir.file("TOURMAP.BIN").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int16_t got[CITYSLOTS];
  EXPECT_TRUE(tm_read(fd, 0, got));
  EXPECT_FALSE(tm_read(fd, 1, got));
  close(fd);
}

TEST(Tourmap, DamagedRecordIsRefusedWithItsFaultAndPlace) {
  struct rec_case {
    std::vector<int16_t> ids;
    tm_status want;
    int at;
  };
  const rec_case cases[] = {
      {{0, 3, 1, 2}, TM_OK, -1},
      {{0, 4, 1, 2}, TM_ID_RANGE, 1},
      {{0, 1, 2, -1}, TM_ID_RANGE, 3},
      {{0, 1, 1, 5}, TM_ID_RANGE, 3},  // the range is checked over all before repeats
      {{0, 2, 1, 2}, TM_ID_REPEATED, 3},
  };
  for (const rec_case &c : cases) {
    int16_t rec[CITYSLOTS] = {};
    for (size_t j = 0; j < c.ids.size(); ++j) rec[j] = c.ids[j];
    int at = -1;
    EXPECT_EQ(tm_check(rec, 4, &at), c.want) << testing::PrintToString(c.ids);
    if (c.want != TM_OK) {
      EXPECT_EQ(at, c.at) << testing::PrintToString(c.ids);
    }
  }
}

}  // namespace
