// doc2man.cpp: the build's converter from a program's help document (a
// plain-text .DOC file) to its manual page.
//
//   doc2man DOC MAN PROGRAM VERSION SUITE
//
// The document's first line gives the NAME section: the title after the
// program's name and its separator (" - ", " -- ", or a parenthesised
// title), or the whole line.  The rest of the document becomes the
// DESCRIPTION, kept line for line in no-fill mode so that its lists and
// tables stand as they do on the console; a line written wholly in capitals
// (such as "FILES" or "EXIT STATUS") becomes a section heading of its own.
// Backslashes are escaped and a line that begins with a dot or an apostrophe
// is guarded, so no text reads as a roff request.  CR before a line end and
// the end-of-file mark (1Ah) are dropped.  Status 0 when the page is
// written, 1 when a file cannot be read or written, 2 for a wrong command line.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string upper(std::string s) {
  for (char &c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return s;
}

// Roff text: backslashes escaped, a request character at the start guarded.
std::string roff(const std::string &line) {
  std::string out;
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) out = "\\&";
  for (char c : line) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

// A heading: capitals, digits, blanks and a little punctuation, with at
// least two letters, no lower case and nothing in front.
bool heading(const std::string &line) {
  if (line.empty() || line[0] == ' ') return false;
  int letters = 0;
  for (char c : line) {
    if (islower(static_cast<unsigned char>(c))) return false;
    if (isupper(static_cast<unsigned char>(c))) ++letters;
  }
  return letters >= 2 && line.find_first_of("()/:") == std::string::npos;
}

std::string title_of(const std::string &first) {
  for (const char *sep : {" -- ", " - "}) {
    size_t at = first.find(sep);
    if (at != std::string::npos) return first.substr(at + std::string(sep).size());
  }
  size_t open = first.find(" ("), close = first.rfind(')');
  if (open != std::string::npos && close != std::string::npos && close > open)
    return first.substr(open + 2, close - open - 2);
  return first;
}

std::vector<std::string> read_lines(std::istream &in) {
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    size_t eof = line.find('\x1a');
    bool end = eof != std::string::npos;
    if (end) line.resize(eof);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!end || !line.empty()) lines.push_back(line);
    if (end) break;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void write_page(std::ostream &out, const std::vector<std::string> &lines, const std::string &prog,
                const std::string &version, const std::string &suite) {
  out << ".TH " << upper(prog) << " 1 \"\" \"" << suite << " " << version
      << "\" \"User Commands\"\n";
  out << ".SH NAME\n" << prog << " \\- " << roff(lines.empty() ? prog : title_of(lines[0])) << "\n";
  out << ".SH DESCRIPTION\n.nf\n";
  size_t k = 1;
  while (k < lines.size() && lines[k].empty()) ++k;
  for (; k < lines.size(); ++k) {
    if (heading(lines[k])) {
      out << ".fi\n.SH " << roff(lines[k]) << "\n.nf\n";
      while (k + 1 < lines.size() && lines[k + 1].empty()) ++k;
      continue;
    }
    out << roff(lines[k]) << "\n";
  }
  out << ".fi\n";
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 6) {
    std::cerr << "usage: doc2man DOC MAN PROGRAM VERSION SUITE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "doc2man: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::string> lines = read_lines(in);
  std::ofstream out(argv[2], std::ios::binary);
  write_page(out, lines, argv[3], argv[4], argv[5]);
  out.close();
  if (!out) {
    std::cerr << "doc2man: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
