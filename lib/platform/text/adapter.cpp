// adapter.cpp: the emulated display adapter.
//
// Exported functions (adapter.h):
//   pc_adapter  from TSP_VIDEO, read once, without regard to case: VGA (the
//         default and for unknown values), EGA, HERCULES or HERC, CGA, MDA.
//   pc_set_adapter  for tests.
#include "adapter.h"

#include <strings.h>

#include "sys.h"

namespace {
bool adapter_known = false;
pc_adapter_kind adapter = PC_VGA;
}  // namespace

pc_adapter_kind pc_adapter() {
  if (adapter_known) return adapter;
  adapter_known = true;
  const char *v = sys.getenv("TSP_VIDEO");
  adapter = PC_VGA;
  if (!v) return adapter;
  if (!strcasecmp(v, "EGA")) adapter = PC_EGA;
  if (!strcasecmp(v, "HERCULES") || !strcasecmp(v, "HERC")) adapter = PC_HERCULES;
  if (!strcasecmp(v, "CGA")) adapter = PC_CGA;
  if (!strcasecmp(v, "MDA")) adapter = PC_MDA;
  return adapter;
}

void pc_set_adapter(pc_adapter_kind k) {
  adapter = k;
  adapter_known = true;
}
