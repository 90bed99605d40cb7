// capfix.h: a video memory of our own for capture tests, on a graphics
// screen that is on (headless) as in the mapper.  Our hook, put in place of
// the screen's own, serves the segment the capture reads (A000h for VGA,
// B000h for Hercules) from a plain array, so a screen is laid out byte by
// byte and the progress mark can be read back; and builders for the byte
// streams the printers expect.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "capp.h"
#include "conio.h"
#include "core.h"
#include "dos.h"
#include "files.h"
#include "gfx.h"
#include "keys.h"
#include "screen.h"

inline uint8_t capfix_vram[65536];
inline uint8_t capfix_read(unsigned off) { return capfix_vram[off & 0xFFFFu]; }
inline void capfix_write(unsigned off, uint8_t v) { capfix_vram[off & 0xFFFFu] = v; }

// Offset of pixel row y, byte column c, as each adapter lays out its memory.
inline unsigned capfix_vga(int y, int c) { return static_cast<unsigned>(y * 80 + c); }
inline unsigned capfix_herc(int y, int c) {
  return static_cast<unsigned>((y % 4) * 8192 + (y / 4) * 90 + c);
}

inline std::string capfix_pclhead(int dpi) { return "\x1b*t" + std::to_string(dpi) + "R\x1b*r0A"; }
inline std::string capfix_pclrow(const std::string &bytes, int margin) {
  return "\x1b*b" + std::to_string(bytes.size() + static_cast<size_t>(margin)) + "W" +
         std::string(static_cast<size_t>(margin), '\0') + bytes;
}
inline const std::string capfix_pclend = "\x1b*rB";
inline const std::string capfix_escphead = std::string(
                                               "\x1b@\x1b"
                                               "3") +
                                           static_cast<char>(24);
inline std::string capfix_escpband(const std::string &cols, bool vga) {
  int n = static_cast<int>(cols.size());
  return std::string(vga ? "     " : "") + "\x1b*" + static_cast<char>(6) +
         static_cast<char>(n % 256) + static_cast<char>(n / 256) + cols + "\n";
}

class CapTest : public testing::Test {
 protected:
  scratch_dir dir;
  vmem_hook hook{0xA000, capfix_read, capfix_write};

  void SetUp() override {
    dir.enter();
    registerbgidriver(&EGAVGA_driver);
    registerbgidriver(&Herc_driver);
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    ASSERT_EQ(graphresult(), grOk);
    memset(capfix_vram, 0, sizeof capfix_vram);
    vga_screen();
    con_reset(SCR_CAPTURE);
    keys("\r");
  }
  void TearDown() override {
    closegraph();
    pc_hook_vmem(nullptr);
    key_reset();
    if (fcap) fclose(fcap);
    fcap = nullptr;
  }
  void vga_screen() {
    maxx = 639, maxy = 479, gdriv = VGA;
    hook.seg = 0xA000;
    pc_hook_vmem(&hook);
  }
  void herc_screen() {
    maxx = 719, maxy = 347, gdriv = HERCMONO;
    hook.seg = 0xB000;
    pc_hook_vmem(&hook);
  }
  static void keys(const std::string &k) { key_script(k.data(), k.size()); }
  std::string out(const char *name = "CAP.OUT") { return read_file(dir.file(name)); }
};
