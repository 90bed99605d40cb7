// batchswi.cpp: the batch and set-kind switches of the programs that take
// one set (contract in redmat.h).
#include "core.h"
#include "redmat.h"

int batchswi(const char *swiz) {
  int batch = swihas(swiz, "b");
  if (batch) {
    nopause = 1;
    noask = 1;
    pair_waitlimit(BATCH_LOCK_WAIT);  // a batch run never waits for ever
  }
  int tour = swihas(swiz, "tour"), trp = swihas(swiz, "trip");
  if (tour && trp) error("Give /tour or /trip, not both");
  if (tour)
    tripans = 0;
  else if (trp)
    tripans = 1;
  else if (batch)
    tripans = TRIP_REFUSE;
  return batch;
}
