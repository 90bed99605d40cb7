// The registry steps of redmat on TOURSET.BIN: creation, new entries and the
// tour/trip question, found entries, the city count, runs that may not add
// entries, and damaged files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "files.h"
#include "history.h"
#include "redmat.h"
#include "rmtest.h"
#include "sys.h"

namespace {

// The tests address TOURSET.BIN by byte offset. A 10-byte header holds the set count at 0 and the
// map count at 2. Blocks of 744 bytes follow, each with its city count at +0, name at +2, bound at
// +16, number of former maps at +20 and trip flag at +22.
class Registry : public RmTest {
 protected:
  void SetUp() override {
    // The base class enters the scratch directory, so it has to run before T.MAT is written.
    RmTest::SetUp();
    write_file("T.MAT", FOUR);
  }
  static void registry(const hist_registry &reg) {
    write_file("TOURSET.BIN", hist_tourset_bytes(reg));
  }
  static std::vector<uint8_t> bin() { return read_bytes("TOURSET.BIN"); }
};

TEST_F(Registry, NewDirectoryGetsBothFilesAndTheEntry) {
  // The leading blank answers the pause after the new files are announced. Tests that start with a
  // registry in place type the answer alone.
  keys(" tour\r");
  redmat(0, 1);
  EXPECT_TRUE(file_exists("TOURMAP.BIN"));
  EXPECT_EQ(read_file("TOURMAP.BIN"), "");
  // 34 bytes are the file header of 10 and a block header of 24. The new block is not padded to
  // its full 744 bytes.
  std::vector<uint8_t> want(34, 0);
  want[0] = 1;   // ntourset; ntourmap 0; six spare bytes
  want[10] = 4;  // ncity
  for (int i = 0; i < 5; ++i) want[12 + i] = static_cast<uint8_t>("T.MAT"[i]);
  want[26] = 60;  // bestpossible, filled in once known
  EXPECT_EQ(bin(), want);
  EXPECT_EQ(setid, 0);
  EXPECT_EQ(trip, 0);
  EXPECT_STREQ(tword, "tour");
  const std::string o = out();
  for (const char *line :
       {"Created new TOURSET.BIN and TOURMAP.BIN", " No previous tour history found for T.MAT ",
        "This set may be solved as a \"tour\" (Hamiltonian circuit)\n"
        "                    or as a \"trip\" (Hamiltonian path)\n\n"
        "Please enter \"tour\" or \"trip\": tour\n",
        "\nCreated an entry in TOURSET.BIN for new tour T.MAT\n4 cities, 0 former maps\n"})
    EXPECT_NE(o.find(line), std::string::npos) << line;
}

TEST_F(Registry, ReaderFailureLeavesAnEntryTheNextRunFinds) {
  // The new block's header goes out with the raised count word, so a matrix
  // that fails in its first row leaves a registry as long as its count says.
  write_file("T.MAT", "4 towns, 2 neighbors\r\n");
  EXPECT_FATAL(
      {
        keys(" trip\r");
        redmat(0, 1);
      },
      2, "Expected \"cities\"");
  std::vector<uint8_t> want(34, 0);
  want[0] = 1;  // ntourset
  for (int i = 0; i < 5; ++i) want[12 + i] = static_cast<uint8_t>("T.MAT"[i]);
  want[32] = 1;  // trip; ncity 0 until the matrix is read
  // The failing run was a child process, but it worked in this test's directory, so the files it
  // left can be read here.
  EXPECT_EQ(bin(), want);
  EXPECT_EQ(read_file("TOURMAP.BIN"), "");

  // the mended matrix finds its entry and the answer given: no question
  write_file("T.MAT", FOUR);
  scr_capture_clear();
  // No keys are scripted for this run: a repeated question would find no input and end the
  // program.
  redmat(0, 1);
  EXPECT_EQ(setid, 0);
  EXPECT_EQ(trip, 1);
  EXPECT_EQ(out().find("Please enter"), std::string::npos);
  EXPECT_EQ(le16(bin(), 0), 1);
  EXPECT_EQ(le16(bin(), 10), 4);
}

TEST_F(Registry, SecondMatrixGetsBlockOne) {
  hist_registry reg;
  reg.ntourmap = 7;
  reg.blocks.push_back({9, "A.MAT", 0, 0, {}});
  registry(reg);
  keys("trip\r");
  redmat(0, 1);
  auto b = bin();
  // Block 1 starts at 10 + 744 = 754, and its header takes 24 bytes. The assertion also guards the
  // fixed offsets read below.
  ASSERT_EQ(b.size(), 754u + 24);
  EXPECT_EQ(le16(b, 0), 2);
  EXPECT_EQ(le16(b, 2), 7);
  EXPECT_EQ(le16(b, 754), 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b[756])), "T.MAT");
  EXPECT_EQ(le16(b, 754 + 22), 1);  // trip
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b[12])), "A.MAT");
  EXPECT_EQ(setid, 1);
  // Four cities and the stargate.
  EXPECT_EQ(kcity, 5);
}

TEST_F(Registry, TourOrTripAnswers) {
  struct {
    const char *typed;
    int trip, prompts;
  } cases[] = {
      {"Tour\r", 0, 1},
      {"TRIP\r", 1, 1},
      {"tours\r\rtour \rtrix\bp\r", 1, 4},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.typed);
    // An empty registry for each case makes T.MAT new again; with the entry of the case before, no
    // question would come.
    registry({});
    scr_capture_clear();
    keys(c.typed);
    redmat(0, 1);
    EXPECT_EQ(trip, c.trip);
    EXPECT_EQ(le16(bin(), 10 + 22), c.trip);
    EXPECT_EQ(count_of(out(), "Please enter \"tour\" or \"trip\": "), c.prompts);
  }
}

TEST_F(Registry, EndOfInputAtTheQuestionAborts) {
  registry({});
  EXPECT_FATAL(
      {
        keys("tou");
        redmat(0, 1);
      },
      2, "Program aborted");
}

TEST_F(Registry, FoundEntryLoadsItsIndexAndKeepsItsBytes) {
  hist_registry reg;
  reg.ntourmap = 3;
  reg.blocks.push_back({9, "A.MAT", 0, 0, {}});
  // The lists give a bound of 4 * (0 + 10) / 2 = 20 for this trip set, so a stored 777 that was
  // recomputed would show in the byte comparison.
  reg.blocks.push_back({4, "T.MAT", 777, 1, {{300, 2, 2}, {310, 1, 0}, {320, 1, 1}}});
  registry(reg);
  const auto before = bin();
  redmat(0, 1);
  EXPECT_EQ(bin(), before);  // city count agrees; the stored bound is kept
  EXPECT_EQ(setid, 1);
  ASSERT_EQ(nmaps, 3);
  EXPECT_EQ(mapz[0]->totdist, 300);
  EXPECT_EQ(mapz[0]->nhit, 2);
  EXPECT_EQ(mapz[1]->mapid, 0);
  EXPECT_EQ(mapz[2]->totdist, 320);
  // The index ends with a null pointer after the last map.
  EXPECT_EQ(mapz[3], nullptr);
  EXPECT_EQ(trip, 1);
  EXPECT_STREQ(tword, "trip");
  EXPECT_EQ(out().find("Please enter"), std::string::npos);
  EXPECT_NE(out().find("\n4 cities, 3 former maps\n"), std::string::npos);
}

TEST_F(Registry, NamesCompareExactly) {
  hist_registry reg;
  reg.blocks.push_back({4, "t.mat", 0, 0, {}});
  registry(reg);
  // The lower-case entry does not match, so T.MAT counts as new and the question has to be
  // answered.
  keys("tour\r");
  redmat(0, 1);
  EXPECT_EQ(setid, 1);
}

TEST_F(Registry, ChangedCityCountIsRewritten) {
  hist_registry reg;
  reg.blocks.push_back({100, "T.MAT", 5, 0, {{90, 1, 0}}});
  registry(reg);
  auto want = bin();
  // Changing the low byte is enough, as 100 and 4 both have a high byte of 0. The bound of 5 and
  // the former map must stay even though the city count changes.
  want[10] = 4;
  redmat(0, 1);
  EXPECT_EQ(bin(), want);
}

TEST_F(Registry, RunsThatMayNotAddEntries) {
  registry({});
  EXPECT_FATAL(redmat(0, 0), 2, "redmat: T.MAT not found in TOURSET.BIN but new entry forbidden");
  hist_registry reg;
  reg.blocks.push_back({100, "T.MAT", 0, 0, {}});
  registry(reg);
  auto before = bin();
  EXPECT_FATAL(redmat(0, 0), 2, "ncity in T.MAT (4) does not agree with TOURSET.BIN (100)");
  // The refused run must not have touched the registry.
  EXPECT_EQ(bin(), before);
  reg.blocks[0].ncity = 4;
  registry(reg);
  redmat(0, 0);
  EXPECT_EQ(ncity, 4);
}

TEST_F(Registry, DamageIsFatal) {
  auto one = [](int16_t ncity, int nmaps) {
    hist_registry reg;
    reg.blocks.push_back(
        {ncity, "T.MAT", 0, 0, std::vector<hist_entry>(static_cast<size_t>(nmaps), {100, 1, 0})});
    return hist_tourset_bytes(reg);
  };
  // Both helpers take the string by value, so each case damages its own copy. Offset 30 is the
  // number of former maps in block 0.
  auto set16 = [](std::string s, size_t off, int v) {
    hist_put16(s, off, v);
    return s;
  };
  auto cut = [](std::string s, size_t n) {
    s.resize(n, '\0');
    return s;
  };
  // The 764-byte case holds only 10 of block 1's 24 header bytes and is refused, whereas a block
  // that lies wholly past the end is accepted in a later test. The last case claims 3 former maps
  // with the bytes of one.
  struct {
    std::string bytes, message;
  } cases[] = {
      {std::string(3, '\0'), "redmat: TOURSET.BIN damaged: header cut short"},
      {set16(cut(one(4, 0), 10 + 744 + 10), 0, 2),
       "redmat: TOURSET.BIN damaged: 2 sets but only 764 bytes"},
      {set16(one(4, 0), 0, -1), "redmat: TOURSET.BIN damaged: -1 sets"},
      {set16(one(4, 0), 30, 91), "redmat: TOURSET.BIN damaged: 91 former tours for T.MAT"},
      {set16(one(4, 0), 30, -2), "redmat: TOURSET.BIN damaged: -2 former tours for T.MAT"},
      {one(401, 0), "redmat: TOURSET.BIN damaged: 401 cities for T.MAT"},
      {one(-1, 0), "redmat: TOURSET.BIN damaged: -1 cities for T.MAT"},
      {set16(one(4, 1), 30, 3), "redmat: TOURSET.BIN damaged: index cut short"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.message);
    write_file("TOURSET.BIN", c.bytes);
    EXPECT_FATAL(redmat(0, 1), 2, c.message);
  }
}

TEST_F(Registry, OverlongNameIsRefusedBeforeTheRegistry) {
  // The limit is the registry's 12 bytes: 日本語.MAT is 7 characters but 13 bytes.
  for (const char *name : {"THIRTEEN1.MAT", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.MAT"}) {
    strcpy(matfil, name);
    write_file(matfil, FOUR);
    EXPECT_FATAL(redmat(0, 1), 2,
                 std::string("redmat: names over 12 bytes cannot go in TOURSET.BIN: ") + name);
    EXPECT_FALSE(file_exists("TOURSET.BIN"));
    EXPECT_FALSE(file_exists("TOURMAP.BIN"));
  }
}

// A count raised by a run that stopped before writing its block (as other
// tools leave it) names a block wholly past the end: it reads as an empty,
// unnamed block and the directory goes on working.
TEST_F(Registry, BlockWhollyPastTheEndReadsAsAnEmptyUnnamedBlock) {
  hist_registry reg;
  reg.ntourset = 2;
  reg.ntourmap = 1;
  reg.blocks.push_back({6, "SIX.MAT", 0, 0, {{6000, 1, 0}}});
  registry(reg);
  keys("tour\r");
  redmat(0, 1);
  // The new entry goes behind the counted blocks, as set 2, and does not take over the unnamed
  // block 1.
  EXPECT_EQ(setid, 2);
  hist_registry got = hist_parse_tourset(bin());
  ASSERT_EQ(got.ntourset, 3);
  EXPECT_EQ(got.blocks[0].matfil, "SIX.MAT");
  EXPECT_EQ(got.blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}}));
  EXPECT_EQ(got.blocks[1].matfil, "");
  EXPECT_TRUE(got.blocks[1].maps.empty());
  EXPECT_EQ(got.blocks[2].matfil, "T.MAT");
  EXPECT_EQ(got.blocks[2].ncity, 4);
}

TEST_F(Registry, FailedWriteIsFatal) {
  // Stands in for a full disk. It is put into sys inside the child process only, so the other
  // tests keep the real call and nothing has to be restored.
  auto full = [](int, const void *, size_t, off_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FATAL(
      {
        sys.pwrite = full;
        keys("tour\r");
        redmat(0, 1);
      },
      2, "Cannot write TOURSET.BIN");
  EXPECT_FALSE(file_exists("TOURSET.BIN"));  // the half-made registry never appears
}

// A file that cannot be opened or made: the fatal line as before, and the
// system's reason on standard error ahead of it.
TEST_F(Registry, OpenAndCreateFailuresGiveTheSystemsReason) {
  struct failure {
    const char *what;
    bool registry;  // a TOURSET.BIN is there already
    int (*open)(const char *, int, mode_t);
    const char *reason, *fatal;
  };
  const failure cases[] = {
      {"read-only folder", false,
       [](const char *path, int flags, mode_t mode) {
         if (flags & O_CREAT) {
           errno = EACCES;
           return -1;
         }
         return ::open(path, flags, mode);
       },
       "TOURMAP.BIN: Permission denied\n", "Cannot create TOURMAP.BIN"},
      {"registry without permission", true,
       [](const char *path, int flags, mode_t mode) {
         if (strcmp(path, "TOURSET.BIN") == 0) {
           errno = EACCES;
           return -1;
         }
         return ::open(path, flags, mode);
       },
       "TOURSET.BIN: Permission denied\n", "Cannot open TOURSET.BIN"},
  };
  for (const failure &c : cases) {
    SCOPED_TRACE(c.what);
    remove("TOURSET.BIN");
    remove("TOURMAP.BIN");
    if (c.registry) {
      hist_registry reg;
      reg.blocks.push_back({4, "T.MAT", 0, 0, {}});
      registry(reg);
      write_file("TOURMAP.BIN", "");
    }
    EXPECT_EXIT(
        {
          rm_armed = false;
          con_reset(SCR_PLAIN, 2);
          if (c.open) sys.open = c.open;
          keys("tour\r");
          redmat(0, 1);
        },
        ::testing::ExitedWithCode(2), lit(c.reason) + "(.|\n)*" + lit(c.fatal));
  }
}

}  // namespace
