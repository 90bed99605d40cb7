// keys.cpp: the keyboard.  Keys come from the window's queue first, then
// from standard input (or a script in memory, for tests).
//
// Exported functions (conio.h, keys.h):
//   getch()        waits for one key, no echo.  Input that is not a terminal
//                  follows the scripts' contract: each byte a key; LF, CR and
//                  CR LF one Enter (13); DEL (127) Backspace (8); NUL and a
//                  byte an extended key (0, then the byte); ESC [ A/B/C/D,
//                  ESC O A/B/C/D, ESC O P and ESC [ 1 1 ~ the arrows and F1,
//                  the Linux console's ESC [ [ A to E F1 to F5 (scan 59-63);
//                  a lone ESC 27.  On a terminal the same, with a lone ESC
//                  told by nothing following within 30 ms.  Once the input has
//                  ended every read gives 3 (Ctrl-C).
//   kbhit()        1 when a key can be read at once: a window key, the second
//                  half of an extended key, or ended input; on a terminal also
//                  a key typed.  A script is not typed ahead: while it has
//                  bytes left kbhit gives 0.
//   kbhit_last()   the key test of a run's last dialogue, after which no key
//                  is read: as kbhit, but with input that is not a terminal,
//                  once the input has ended the bytes still unread are keys
//                  found (the first of them is what getch reads next).
//   key_discard()  drops the second half of an extended key, the window's
//                  queue and, on a terminal, the keys typed ahead; never a
//                  script's bytes.
//   key_gets(buf, size)  a line: printable keys echoed through standard
//                  output while they fit in size-1 bytes, Backspace wipes
//                  with "\b \b", other control and extended keys ignored;
//                  Enter ends it (echoed as a line end, not stored).  Returns
//                  the length, or -1 on Ctrl-C or ended input.
//   key_push, key_set_pump, key_waiting, key_script, key_reset (keys.h).
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <string>

#include "conio.h"
#include "display.h"
#include "keys.h"
#include "screen.h"
#include "sys.h"
#include "term.h"

namespace {
constexpr int RAW_END = -1;   // the input has ended
constexpr int RAW_NONE = -2;  // nothing arrived in time
constexpr int PUMP_MS = 30;   // longest block of the window's pump per turn
constexpr int ESC_MS = 30;    // how long a terminal's escape sequence may pause

std::string *script = nullptr;
size_t spos = 0;
bool scripted = false;
int back[8];
int nback = 0;
std::string ahead;  // bytes read on by kbhit_last, still to come as keys
size_t apos = 0;
bool ended = false;
bool after_cr = false;
int pend_scan = -1;
int queue[64];
int qhead = 0, qlen = 0;
void (*pump)(int) = nullptr;
int waiting = 0;

bool fd_ready(int timeout_ms) {
  pollfd p = {0, POLLIN, 0};
  for (;;) {
    int r = sys.poll(&p, 1, timeout_ms);
    if (r >= 0) return r > 0;
    if (errno != EINTR) return true;  // let the read tell what is wrong
  }
}

// One byte of input; timeout_ms < 0 waits as long as it takes.
int raw_read(int timeout_ms) {
  if (nback) return back[--nback];
  if (apos < ahead.size()) return static_cast<unsigned char>(ahead[apos++]);
  if (scripted)
    return spos < script->size() ? static_cast<unsigned char>((*script)[spos++]) : RAW_END;
  if (timeout_ms >= 0 && !fd_ready(timeout_ms)) return RAW_NONE;
  unsigned char b;
  for (;;) {
    ssize_t k = sys.read(0, &b, 1);
    if (k == 1) return b;
    if (k < 0 && errno == EINTR) continue;
    return RAW_END;
  }
}

void unread(int b) {
  if (b >= 0 && nback < 8) back[nback++] = b;
}

int seq_byte() { return raw_read(term_input() ? ESC_MS : -1); }

int extended(int scan) {
  pend_scan = scan;
  return 0;
}

int arrow(int c) {
  switch (c) {
    case 'A': return KEY_UP;
    case 'B': return KEY_DOWN;
    case 'C': return KEY_RIGHT;
    case 'D': return KEY_LEFT;
  }
  return -1;
}

// After an ESC: a known sequence becomes its extended key; anything else
// leaves the ESC alone and its followers to be read as keys of their own.
int decode_escape() {
  int c = seq_byte();
  if (c != '[' && c != 'O') {
    unread(c);
    return 27;
  }
  int d = seq_byte();
  if (arrow(d) >= 0) return extended(arrow(d));
  if (c == 'O' && d == 'P') return extended(KEY_F1);
  if (c == '[' && d == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to E.
    int e = seq_byte();
    if (e >= 'A' && e <= 'E') return extended(KEY_F1 + (e - 'A'));
    unread(e);
  }
  if (c == '[' && d == '1') {
    int e = seq_byte();
    if (e == '1') {
      int f = seq_byte();
      if (f == '~') return extended(KEY_F1);
      unread(f);
    }
    unread(e);
  }
  unread(d);
  unread(c);
  return 27;
}

int decode() {
  int b;
  for (;;) {
    b = raw_read(-1);
    if (b == RAW_END) {
      ended = true;
      return 3;
    }
    bool skip = after_cr && b == '\n';
    after_cr = b == '\r';
    if (!skip) break;
  }
  switch (b) {
    case '\r':
    case '\n': return 13;
    case 127: return 8;
    case 27: return decode_escape();
    case 0: {
      int s = raw_read(-1);
      if (s == RAW_END) {
        ended = true;
        return 3;
      }
      return extended(s);
    }
  }
  return b;
}

bool held() { return nback || apos < ahead.size(); }

bool input_ready() { return held() || scripted || fd_ready(0); }

int pop_queue() {
  int k = queue[qhead];
  qhead = (qhead + 1) % 64;
  --qlen;
  return k;
}

int key_next() {
  if (pend_scan >= 0) {
    int k = pend_scan;
    pend_scan = -1;
    return k;
  }
  for (;;) {
    if (qlen) return pop_queue();
    if (ended) return 3;
    if (!pump || input_ready()) return decode();
    pump(PUMP_MS);
  }
}

void clear_state() {
  spos = 0;
  nback = 0;
  ahead.clear();
  apos = 0;
  ended = false;
  after_cr = false;
  pend_scan = -1;
  qhead = qlen = 0;
}

struct key_wait {
  key_wait() {
    scr_flush();  // everything asked so far is out before the answer is awaited
    ++waiting;
    term_keywait(true);
  }
  ~key_wait() {
    term_keywait(false);
    --waiting;
  }
};
}  // namespace

int getch() {
  con_init();
  if (display_gfx) display_gfx->present();  // the frame (and its picture) at every key wait
  key_wait w;
  return key_next();
}

int kbhit() {
  con_init();
  if (pump) pump(0);
  if (pend_scan >= 0 || qlen || ended) return 1;
  if (term_input() && !scripted) return nback || fd_ready(0);
  // Input that is not a terminal: only its end counts as a key.  The line
  // feed of a CR LF already read as Enter is no key either.
  for (;;) {
    if (!scripted && !held() && !fd_ready(0)) return 0;
    int b = raw_read(-1);
    if (b == RAW_END) {
      ended = true;
      return 1;
    }
    if (after_cr && b == '\n') {
      after_cr = false;
      continue;
    }
    unread(b);
    return 0;
  }
}

int kbhit_last() {
  if (kbhit()) return 1;
  if (term_input() && !scripted) return 0;
  if (scripted) return 1;  // a script's end is known: its bytes left are all there is
  // Read on behind the bytes held back: when the input ends there, they are
  // keys that nothing after this test would read.
  for (;;) {
    if (!fd_ready(0)) return 0;  // the input goes on
    unsigned char b;
    ssize_t k = sys.read(0, &b, 1);
    if (k == 1) {
      if (apos == ahead.size()) {
        ahead.clear();
        apos = 0;
      }
      ahead += static_cast<char>(b);
    } else if (k == 0 || errno != EINTR) {
      return 1;
    }
  }
}

void key_discard() {
  con_init();
  if (pump) pump(0);
  pend_scan = -1;
  qhead = qlen = 0;
  if (scripted || !term_input()) return;
  nback = 0;
  while (!ended && fd_ready(0))
    if (raw_read(-1) == RAW_END) ended = true;
}

int key_gets(char *buf, int size) {
  con_init();
  key_wait w;
  int n = 0;
  for (;;) {
    int k = key_next();
    if (k == 3) {
      n = -1;
      break;
    }
    if (k == 13) {
      fputs("\n", stdout);
      break;
    }
    if (k == 0) {
      key_next();
    } else if (k == 8) {
      if (n > 0) {
        --n;
        fputs("\b \b", stdout);
      }
    } else if (k >= 32 && n < size - 1) {
      buf[n++] = static_cast<char>(k);
      putchar(k);
    }
  }
  if (size > 0) buf[n > 0 ? n : 0] = '\0';
  return n;
}

void key_push(int code) {
  if (qlen == 64) return;
  queue[(qhead + qlen) % 64] = code;
  ++qlen;
}

void key_set_pump(void (*p)(int max_ms)) { pump = p; }
int key_waiting() { return waiting > 0; }

void key_script(const char *bytes, size_t n) {
  if (!script) script = new std::string;
  script->assign(bytes, n);
  scripted = true;
  clear_state();
}

void key_reset() {
  scripted = false;
  clear_state();
}

// The pump in force, for delay.cpp.
void (*key_get_pump())(int) { return pump; }
