// The text programs' dynamic sections, read with readelf -d: none of them
// needs SDL2, libpng or libchafa, so each runs on a machine without the
// graphics stack.  XYFORGE, which says GRAPHICS, needs neither SDL2 nor
// libchafa either: it loads the backends' modules when it opens graphics,
// and those modules are the counter-check, each needing its library.
#include <gtest/gtest.h>

#include <string>

#include "files.h"
#include "run.h"

namespace {

// The NEEDED entries of the dynamic section of the file at path, one a line.
std::string needed_at(const std::string &path) {
  scratch_dir dir;
  run_opts opts;
  opts.args = {"-d", path};
  run_result r = run_prog(SUITE_READELF, dir.path(), opts);
  EXPECT_EQ(r.status, 0) << r.err;
  std::string lines;
  size_t at = 0;
  while (at < r.out.size()) {
    size_t end = r.out.find('\n', at);
    if (end == std::string::npos) end = r.out.size();
    std::string line = r.out.substr(at, end - at);
    if (line.find("(NEEDED)") != std::string::npos) lines += line + "\n";
    at = end + 1;
  }
  return lines;
}

std::string needed(const std::string &prog) { return needed_at(bin_path(prog)); }

const char *const kGraphicsLibs[] = {"libSDL2", "libpng", "libchafa"};

TEST(Link, TextProgramsNeedNoGraphicsLibrary) {
  for (const char *prog : {"talyx", "enrolex", "pairly", "tspbridge"}) {
    std::string libs = needed(prog);
    // A program needs at least the C library (the C++ runtime may be linked
    // in): an empty list means the dynamic section was not read.
    ASSERT_NE(libs.find("libc.so"), std::string::npos) << prog << ":\n" << libs;
    for (const char *lib : kGraphicsLibs)
      EXPECT_EQ(libs.find(lib), std::string::npos) << prog << " needs " << lib << ":\n" << libs;
  }
}

TEST(Link, TheGraphicsProgramsLoadTheirBackendsWhereBuilt) {
  for (const char *prog : {"xyforge", "orbitex"}) {
    std::string libs = needed(prog);
    EXPECT_NE(libs.find("libc.so"), std::string::npos) << prog << ":\n" << libs;
    EXPECT_EQ(libs.find("libSDL2"), std::string::npos) << prog << ":\n" << libs;
    EXPECT_EQ(libs.find("libchafa"), std::string::npos) << prog << ":\n" << libs;
  }
#ifdef SUITE_WINDOW_MODULE
  EXPECT_NE(needed_at(SUITE_WINDOW_MODULE).find("libSDL2"), std::string::npos);
#endif
#ifdef SUITE_TERMINAL_MODULE
  EXPECT_NE(needed_at(SUITE_TERMINAL_MODULE).find("libchafa"), std::string::npos);
#endif
}

}  // namespace
