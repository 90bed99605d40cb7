// reportsrc.cpp: what the report page reads beyond the set and its tours.
#include <sys/stat.h>

#include <ctime>

#include "report.h"

std::string rp_changed(const std::string &dir) {
  time_t latest = 0;
  for (const char *name : {"TOURSET.BIN", "TOURMAP.BIN"}) {
    struct stat st;
    if (stat((dir + name).c_str(), &st) == 0 && st.st_mtime > latest) latest = st.st_mtime;
  }
  if (latest == 0) return "";
  struct tm t;
  char text[40];
  if (!gmtime_r(&latest, &t) || !strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &t)) return "";
  return text;
}
