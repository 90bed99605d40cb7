// An install into a scratch prefix: the programs, their help documents in
// share/doc/<suite> (found by the installed programs from any directory) and
// the manual pages in share/man/man1, all under the prefix.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files.h"
#include "run.h"

namespace {

// capview needs libpng, tspview Cairo.
constexpr int kPrograms = 6
#ifdef SUITE_HAVE_CAPVIEW
                          + 1
#endif
#ifdef SUITE_HAVE_TSPVIEW
                          + 1
#endif
    ;

TEST(Install, UnderAnyPrefixHelpAndManualPagesAreFound) {
  scratch_dir prefix, work;
  std::string cmd = std::string("'" SUITE_CMAKE "' --install '" SUITE_BUILD_DIR "' --prefix '") +
                    prefix.path() + "' > '" + work.file("install.log") + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(work.file("install.log"));
  // Every installed path lies under the prefix.
  std::string log = read_file(work.file("install.log"));
  int installed = 0;
  for (const char *lead : {"-- Installing: ", "-- Up-to-date: "})
    for (size_t at = log.find(lead); at != std::string::npos; at = log.find(lead, at + 1)) {
      size_t from = at + strlen(lead), eol = log.find('\n', at);
      std::string path = log.substr(from, eol - from);
      EXPECT_EQ(path.rfind(prefix.path() + "/", 0), 0u) << path;
      ++installed;
    }
  EXPECT_GE(installed, 3 * kPrograms);  // each program, its document and its page
  struct {
    const char *prog, *doc, *title;
  } cases[] = {
      {"xyforge", "XYFORGE", "xyforge \\- virtual X/Y coordinates for a sparse distance matrix"},
      {"talyx", "TALYX", "talyx \\- Tour Statistics"},
      {"enrolex", "ENROLEX", "enrolex \\- load a tour from a .TOR file into the tour history"},
      {"pairly", "PAIRLY", "pairly \\- common links of former tours"},
#ifdef SUITE_HAVE_CAPVIEW
      {"capview", "CAPVIEW", "capview \\- a printer capture file as a PNG picture"},
#endif
      {"tspbridge", "TSPBRIDGE", "tspbridge \\- TSPLIB files in and out of the suite"},
      {"orbitex", "ORBITEX",
       "orbitex \\- solve a problem set and record its best tours in the history"},
#ifdef SUITE_HAVE_TSPVIEW
      {"tspview", "TSPVIEW", "tspview \\- pictures of a problem set, its tours and its big valley"},
#endif
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.prog);
    std::string doc = read_file(prefix.file(std::string("share/doc/tspsuite/") + c.doc + ".DOC"));
    ASSERT_FALSE(doc.empty());
    EXPECT_FALSE(file_exists(prefix.file(std::string("bin/") + c.doc + ".DOC")));
    run_opts o;
    o.args = {"--help"};
    run_result r = run_prog(prefix.file(std::string("bin/") + c.prog), work.path(), o);
    EXPECT_EQ(r.status, 0);
    std::string first = doc.substr(0, doc.find_first_of("\r\n"));
    EXPECT_NE(r.out.find(first), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("No .DOC file found"), std::string::npos);
    std::string man = read_file(prefix.file(std::string("share/man/man1/") + c.prog + ".1"));
    EXPECT_EQ(man.rfind(std::string(".TH ") + c.doc + " 1 ", 0), 0u) << man.substr(0, 80);
    EXPECT_NE(man.find(std::string(".SH NAME\n") + c.title + "\n"), std::string::npos)
        << man.substr(0, 200);
  }
#ifndef SUITE_HAVE_CAPVIEW
  // A build without capview installs neither it nor its document and page.
  EXPECT_FALSE(file_exists(prefix.file("bin/capview")));
  EXPECT_FALSE(file_exists(prefix.file("share/doc/tspsuite/CAPVIEW.DOC")));
  EXPECT_FALSE(file_exists(prefix.file("share/man/man1/capview.1")));
#endif
  // Headings of the document become sections; text stays as written.
  std::string man = read_file(prefix.file("share/man/man1/xyforge.1"));
  EXPECT_NE(man.find("\n.SH EXIT STATUS\n"), std::string::npos);
  EXPECT_NE(man.find("\n.SH FILES\n"), std::string::npos);
  EXPECT_NE(man.find("for m in *.MAT; do xyforge /b /r /tour \"$m\"; done"), std::string::npos);
}

#ifdef SUITE_WINDOW_MODULE_REL
// The window's module lies in the prefix's lib folder, and the installed
// mapper finds it there: with a display named that has no server behind it
// the module is loaded, refuses and says so, and the run goes on headless.
TEST(Install, TheMapperFindsItsWindowModuleUnderThePrefix) {
  scratch_dir prefix, work;
  std::string cmd = std::string("'" SUITE_CMAKE "' --install '" SUITE_BUILD_DIR "' --prefix '") +
                    prefix.path() + "' > '" + work.file("install.log") + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(work.file("install.log"));
  EXPECT_TRUE(file_exists(prefix.file(SUITE_WINDOW_MODULE_REL)));
  write_file(work.file("TRI.MAT"),
             "3 cities, 2 neighbors\r\nCity 1\r\n2 3  3 4\r\nCity 2\r\n1 3  3 5\r\n"
             "City 3\r\n1 4  2 5\r\n");
  run_opts o;
  // The registry's pause, "tour", the pause before mapping, F1, no plot, no
  // starbursts.
  o.input = std::string(" tour\n \0;nn", 11);
  o.env = {{"DISPLAY", ":97"}, {"SDL_VIDEO_DRIVER", ""}, {"SDL_VIDEODRIVER", ""}};
  run_result r = run_prog(prefix.file("bin/xyforge"), work.path(), o);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(file_exists(work.file("TRI.VXY"))) << r.out;
  EXPECT_EQ(count_of(r.err, "No graphics window"), 1) << r.err;
}
#endif

}  // namespace
