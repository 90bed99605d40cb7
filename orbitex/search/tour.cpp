// tour.cpp: the tour arrays and the moves that change them.
#include <algorithm>
#include "search.h"

namespace orbitex {

uint64_t Rng::next() {
  uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

len_t tour_length(const Net &net, const std::vector<int> &order) {
  len_t s = 0;
  for (size_t i = 0; i < order.size(); ++i) s += net.c(order[i], order[(i + 1) % order.size()]);
  return s;
}

uint64_t tour_hash(const Net &net, const std::vector<int> &order) {
  uint64_t h = 0;
  for (size_t i = 0; i < order.size(); ++i) h ^= net.key(order[i], order[(i + 1) % order.size()]);
  return h;
}

Tour make_tour(const Net &net, const std::vector<int> &order) {
  Tour tour;
  tour.t = order;
  tour.pos.assign(order.size(), 0);
  for (size_t i = 0; i < order.size(); ++i)
    tour.pos[static_cast<size_t>(order[i])] = static_cast<int>(i);
  tour.len = tour_length(net, order);
  tour.hash = tour_hash(net, order);
  return tour;
}

int unlisted_links(const Net &net, const Tour &tour) {
  int k = 0;
  for (int c : tour.t)
    if (net.c(c, tour.succ(c)) >= net.big) ++k;
  return k;
}

namespace {

// Reverses the tour's positions i .. i+len-1 (cyclic).
void reverse_run(Tour &tour, int i, int len) {
  int n = tour.n();
  int a = i, b = (i + len - 1) % n;
  for (int k = 0; k < len / 2; ++k) {
    std::swap(tour.t[a], tour.t[b]);
    tour.pos[tour.t[a]] = a;
    tour.pos[tour.t[b]] = b;
    a = a + 1 == n ? 0 : a + 1;
    b = b == 0 ? n - 1 : b - 1;
  }
}

// Reverses the path from city x forward to city y, or, the same cycle, the
// rest of the tour when that is shorter.
void reverse_path(Tour &tour, int x, int y) {
  int n = tour.n();
  int len = (tour.pos[y] - tour.pos[x] + n) % n + 1;
  if (2 * len <= n)
    reverse_run(tour, tour.pos[x], len);
  else if (len < n)
    reverse_run(tour, (tour.pos[y] + 1) % n, n - len);
}

}  // namespace

void move2(const Net &net, Tour &tour, int t1, int t2, int t3, int t4) {
  if (tour.succ(t1) == t2)
    reverse_path(tour, t2, t4);  // t1 t2 .. t4 t3 becomes t1 t4 .. t2 t3
  else
    reverse_path(tour, t4, t2);  // t3 t4 .. t2 t1 becomes t3 t2 .. t4 t1
  tour.len += static_cast<len_t>(net.c(t2, t3)) + net.c(t4, t1) - net.c(t1, t2) - net.c(t3, t4);
  tour.hash ^= net.key(t1, t2) ^ net.key(t3, t4) ^ net.key(t2, t3) ^ net.key(t4, t1);
}

void double_bridge(const Net &net, Tour &tour, int s, int o1, int o2, int o3,
                   std::vector<int> *ends) {
  int n = tour.n();
  auto at = [&](int off) { return tour.t[(s + off) % n]; };
  int a = at(0), b1 = at(1), b2 = at(o1), c1 = at(o1 + 1), c2 = at(o2), d1 = at(o2 + 1),
      d2 = at(o3), e = at(o3 + 1);
  std::vector<int> win;
  win.reserve(static_cast<size_t>(o3));
  for (int k = o2 + 1; k <= o3; ++k) win.push_back(at(k));
  for (int k = o1 + 1; k <= o2; ++k) win.push_back(at(k));
  for (int k = 1; k <= o1; ++k) win.push_back(at(k));
  for (int k = 0; k < o3; ++k) {
    int p = (s + 1 + k) % n;
    tour.t[p] = win[static_cast<size_t>(k)];
    tour.pos[tour.t[p]] = p;
  }
  tour.len += static_cast<len_t>(net.c(a, d1)) + net.c(d2, c1) + net.c(c2, b1) + net.c(b2, e) -
              net.c(a, b1) - net.c(b2, c1) - net.c(c2, d1) - net.c(d2, e);
  tour.hash ^= net.key(a, d1) ^ net.key(d2, c1) ^ net.key(c2, b1) ^ net.key(b2, e) ^
               net.key(a, b1) ^ net.key(b2, c1) ^ net.key(c2, d1) ^ net.key(d2, e);
  if (ends) ends->insert(ends->end(), {a, b1, b2, c1, c2, d1, d2, e});
}

void Queue::push(int c) {
  if (in_[static_cast<size_t>(c)]) return;
  in_[static_cast<size_t>(c)] = 1;
  q_[(head_ + count_++) % q_.size()] = c;
}

int Queue::pop() {
  int c = q_[head_];
  head_ = (head_ + 1) % q_.size();
  --count_;
  in_[static_cast<size_t>(c)] = 0;
  return c;
}

void Queue::push_all(const Tour &tour) {
  for (int c : tour.t) push(c);
}

}  // namespace orbitex
