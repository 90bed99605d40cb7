// tourset_test.cpp: the TOURSET.BIN codec and walker on registries made in
// memory: a round trip, a block past the end, and each damage refused with
// its reason.
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "files.h"
#include "le.h"
#include "tourset.h"

namespace {

// A registry of the given blocks (name, ncity, trip, index), each written
// whole; ntourset may claim more blocks than are written.
struct reg_block {
  std::string name;
  int ncity, trip;
  std::vector<maptype> index;
};
std::string registry(int ntourset, int ntourmap, const std::vector<reg_block> &blocks) {
  std::string s(10, '\0');
  put_tswords(reinterpret_cast<unsigned char *>(s.data()), ntourset, ntourmap);
  for (const reg_block &b : blocks) {
    toursettype t = {};
    t.ncity = static_cast<int16_t>(b.ncity);
    strncpy(t.matfil, b.name.c_str(), sizeof t.matfil - 1);
    t.bestpossible = 1000 + b.ncity;
    t.nmaps = static_cast<int16_t>(b.index.size());
    t.trip = static_cast<int16_t>(b.trip);
    std::string block(TOURSETBLK, '\0');
    auto *p = reinterpret_cast<unsigned char *>(block.data());
    put_tourset(p, &t);
    for (size_t r = 0; r < b.index.size(); ++r)
      put_maptype(p + TOURSETSIZ + MAPTYPESIZ * r, &b.index[r]);
    s += block;
  }
  return s;
}

bool mem_read(void *ctx, long pos, void *p, size_t n) {
  const std::string &s = *static_cast<const std::string *>(ctx);
  if (pos < 0 || static_cast<size_t>(pos) + n > s.size()) return false;
  memcpy(p, s.data() + pos, n);
  return true;
}

ts_reader over(const std::string &s) {
  return ts_reader{mem_read, const_cast<std::string *>(&s), static_cast<long>(s.size())};
}

const std::vector<maptype> INDEX = {{5000, 3, 1}, {5100, 1, 0}, {-7, -1, 32767}};

TEST(Tourset, BlockStartsTenBytesInAndEveryBlockIs744Bytes) {
  EXPECT_EQ(TOURSETBLK, 744);
  EXPECT_EQ(ts_blockpos(0), 10);
  EXPECT_EQ(ts_blockpos(3), 10 + 3 * 744);
}

TEST(Tourset, HeaderAndEntryBytesRoundTrip) {
  toursettype t = {};
  t.ncity = 400;
  strcpy(t.matfil, "ABCDEFGH.MAT");
  t.bestpossible = -123456789;
  t.nmaps = 90;
  t.trip = 1;
  unsigned char raw[TOURSETSIZ];
  put_tourset(raw, &t);
  EXPECT_EQ(le_get16(raw), 400);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(raw + 2)), "ABCDEFGH.MAT");
  EXPECT_EQ(le_get32(raw + 16), -123456789);
  toursettype back;
  get_tourset(raw, &back);
  EXPECT_EQ(memcmp(&back, &t, sizeof t), 0);
  unsigned char e[MAPTYPESIZ];
  put_maptype(e, &INDEX[2]);
  maptype m;
  get_maptype(e, &m);
  EXPECT_EQ(m.totdist, -7);
  EXPECT_EQ(m.nhit, -1);
  EXPECT_EQ(m.mapid, 32767);
}

TEST(Tourset, LookupFindsTheBlockOfExactlyThatNameWithItsIndex) {
  std::string s =
      registry(3, 7, {{"ONE.MAT", 5, 0, {}}, {"TWO.MAT", 8, 1, INDEX}, {"TWO", 9, 0, {}}});
  ts_set got;
  ASSERT_EQ(ts_lookup(over(s), "TWO.MAT", &got), TS_OK);
  EXPECT_EQ(got.ntourset, 3);
  EXPECT_EQ(got.ntourmap, 7);
  EXPECT_EQ(got.setid, 1);
  EXPECT_EQ(got.head.ncity, 8);
  EXPECT_EQ(got.head.trip, 1);
  EXPECT_EQ(got.head.bestpossible, 1008);
  ASSERT_EQ(got.head.nmaps, 3);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(got.index[r].totdist, INDEX[r].totdist);
    EXPECT_EQ(got.index[r].nhit, INDEX[r].nhit);
    EXPECT_EQ(got.index[r].mapid, INDEX[r].mapid);
  }
  EXPECT_EQ(ts_lookup(over(s), "two.mat", &got), TS_NOT_FOUND);
  EXPECT_EQ(got.setid, -1);
}

// A block counted but never written (a run stopped before writing it) is
// empty and unnamed, not damage.
TEST(Tourset, CountedBlockPastTheEndIsEmptyAndUnnamed) {
  std::string s = registry(2, 0, {{"ONE.MAT", 5, 0, {}}});
  ts_set got;
  EXPECT_EQ(ts_lookup(over(s), "ONE.MAT", &got), TS_OK);
  EXPECT_EQ(ts_lookup(over(s), "", &got), TS_NOT_FOUND);
  toursettype t;
  memset(&t, 0x55, sizeof t);
  EXPECT_EQ(ts_head(over(s), 1, &t), TS_OK);
  EXPECT_EQ(t.ncity, 0);
  EXPECT_EQ(t.matfil[0], '\0');
}

// A block whose index was never written may end after its header.
TEST(Tourset, BlockWithoutIndexMayEndAfterItsHeader) {
  std::string s = registry(1, 0, {{"ONE.MAT", 5, 0, {}}});
  s.resize(ts_blockpos(0) + TOURSETSIZ);
  ts_set got;
  EXPECT_EQ(ts_lookup(over(s), "ONE.MAT", &got), TS_OK);
  EXPECT_EQ(got.head.nmaps, 0);
}

TEST(Tourset, DamageIsRefusedWithItsReason) {
  const std::string good = registry(2, 3, {{"A.MAT", 5, 0, {}}, {"B.MAT", 6, 0, INDEX}});
  auto put16 = [](std::string s, long at, int v) {
    le_put16(reinterpret_cast<unsigned char *>(s.data() + at), v);
    return s;
  };
  struct damage {
    const char *what;
    std::string bytes;
    ts_status want;
    const char *reason;
  };
  const damage cases[] = {
      {"words cut", good.substr(0, 3), TS_WORDS_CUT, "header cut short"},
      {"sets negative", put16(good, 0, -1), TS_SETS_NEGATIVE, "negative count of sets"},
      {"records negative", put16(good, 2, -2), TS_MAPS_NEGATIVE, "negative count of tour records"},
      {"last block cut in its header", good.substr(0, ts_blockpos(1) + 10), TS_LAST_CUT,
       "last block cut inside its header"},
      {"index cut", good.substr(0, ts_blockpos(1) + TOURSETSIZ + 2 * MAPTYPESIZ), TS_INDEX_CUT,
       "index cut short"},
      {"nmaps too many", put16(good, ts_blockpos(1) + 20, 91), TS_NMAPS_RANGE,
       "former tours outside 0 to 90"},
      {"nmaps negative", put16(good, ts_blockpos(1) + 20, -1), TS_NMAPS_RANGE,
       "former tours outside 0 to 90"},
      {"ncity too many", put16(good, ts_blockpos(1), 401), TS_NCITY_RANGE,
       "cities outside 0 to 400"},
  };
  for (const damage &c : cases) {
    ts_set got;
    ts_status st = ts_lookup(over(c.bytes), "B.MAT", &got);
    EXPECT_EQ(st, c.want) << c.what;
    EXPECT_STREQ(ts_reason(st), c.reason) << c.what;
  }
}

// A reader that fails once the file is open: a header that cannot be read is
// reported with the block that holds it.
TEST(Tourset, UnreadableBlockHeaderNamesItsBlock) {
  std::string s = registry(2, 0, {{"A.MAT", 5, 0, {}}, {"B.MAT", 6, 0, {}}});
  ts_reader r = over(s);
  r.read = [](void *ctx, long pos, void *p, size_t n) {
    return pos < ts_blockpos(1) && mem_read(ctx, pos, p, n);
  };
  int setid;
  toursettype t;
  EXPECT_EQ(ts_find(r, 2, "B.MAT", &setid, &t), TS_BLOCK_CUT);
  EXPECT_EQ(setid, 1);
}

TEST(Tourset, DescriptorReaderReadsTheFileAsItStands) {
  scratch_dir dir;
  std::string s = registry(1, 4, {{"A.MAT", 5, 1, INDEX}});
  write_file(dir.file("TOURSET.BIN"), s);
  int fd = open(dir.file("TOURSET.BIN").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ts_reader r = ts_fdreader(&fd);
  EXPECT_EQ(r.size, static_cast<long>(s.size()));
  ts_set got;
  EXPECT_EQ(ts_lookup(r, "A.MAT", &got), TS_OK);
  EXPECT_EQ(got.index[1].totdist, 5100);
  close(fd);
}

}  // namespace
