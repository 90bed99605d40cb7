// infile.h: an input file's bytes, whole and bounded, for the programs that
// read the shared layouts from text in memory (tspbridge, tspview).
#pragma once
#include <string>

#include "tsplib.h"

// The whole of a file of at most TB_MAXFILE bytes; false with one message in
// *err: "FILE: cannot open: REASON", "FILE: cannot read", "FILE: larger than
// 16 MiB, not read".
bool tb_slurp(const std::string &path, std::string *text, std::string *err);
