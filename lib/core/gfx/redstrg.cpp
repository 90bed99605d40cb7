// redstrg.cpp: a line typed on the graphics screen.
//
// Exported functions:
//  redstrg(x, y, prompt, str)  draws prompt at pixel (x, y) and reads keys
//      until Enter, drawing the prompt and the answer so far after each key;
//      Backspace wipes the shown text and takes back one character.  The
//      answer (without the Enter) is left in str; prompt and answer together
//      stay within REDSTRGMAX characters, later keys are ignored, as are
//      extended keys.  Ctrl-C or Esc: graphics is left and the program ends
//      with status 1.
#include <cstdio>
#include <cstring>

#include "conio.h"
#include "coregfx.h"
#include "core.h"
#include "gfx.h"

namespace {

void rstr_draw(int x, int y, const char *prompt, const char *str) {
  char shown[REDSTRGMAX + 1];
  snprintf(shown, sizeof shown, "%s%s", prompt, str);
  outtextxy(x, y, shown);
}

}  // namespace

void redstrg(int x, int y, const char *prompt, char *str) {
  str[0] = '\0';
  outtextxy(x, y, prompt);
  int room = REDSTRGMAX - static_cast<int>(strlen(prompt));
  if (room < 0) room = 0;
  int len = 0;
  for (;;) {
    gfx_present();
    int c = getch();
    if (c == 13) break;
    if (c == 3 || c == 27) graceful(1);
    if (c == 0) {
      getch();  // the scan code of an extended key
      continue;
    }
    if (c == 8) {
      setcolor(0);
      rstr_draw(x, y, prompt, str);
      setcolor(15);
      if (len > 0) str[--len] = '\0';
    } else if (len < room) {
      str[len++] = static_cast<char>(c);
      str[len] = '\0';
    }
    rstr_draw(x, y, prompt, str);
  }
}
