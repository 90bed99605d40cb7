// timehed.cpp: the date and time as text.
//
// Exported functions:
//  timehed()  the local date and time in the 24-character form of ctime
//      ("Sun Dec 22 14:05:09 1991"), without its line feed, in timbuf, which
//      each call overwrites.  Empty when the clock cannot be read.
#include <cstring>
#include <ctime>

#include "core.h"

char timbuf[25];

char *timehed() {
  time_t now = time(nullptr);
  char text[32];
  struct tm parts;
  timbuf[0] = '\0';
  if (localtime_r(&now, &parts) && asctime_r(&parts, text)) {
    size_t n = strlen(text);
    if (n > 24) n = 24;
    memcpy(timbuf, text, n);
    timbuf[n] = '\0';
  }
  return timbuf;
}
