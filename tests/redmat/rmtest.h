// rmtest.h: a fixture for tests that load problem sets in process.
//
// Each test runs in a fresh working directory with the console captured and
// the registry names set as the programs set them.  A pause or line read
// that ends the program where a test did not expect it fails the test
// instead of ending the test program quietly with status 0.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "conio.h"
#include "files.h"
#include "keys.h"
#include "redmat.h"
#include "screen.h"

inline bool rm_armed = false;

inline void rm_guard() {
  if (!rm_armed) return;
  fputs("the code under test ended the program\n", stderr);
  _exit(99);
}

// text as a regular expression that matches it literally
inline std::string lit(const std::string &text) {
  std::string r;
  for (char c : text) {
    if (strchr("\\^$.|?*+()[]{}", c)) r += '\\';
    r += c;
  }
  return r;
}

class RmTest : public ::testing::Test {
 protected:
  scratch_dir dir;

  void SetUp() override {
    static bool once = (atexit(rm_guard), true);
    (void)once;
    dir.enter();
    con_init();
    con_reset(SCR_CAPTURE);
    key_script("", 0);
    strcpy(setbin, "TOURSET.BIN");
    strcpy(mapbin, "TOURMAP.BIN");
    toursetblk = 744;
    strcpy(matfil, "T.MAT");
    rm_armed = true;
  }
  void TearDown() override {
    rm_armed = false;
    key_reset();
  }
  static void keys(const std::string &k) { key_script(k.data(), k.size()); }
  static std::string out() { return scr_captured(); }
};

// Death tests: the child shows its transcript on standard error, where the
// expectation looks for the message.
#define EXPECT_FATAL(stmt, status, text) \
  EXPECT_EXIT(                           \
      {                                  \
        rm_armed = false;                \
        con_reset(SCR_PLAIN, 2);         \
        stmt;                            \
      },                                 \
      ::testing::ExitedWithCode(status), lit(text))

// Four cities, two neighbours each, listed 10 and 20 away.
inline const char *const FOUR =
    "4 cities, 2 neighbors\r\n"
    "City 1\r\n2 10  3 20\r\n"
    "City 2\r\n1 10  4 20\r\n"
    "City 3\r\n4 10  1 20\r\n"
    "City 4\r\n3 10  2 20\r\n";
