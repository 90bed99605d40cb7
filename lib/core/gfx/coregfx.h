// coregfx.h: the common services that draw on the graphics screen, in the
// library coregfx.  Only a target that links coregfx has this folder on its
// include path, so a text program that calls one of these fails to compile
// rather than to link.
#pragma once

// ---- graph.cpp: vidinit, erase, getprid ----
int vidinit();
void erase(int w1, int w2, int w3, int w4);
int getprid(char *capfil);

// ---- redstrg.cpp: redstrg ----
// The prompt and the answer together stay within REDSTRGMAX characters (keys
// beyond are ignored), so str needs REDSTRGMAX + 1 - strlen(prompt) bytes.
inline constexpr int REDSTRGMAX = 79;
void redstrg(int x, int y, const char *prompt, char *str);
