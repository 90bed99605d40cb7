// term.cpp: the terminal's life cycle.  The only file that changes the
// terminal's settings or installs the console's signal handlers.
//
// Exported functions (term.h):
//   term_start()   when standard input is a terminal: saves its settings
//                  (once while it is taken over), switches it to one key at a time without echo
//                  (ISIG kept on, so Ctrl-C outside a key wait is the signal), and registers
//                  term_stop with atexit, and catches the signals.
//   term_catch_signals()  once, terminal or not: installs handlers for
//                  SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (output into a pipe
//                  whose reader has gone), and for SIGINT unless the
//                  program has one already; each writes out the output held
//                  back, restores the terminal and re-raises the signal with
//                  its default action.  A program may install its own SIGINT
//                  handler later.  SIGABRT is caught the same way unless
//                  someone else has a handler for it.  SIGTSTP (Ctrl-Z
//                  outside a key wait, or a stop sent) gives the terminal back
//                  (its settings, and the main screen from a display that
//                  holds it) and then stops; SIGCONT takes it again, the
//                  display redrawing its whole picture.
//   term_stop()    restores the saved settings and leaves the terminal's
//                  colours at their default; safe twice and in a handler.
//   term_input()   true while standard input is a terminal taken over.
//   term_keywait(on)  ISIG off during a key wait, so Ctrl-C there is key 3.
#include "term.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <termios.h>

#include "render.h"
#include "screen.h"
#include "sys.h"

namespace {
termios saved;
termios keymode;
volatile sig_atomic_t active = 0;
bool hooked = false;
bool caught = false;
volatile sig_atomic_t depth = 0;  // key waits in progress; read by the handlers

extern "C" void on_signal(int sig) {
  scr_flush();
  term_render_stop();  // the terminal shown on, whether or not keys come from it
  term_stop();
  signal(sig, SIG_DFL);
  raise(sig);
}

// The terminal as the run keeps it: keys one at a time, and ISIG off
// during a key wait.
void key_settings() {
  termios t = keymode;
  if (depth > 0) t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  sys.tcsetattr(0, TCSANOW, &t);
}

volatile sig_atomic_t continued = 0;

void take_again() {
  if (active) key_settings();
  term_render_resume();
}

extern "C" void on_cont(int) {
  int e = errno;
  continued = 1;
  take_again();
  errno = e;
}

void catch_stop();

// The stop itself happens inside raise; the continue's handler runs there
// before raise returns.
extern "C" void on_stop(int) {
  int e = errno;
  term_render_suspend();
  if (active) sys.tcsetattr(0, TCSANOW, &saved);
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  continued = 0;
  raise(SIGTSTP);
  // A process group with no parent in the session to continue it is not
  // stopped at all: the terminal is taken again at once.
  if (!continued) take_again();
  catch_stop();
  errno = e;
}

void catch_with(int sig, void (*fn)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = fn;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void catch_stop() { catch_with(SIGTSTP, on_stop); }

void catch_signal(int sig, bool keep_theirs) {
  struct sigaction old;
  if (sigaction(sig, nullptr, &old) != 0) return;
  if (keep_theirs && old.sa_handler != SIG_DFL) return;
  if (old.sa_handler == SIG_IGN) return;  // e.g. started in the background
  struct sigaction sa = {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}
}  // namespace

void term_start() {
  if (active) return;
  if (!sys.isatty(0) || sys.tcgetattr(0, &saved) != 0) return;
  keymode = saved;
  keymode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keymode.c_lflag |= ISIG;
  keymode.c_cc[VMIN] = 1;
  keymode.c_cc[VTIME] = 0;
  if (sys.tcsetattr(0, TCSANOW, &keymode) != 0) return;
  active = 1;
  depth = 0;
  if (!hooked) {
    hooked = true;
    atexit(term_stop);
  }
  term_catch_signals();
}

void term_catch_signals() {
  if (caught) return;
  caught = true;
  catch_signal(SIGTERM, false);
  catch_signal(SIGHUP, false);
  catch_signal(SIGQUIT, false);
  catch_signal(SIGPIPE, false);
  catch_signal(SIGINT, true);
  catch_signal(SIGABRT, true);
  struct sigaction old;
  // A shell without job control starts its programs with SIGTSTP ignored.
  if (sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) {
    catch_stop();
    catch_with(SIGCONT, on_cont);
  }
}

void term_stop() {
  if (!active) return;
  active = 0;
  term_render_stop();
  sys.tcsetattr(0, TCSANOW, &saved);
}

bool term_input() { return active; }

void term_keywait(bool on) {
  if (!active) return;
  depth = depth + (on ? 1 : -1);
  key_settings();
}
