// adapter.h: the emulated display adapter, chosen by the setting TSP_VIDEO
// (VGA, the default; EGA; HERCULES; CGA; MDA).  The text screen needs it to
// know whether it is monochrome; the emulated BIOS and the graphics screen
// above it ask it too.
#pragma once

enum pc_adapter_kind { PC_VGA, PC_EGA, PC_HERCULES, PC_CGA, PC_MDA };
pc_adapter_kind pc_adapter();            // from TSP_VIDEO, read once
void pc_set_adapter(pc_adapter_kind k);  // for tests
