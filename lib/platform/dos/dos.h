// dos.h: the MS-DOS and PC services the suite's code calls, provided on Linux.
//
//  - directory search with attribute masks over the working directory
//    (findfirst, findnext); templates match without regard to case, names are
//    reported as they stand on disk; a directory carries FA_DIREC and a name
//    beginning with '.' carries FA_HIDDEN;
//  - free space of the file system holding a file;
//  - the program's own path;
//  - an emulated PC: the video BIOS (int86 with INT 10h), the equipment word
//    (INT 11h), the DESQview presence call (INT 21h), the BIOS data area and
//    video memory (peekb, pokeb, peek, poke) and the Hercules status port
//    (inportb).  The emulated adapter is chosen by the setting TSP_VIDEO
//    (VGA, the default; EGA; HERCULES; CGA; MDA).
#pragma once
#include <cstdint>

#include "adapter.h"

// ---- directory search ----
inline constexpr int FA_RDONLY = 0x01;
inline constexpr int FA_HIDDEN = 0x02;
inline constexpr int FA_SYSTEM = 0x04;
inline constexpr int FA_LABEL = 0x08;
inline constexpr int FA_DIREC = 0x10;
inline constexpr int FA_ARCH = 0x20;

struct ffblk {
  char ff_name[256];        // the entry's name as it stands on disk
  unsigned char ff_attrib;  // FA_* bits
  long ff_fsize;
  void *ff_dir;  // the search in progress (owned by findfirst/findnext)
  char ff_template[256];
};

// Return 0 and fill ff with the first (next) entry of the working directory
// (or of the template's directory) that matches the template and whose
// attributes are allowed by attrib (plain files always are); -1 when none is
// left, after which the search is closed.
int findfirst(const char *templ, ffblk *ff, int attrib);
int findnext(ffblk *ff);

// ---- file system ----
// Free bytes on the file system that holds path (or its directory when the
// file does not exist); -1 when it cannot be told.
long long dos_freespace(const char *path);
// The program's own path, as the kernel knows it; "" when unknown.
const char *dos_exepath();

// ---- the emulated PC ----
union REGS {
  struct {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
  } x;
  struct {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
  } h;
};
struct SREGS {
  uint16_t es, cs, ss, ds;
};
int int86(int intno, REGS *in, REGS *out);
int int86x(int intno, REGS *in, REGS *out, SREGS *seg);

uint8_t peekb(unsigned seg, unsigned off);
void pokeb(unsigned seg, unsigned off, uint8_t value);
unsigned peek(unsigned seg, unsigned off);  // 16-bit, little-endian
void poke(unsigned seg, unsigned off, unsigned value);
uint8_t inportb(int port);

// The emulated adapter: pc_adapter and pc_set_adapter (adapter.h).

// A graphics screen's video memory is served by the graphics layer: while
// graphics mode is on it hooks its segment (A000h for VGA and EGA plane 0,
// B000h for Hercules) here.
struct vmem_hook {
  unsigned seg;  // 0: no hook
  uint8_t (*read)(unsigned off);
  void (*write)(unsigned off, uint8_t value);
};
void pc_hook_vmem(const vmem_hook *hook);  // null removes it
