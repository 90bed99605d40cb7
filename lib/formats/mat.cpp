// mat.cpp: the problem-set matrix (mat.h), parsed where the text lies: a
// line is found with one memchr and its fields are ranges of it, so a set
// of 400 cities costs a few passes over its bytes and no copy.
#include <cctype>
#include <climits>
#include <cstring>
#include <strings.h>

#include "mat.h"

namespace {

constexpr size_t MATLINE = 199;  // characters of a line, its line end included

enum ml_status { ML_LINE, ML_LONG, ML_EOF };

// A stretch of the text: a line's readable part, or one of its fields.
struct ml_span {
  const char *p, *e;
};

// The next line: its readable part (up to any NUL) in *s and the count of
// its characters before the line end in *len.  A line longer than 198
// characters gives ML_LONG, or with skiprest its first 198.
ml_status ml_getline(mat_reader *r, bool skiprest, ml_span *s, size_t *len) {
  if (r->at == r->end) return ML_EOF;
  const char *p = r->at;
  const char *lf = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(r->end - p)));
  size_t n = static_cast<size_t>((lf ? lf : r->end) - p);
  if (lf && n > 0 && lf[-1] == '\r') --n;  // a CR is a line end only before an LF
  r->at = lf ? lf + 1 : r->end;
  ++r->line;
  if (n > MATLINE - 1) {
    if (!skiprest) return ML_LONG;
    n = MATLINE - 1;
  }
  const char *nul = static_cast<const char *>(memchr(p, '\0', n));
  *s = {p, nul ? nul : p + n};
  *len = n;
  return ML_LINE;
}

// strtok on a cursor of its own: skips leading delimiters, ends the field at
// the next one and steps over that single character.
template <typename Delim>
bool ml_tok(ml_span *rest, Delim delim, ml_span *f) {
  const char *p = rest->p, *e = rest->e;
  while (p < e && delim(*p)) ++p;
  const char *q = p;
  while (q < e && !delim(*q)) ++q;
  rest->p = q < e ? q + 1 : q;
  *f = {p, q};
  return p < q;
}

// The delimiters of row 1's count ("," and blank) and of the City line's
// fields (those and "*").
bool ml_comma(char c) { return c == ',' || c == ' '; }
bool ml_star(char c) { return c == '*' || c == ',' || c == ' '; }

// The same for the lists, whose one delimiter is the blank.
bool ml_blanktok(ml_span *rest, ml_span *f) {
  const char *p = rest->p, *e = rest->e;
  while (p < e && *p == ' ') ++p;
  const char *q = p;
  while (q < e && *q != ' ') ++q;
  rest->p = q < e ? q + 1 : q;
  *f = {p, q};
  return p < q;
}

bool ml_space(char c) { return isspace(static_cast<unsigned char>(c)); }
bool ml_digit(char c) { return c >= '0' && c <= '9'; }

// A field's number as atol reads it, held at a long's range.
long ml_num(ml_span f) {
  // The lists' numbers: digits alone, too few to pass the range.
  const char *p = f.p;
  size_t len = static_cast<size_t>(f.e - f.p), most = len < 18 ? len : 18, k = 0;
  long quick = 0;
  for (; k < most; ++k) {
    unsigned d = static_cast<unsigned char>(p[k]) - unsigned{'0'};
    if (d > 9) break;
    quick = quick * 10 + static_cast<long>(d);
  }
  if (k > 0 && (k == len || !ml_digit(p[k]))) return quick;
  p = f.p;
  while (p < f.e && ml_space(*p)) ++p;
  bool neg = p < f.e && *p == '-';
  if (p < f.e && (*p == '-' || *p == '+')) ++p;
  const unsigned long limit = neg ? 0ul - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
  const unsigned long tenth = limit / 10, last = limit % 10;
  unsigned long v = 0;
  for (; p < f.e && ml_digit(*p); ++p) {
    unsigned d = static_cast<unsigned>(*p - '0');
    v = v > tenth || (v == tenth && d > last) ? limit : v * 10 + d;
  }
  return neg ? static_cast<long>(0ul - v) : static_cast<long>(v);
}

// True when the whole field is a number: blanks, a sign, at least one
// digit, blanks (a CR left at the text's end among them).
bool ml_whole(ml_span f) {
  const char *p = f.p;
  while (p < f.e && ml_space(*p)) ++p;
  if (p < f.e && (*p == '-' || *p == '+')) ++p;
  const char *digits = p;
  while (p < f.e && ml_digit(*p)) ++p;
  bool some = p > digits;
  while (p < f.e && ml_space(*p)) ++p;
  return some && p == f.e;
}

bool ml_is(ml_span f, const char *word) {
  size_t n = strlen(word);
  return static_cast<size_t>(f.e - f.p) == n && strncasecmp(f.p, word, n) == 0;
}

std::string ml_text(ml_span f) { return std::string(f.p, static_cast<size_t>(f.e - f.p)); }

std::string ml_cityno(int i) { return std::to_string(i + 1); }

bool ml_fail(const mat_reader &r, mat_error *e, mat_fault fault, int i, std::string reason) {
  e->fault = fault;
  e->line = r.line;
  e->city = i + 1;
  e->reason = std::move(reason);
  return false;
}

const char *const ROW1 = "expected \"N cities, K neighbors\"";

// A strict read's refusal of a field that is not a whole number.
bool ml_notnum(const mat_reader &r, ml_span f, int i, std::string reason, mat_error *e) {
  e->field = ml_text(f);
  return ml_fail(r, e, MAT_NOT_NUMBER, i, std::move(reason));
}

// The reason given for a fault of city i's City line.
std::string ml_city(int i) { return "expected \"City " + ml_cityno(i) + "\""; }

}  // namespace

void mat_begin(mat_reader *r, const char *text, size_t size, bool strict) {
  *r = mat_reader{};
  const char *eof = static_cast<const char *>(memchr(text, 0x1a, size));
  r->at = text;
  r->end = eof ? eof : text + size;
  r->strict = strict;
}

bool mat_readhead(mat_reader *r, mat_head *h, mat_error *e) {
  ml_span rest, f, w, k;
  size_t len;
  if (ml_getline(r, true, &rest, &len) == ML_EOF)
    return ml_fail(*r, e, MAT_EMPTY, -1, "the file is empty");
  bool has = ml_tok(&rest, ml_comma, &f);
  if (has && r->strict && !ml_whole(f)) return ml_notnum(*r, f, -1, ROW1, e);
  long c = has ? ml_num(f) : 0;
  if (c < 1 || c > MAXCITY) {
    e->value = c;
    return ml_fail(*r, e, MAT_COUNT, -1, "the city count is not 1 to " + std::to_string(MAXCITY));
  }
  if (!ml_tok(&rest, ml_star, &w) || !ml_is(w, "cities")) {
    e->field = ml_text(w);
    return ml_fail(*r, e, MAT_WORD, -1, ROW1);
  }
  if (!ml_blanktok(&rest, &k)) return ml_fail(*r, e, MAT_NBRS, -1, ROW1);
  if (r->strict && !ml_whole(k)) return ml_notnum(*r, k, -1, ROW1, e);
  h->n = static_cast<int>(c);
  h->k = ml_num(k);
  if (r->strict && h->k < 0)
    return ml_fail(*r, e, MAT_NEGATIVE, -1, "the neighbour count is negative");
  long most = c - 1 < MAXDEPTH ? c - 1 : MAXDEPTH;
  h->depth = static_cast<int>(h->k > most ? most : h->k < 1 ? 0 : h->k);
  r->n = h->n;
  r->depth = h->depth;
  return true;
}

bool mat_readcity(mat_reader *r, int i, long *number, std::string_view *label, mat_error *e) {
  ml_span line, f, nf;
  size_t len;
  ml_status st = ml_getline(r, true, &line, &len);
  if (st == ML_LINE && len == 0) st = ml_getline(r, true, &line, &len);  // one empty line
  if (st == ML_EOF)
    return ml_fail(*r, e, MAT_ENDS_BEFORE, i, "the file ends before city " + ml_cityno(i));
  ml_span rest = line;
  while (rest.e > rest.p && !(rest.e[-1] >= '!' && rest.e[-1] <= '~')) --rest.e;
  if (!ml_tok(&rest, ml_star, &f) || !ml_is(f, "City")) {
    e->field = ml_text(f);
    return ml_fail(*r, e, MAT_NOT_CITY, i, ml_city(i));
  }
  if (!ml_tok(&rest, ml_star, &nf)) return ml_fail(*r, e, MAT_NO_NUMBER, i, ml_city(i));
  if (r->strict && !ml_whole(nf)) return ml_notnum(*r, nf, i, ml_city(i), e);
  *number = ml_num(nf);
  if (r->strict && *number != i + 1) {
    e->number = *number;
    return ml_fail(*r, e, MAT_CITY_NUMBER, i, ml_city(i));
  }
  // The label: the rest of the line as it stands, blanks trimmed.
  const char *p = nf.e, *q = line.e;
  while (p < q && strchr(" \t*,", *p)) ++p;
  while (q > p && (q[-1] == ' ' || q[-1] == '\t')) --q;
  *label = std::string_view(p, static_cast<size_t>(q - p));
  return true;
}

namespace {

// A further line of the list of city i, which must hold a field.
bool ml_nextline(mat_reader *r, int i, ml_span *rest, mat_error *e) {
  size_t len;
  ml_status st = ml_getline(r, false, rest, &len);
  if (st == ML_EOF)
    return ml_fail(*r, e, MAT_ENDS_LIST, i,
                   "the file ends inside the list of city " + ml_cityno(i));
  if (st == ML_LONG)
    return ml_fail(*r, e, MAT_RECORD, i,
                   "a line of the list of city " + ml_cityno(i) + " is over 198 characters");
  const char *p = rest->p;
  while (p < rest->e && *p == ' ') ++p;
  if (p == rest->e)
    return ml_fail(*r, e, MAT_BLANK_LINE, i,
                   "a blank line inside the list of city " + ml_cityno(i));
  return true;
}

std::string ml_pairs(int i) { return "expected \"id distance\" pairs for city " + ml_cityno(i); }

}  // namespace

bool mat_readlist(mat_reader *r, int i, long number, int16_t *id, int16_t *dist, mat_error *e) {
  e->number = number;  // named by every fault of the list
  ml_span rest, f, d;
  size_t len;
  ml_status st = ml_getline(r, false, &rest, &len);
  if (st == ML_EOF) {
    if (r->depth <= 0) return true;  // nothing is missing: the list would be empty
    return ml_fail(*r, e, MAT_ENDS_LIST, i,
                   "the file ends inside the list of city " + ml_cityno(i));
  }
  if (st == ML_LONG || len == 0)
    return ml_fail(
        *r, e, MAT_RECORD, i,
        "the first line of the list of city " + ml_cityno(i) + " is empty or over 198 characters");
  for (int k = 0; k < r->depth; ++k) {
    if (!ml_blanktok(&rest, &f)) {
      if (!ml_nextline(r, i, &rest, e)) return false;
      ml_blanktok(&rest, &f);
    }
    if (r->strict && !ml_whole(f)) return ml_notnum(*r, f, i, ml_pairs(i), e);
    long num = ml_num(f);  // range-checked before the 1 is taken off
    if (num < 1 || num > r->n) {
      e->field = ml_text(f);
      return ml_fail(
          *r, e, MAT_ID, i,
          "neighbour " + e->field + " of city " + ml_cityno(i) + " is not a city of the set");
    }
    e->id = num - 1;
    if (!ml_blanktok(&rest, &d)) return ml_fail(*r, e, MAT_NO_DIST, i, ml_pairs(i));
    if (r->strict && !ml_whole(d)) return ml_notnum(*r, d, i, ml_pairs(i), e);
    long v = ml_num(d);
    if (v < INT16_MIN || v > INT16_MAX) {
      e->value = v;
      return ml_fail(*r, e, MAT_DIST, i, "distance " + ml_text(d) + " does not fit 16 bits");
    }
    id[k] = static_cast<int16_t>(num - 1);
    dist[k] = static_cast<int16_t>(v);
  }
  return true;
}

bool mat_parse(const char *text, size_t size, bool strict, mat_file *m, mat_error *e) {
  *m = mat_file{};
  *e = mat_error{};
  mat_reader r;
  mat_head h;
  mat_begin(&r, text, size, strict);
  if (!mat_readhead(&r, &h, e)) return false;
  m->n = h.n;
  m->k = h.k;
  m->depth = h.depth;
  size_t n = static_cast<size_t>(h.n), depth = static_cast<size_t>(h.depth);
  m->number.assign(n, 0);
  m->label.assign(n, "");
  m->id.assign(n * depth, 0);
  m->dist.assign(n * depth, 0);
  for (int i = 0; i < h.n; ++i) {
    std::string_view label;
    size_t at = static_cast<size_t>(i) * depth;
    if (!mat_readcity(&r, i, &m->number[static_cast<size_t>(i)], &label, e)) return false;
    m->label[static_cast<size_t>(i)] = label;
    if (!mat_readlist(&r, i, m->number[static_cast<size_t>(i)], m->id.data() + at,
                      m->dist.data() + at, e))
      return false;
  }
  return true;
}
