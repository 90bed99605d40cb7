// files.cpp: scratch folders and whole-file helpers for tests.
#include "files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives tests a private mkdtemp folder and helpers that move whole files through memory as strings
// or bytes. The object owns its folder: enter() saves the current directory before switching, and
// the destructor goes back there before deleting the tree. le16 and le32 decode fields of a byte
// vector and throw when the offset runs past its end.
scratch_dir::scratch_dir() {
  std::string tmpl = (fs::temp_directory_path() / "tspsuite-XXXXXX").string();
  char *p = mkdtemp(tmpl.data());
  path_ = p ? p : "";
}

scratch_dir::~scratch_dir() {
  if (!oldcwd_.empty()) (void)chdir(oldcwd_.c_str());
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

void scratch_dir::enter() {
  oldcwd_ = fs::current_path().string();
  fs::current_path(path_);
}

std::string read_file(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool file_exists(const std::string &path) { return fs::exists(path); }

void write_file(const std::string &path, const std::string &bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::vector<uint8_t> read_bytes(const std::string &path) {
  std::string s = read_file(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

int16_t le16(const std::vector<uint8_t> &b, size_t off) {
  return static_cast<int16_t>(b.at(off) | (b.at(off + 1) << 8));
}

int32_t le32(const std::vector<uint8_t> &b, size_t off) {
  // The bytes are joined as unsigned and become signed at the end: FE FF FF FF gives -2.
  return static_cast<int32_t>(
      static_cast<uint32_t>(b.at(off)) | static_cast<uint32_t>(b.at(off + 1)) << 8 |
      static_cast<uint32_t>(b.at(off + 2)) << 16 | static_cast<uint32_t>(b.at(off + 3)) << 24);
}

int count_of(const std::string &hay, const std::string &needle) {
  int n = 0;
  // Resuming after the whole match keeps hits apart: "aa" in "aaaa" counts 2, not 3.
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + needle.size()))
    ++n;
  return n;
}
