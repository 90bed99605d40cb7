// XYFORGE in a real terminal: a tmux pane of 100 x 40, TERM=xterm-256color,
// no display.  Once the map is placed the pane shows the cities as symbol
// cells above the rotation message on its last row; a turn redraws them;
// Ctrl-C at the rotation prompt, and SIGTERM, give the terminal back.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

#include "files.h"
#include "mappts.h"
#include "matfile.h"
#include "run.h"

namespace {
std::string shell(const std::string &cmd) {
  std::string out;
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

bool have_tmux() { return system("tmux -V >/dev/null 2>&1") == 0; }

// One tmux server of its own, with one pane running XYFORGE in dir.  A
// script around it writes its process id to xy.pid, and after it ends
// prints "EXIT=" and its status and waits, so the pane stays as the
// program left it.
class pane {
 public:
  // env: more NAME=value settings for the program; args: its arguments, as
  // shell words.  With job_control the script runs XYFORGE as a job of its
  // own, as an interactive shell does: a stop stops it, "STOPPED" follows,
  // and once the file fg.now appears the script's fg continues it.
  explicit pane(const std::string &dir, const std::string &env = "", bool job_control = false,
                const std::string &args = "")
      : dir_(dir) {
    static int serial = 0;
    sock_ = "tsp-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    std::string start =
        "sh -c 'echo $$ > xy.pid; exec \"$0\" \"$@\"' '" + bin_path("xyforge") + "' " + args;
    if (job_control)
      write_file(dir + "/run.sh", "set -m\n" + start +
                                      " &\n"
                                      "fg >/dev/null\n"
                                      "echo STOPPED\n"
                                      "while [ ! -e fg.now ]; do sleep 0.05; done\n"
                                      "fg >/dev/null\n"
                                      "echo \"EXIT=$?\"\n"
                                      "sleep 60\n");
    else
      write_file(dir + "/run.sh", start +
                                      "\n"
                                      "echo \"EXIT=$?\"\n"
                                      "sleep 60\n");
    tmux("new-session -d -x 100 -y 40 -c '" + dir +
         "' 'env -u DISPLAY -u WAYLAND_DISPLAY -u NO_COLOR -u TSP_SCREEN "
         "TERM=xterm-256color " +
         env + (job_control ? " bash run.sh'" : " sh run.sh'"));
    socket_ = value("#{socket_path}");
  }
  ~pane() {
    tmux("kill-server");
    if (!socket_.empty()) unlink(socket_.c_str());  // a killed server leaves it
  }
  std::string tmux(const std::string &args) const {
    return shell("env -u TMUX tmux -L " + sock_ + " -f /dev/null " + args + " 2>&1");
  }
  std::string screen() const { return tmux("capture-pane -p"); }
  std::string value(const std::string &format) const {
    std::string v = tmux("display-message -p '" + format + "'");
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
  }
  void keys(const std::string &k) const { tmux("send-keys " + k); }
  // Waits up to 20 s for text on the screen.
  bool wait_for(const std::string &text) const {
    for (int i = 0; i < 400; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits for the program's end; its status, or "" when it did not end.
  std::string wait_exit() const {
    if (!wait_for("EXIT=")) return "";
    std::string s = screen();
    size_t at = s.find("EXIT=") + 5;
    return s.substr(at, s.find('\n', at) - at);
  }
  std::string pid() const { return read_file(dir_ + "/xy.pid"); }

 private:
  std::string dir_;
  std::string sock_;
  std::string socket_;
};

const char kRotate[] = "40 Cities ";
const char kRotatePrompt[] = "Use arrows to rotate, F1 to accept";

// From the start to the rotation prompt: the registry's pause, the tour
// answer, the pause before mapping.
bool to_rotation(const pane &p) {
  if (!p.wait_for("--More--")) return false;
  p.keys("Space");
  if (!p.wait_for("\"trip\":")) return false;
  p.keys("tour Enter");
  if (!p.wait_for("An xy map will be constructed")) return false;
  p.keys("Space");
  return p.wait_for(kRotatePrompt);
}

std::vector<std::string> lines_of(const std::string &s) {
  std::vector<std::string> v;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\n') v.push_back(s.substr(start, i - start)), start = i + 1;
  return v;
}

// Cells drawn as braille (U+2800..28FF) or block elements (U+2580..259F).
int symbol_cells(const std::string &line) {
  int n = 0;
  for (size_t i = 0; i + 2 < line.size(); ++i) {
    unsigned char a = line[i], b = line[i + 1];
    if (a == 0xE2 && ((b >= 0xA0 && b <= 0xA3) || b == 0x96)) ++n;
  }
  return n;
}

class XyforgeTerminal : public ::testing::Test {
 protected:
  scratch_dir d;
  void SetUp() override {
    if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
    write_file(d.file("GRID40.MAT"), mat_from_points(net_grid(8, 5, 1500, 400, 5), 10));
  }
};
}  // namespace

TEST_F(XyforgeTerminal, CitiesShowAsSymbolsAboveTheRotationMessage) {
  pane p(d.path());
  ASSERT_TRUE(to_rotation(p)) << p.screen();
  std::vector<std::string> rows = lines_of(p.screen());
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[39].rfind(kRotate, 0), 0u) << rows[39];
  EXPECT_NE(rows[39].find(kRotatePrompt), std::string::npos);
  int cells = 0;
  for (int r = 0; r < 39; ++r) {
    cells += symbol_cells(rows[r]);
    for (char c : rows[r])
      EXPECT_FALSE(isalnum(static_cast<unsigned char>(c))) << "row " << r + 1 << ": " << rows[r];
  }
  EXPECT_GE(cells, 40) << p.screen();
  EXPECT_EQ(symbol_cells(rows[39]), 0);
  EXPECT_EQ(p.value("#{alternate_on} #{cursor_flag}"), "1 0");
  // A turn draws the map anew, the message still on the last row.
  std::string before = p.screen();
  p.keys("Left");
  std::string after;
  for (int i = 0; i < 100 && (after = p.screen()) == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(after, before);
  EXPECT_NE(lines_of(after).back().find(kRotatePrompt), std::string::npos);
}

TEST_F(XyforgeTerminal, CtrlCAtTheRotationPromptRestoresTheTerminal) {
  pane p(d.path());
  ASSERT_TRUE(to_rotation(p)) << p.screen();
  p.keys("C-c");
  EXPECT_EQ(p.wait_exit(), "1") << p.screen();
  EXPECT_EQ(p.value("#{alternate_on} #{cursor_flag}"), "0 1");
  std::string s = p.screen();
  EXPECT_NE(s.find("An xy map will be constructed now for the 40 cities."), std::string::npos) << s;
  EXPECT_EQ(symbol_cells(s), 0) << s;
}

TEST_F(XyforgeTerminal, SigtermInGraphicsRestoresTheTerminal) {
  pane p(d.path());
  ASSERT_TRUE(to_rotation(p)) << p.screen();
  std::string pid = p.pid();
  ASSERT_GT(std::atoi(pid.c_str()), 1);
  ASSERT_EQ(kill(std::atoi(pid.c_str()), SIGTERM), 0);
  EXPECT_EQ(p.wait_exit(), "143") << p.screen();  // the shell's 128 + 15
  EXPECT_EQ(p.value("#{alternate_on} #{cursor_flag}"), "0 1");
  std::string s = p.screen();
  EXPECT_NE(s.find("An xy map will be constructed now for the 40 cities."), std::string::npos) << s;
  EXPECT_EQ(symbol_cells(s), 0) << s;
}

// A batch run on a terminal: its written line is the last thing it shows,
// below every progress line, though the lines scrolled the screen.
TEST_F(XyforgeTerminal, BatchRunEndsWithItsWrittenLineLast) {
  pane p(d.path(), "", false, "/b /tour GRID40.MAT");
  EXPECT_EQ(p.wait_exit(), "0") << p.screen();
  std::vector<std::string> rows = lines_of(p.screen());
  size_t exit_row = 0;
  while (exit_row < rows.size() && rows[exit_row].rfind("EXIT=", 0) != 0) ++exit_row;
  size_t last = exit_row;  // the last line the program wrote
  while (last > 0 && rows[last - 1].empty()) --last;
  ASSERT_GT(last, 1u) << p.screen();
  EXPECT_EQ(rows[last - 1].rfind("GRID40.VXY written: 40 cities, ", 0), 0u) << p.screen();
  EXPECT_NE(rows[last - 2].find("40 of 40, "), std::string::npos) << p.screen();
  EXPECT_EQ(count_of(p.screen(), "written"), 1) << p.screen();
}

// A display named with no server behind it: no window, the map in the
// terminal, and standard error says so on the main screen.
TEST_F(XyforgeTerminal, StaleDisplayLeavesTheMapToTheTerminal) {
  pane p(d.path(), "DISPLAY=:97 SDL_VIDEO_DRIVER= SDL_VIDEODRIVER=");
  ASSERT_TRUE(to_rotation(p)) << p.screen();
  EXPECT_EQ(p.value("#{alternate_on}"), "1");
  EXPECT_EQ(p.screen().find("No graphics window"), std::string::npos) << "not over the map";
  p.keys("C-c");
  EXPECT_EQ(p.wait_exit(), "1") << p.screen();
  std::string s = p.screen();
  EXPECT_EQ(count_of(s, "No graphics window ("), 1) << s;
  EXPECT_NE(s.find("): the map is drawn in the terminal"), std::string::npos) << s;
}

namespace {
// Polls a pane value until it reads want, for up to 10 s.
bool value_becomes(const pane &p, const std::string &format, const std::string &want) {
  for (int i = 0; i < 200; ++i) {
    if (p.value(format) == want) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The map redrawn whole: city cells above the rotation prompt on the last row.
bool map_shown(const pane &p) {
  for (int i = 0; i < 200; ++i) {
    std::string s = p.screen();
    std::vector<std::string> rows = lines_of(s);
    if (symbol_cells(s) >= 40 && !rows.empty() &&
        rows.back().find(kRotatePrompt) != std::string::npos)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
}  // namespace

// A stop (Ctrl-Z, here sent as SIGTSTP to a job of a shell with job
// control) gives the shell its terminal back: the main screen, the cursor,
// echo and line mode; fg takes it again, the whole picture is drawn anew,
// and the dialogue goes on.
TEST_F(XyforgeTerminal, StopGivesTheTerminalBackAndContinueRedrawsTheMap) {
  pane p(d.path(), "", true);
  ASSERT_TRUE(to_rotation(p)) << p.screen();
  int pid = std::atoi(p.pid().c_str());
  ASSERT_GT(pid, 1);
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(p.wait_for("STOPPED")) << p.screen();  // the job stopped: the shell goes on
  EXPECT_EQ(p.value("#{alternate_on} #{cursor_flag}"), "0 1");
  std::string s = p.screen();
  EXPECT_NE(s.find("An xy map will be constructed now for the 40 cities."), std::string::npos) << s;
  std::string stty = shell("stty -a -F " + p.value("#{pane_tty}"));
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  write_file(d.file("fg.now"), "");  // the user's fg
  EXPECT_TRUE(value_becomes(p, "#{alternate_on} #{cursor_flag}", "1 0"));
  EXPECT_TRUE(map_shown(p)) << p.screen();
  stty = shell("stty -a -F " + p.value("#{pane_tty}"));
  EXPECT_NE(stty.find(" -icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" -echo "), std::string::npos) << stty;
  p.keys("C-c");
  EXPECT_EQ(p.wait_exit(), "1") << p.screen();
  EXPECT_EQ(p.value("#{alternate_on} #{cursor_flag}"), "0 1");
}

// Standard error written while the map is shown (a picture that TSP_PNG
// cannot save) is not drawn over the map, and stands on the main screen once
// the map closes.
TEST_F(XyforgeTerminal, StandardErrorDuringTheMapIsRepeatedOnTheMainScreen) {
  pane p(d.path(), "TSP_PNG=nodir/pic");
  ASSERT_TRUE(to_rotation(p)) << p.screen();
  EXPECT_TRUE(map_shown(p)) << p.screen();
  EXPECT_EQ(p.screen().find("TSP_PNG"), std::string::npos) << p.screen();
  p.keys("C-c");
  EXPECT_EQ(p.wait_exit(), "1") << p.screen();
  std::string s = p.screen();
  EXPECT_EQ(count_of(s, "TSP_PNG: cannot write nodir/pic-0001.png"), 1) << s;
  EXPECT_NE(s.find("An xy map will be constructed now for the 40 cities."), std::string::npos) << s;
}
