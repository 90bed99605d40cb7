// tourstate.cpp: the tour state shared by validation, check-in, loading and
// drawing, one instance per run.
#include "tsubs.h"

citytype *firstcity = nullptr;
int32_t totdist = 0;
float score = 0;
int16_t oldrank = -1;
int16_t mapped[CITYSLOTS] = {};
int16_t seq[CITYSLOTS] = {};
int16_t trace = 0;
int16_t video = 0;
int16_t msgwait = 0;
int16_t ckdelay = 1000;
char tourlog[13] = {};
int32_t t0 = 0;
int16_t ntour = 0;
int32_t totdist0 = 0;
citytype *prime = nullptr;
int16_t nlink = 0;
int32_t predist = 0;
int16_t npass = 0;
const char *tmeth[6] = {"\nbuild", " ropt", " 2opt", "oropt", "perm6", "perm7"};
