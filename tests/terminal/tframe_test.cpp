// The picture as terminal output: the golden symbols frame, the fit to the
// terminal in the screen's proportions, the resampling that keeps thin lines,
// and what chafa's detection makes of a few terminals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tframe.h"

namespace {
constexpr int W = 64, H = 48;

// A small screen: its frame in white, a yellow diagonal, a light red city
// of 3 x 3 pixels; black elsewhere.
struct small_screen {
  uint8_t pix[H][W] = {};
  small_screen() {
    for (int x = 0; x < W; ++x) pix[0][x] = pix[H - 1][x] = 15;
    for (int y = 0; y < H; ++y) pix[y][0] = pix[y][W - 1] = 15;
    for (int i = 4; i < 44; ++i) pix[i][i] = 14;
    for (int y = 30; y < 33; ++y)
      for (int x = 50; x < 53; ++x) pix[y][x] = 12;
  }
  tframe_pic pic(double aspect = 1.0) const {
    tframe_pic p{&pix[0][0], W, W, H, aspect, {}};
    for (int c = 0; c < 16; ++c) p.rgb[c][0] = p.rgb[c][1] = p.rgb[c][2] = 0;
    const uint8_t white[3] = {255, 255, 255}, yellow[3] = {255, 255, 85}, red[3] = {255, 85, 85};
    memcpy(p.rgb[15], white, 3);
    memcpy(p.rgb[14], yellow, 3);
    memcpy(p.rgb[12], red, 3);
    return p;
  }
};

char env_term[] = "TERM=xterm-256color";
char *xterm_env[] = {env_term, nullptr};

// The kept frame; with GOLDEN_UPDATE=1 (another libchafa, say) the one
// made now is kept instead.
std::string golden(const char *name, const std::string &made) {
  std::string path = std::string(SUITE_SOURCE_DIR) + "/tests/terminal/golden/" + name;
  const char *update = getenv("GOLDEN_UPDATE");
  if (update && *update) std::ofstream(path, std::ios::binary) << made;
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string joined(const tframe &f) {
  std::string s;
  for (const std::string &l : f.lines) s += l + "\n";
  return s;
}
}  // namespace

TEST(TerminalFrame, SymbolsWithoutColourMatchTheGoldenText) {
  tframe_term t{16, 6, 0, 0, TFRAME_SYMBOLS, TFRAME_256};
  tframe_info *info = tframe_detect(xterm_env, true, &t);
  ASSERT_EQ(t.pixels, TFRAME_SYMBOLS);
  ASSERT_EQ(t.colors, TFRAME_NOCOLOR);
  small_screen s;
  tframe f;
  tframe_render(s.pic(), t, info, &f);
  tframe_info_free(info);
  EXPECT_EQ(f.col, 0);
  EXPECT_EQ(f.row, 0);
  EXPECT_EQ(f.cols, 16);
  EXPECT_EQ(f.rows, 6);
  ASSERT_EQ(f.lines.size(), 6u);
  std::string text = joined(f);
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << "no colour, no escapes";
  EXPECT_EQ(text, golden("symbols16x6.txt", text)) << text;
}

// A marked city is one glyph in the cell of its centre, whatever cell
// boundaries its pixels straddle; nothing of it is left as dots.
TEST(TerminalFrame, EachMarkedCityIsOneGlyphInItsCell) {
  tframe_term t{16, 6, 0, 0, TFRAME_SYMBOLS, TFRAME_256};
  tframe_info *info = tframe_detect(xterm_env, true, &t);
  uint8_t pix[H][W] = {};
  // A 3 x 3 box round (8, 8), on the corner of four cells of 4 x 8 pixels,
  // and a disc of radius 3 round (40, 30).
  for (int y = 7; y <= 9; ++y)
    for (int x = 7; x <= 9; ++x) pix[y][x] = (x == 8 && y == 8) ? 0 : 15;
  for (int y = 27; y <= 33; ++y)
    for (int x = 37; x <= 43; ++x)
      if ((x - 40) * (x - 40) + (y - 30) * (y - 30) <= 9) pix[y][x] = 14;
  const tframe_mark marks[] = {{8, 8, 1, 15, 0}, {40, 30, 3, 14, 1}};
  small_screen colours;
  tframe_pic p = colours.pic();
  p.pix = &pix[0][0];
  p.marks = marks;
  p.nmarks = 2;
  tframe f, unmarked;
  tframe_render(p, t, info, &f);
  p.nmarks = 0;
  tframe_render(p, t, info, &unmarked);
  tframe_info_free(info);
  ASSERT_EQ(f.lines.size(), 6u);
  // Unmarked, the box is dots in the four cells round its corner.
  EXPECT_NE(unmarked.lines[0].substr(0, 2), "  ") << joined(unmarked);
  for (int r = 0; r < 6; ++r) {
    // Cells of 4 x 8 pixels: (8, 8) in cell 2 of row 1, (40, 30) in cell 10 of row 3.
    std::string got = f.lines[static_cast<size_t>(r)];
    std::string expect = r == 1   ? "  \u25aa             "
                         : r == 3 ? "          \u25cf     "
                                  : std::string(16, ' ');
    EXPECT_EQ(got, expect) << "row " << r;
  }
}

TEST(TerminalFrame, ColouredCellsCarryTheirColoursAndEndPlain) {
  tframe_term t{16, 6, 0, 0, TFRAME_SYMBOLS, TFRAME_256};
  tframe_info *info = tframe_detect(xterm_env, false, &t);
  ASSERT_EQ(t.colors, TFRAME_256);
  small_screen s;
  tframe f;
  tframe_render(s.pic(), t, info, &f);
  t.colors = TFRAME_16;
  tframe f16;
  tframe_render(s.pic(), t, info, &f16);
  tframe_info_free(info);
  std::string text = joined(f), text16 = joined(f16);
  EXPECT_NE(text.find("\x1b[38;5;"), std::string::npos) << text;
  EXPECT_EQ(text16.find(";5;"), std::string::npos) << text16;
  EXPECT_NE(text16.find("\x1b[9"), std::string::npos) << "light colours 90-97: " << text16;
  for (const std::string &l : f.lines) EXPECT_EQ(l.substr(l.size() - 4), "\x1b[0m");
}

TEST(TerminalFrame, AnImageProtocolSendsOneImage) {
  char mlterm[] = "TERM=mlterm";
  char *env[] = {mlterm, nullptr};
  tframe_term t{16, 6, 10, 20, TFRAME_SYMBOLS, TFRAME_256};
  tframe_info *info = tframe_detect(env, false, &t);
  ASSERT_EQ(t.pixels, TFRAME_SIXELS);
  small_screen s;
  tframe f;
  tframe_render(s.pic(), t, info, &f);
  tframe_info_free(info);
  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.lines[0].substr(0, 2), "\x1bP");
  EXPECT_EQ(f.lines[0].substr(f.lines[0].size() - 2), "\x1b\\");
}

TEST(TerminalFrame, DetectionFindsTheTerminalsKind) {
  struct row {
    const char *var, *var2;
    bool nocolor;
    tframe_pixels pixels;
    tframe_colors colors;
  } rows[] = {
      {"TERM=xterm-256color", nullptr, false, TFRAME_SYMBOLS, TFRAME_256},
      {"TERM=linux", nullptr, false, TFRAME_SYMBOLS, TFRAME_16},
      {"TERM=xterm-256color", nullptr, true, TFRAME_SYMBOLS, TFRAME_NOCOLOR},
      {"TERM=screen-256color", "TMUX=/tmp/tmux-0/default,1,0", false, TFRAME_SYMBOLS, TFRAME_256},
      {"TERM=xterm-kitty", nullptr, false, TFRAME_KITTY, TFRAME_256},
      {"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app", false, TFRAME_ITERM2, TFRAME_256},
      {"TERM=foot", nullptr, false, TFRAME_SIXELS, TFRAME_256},
  };
  for (const row &r : rows) {
    std::string a = r.var, b = r.var2 ? r.var2 : "";
    char *env[] = {a.data(), r.var2 ? b.data() : nullptr, nullptr};
    tframe_term t{80, 24, 0, 0, TFRAME_SYMBOLS, TFRAME_16};
    tframe_info_free(tframe_detect(env, r.nocolor, &t));
    EXPECT_EQ(t.pixels, r.pixels) << r.var << " " << b;
    EXPECT_EQ(t.colors, r.colors) << r.var << " " << b;
  }
}

// The picture keeps the screen's proportions: a 4:3 screen, its pixels as
// wide as tall (VGA) or taller (EGA, Hercules), in cells twice as tall as
// wide unless the terminal tells its cell size.  Without the message line
// the picture is 640 x 469 shown as 1.365 : 1 (EGA and Hercules 1.378 and
// 1.377), so 100 columns of cells 1 : 2 take 36.6 rows, cut to 36.
TEST(TerminalFrame, FitKeepsTheScreensProportionsAndCentres) {
  struct row {
    int width, height;  // the picture, message line left out
    int cols, rows;     // the area
    int cell_w, cell_h;
    int want_cols, want_rows, want_col, want_row;
  } rows[] = {
      {640, 469, 100, 39, 0, 0, 100, 36, 0, 1},    // VGA in 100 x 40
      {640, 339, 100, 39, 0, 0, 100, 36, 0, 1},    // EGA: the same shape
      {720, 337, 100, 39, 0, 0, 100, 36, 0, 1},    // Hercules
      {640, 469, 200, 39, 0, 0, 106, 39, 47, 0},   // a wide terminal: centred across
      {640, 469, 40, 60, 0, 0, 40, 14, 0, 23},     // a tall one: centred down
      {640, 469, 100, 39, 10, 25, 100, 29, 0, 5},  // cells 10 x 25 pixels: 29.3 rows
  };
  for (const row &r : rows) {
    static uint8_t pix[480][720];
    tframe_pic p{&pix[0][0], 720, r.width, r.height, 4.0 * (r.height + 11) / (3.0 * r.width), {}};
    tframe_term t{r.cols, r.rows, r.cell_w, r.cell_h, TFRAME_SYMBOLS, TFRAME_NOCOLOR};
    tframe f;
    tframe_fit(p, t, &f);
    EXPECT_EQ(f.cols, r.want_cols)
        << r.width << "x" << r.height << " in " << r.cols << "x" << r.rows;
    EXPECT_EQ(f.rows, r.want_rows)
        << r.width << "x" << r.height << " in " << r.cols << "x" << r.rows;
    EXPECT_EQ(f.col, r.want_col) << r.cols << "x" << r.rows;
    EXPECT_EQ(f.row, r.want_row) << r.cols << "x" << r.rows;
  }
}

// Reduced eight times, a line one pixel wide keeps its full colour, and
// where two colours meet in one output pixel the higher number wins.
TEST(TerminalFrame, ResamplingKeepsThinLinesAtFullColour) {
  static uint8_t pix[64][64];
  memset(pix, 0, sizeof pix);
  for (int x = 0; x < 64; ++x) pix[21][x] = 2;
  pix[21][5] = 9;
  tframe_pic p{&pix[0][0], 64, 64, 64, 1.0, {}};
  for (int c = 0; c < 16; ++c)
    p.rgb[c][0] = p.rgb[c][1] = p.rgb[c][2] = static_cast<uint8_t>(c * 16);
  uint8_t rgb[8 * 8 * 3];
  tframe_resample(p, 8, 8, rgb);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      int want = y != 2 ? 0 : x == 0 ? 9 * 16 : 2 * 16;
      EXPECT_EQ(rgb[(y * 8 + x) * 3], want) << x << "," << y;
    }
  // Enlarged, every output pixel shows the one source pixel under it.
  uint8_t big[128 * 128 * 3];
  tframe_resample(p, 128, 128, big);
  EXPECT_EQ(big[(43 * 128 + 10) * 3], 9 * 16);  // source (5, 21)
  EXPECT_EQ(big[(42 * 128 + 40) * 3], 2 * 16);  // source (20, 21)
  EXPECT_EQ(big[(44 * 128 + 40) * 3], 0);       // source (20, 22)
}
