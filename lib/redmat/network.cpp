// network.cpp: the city network and tour-set globals, one instance per run.
#include "redmat.h"

// city network, filled by redmat()
int16_t ncity = 0;
int16_t kcity = 0;
int16_t depth = 0;
citytype *citz[CITYSLOTS] = {};
int16_t diz[CITYSLOTS][MAXDEPTH] = {};
int16_t dstmin = 0, dstmax = 0;
int16_t invert = 0;
citytype *stargate = nullptr;
int32_t bestpossible = 0;
float bestscore = 0;
int16_t dx[CITYSLOTS] = {}, dy[CITYSLOTS] = {};
char buf[200] = {};

// tour sets, filled by the registry steps of redmat()
char matfil[FILNAMAX] = {};
char setbin[13] = {};
char mapbin[13] = {};
int32_t toursetblk = 0;
int16_t ntourset = 0, ntourmap = 0;
toursettype tourset = {};
int16_t setid = -1;
int16_t nmaps = 0;
maptype *mapz[MAXMAPS] = {};
maptype *map = nullptr;
int16_t trip = 0;
char tword[5] = {};
int16_t tripans = TRIP_ASK;
