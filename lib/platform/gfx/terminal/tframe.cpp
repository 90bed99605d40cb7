// tframe.cpp: the picture through libchafa (see tframe.h).
//
// Symbols are matched on a grid of 8 x 8 pixels per cell, and a symbol's
// colours are the means of the pixels under its two parts.  A line one pixel
// wide, reduced to a cell or two, would fade to a dim grey that way, and a
// dark one to nothing; so the picture is first resampled here to the
// resolution of braille, 2 x 4 dots a cell, each dot taking the highest
// colour number it covers, and each dot then fills its 4 x 2 pixels of the
// grid: every cell is then exactly a braille or block pattern in full
// colours, and chafa matches it unscaled.  Without colour every lit dot is
// white.  A marked city is left out of the dots and drawn as one glyph in
// its cell, so that it never shows as dots split over cells.  An image
// protocol gets the picture as it is and the terminal's
// pixels do the rest.  Preprocessing is off, so the screen's 16 colours
// reach the terminal as the nearest colours it has.
#include "tframe.h"

#include <chafa.h>

#include <cmath>

struct tframe_info {
  ChafaTermInfo *ti;
};

tframe_info *tframe_detect(char **envp, bool nocolor, tframe_term *t) {
  // One thread: the picture is small, and the program's signal handlers
  // and child processes need no worker threads about.
  chafa_set_n_threads(1);
  ChafaTermDb *db = chafa_term_db_get_default();
  ChafaTermInfo *ti = chafa_term_db_detect(db, envp);
  ChafaTermInfo *fb = chafa_term_db_get_fallback_info(db);
  auto has = [ti](ChafaTermSeq s) { return chafa_term_info_have_seq(ti, s) != FALSE; };
  if (has(CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    t->pixels = TFRAME_KITTY;
  else if (has(CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE))
    t->pixels = TFRAME_ITERM2;
  else if (has(CHAFA_TERM_SEQ_BEGIN_SIXELS))
    t->pixels = TFRAME_SIXELS;
  else
    t->pixels = TFRAME_SYMBOLS;
  if (nocolor)
    t->colors = TFRAME_NOCOLOR;
  else if (has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_256))
    t->colors = TFRAME_256;
  else
    t->colors = TFRAME_16;
  // Whatever the detected kind lacks is printed the common way.
  chafa_term_info_supplement(ti, fb);
  chafa_term_info_unref(fb);
  return new tframe_info{ti};
}

void tframe_info_free(tframe_info *info) {
  if (!info) return;
  chafa_term_info_unref(info->ti);
  delete info;
}

void tframe_fit(const tframe_pic &p, const tframe_term &t, tframe *out) {
  float ratio = t.cell_w > 0 && t.cell_h > 0
                    ? static_cast<float>(t.cell_w) / static_cast<float>(t.cell_h)
                    : 0.5f;
  gint cols = t.cols, rows = t.rows;
  int shown_w = static_cast<int>(std::lround(p.width * p.aspect));
  chafa_calc_canvas_geometry(shown_w > 0 ? shown_w : 1, p.height, &cols, &rows, ratio, TRUE, FALSE);
  out->cols = cols < 1 ? 1 : cols;
  out->rows = rows < 1 ? 1 : rows;
  out->col = (t.cols - out->cols) / 2;
  out->row = (t.rows - out->rows) / 2;
}

void tframe_resample(const tframe_pic &p, int w, int h, uint8_t *rgb) {
  // Source pixel k of n at output pixel i of m: [k0, k1), never empty.
  auto span = [](int i, int m, int n, int *k0, int *k1) {
    *k0 = static_cast<int>(static_cast<long long>(i) * n / m);
    *k1 = static_cast<int>(static_cast<long long>(i + 1) * n / m);
    if (*k1 <= *k0) *k1 = *k0 + 1;
  };
  for (int y = 0; y < h; ++y) {
    int y0, y1;
    span(y, h, p.height, &y0, &y1);
    for (int x = 0; x < w; ++x) {
      int x0, x1;
      span(x, w, p.width, &x0, &x1);
      int c = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          int k = p.pix[static_cast<size_t>(sy) * p.stride + sx] & 15;
          if (k > c) c = k;
        }
      uint8_t *o = rgb + (static_cast<size_t>(y) * w + x) * 3;
      o[0] = p.rgb[c][0], o[1] = p.rgb[c][1], o[2] = p.rgb[c][2];
    }
  }
}

namespace {
ChafaCanvasMode canvas_mode(tframe_colors c) {
  if (c == TFRAME_256) return CHAFA_CANVAS_MODE_INDEXED_256;
  if (c == TFRAME_16) return CHAFA_CANVAS_MODE_INDEXED_16;
  return CHAFA_CANVAS_MODE_FGBG;
}

ChafaPixelMode pixel_mode(tframe_pixels m) {
  if (m == TFRAME_SIXELS) return CHAFA_PIXEL_MODE_SIXELS;
  if (m == TFRAME_KITTY) return CHAFA_PIXEL_MODE_KITTY;
  if (m == TFRAME_ITERM2) return CHAFA_PIXEL_MODE_ITERM2;
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// Blocks and braille; the empty braille cell would only stand in for a
// blank, so blanks are spaces.
ChafaSymbolMap *symbols() {
  ChafaSymbolMap *m = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                      CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BRAILLE));
  chafa_symbol_map_remove_by_range(m, 0x2800, 0x2800);
  return m;
}

ChafaCanvasConfig *config(const tframe_term &t, const tframe &f) {
  ChafaCanvasConfig *cfg = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(cfg, f.cols, f.rows);
  chafa_canvas_config_set_canvas_mode(cfg, canvas_mode(t.colors));
  chafa_canvas_config_set_pixel_mode(cfg, pixel_mode(t.pixels));
  chafa_canvas_config_set_preprocessing_enabled(cfg, FALSE);
  chafa_canvas_config_set_dither_mode(cfg, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_color_extractor(cfg, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_fg_color(cfg, 0xffffff);
  chafa_canvas_config_set_bg_color(cfg, 0x000000);
  if (t.pixels == TFRAME_SYMBOLS) {
    ChafaSymbolMap *m = symbols();
    chafa_canvas_config_set_symbol_map(cfg, m);
    chafa_symbol_map_unref(m);
  } else {
    chafa_canvas_config_set_cell_geometry(cfg, t.cell_w > 0 ? t.cell_w : 10,
                                          t.cell_h > 0 ? t.cell_h : 20);
  }
  return cfg;
}

// The picture on chafa's grid of 8 x 8 pixels a cell, drawn in braille dots.
void braille_grid(const tframe_pic &p, int cols, int rows, std::vector<uint8_t> *rgb) {
  constexpr int DW = CHAFA_SYMBOL_WIDTH_PIXELS / 2, DH = CHAFA_SYMBOL_HEIGHT_PIXELS / 4;
  int dw = cols * 2, dh = rows * 4, w = dw * DW;
  std::vector<uint8_t> dots(static_cast<size_t>(dw) * dh * 3);
  tframe_resample(p, dw, dh, dots.data());
  rgb->resize(static_cast<size_t>(w) * dh * DH * 3);
  for (int y = 0; y < dh * DH; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k)
        (*rgb)[(static_cast<size_t>(y) * w + x) * 3 + k] =
            dots[(static_cast<size_t>(y / DH) * dw + x / DW) * 3 + k];
}

// The picture without the marked cities' pixels, which their glyphs show.
std::vector<uint8_t> unmarked(const tframe_pic &p) {
  std::vector<uint8_t> pix(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      pix[static_cast<size_t>(y) * p.width + x] = p.pix[static_cast<size_t>(y) * p.stride + x];
  for (int i = 0; i < p.nmarks; ++i) {
    const tframe_mark &m = p.marks[i];
    for (int y = m.y - m.r; y <= m.y + m.r; ++y)
      for (int x = m.x - m.r; x <= m.x + m.r; ++x)
        if (x >= 0 && y >= 0 && x < p.width && y < p.height)
          pix[static_cast<size_t>(y) * p.width + x] = 0;
  }
  return pix;
}

// Each marked city as one glyph in the cell that holds its centre.
void put_marks(ChafaCanvas *cv, const tframe_pic &p, const tframe &f, bool nocolor) {
  for (int i = 0; i < p.nmarks; ++i) {
    const tframe_mark &m = p.marks[i];
    if (m.x < 0 || m.y < 0 || m.x >= p.width || m.y >= p.height) continue;
    int cx = static_cast<int>(static_cast<long long>(m.x) * f.cols / p.width);
    int cy = static_cast<int>(static_cast<long long>(m.y) * f.rows / p.height);
    chafa_canvas_set_char_at(cv, cx, cy, m.round ? 0x25CF : 0x25AA);
    const uint8_t *c = nocolor ? p.rgb[15] : p.rgb[m.color & 15];
    int fg = nocolor ? 0xffffff : (c[0] << 16 | c[1] << 8 | c[2]);
    chafa_canvas_set_colors_at(cv, cx, cy, fg, 0x000000);
  }
}

// Split chafa's rows, which it joins with line feeds.
void split_rows(const GString *s, std::vector<std::string> *lines) {
  size_t start = 0;
  for (size_t i = 0; i <= s->len; ++i)
    if (i == s->len || s->str[i] == '\n') {
      lines->emplace_back(s->str + start, i - start);
      start = i + 1;
    }
}
}  // namespace

void tframe_render(const tframe_pic &p, const tframe_term &t, const tframe_info *info,
                   tframe *out) {
  tframe_fit(p, t, out);
  out->lines.clear();
  ChafaCanvasConfig *cfg = config(t, *out);
  ChafaCanvas *cv = chafa_canvas_new(cfg);
  std::vector<uint8_t> rgb;
  int w = p.width, h = p.height;
  bool symbols = t.pixels == TFRAME_SYMBOLS;
  std::vector<uint8_t> pix;
  if (symbols) {
    w = out->cols * CHAFA_SYMBOL_WIDTH_PIXELS, h = out->rows * CHAFA_SYMBOL_HEIGHT_PIXELS;
    tframe_pic q = p;
    if (p.nmarks > 0) {
      pix = unmarked(p);
      q.pix = pix.data();
      q.stride = p.width;
    }
    if (t.colors == TFRAME_NOCOLOR)
      for (int c = 1; c < 16; ++c) q.rgb[c][0] = q.rgb[c][1] = q.rgb[c][2] = 255;
    braille_grid(q, out->cols, out->rows, &rgb);
  } else {
    rgb.resize(static_cast<size_t>(w) * h * 3);
    tframe_resample(p, w, h, rgb.data());  // its own size: just the colours
  }
  chafa_canvas_draw_all_pixels(cv, CHAFA_PIXEL_RGB8, rgb.data(), w, h, w * 3);
  if (symbols) put_marks(cv, p, *out, t.colors == TFRAME_NOCOLOR);
  GString *s = chafa_canvas_print(cv, info->ti);
  if (t.pixels == TFRAME_SYMBOLS)
    split_rows(s, &out->lines);
  else
    out->lines.emplace_back(s->str, s->len);
  g_string_free(s, TRUE);
  chafa_canvas_unref(cv);
  chafa_canvas_config_unref(cfg);
}
