// input.cpp: numbers and yes/no answers from the keyboard, rounding and
// random integers.
//
// Exported functions:
//  redint(defval)  prints " [defval] " and reads a number, echoing the keys:
//      Enter ends, and so does any key after ten stored ones (that key is
//      lost).  Returns the number (16 bits), defval when nothing or no digit
//      and no '-' was typed, or minus the code of a control key (Esc -27,
//      an extended key 0).  Ctrl-C: "Program aborted", status 2.
//  getyn(yes1)     prints " [Y] " or " [N] " and reads one key: y/Y 1, n/N 0,
//      any other yes1; prints "Yes" or "No".  Ctrl-C or Esc: prints
//      "\nProgram aborted\n", status 0.
//  iround(fx)      fx rounded half away from zero, narrowed to 16 bits.
//  irand(imin, imax)  imin < 0 seeds the generator from the time of day and
//      gives 0; otherwise a number from imin to imax (imin when imax < imin).
//  redlin(buf, size)  a line read with echo; Ctrl-C or ended input:
//      "Program aborted", status 2.
//  In a batch run (noask set) redint, getyn and redlin end the run at once
//  with "A batch run cannot answer this question" (status 2).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "conio.h"
#include "core.h"

namespace {

// A batch run is never left waiting at a question.
void in_noask() {
  if (noask) error("A batch run cannot answer this question");
}

}  // namespace

int redint(int defval) {
  in_noask();
  printf(" [%d] ", defval);
  fflush(stdout);
  char keys[11];
  int n = 0;
  for (;;) {
    int c = getch();
    if (n >= 10 || c == 13) break;
    if ((c < 32 || c == 127) && c != 8) {
      printf("\n");
      if (c == 3) error("Program aborted");
      return -c;
    }
    printf("%c", c);
    if (c == 8) printf(" %c", 8);
    fflush(stdout);
    keys[n++] = static_cast<char>(c);
  }
  printf("\n");
  if (n == 0) return defval;
  // Each Backspace takes back the key before it; one with nothing before it
  // does nothing, and is no digit to be found below.
  char text[11];
  int len = 0;
  for (int i = 0; i < n; ++i) {
    if (keys[i] == 8) {
      if (len > 0) --len;
    } else {
      text[len++] = keys[i];
    }
  }
  text[len] = '\0';
  for (int i = 0; i < len; ++i) {
    if ((text[i] >= '0' && text[i] <= '9') || text[i] == '-')
      return static_cast<int16_t>(static_cast<int32_t>(strtol(text + i, nullptr, 10)));
  }
  return defval;
}

int getyn(int yes1) {
  in_noask();
  printf(yes1 ? " [Y] " : " [N] ");
  fflush(stdout);
  int c = getch();
  if (c == 3 || c == 27) {
    printf("\nProgram aborted\n");
    exit(0);
  }
  int yes = yes1;
  if (c == 'y' || c == 'Y')
    yes = 1;
  else if (c == 'n' || c == 'N')
    yes = 0;
  printf(yes ? "Yes\n" : "No\n");
  return yes;
}

int iround(double fx) {
  double t = std::trunc(fx >= 0 ? fx + 0.5 : fx - 0.5);
  // Narrowing keeps the low 16 bits: through 32 bits where t fits them, else
  // fmod keeps them for any finite value without a conversion that could
  // overflow.
  if (t > -2147483648.0 && t < 2147483648.0) return static_cast<int16_t>(static_cast<int32_t>(t));
  t = std::fmod(t, 65536.0);
  if (std::isnan(t)) return 0;
  return static_cast<int16_t>(static_cast<int32_t>(t));
}

int irand(int imin, int imax) {
  if (imin < 0) {
    time_t now = time(nullptr);
    struct tm parts;
    unsigned seed = 0;
    if (localtime_r(&now, &parts)) seed = static_cast<unsigned>(parts.tm_min * 100 + parts.tm_sec);
    srand(seed);
    rand();
    return 0;
  }
  long span = static_cast<long>(imax) - imin + 1;
  if (span <= 0) return imin;
  return static_cast<int>(imin + (rand() % 32768) % span);
}

void redlin(char *buf, int size) {
  in_noask();
  if (key_gets(buf, size) < 0) error("Program aborted");
}
