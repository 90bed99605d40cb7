// temp.cpp: where report 5 keeps its counter file.
//
// Exported functions:
//   gettemp(): sets histfil from the environment variable TEMP, as
//     "%s/LINKHIST.BIN".  TEMP not set (or empty): histfil is "LINKHIST.BIN"
//     and the two note lines are printed.  A TEMP whose path would pass the
//     39 characters of histfil is kept whole in histwant; report 5 then says
//     the path is too long and takes the fallback it takes for a file it
//     cannot create.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "talyx.h"

char histfil[HISTMAX + 1] = "LINKHIST.BIN";
char *histwant = nullptr;

void gettemp() {
  const char *temp = getenv("TEMP");
  if (!temp || !*temp) {
    strcpy(histfil, "LINKHIST.BIN");
    printf("Note: SET TEMP=D:\\TEMP not found in AUTOEXEC.BAT.\n");
    printf("      Local directory will be used instead of RAM for temporary files\n");
    return;
  }
  size_t need = strlen(temp) + strlen("/LINKHIST.BIN");
  if (need <= static_cast<size_t>(HISTMAX)) {
    snprintf(histfil, sizeof histfil, "%s/LINKHIST.BIN", temp);
    return;
  }
  histwant = static_cast<char *>(malloc(need + 1));
  if (histwant) snprintf(histwant, need + 1, "%s/LINKHIST.BIN", temp);
  strcpy(histfil, "LINKHIST.BIN");
}
