// tsplex.cpp: keyword lines and section tokens of TSPLIB text (tsplex.h).
// Line ends are LF or CR LF; a keyword line is "KEY : value", "KEY: value"
// or a bare word such as "NODE_COORD_SECTION" or "EOF".
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "tsplex.h"

namespace {

bool lx_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string lx_trim(const std::string &s) {
  size_t a = 0, b = s.size();
  while (a < b && lx_space(s[a])) ++a;
  while (b > a && lx_space(s[b - 1])) --b;
  return s.substr(a, b - a);
}

}  // namespace

bool lx_keyline(tsp_lexer *lx, std::string *key, std::string *value, int *at) {
  const std::string &s = *lx->s;
  while (lx->pos < s.size()) {
    size_t end = s.find('\n', lx->pos);
    if (end == std::string::npos) end = s.size();
    std::string text = lx_trim(s.substr(lx->pos, end - lx->pos));
    *at = lx->line;
    lx->pos = end < s.size() ? end + 1 : end;
    if (end < s.size()) ++lx->line;
    if (text.empty()) continue;
    size_t colon = text.find(':');
    size_t cut = colon;
    if (colon == std::string::npos) {
      cut = 0;
      while (cut < text.size() && !lx_space(text[cut])) ++cut;
    }
    *key = lx_trim(text.substr(0, cut));
    *value =
        cut < text.size() ? lx_trim(text.substr(cut + (colon == std::string::npos ? 0 : 1))) : "";
    for (char &c : *key) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return true;
  }
  return false;
}

bool lx_token(tsp_lexer *lx, std::string *tok, int *at) {
  const std::string &s = *lx->s;
  while (lx->pos < s.size() && (lx_space(s[lx->pos]) || s[lx->pos] == '\n')) {
    if (s[lx->pos] == '\n') ++lx->line;
    ++lx->pos;
  }
  if (lx->pos >= s.size()) return false;
  size_t start = lx->pos;
  while (lx->pos < s.size() && !lx_space(s[lx->pos]) && s[lx->pos] != '\n') ++lx->pos;
  *tok = s.substr(start, lx->pos - start);
  *at = lx->line;
  return true;
}

bool lx_restblank(const tsp_lexer *lx) {
  const std::string &s = *lx->s;
  for (size_t p = lx->pos; p < s.size() && s[p] != '\n'; ++p)
    if (!lx_space(s[p])) return false;
  return true;
}

bool lx_integer(const std::string &tok, long long *v) {
  if (tok.empty() || tok.size() > 18) return false;
  char *end = nullptr;
  *v = strtoll(tok.c_str(), &end, 10);
  return end == tok.c_str() + tok.size();  // a NUL byte inside ends no number
}

bool lx_real(const std::string &tok, double *v) {
  if (tok.empty() || tok.size() > 60) return false;
  char *end = nullptr;
  *v = strtod(tok.c_str(), &end);
  return end == tok.c_str() + tok.size() && std::isfinite(*v);
}

bool lx_fail(const tsp_lexer *lx, int at, std::string *err, const char *fmt, ...) {
  char text[300];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  *err = *lx->file + (at > 0 ? " line " + std::to_string(at) : std::string()) + ": " + text;
  return false;
}

std::string lx_quote(const std::string &s) {
  std::string out = s.size() > 40 ? s.substr(0, 40) + "..." : s;
  for (char &c : out)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return "\"" + out + "\"";
}
