// cp437.cpp: code page 437 characters as UTF-8, for both renderers, and the
// UTF-8 text (file names) that the screen keeps as such.
//
// Exported functions (render.h):
//   cp437_utf8(ch, out)  the character's Unicode equivalent in UTF-8, 1 to 3
//                        bytes, no terminator.  Printable ASCII stays itself;
//                        the control codes 01h-1Fh and 7Fh show as the PC's
//                        glyphs for them, 00h as a blank, so a cell never puts
//                        a control byte on the terminal or in a transcript.
//   utf8_put(u, out)     u in UTF-8, 1 to 4 bytes.
//   cell_utf8(cell, out) the cell's character in UTF-8: its Unicode
//                        character when it holds one, else its CP437 one.
//   cp437_of(u)          the CP437 code of u (80h and up), '?' when none.
//   utf8_take(s, n, cp)  the length of the well-formed UTF-8 sequence of two
//                        to four bytes at s (at most n), its character in cp;
//                        0 when there is none, or when the character is a C1
//                        control or anything but one cell wide (combining
//                        marks; wide East Asian letters unless width is
//                        given, which then gets 1 or 2).
//   utf8_locale()        false when LC_ALL, LC_CTYPE or LANG (the first one
//                        set) names a code set other than UTF-8.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <strings.h>
#include <wchar.h>

#include "render.h"
#include "screen.h"
#include "sys.h"

namespace {
const uint16_t low_glyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
const uint16_t high_glyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
}  // namespace

int cp437_utf8(uint8_t ch, char *out) {
  unsigned u = ch;
  if (ch < 0x20)
    u = low_glyphs[ch];
  else if (ch == 0x7F)
    u = 0x2302;
  else if (ch >= 0x80)
    u = high_glyphs[ch - 0x80];
  return utf8_put(u, out);
}

int utf8_put(uint32_t u, char *out) {
  if (u < 0x80) {
    out[0] = static_cast<char>(u);
    return 1;
  }
  if (u < 0x800) {
    out[0] = static_cast<char>(0xC0 | (u >> 6));
    out[1] = static_cast<char>(0x80 | (u & 0x3F));
    return 2;
  }
  if (u < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (u >> 12));
    out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (u >> 18));
  out[1] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (u & 0x3F));
  return 4;
}

int cell_utf8(scr_cell c, char *out) {
  if (c.uc == SCR_WIDE_TAIL) return 0;
  return c.uc ? utf8_put(c.uc, out) : cp437_utf8(c.ch, out);
}

uint8_t cp437_of(uint32_t u) {
  for (int i = 0; i < 128; ++i)
    if (high_glyphs[i] == u) return static_cast<uint8_t>(0x80 + i);
  return '?';
}

namespace {
// The cells a character takes on a terminal: wcwidth under a UTF-8 locale; without one,
// the Latin letters below the combining marks (U+0300) only.
int utf8_cells(uint32_t u) {
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (!utf8) return u < 0x300 ? 1 : 0;
  locale_t old = uselocale(utf8);
  int w = wcwidth(static_cast<wchar_t>(u));
  uselocale(old);
  return w;
}
}  // namespace

size_t utf8_take(const char *s, size_t n, uint32_t *cp, int *width) {
  auto b = [s](size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t lead = b(0);
  size_t len = lead >= 0xC2 && lead <= 0xDF   ? 2
               : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                              : 0;
  if (len == 0 || n < len) return 0;
  uint32_t u = lead & (0xFF >> (len + 1));
  for (size_t i = 1; i < len; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    u = (u << 6) | (b(i) & 0x3F);
  }
  static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < least[len] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  if (u < 0xA0) return 0;
  int w = utf8_cells(u);
  if (w != 1 && !(w == 2 && width)) return 0;
  if (width) *width = w;
  *cp = u;
  return len;
}

bool utf8_locale() {
  const char *vars[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char *v : vars) {
    const char *val = sys.getenv(v);
    if (!val || !*val) continue;
    const char *dot = strchr(val, '.');
    if (!dot) return true;  // C, POSIX or a bare language: the output is UTF-8 anyway
    size_t len = strcspn(dot + 1, "@");
    return (len == 5 && strncasecmp(dot + 1, "utf-8", 5) == 0) ||
           (len == 4 && strncasecmp(dot + 1, "utf8", 4) == 0);
  }
  return true;
}
