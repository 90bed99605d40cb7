// files.h: scratch folders and whole-file helpers for tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A fresh empty folder, removed with its contents when the object goes.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir &) = delete;
  scratch_dir &operator=(const scratch_dir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }
  // Make it the working directory for the life of the object (unit tests).
  void enter();

 private:
  std::string path_;
  std::string oldcwd_;
};

std::string read_file(const std::string &path);  // "" when missing
bool file_exists(const std::string &path);
void write_file(const std::string &path, const std::string &bytes);
std::vector<uint8_t> read_bytes(const std::string &path);
int16_t le16(const std::vector<uint8_t> &b, size_t off);
int32_t le32(const std::vector<uint8_t> &b, size_t off);

// Count of non-overlapping occurrences of needle in hay.
int count_of(const std::string &hay, const std::string &needle);
