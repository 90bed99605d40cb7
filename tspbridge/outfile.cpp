// outfile.cpp: the default output names (inputs are read by tb_slurp,
// infile.h; outputs written whole by whole_save, whole.h).
//
// Exported functions:
//   tb_stem(path): the name after the last "/", up to its first ".", upper
//       case, at most 8 characters.
#include <cctype>
#include <string>

#include "tspbridge.h"

std::string tb_stem(const std::string &path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  if (name.size() > 8) name.resize(8);
  for (char &c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return name;
}
