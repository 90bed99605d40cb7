// The capture's files and its ends: the four file modes, the fatal checks,
// the printer device, keys during and after the capture, and the free-space
// warning.
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "capfix.h"
#include "conio.h"
#include "sys.h"

namespace {

using Cap = CapTest;
using testing::ExitedWithCode;

// Mode 1 starts the file and leaves it open, mode 3 adds an image and keeps it open, and mode 2
// adds the last one and closes it. The form feed therefore comes once, after the third image.
TEST_F(Cap, PclModesBuildOneFileOfSeveralImages) {
  capfix_vram[capfix_vga(0, 0)] = 0x0F;
  int32_t pixels = 99;
  capp("CAP.OUT", 1, 0, 0, 7, 0, 1, 75, &pixels, 1);
  // The count is replaced, not added to 99. At 75 dpi the row is 4 margin bytes plus 1 byte of
  // screen, and 5 * 8 = 40.
  EXPECT_EQ(pixels, 40);
  EXPECT_NE(scr_captured().find("Opened CAP.OUT -- Press any key..."), std::string::npos);
  keys("\r");
  capp("OTHER.NAME", 1, 0, 0, 7, 0, 3, 75, &pixels, 1);
  EXPECT_NE(scr_captured().find("Appended to OTHER.NAME"), std::string::npos);
  keys("\r");
  capp("CAP.OUT", 1, 0, 0, 7, 0, 2, 75, &pixels, 0);
  EXPECT_NE(scr_captured().find("Created CAP.OUT"), std::string::npos);
  EXPECT_EQ(pixels, 120) << "modes 2 and 3 add to the count";
  EXPECT_EQ(fcap, nullptr);
  std::string row = capfix_pclrow("\x0f", 4);
  // 0x0F comes back as 0x87, with bit 7 set and bit 3 cleared. The third image expects the same
  // byte, so marking the row again must not change it.
  std::string row2 = capfix_pclrow("\x87", 4);  // the mark left by the first image
  EXPECT_EQ(out(), capfix_pclhead(75) + row + capfix_pclend + row2 + capfix_pclend + row2 +
                       capfix_pclend + "\f");
  // In mode 3 the name goes into the message, while the data goes to the file already open.
  EXPECT_FALSE(file_exists(dir.file("OTHER.NAME")));
}

// The reset and line spacing at the head come once for both images. Unlike the PCL file, this one
// ends without a form feed.
TEST_F(Cap, EscpModesWriteTheResetOnlyOnOpening) {
  capp("CAP.OUT", 2, 0, 0, 7, 7, 1, 0, nullptr, 1);
  keys("\r");
  capp("CAP.OUT", 2, 0, 0, 7, 7, 2, 0, nullptr, 1);
  // The window is 8 by 8 pixels, so one band holds 8 column bytes. The explicit length is needed
  // because the bytes are zero.
  std::string band = capfix_escpband(std::string(8, '\0'), true);
  // the second image shows the first one's mark down its left edge
  std::string marked = capfix_escpband("\xff" + std::string(7, '\0'), true);
  EXPECT_EQ(out(), capfix_escphead + band + marked);
}

TEST_F(Cap, OpeningAgainClosesTheFileLeftOpen) {
  capp("FIRST.OUT", 1, 0, 0, 7, 0, 1, 300, nullptr, 0);
  int32_t pixels = 0;
  capp("CAP.OUT", 1, 0, 0, 7, 0, 0, 300, &pixels, 0);
  // The file closed by the second call has its end-of-image code but no form feed, since no
  // closing mode was run on it.
  EXPECT_EQ(read_file(dir.file("FIRST.OUT")),
            capfix_pclhead(300) + capfix_pclrow(std::string(1, '\0'), 0) + capfix_pclend);
  EXPECT_EQ(out(), capfix_pclhead(300) + capfix_pclrow("\x80", 0) + capfix_pclend + "\f");
  EXPECT_EQ(fcap, nullptr);
}

TEST_F(Cap, PrinterDeviceGetsNoDataAndNoDriveIsExamined) {
  // A lambda without captures is needed for the hook, so the flag has to be static, and it is
  // cleared here in case the test is repeated in one process.
  static bool asked;
  asked = false;
  sys.statvfs = [](const char *, struct statvfs *) {
    asked = true;
    return -1;
  };
  int32_t pixels = 5;
  capp("PRN", 3, 0, 0, maxx, maxy, 0, 100, &pixels, 1);
  sys = sys_real;
  EXPECT_TRUE(file_exists(dir.file("PRN")));
  EXPECT_EQ(out("PRN"), "");
  // The count keeps the caller's 5, because nothing is sent to the device.
  EXPECT_EQ(pixels, 5);
  EXPECT_FALSE(asked);
  EXPECT_NE(scr_captured().find("Created PRN -- Press any key..."), std::string::npos);
}

TEST_F(Cap, LowFreeSpaceWarns) {
  struct Case {
    unsigned long blocks;
    // With 512-byte blocks, 100 blocks are 51200 bytes and warn, while 400 are 204800 and do not.
    bool warns;
  } cases[] = {{100, true}, {400, false}};
  for (const Case &c : cases) {
    static unsigned long avail;
    avail = c.blocks;
    sys.statvfs = [](const char *, struct statvfs *st) {
      memset(st, 0, sizeof *st);
      st->f_bsize = st->f_frsize = 512;
      st->f_blocks = 100000;
      st->f_bavail = st->f_bfree = avail;
      return 0;
    };
    scr_capture_clear();
    // One key answers the warning and one the closing wait.
    keys("\r\r");
    capp("CAP.OUT", 1, 0, 0, 7, 0, 0, 300, nullptr, 1);
    sys = sys_real;
    std::string t = scr_captured();
    std::string warn = "WARNING -- ONLY 51200 BYTES FREE ON DRIVE C.  PRESS ANY KEY";
    EXPECT_EQ(t.find(warn) != std::string::npos, c.warns) << t;
    EXPECT_NE(t.find("Created CAP.OUT"), std::string::npos);
  }
}

TEST_F(Cap, ChecksEndTheProgram) {
  struct Case {
    int prid, w1, w2, w3, w4, iomode, dpi, driver;
    const char *msg;
  } cases[] = {
      {1, -1, 0, 10, 10, 0, 100, VGA,
       "capp window \\(-1, 0, 10, 10\\) out of range \\(0, 0, 639, 479\\)"},
      {1, 5, 0, 4, 10, 0, 100, VGA, "capp window \\(5, 0, 4, 10\\)"},
      {1, 0, 10, 10, 9, 0, 100, VGA, "capp window \\(0, 10, 10, 9\\)"},
      {1, 0, 0, 640, 479, 0, 100, VGA, "capp window \\(0, 0, 640, 479\\)"},
      {1, 0, 0, 639, 480, 0, 100, VGA, "capp window \\(0, 0, 639, 480\\)"},
      {1, 0, 0, 7, 7, 0, 100, EGA, "Only Hercules and VGA video drivers are supported"},
      {0, 0, 0, 7, 7, 0, 100, VGA, "Program error -- prid 0 out of range 1..4"},
      {5, 0, 0, 7, 7, 0, 100, VGA, "Program error -- prid 5 out of range 1..4"},
      {1, 0, 0, 7, 7, -1, 100, VGA, "Program error -- iomode -1 is negative"},
      {1, 0, 0, 7, 7, 2, 100, VGA, "capp: mode 2 needs a capture file left open"},
      {2, 0, 0, 7, 7, 3, 100, VGA, "capp: mode 3 needs a capture file left open"},
      {4, 0, 0, 7, 7, 0, 200, VGA, "dpi arg \\(200\\) to capp out of range 75, 100, 150, 300"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.msg);
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          gdriv = c.driver;
          capp("CAP.OUT", c.prid, c.w1, c.w2, c.w3, c.w4, c.iomode, c.dpi, nullptr, 0);
        },
        ExitedWithCode(2), c.msg);
  }
  // A capture appears only once it is whole: the bad dpi leaves no file, and
  // no temporary name either.
  EXPECT_FALSE(file_exists(dir.file("CAP.OUT")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            0);
  // Through a link, written straight to its target, the order shows: the
  // file is made before the dpi is checked, and stays empty.
  ASSERT_EQ(symlink("SEEN", dir.file("CAP.OUT").c_str()), 0);
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        capp("CAP.OUT", 4, 0, 0, 7, 7, 0, 200, nullptr, 0);
      },
      ExitedWithCode(2), "dpi arg \\(200\\) to capp out of range");
  EXPECT_TRUE(file_exists(dir.file("SEEN")));
  EXPECT_EQ(read_bytes(dir.file("SEEN")).size(), 0u) << "the bad dpi leaves the file empty";
}

TEST_F(Cap, FileThatCannotBeCreated) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        capp("NODIR/CAP00.HP", 1, 0, 0, 7, 7, 0, 100, nullptr, 0);
      },
      ExitedWithCode(2), "Unable to open NODIR/CAP00.HP");
}

TEST_F(Cap, WriteFailureEndsTheProgram) {
  if (!file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // The whole screen fails while rows are written; one row only when the
  // file is closed.
  for (int w4 : {maxy, 0}) {
    SCOPED_TRACE(w4);
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          capp("/dev/full", 1, 0, 0, maxx, w4, 0, 100, nullptr, 0);
        },
        ExitedWithCode(2), "Unable to write /dev/full");
  }
}

// A disk that fills up halfway (the file size limit stands in for it): the
// run ends as a write failure ends it, and no cut capture is left, neither
// under its name nor under a temporary one; a capture already there stays.
TEST_F(Cap, FullDiskLeavesNoCutCapture) {
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "an earlier capture of the name" : "a new name");
    if (earlier) write_file(dir.file("CAP.OUT"), "earlier");
    EXPECT_EXIT(
        {
          signal(SIGXFSZ, SIG_IGN);
          rlimit rl;
          rl.rlim_cur = rl.rlim_max = 512;
          setrlimit(RLIMIT_FSIZE, &rl);
          scr_reset(SCR_PLAIN, 2);
          capp("CAP.OUT", 1, 0, 0, maxx, maxy, 0, 100, nullptr, 0);
        },
        ExitedWithCode(2), "Unable to write CAP.OUT");
    if (earlier)
      EXPECT_EQ(read_file(dir.file("CAP.OUT")), "earlier");
    else
      EXPECT_FALSE(file_exists(dir.file("CAP.OUT")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              earlier ? 1 : 0);
  }
}

TEST_F(Cap, KeyAtTheFirstRowEndsTheCapture) {
  struct Case {
    int prid;
    std::string head;
  } cases[] = {{1, capfix_pclhead(100)}, {2, capfix_escphead}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.prid);
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          key_script("", 0);  // the input has ended: a key is waiting
          int32_t pixels = 0;
          capp("CAP.OUT", c.prid, 0, 0, maxx, maxy, 0, 100, &pixels, 1);
        },
        ExitedWithCode(2), "Program terminated by keystroke");
    // The capture was cut after its head: it is not left under its name.
    EXPECT_FALSE(file_exists(dir.file("CAP.OUT"))) << out() << " (" << c.head << ")";
    // Through a link the capture is written straight to its target, where
    // the cut shows: the head, and no row.
    ASSERT_EQ(symlink("SEEN", dir.file("LINK.OUT").c_str()), 0);
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          key_script("", 0);
          int32_t pixels = 0;
          capp("LINK.OUT", c.prid, 0, 0, maxx, maxy, 0, 100, &pixels, 1);
        },
        ExitedWithCode(2), "Program terminated by keystroke");
    EXPECT_EQ(out("SEEN"), c.head) << "no row was sent";
    unlink(dir.file("LINK.OUT").c_str());
    unlink(dir.file("SEEN").c_str());
  }
}

TEST_F(Cap, CtrlCAtTheClosingWait) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        keys("\x03");
        capp("CAP.OUT", 1, 0, 0, 7, 0, 0, 300, nullptr, 1);
      },
      ExitedWithCode(2), "Program terminated by keystroke");
  EXPECT_EQ(out(),
            capfix_pclhead(300) + capfix_pclrow(std::string(1, '\0'), 0) + capfix_pclend + "\f")
      << "the capture is complete";
}

}  // namespace
