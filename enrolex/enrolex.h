// enrolex.h: ENROLEX, the tour loader: its own state and the steps of one
// import.  The network, registry and tour state are the suite library's.
#pragma once
#include "redmat.h"

inline constexpr int FILMAX = 50;  // names listed for a choice, at most

// ---- main.cpp ----
extern char torfil[FILNAMAX];  // the chosen .TOR file

// ---- choose.cpp: choosetor ----
void choosetor();

// ---- torfile.cpp: readtor ----
int readtor();

// ---- members.cpp: ckcities ----
int ckcities();
