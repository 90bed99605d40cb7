// gfx_terminal.cpp: the backend that draws the screen model in the terminal
// itself, for a run without a window (over SSH, on a console without a
// desktop).  It refuses unless the text console is shown on a terminal.
//
// While it is open the terminal shows its alternate screen, cursor hidden and
// line wrap off: the picture above the last row, the largest of the screen's
// proportions that fits (the screen fills a 4:3 monitor, so EGA's and
// Hercules' pixels are taller than wide), centred, made by tframe.cpp; the
// message line, which the picture leaves out, as text on the last row, shown
// while the screen's message line holds anything lit; a message wider than
// the terminal wraps onto rows the picture then gives up (until a resize).  A frame is sent at
// most every 50 ms while drawing and at every key wait, and only what
// changed: the cell rows that differ, an image when the picture changed, the
// last row when its text did; the picture is made again only when its pixels
// differ from the last one made.  A resize (SIGWINCH) fits the picture again at
// the next frame, or within the pump's 30 ms at a key wait.  Keys come from
// standard input as always.
//
// The text console is held meanwhile (console_term.h); closing gives the
// terminal back: default attributes, wrap and cursor on, the main screen with
// its scroll-back as the text console left it, and then whatever the console
// wrote meanwhile.  An exit or a fatal signal with graphics still on does the
// same through the console's own restore.  A stop (Ctrl-Z) gives the
// terminal back the same way for the while; the continue takes it again and
// sends the whole picture anew.
//
// Standard error, when it is a terminal, goes into a memory file meanwhile,
// so that nothing written there scrolls the picture or is lost with the
// alternate screen: when the map closes it is written on the main screen
// (through the text console, where the console's text would stand), or, at
// an exit or a fatal signal, straight after the terminal is given back.
//
// Exported: terminal_bootstrap, which registers itself in the backend list,
// after the window, in every program that links this file.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "console_term.h"
#include "gfx_sys.h"
#include "screen.h"
#include "sys.h"
#include "tframe.h"

namespace {
constexpr int FRAME_MS = 50;

int fd = -1;
tframe_info *info = nullptr;
tframe_term area;  // the rows above the last one
int term_cols = 80, term_rows = 24;
tframe shown;  // the picture as last sent
unsigned long shown_gen;
bool stale = true;  // the whole screen must be sent again
std::string message_text, shown_message;
int msg_rows = 1;  // the rows under the picture that the message line may take
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t writing = 0;  // a frame is on its way out
struct sigaction old_winch;

void send(const std::string &s) {
  writing = 1;
  size_t done = 0;
  while (done < s.size()) {
    ssize_t k = sys.write(fd, s.data() + done, s.size() - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    done += static_cast<size_t>(k);
  }
  writing = 0;
}

void put_at(std::string *out, int row, int col) {
  char b[32];
  snprintf(b, sizeof b, "\x1b[%d;%dH", row, col);
  *out += b;
}

bool message_lit() {
  for (int y = canvas.height - CANVAS_MESSAGE_ROWS; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if (canvas.pix[y][x]) return true;
  return false;
}

void measure() {
  winsize ws = {};
  term_cols = 80, term_rows = 24;
  area.cell_w = area.cell_h = 0;
  if (sys.winsize(fd, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    term_cols = ws.ws_col, term_rows = ws.ws_row;
    area.cell_w = ws.ws_xpixel / ws.ws_col;
    area.cell_h = ws.ws_ypixel / ws.ws_row;
  }
  area.cols = term_cols;
  area.rows = term_rows > msg_rows ? term_rows - msg_rows : 1;
}

// The message line in rows of the terminal's width, broken after the last
// blank that fits (or at the width when a word is longer).
std::vector<std::string> message_lines() {
  std::vector<std::string> lines;
  if (!message_lit()) return lines;
  const std::string &t = message_text;
  size_t cols = term_cols > 0 ? static_cast<size_t>(term_cols) : 1;
  for (size_t at = 0; at < t.size();) {
    size_t n = t.size() - at;
    if (n > cols) {
      size_t blank = t.rfind(' ', at + cols);
      n = blank != std::string::npos && blank > at ? blank - at : cols;
    }
    lines.push_back(t.substr(at, n));
    at += n;
    while (at < t.size() && t[at] == ' ') ++at;  // the blank at the break
  }
  return lines;
}

// A message longer than the terminal is wide takes more rows from the
// picture, and keeps them until the next resize, so that the picture does
// not jump between messages.
void message_fit() {
  int need = static_cast<int>(message_lines().size());
  int most = term_rows > 1 ? term_rows - 1 : 1;
  if (need > most) need = most;
  if (need <= msg_rows) return;
  msg_rows = need;
  measure();
  stale = true;
}

tframe_pic picture() {
  tframe_pic p;
  p.pix = &canvas.pix[0][0];
  p.stride = CANVAS_MAXW;
  p.width = canvas.width;
  p.height = canvas.height > CANVAS_MESSAGE_ROWS ? canvas.height - CANVAS_MESSAGE_ROWS : 1;
  p.aspect = 4.0 * canvas.height / (3.0 * canvas.width);
  for (int c = 0; c < 16; ++c) canvas_rgb(c, p.rgb[c]);
  static tframe_mark marks[CANVAS_MAXMARKS];
  for (int i = 0; i < canvas_nmarks; ++i)
    marks[i] = {canvas_marks[i].x, canvas_marks[i].y, canvas_marks[i].r, canvas_marks[i].color,
                canvas_marks[i].round};
  p.marks = marks;
  p.nmarks = canvas_nmarks;
  return p;
}

// The picture's pixels (the message rows left out) as last rendered: a
// frame whose picture is the same, only its message line new (a program
// reporting tens of check-ins a second), is not rendered again.
std::vector<uint8_t> rendered;

bool picture_changed() {
  tframe_pic p = picture();
  size_t w = static_cast<size_t>(p.width), h = static_cast<size_t>(p.height);
  bool changed = rendered.size() != w * h;
  if (changed) rendered.assign(w * h, 0);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t *row = p.pix + y * static_cast<size_t>(p.stride);
    uint8_t *kept = &rendered[y * w];
    if (std::equal(row, row + w, kept)) continue;
    std::copy(row, row + w, kept);
    changed = true;
  }
  return changed;
}

// The bytes that bring the terminal from the picture last sent to this one.
void picture_update(std::string *out) {
  tframe f;
  tframe_render(picture(), area, info, &f);
  bool moved = f.col != shown.col || f.row != shown.row || f.cols != shown.cols ||
               f.rows != shown.rows || f.lines.size() != shown.lines.size();
  if (area.pixels != TFRAME_SYMBOLS) {
    if (!stale && !moved && f.lines[0] == shown.lines[0]) return;
    if (area.pixels == TFRAME_KITTY) *out += "\x1b_Ga=d\x1b\\";  // the old image goes
    put_at(out, f.row + 1, f.col + 1);
    *out += f.lines[0];
  } else {
    for (size_t i = 0; i < f.lines.size(); ++i) {
      if (!stale && !moved && f.lines[i] == shown.lines[i]) continue;
      put_at(out, f.row + 1 + static_cast<int>(i), f.col + 1);
      *out += f.lines[i];
    }
  }
  shown = std::move(f);
}

void message_update(std::string *out) {
  std::vector<std::string> lines = message_lines();
  std::string all;
  for (int r = 0; r < msg_rows; ++r) {
    std::string text;
    if (r < static_cast<int>(lines.size())) {
      int n = 0;
      for (unsigned char ch : lines[static_cast<size_t>(r)]) {
        if (n++ == term_cols) break;
        char u[3];
        text.append(u, static_cast<size_t>(cp437_utf8(ch, u)));
      }
    }
    all += text + '\n';
  }
  if (!stale && all == shown_message) return;
  size_t at = 0;
  for (int r = 0; r < msg_rows; ++r) {
    size_t end = all.find('\n', at);
    put_at(out, term_rows - msg_rows + 1 + r, 1);
    *out += "\x1b[0m" + all.substr(at, end - at) + "\x1b[K";
    at = end + 1;
  }
  shown_message = all;
}

void terminal_present() {
  std::string out;
  if (resized) {
    resized = 0;
    msg_rows = 1;
    measure();
    stale = true;
  }
  message_fit();
  if (stale) out += "\x1b[0m\x1b[2J";
  if ((shown_gen != canvas.gen && picture_changed()) || stale) picture_update(&out);
  shown_gen = canvas.gen;
  message_update(&out);
  stale = false;
  if (!out.empty()) send(out);
}

// Keys come from standard input; the pump only lets a resize or a changed
// picture show while the keyboard waits.
void terminal_pump(int max_ms) {
  if (resized)
    terminal_present();
  else if (shown_gen != canvas.gen)
    gfx_tick();
  if (max_ms <= 0) return;
  pollfd p = {0, POLLIN, 0};
  sys.poll(&p, 1, max_ms);
}

void terminal_message(const char *text) { message_text = text; }

extern "C" void on_winch(int) { resized = 1; }

// Standard error while the map is shown: a memory file, and the terminal
// it stands for meanwhile.
int err_copy = -1;
int err_term = -1;

void err_capture() {
  if (!sys.isatty(2)) return;
  int m = memfd_create("stderr", MFD_CLOEXEC);
  int t = m < 0 ? -1 : fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (t >= 0 && dup2(m, 2) == 2) {
    err_copy = m, err_term = t;
    return;
  }
  if (t >= 0) close(t);
  if (m >= 0) close(m);
}

// Standard error on its terminal again; the text written meanwhile goes to
// out (-1: nowhere), and is returned in *kept when kept is given.
void err_restore(int out, std::string *kept) {
  if (err_copy < 0) return;
  dup2(err_term, 2);
  char buf[4096];
  ssize_t k;
  for (off_t at = 0; (k = pread(err_copy, buf, sizeof buf, at)) > 0; at += k) {
    if (out >= 0) sys.write(out, buf, static_cast<size_t>(k));
    if (kept) kept->append(buf, static_cast<size_t>(k));
  }
  close(err_copy);
  close(err_term);
  err_copy = err_term = -1;
}

// The main screen, cursor, wrap and colours as the text console had them;
// from a signal handler too.
void leave(int to) {
  // A frame cut short may have left a string sequence (an image) open.
  if (writing) sys.write(to, "\x1b\\", 2);
  if (area.pixels == TFRAME_KITTY) sys.write(to, "\x1b_Ga=d\x1b\\", 8);
  static const char seq[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
  sys.write(to, seq, sizeof seq - 1);
}

// The alternate screen again after a stop, and the whole picture anew at the
// next frame (within the pump's 30 ms at a key wait).
void enter(int to) {
  static const char seq[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";
  sys.write(to, seq, sizeof seq - 1);
  resized = 1;
}

// Hands the terminal back to the text console; from a signal handler too.
// At an exit or a signal what standard error was given meanwhile follows.
void give_back(int to) {
  leave(to);
  err_restore(2, nullptr);
}

void catch_winch() {
  struct sigaction sa = {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_winch;
  sigaction(SIGWINCH, &sa, &old_winch);
}

void terminal_close() {
  // What standard error was given goes into the text console, so that it
  // stands on the main screen where it was written, lines ending CR LF.
  std::string said, lines;
  err_restore(-1, &said);
  for (char c : said) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  if (!lines.empty()) scr_write(lines.data(), lines.size());
  scr_term_release();
  sigaction(SIGWINCH, &old_winch, nullptr);
  tframe_info_free(info);
  info = nullptr;
  shown = tframe();
  rendered.clear();
  message_text.clear();
  shown_message.clear();
  msg_rows = 1;
}

gfx_backend terminal_backend = {"terminal", terminal_present, terminal_pump,
                                nullptr,    terminal_close,   0,
                                nullptr,    FRAME_MS,         terminal_message};

gfx_backend *terminal_create() {
  int to = scr_term_fd();
  if (to < 0 || !sys.isatty(to)) return nullptr;
  fd = to;
  const char *nc = sys.getenv("NO_COLOR");
  info = tframe_detect(environ, nc && *nc, &area);
  gfx_say_refused("the map is drawn in the terminal");  // on the main screen
  fflush(stdout);  // what the console was given so far reaches the terminal first
  scr_term_hold(give_back);
  scr_term_pause_hooks(leave, enter);
  err_capture();
  catch_winch();
  resized = 0;
  msg_rows = 1;
  measure();
  send("\x1b[?1049h\x1b[?25l\x1b[?7l");
  stale = true;
  shown = tframe();
  terminal_present();
  return &terminal_backend;
}
}  // namespace

const gfx_bootstrap terminal_bootstrap = {
    "terminal", "the picture drawn in the terminal (libchafa)", terminal_create};

namespace {
// Linked in, the terminal is tried after the window.
[[maybe_unused]] const bool terminal_registered = (gfx_register(&terminal_bootstrap, 2), true);
}  // namespace
