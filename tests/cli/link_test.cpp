// The text programs' dynamic sections, read with readelf -d: none of them
// needs SDL2, libpng or libchafa, so each runs on a machine without the
// graphics stack.  XYFORGE, which says GRAPHICS, is the counter-check: it
// needs SDL2 and libchafa wherever the build has those backends.
#include <gtest/gtest.h>

#include <string>

#include "files.h"
#include "run.h"

namespace {

// The NEEDED entries of prog's dynamic section, one a line.
std::string needed(const std::string &prog) {
  scratch_dir dir;
  run_opts opts;
  opts.args = {"-d", bin_path(prog)};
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

const char *const kGraphicsLibs[] = {"libSDL2", "libpng", "libchafa"};

TEST(Link, TextProgramsNeedNoGraphicsLibrary) {
  for (const char *prog : {"talyx", "enrolex", "pairly", "tspbridge"}) {
    std::string libs = needed(prog);
    // A program needs at least the C++ runtime: an empty list means the
    // dynamic section was not read.
    ASSERT_NE(libs.find("libstdc++"), std::string::npos) << prog << ":\n" << libs;
    for (const char *lib : kGraphicsLibs)
      EXPECT_EQ(libs.find(lib), std::string::npos) << prog << " needs " << lib << ":\n" << libs;
  }
}

TEST(Link, TheGraphicsProgramNeedsItsBackendsWhereBuilt) {
  std::string libs = needed("xyforge");
#ifdef SUITE_HAVE_WINDOW
  EXPECT_NE(libs.find("libSDL2"), std::string::npos) << libs;
#endif
#ifdef SUITE_HAVE_TERMINAL
  EXPECT_NE(libs.find("libchafa"), std::string::npos) << libs;
#endif
  EXPECT_NE(libs.find("libstdc++"), std::string::npos) << libs;
}

}  // namespace
