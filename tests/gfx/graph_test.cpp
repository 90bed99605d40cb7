// vidinit and getprid: graphics start-up and the printer choice.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "dos.h"
#include "files.h"
#include "gfx.h"
#include "screen.h"

// Starts graphics through vidinit on a chosen adapter and checks the globals it sets, the code it
// returns and the vidpac record, then checks how getprid turns PRINTER into a printer id and a
// capture file name. The adapter has to be chosen before vidinit runs, and closegraph ends the
// session. Adapter, globals and environment are shared by the whole process, so the tests put back
// the VGA and unset PRINTER. Paths that end the program run as exit tests in a child process,
// which keeps their changes out of the others.
TEST(Vidinit, VgaGivesTheFullScreen) {
  pc_set_adapter(PC_VGA);
  int code = vidinit();
  EXPECT_EQ(maxx, 639);
  EXPECT_EQ(maxy, 479);
  EXPECT_EQ(gdriv, VGA);
  EXPECT_EQ(gmode, VGAHI);
  EXPECT_EQ(getgraphmode(), VGAHI);
  EXPECT_EQ(code, vidpac.adapter);
  EXPECT_NE(vidpac.vidseg, 0);
  closegraph();
}

TEST(Vidinit, EgaAndHerculesGiveTheirScreens) {
  struct {
    pc_adapter_kind kind;
    int driver, maxx, maxy;
  } cases[] = {{PC_EGA, EGA, 639, 349}, {PC_HERCULES, HERCMONO, 719, 347}};
  for (auto c : cases) {
    pc_set_adapter(c.kind);
    vidinit();
    EXPECT_EQ(gdriv, c.driver);
    EXPECT_EQ(maxx, c.maxx);
    EXPECT_EQ(maxy, c.maxy);
    closegraph();
  }
  // The adapter choice outlives the test, and later ones expect a VGA.
  pc_set_adapter(PC_VGA);
}

// vidpac is filled in graphics mode, where the BIOS holds the graphics mode
// and, on a VGA, 30 rows of 16-pixel characters, a count vidstruc refuses.
TEST(Vidinit, RecordIsFilledFromTheGraphicsMode) {
  // The rowbyte field is the BIOS byte at 40:84, the number of text rows less one: 29 means 30
  // rows on the VGA, 24 means 25 on the EGA. The Hercules case has 0 there.
  struct {
    pc_adapter_kind kind;
    int adapter, mode, rowbyte, mono;
    unsigned seg;
  } cases[] = {{PC_VGA, 11, 0x12, 29, 0, 0xB800},
               {PC_EGA, 9, 0x10, 24, 0, 0xB800},
               {PC_HERCULES, 5, 7, 0, 1, 0xB000}};
  for (auto c : cases) {
    SCOPED_TRACE(c.kind);
    pc_set_adapter(c.kind);
    // Emptied so that values from the previous adapter cannot satisfy the checks.
    vidpac = {};
    EXPECT_EQ(vidinit(), c.adapter);
    EXPECT_EQ(vidmode(), c.mode);
    EXPECT_EQ(peekb(0x40, 0x49), c.mode);
    EXPECT_EQ(peekb(0x40, 0x84), c.rowbyte);
    // Stays 25 even on the VGA, where the BIOS byte speaks of 30 rows.
    EXPECT_EQ(vidpac.nrow, 25);
    EXPECT_EQ(vidpac.ncol, 80);
    EXPECT_EQ(vidpac.mono, c.mono);
    EXPECT_EQ(vidpac.mapattr, c.mono);
    EXPECT_EQ(vidpac.vidseg, c.seg);
    closegraph();
    // The mono flag picks the text mode to return to: 7 for the Hercules, 3 for the colour
    // adapters.
    EXPECT_EQ(vidmode(), c.mono ? 7 : 3);  // back in text mode
    EXPECT_EQ(peekb(0x40, 0x84), c.mono ? 0 : 24);
  }
  pc_set_adapter(PC_VGA);
}

TEST(VidinitDeath, CgaAndMdaCannotEnterGraphics) {
  // A CGA is found but has no linked-in driver; an MDA has no graphics at all.
  struct {
    pc_adapter_kind kind;
    const char *message;
  } cases[] = {{PC_CGA, "vidinit: Unable to enter graphics mode -- error #-3"},
               {PC_MDA, "vidinit: Unable to enter graphics mode -- error #-2"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          pc_set_adapter(c.kind);
          vidinit();
        },
        ::testing::ExitedWithCode(2), c.message);
  }
}

// The handler must end the child with status 2. If raise returned, _exit(0) would give a different
// status and the test would fail.
TEST(VidinitDeath, CtrlCInGraphicsLeavesThroughGracefulWithStatus2) {
  EXPECT_EXIT(
      {
        pc_set_adapter(PC_VGA);
        vidinit();
        raise(SIGINT);
        _exit(0);  // not reached when the handler works
      },
      ::testing::ExitedWithCode(2), "");
}

class Getprid : public ::testing::Test {
 protected:
  scratch_dir dir;
  // getprid looks for used capture names in the current directory, so each test works in a scratch
  // one of its own.
  void SetUp() override { dir.enter(); }
  void TearDown() override { unsetenv("PRINTER"); }
  // A null value removes the variable, which is a different case from setting it to an empty text.
  int pick(const char *value, char *capfil) {
    if (value)
      setenv("PRINTER", value, 1);
    else
      unsetenv("PRINTER");
    return getprid(capfil);
  }
};

// Letter case does not matter. HP and HP3 have separate ids but share the tag HP, and OK names the
// device PRN instead of a file.
TEST_F(Getprid, ValueChoosesIdAndTag) {
  struct {
    const char *value;
    int id;
    const char *name;
  } cases[] = {{nullptr, 1, "CAP00.HP"}, {"", 1, "CAP00.HP"}, {"HP", 1, "CAP00.HP"},
               {"ep", 2, "CAP00.EP"},    {"Ok", 3, "PRN"},    {"HP3", 4, "CAP00.HP"},
               {"hp3", 4, "CAP00.HP"}};
  for (auto c : cases) {
    char capfil[13] = "";
    EXPECT_EQ(pick(c.value, capfil), c.id) << (c.value ? c.value : "(unset)");
    EXPECT_STREQ(capfil, c.name);
  }
}

TEST_F(Getprid, TakesTheFirstFreeCaptureName) {
  write_file("CAP00.HP", "x");
  write_file("CAP01.HP", "x");
  write_file("CAP00.EP", "x");
  // Room for an 8.3 file name and its closing zero: 8 + 1 + 3 + 1.
  char capfil[13];
  EXPECT_EQ(pick(nullptr, capfil), 1);
  EXPECT_STREQ(capfil, "CAP02.HP");
  // Numbers run separately for each tag: two HP files push HP to 02, while one EP file pushes EP
  // to 01.
  EXPECT_EQ(pick("EP", capfil), 2);
  EXPECT_STREQ(capfil, "CAP01.EP");
  EXPECT_EQ(pick("OK", capfil), 3);
  EXPECT_STREQ(capfil, "PRN");
}

TEST_F(Getprid, AllHundredTakenLeaveNoName) {
  for (int n = 0; n < 100; ++n) {
    char name[16];
    snprintf(name, sizeof name, "CAP%02d.HP", n);
    write_file(name, "");
  }
  char capfil[13];
  // The id is still 1 with all names from 00 to 99 taken, so a caller can tell only by the empty
  // name.
  EXPECT_EQ(pick("HP", capfil), 1);
  EXPECT_STREQ(capfil, "");  // CAP99.HP is a file of the user's
  EXPECT_EQ(pick("EP", capfil), 2);
  EXPECT_STREQ(capfil, "CAP00.EP");
  EXPECT_EQ(pick("OK", capfil), 3);
  EXPECT_STREQ(capfil, "PRN");
}

TEST_F(Getprid, UnknownValueEndsTheRunShowingItInCapitals) {
  char capfil[13];
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        pick("lj", capfil);
      },
      ::testing::ExitedWithCode(2), "getprid: Environment PRINTER=LJ unknown");
}
