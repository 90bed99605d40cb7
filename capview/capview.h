// capview.h: a capture file turned back into a picture.  The capture's dots
// are gathered into rows of packed bytes (bit 7 the leftmost dot, a set bit
// a black dot), image after image, and written out as one PNG picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---- the picture being gathered: defined in capview.cpp ----
extern std::vector<std::vector<uint8_t>> cv_rows;  // one entry per dot row, top first
extern int cv_xdpi, cv_ydpi;                       // resolution of the first image; 0 until known
extern int cv_nimages;                             // images found in the capture

// Report a capture that cannot be read, and end with status 1.
[[noreturn]] void cv_reject(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- cvpcl.cpp, cvescp.cpp: the two printer languages ----
void cv_pcl(const std::vector<uint8_t> &data);
void cv_escp(const std::vector<uint8_t> &data);

// ---- cvpng.cpp: the picture ----
void cv_writepng(const std::string &out);
