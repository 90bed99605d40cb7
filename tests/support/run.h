// run.h: run one of the suite's programs as a user's script would, in a
// directory of its own, with scripted standard input.
#pragma once
#include <map>
#include <string>
#include <vector>

struct run_result {
  int status = -1;  // exit status, or 128 + signal
  bool timed_out = false;
  std::string out;  // standard output (the console transcript)
  std::string err;  // standard error
};

struct run_opts {
  std::vector<std::string> args;           // after the program's name
  std::string input;                       // standard input; closed after it
  std::map<std::string, std::string> env;  // added or replaced; "" value removes
  int timeout_s = 30;
};

// The program's path in the build's bin folder, e.g. bin_path("xyforge").
std::string bin_path(const std::string &prog);

// Run prog (a path) in the folder dir; the display variables are removed so
// that the run is headless unless opts.env sets them again.
run_result run_prog(const std::string &prog, const std::string &dir, const run_opts &opts = {});
