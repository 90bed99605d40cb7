// whole.h: a file a program writes whole, which appears under its name whole
// or not at all.  It is written under a temporary name beside it (made
// afresh, never through a link), synced, and renamed into place once it is
// complete, so a full disk, a failed write or a run that stops halfway leaves
// no cut file, and any earlier file of the name stays as it was (a file
// replaced keeps its mode).  A name that stands for something other than a
// plain file of one name (a symbolic or hard link, a device such as the
// printer, a pipe) is written straight to, as before.
#pragma once
#include <cstdio>
#include <string>

// Opens the file for writing ("wb"); nullptr when it cannot be made.  A
// durable file is also on disk before it takes its name, so that a power
// cut leaves the earlier file or this one, never an empty one.
FILE *whole_open(const char *name, bool durable = false);
// Closes f (from whole_open): 0 when the file now stands whole under its
// name, -1 after any failure, with the temporary name removed.
int whole_close(FILE *f);
// Closes f and removes what was written (a write given up): any earlier file
// of the name stays as it was.
void whole_drop(FILE *f);

// Writes bytes as the file name, whole, for a program that has its output in
// memory (tspbridge's and tspview's).  False with the one message in *err:
// "NAME: cannot create a file in DIR: REASON" when no file can be made
// beside the name, "NAME: cannot write: REASON" when the name may not be
// written or the bytes cannot be.
bool whole_save(const std::string &name, const std::string &bytes, std::string *err);
