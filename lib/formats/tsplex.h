// tsplex.h: the reading of TSPLIB text shared by the instance and tour
// readers: keyword lines ("KEY : value" or a bare word), and the
// whitespace-separated numbers of a data section, which may run over lines.
// Every message names the file and the line.
#pragma once
#include <string>

struct tsp_lexer {
  const std::string *s;
  const std::string *file;
  size_t pos = 0;
  int line = 1;  // line of the character at pos
};

// The next line that holds anything, split into an upper-case key and its
// value, both trimmed; *at its line number.  False at the end of the text.
bool lx_keyline(tsp_lexer *lx, std::string *key, std::string *value, int *at);
// The next whitespace-separated token; *at its line.  False at the end.
bool lx_token(tsp_lexer *lx, std::string *tok, int *at);
// True when only blanks are left on the current line.
bool lx_restblank(const tsp_lexer *lx);

// Numbers of a token: the whole token must be the number.
bool lx_integer(const std::string &tok, long long *v);
bool lx_real(const std::string &tok, double *v);

// "FILE line N: text" into *err (returns false, for `return lx_fail(...)`).
bool lx_fail(const tsp_lexer *lx, int at, std::string *err, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
// A token or value for a message, cut to 40 characters.
std::string lx_quote(const std::string &s);
