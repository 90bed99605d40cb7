// stdout.cpp: TALYX /o, the report on standard output for a pipe.  The
// console (progress, questions, "See ...") moves to standard error, and the
// lines each pass adds to the log (pairly's part of report 4 among them)
// follow on standard output with LF line ends, report 5's census summary
// in its place after the pass's heading lines.
//
// Exported functions:
//   txout_start(): takes the program's standard output for the report and
//     starts the console on standard error; called before the console's
//     first use.
//   txout_mark(): where the log ends now, the start of the pass's lines.
//   txout_log(): the log's lines since the last mark or copy, onto standard
//     output (the log is flushed first when open).
//   txout_line(text): one line of the report that the log does not hold.
//   Fatal: "Unable to write %s" with "standard output" or the log (status 2).
#include <cstdio>
#include <cstring>

#include "conio.h"
#include "core.h"
#include "render.h"
#include "screen.h"
#include "sys.h"
#include "talyx.h"

FILE *txout = nullptr;

namespace {

long txmark = 0;

void tx_put(const char *text, size_t n) {
  if (fwrite(text, 1, n, txout) != n || fflush(txout) != 0)
    error("Unable to write standard output");
}

}  // namespace

void txout_start() {
  txout = stdout;
  con_reset(sys.isatty(2) && term_capable() ? SCR_TERM : SCR_PLAIN, 2);
}

void txout_mark() {
  if (!txout) return;
  long size = pf_filesize(logfil);
  txmark = size > 0 ? size : 0;
}

void txout_log() {
  if (!txout) return;
  if (logfp && fflush(logfp) != 0) error("Unable to write %s", logfil);
  FILE *f = fopen(logfil, "rb");
  if (!f) return;  // no pass has written a log yet
  if (fseek(f, txmark, SEEK_SET) != 0) error("Unable to read %s", logfil);
  char chunk[4096];
  size_t n;
  bool cr = false;  // a CR held back: the next chunk may start with its LF
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) {
    txmark += static_cast<long>(n);
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
      if (cr && chunk[i] != '\n') tx_put("\r", 1);
      cr = false;
      if (chunk[i] != '\r') continue;
      tx_put(chunk + run, i - run);
      run = i + 1;
      cr = true;
    }
    tx_put(chunk + run, n - run);
  }
  if (cr) tx_put("\r", 1);
  fclose(f);
}

void txout_line(const char *text) {
  if (!txout) return;
  tx_put(text, strlen(text));
  tx_put("\n", 1);
}
