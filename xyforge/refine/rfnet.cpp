// rfnet.cpp: the listed pairs, shortest paths, pivots and the error
// measures the refinement's stages share.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "rfnet.h"

namespace {

// Turns fixed-width neighbour lists into sorted pairs, a two-way graph and component labels, then
// finds shortest paths and spread-out pivots on that graph and measures how far a map strays from
// the listed distances. rf_build runs first: it groups the pairs, and rf_graph lays out the rows
// that rf_components, rf_paths and rf_pivots walk. The net keeps the caller's list pointers rather
// than copies, so those arrays must outlive it for rf_error. rf_pivots lends its scratch array d
// to rf_paths and sets it back to infinity after each search.
constexpr double INF = std::numeric_limits<double>::infinity();

bool listed(const int *nbr, int n, int k, int i, int s) {
  int j = nbr[i * k + s];
  return j >= 0 && j < n && j != i;
}

// The shortest-path graph in compressed rows, one edge per pair each way.
void rf_graph(rf_net *net) {
  int n = net->n;
  net->aoff.assign(n + 1, 0);
  for (size_t p = 0; p < net->pa.size(); p++) {
    net->aoff[net->pa[p] + 1]++;
    net->aoff[net->pb[p] + 1]++;
  }
  for (int i = 0; i < n; i++) net->aoff[i + 1] += net->aoff[i];
  net->adj.resize(net->aoff[n]);
  net->alen.resize(net->aoff[n]);
  net->apair.resize(net->aoff[n]);
  std::vector<int> fill(net->aoff.begin(), net->aoff.end() - 1);
  for (size_t p = 0; p < net->pa.size(); p++) {
    // The loader keeps a negative distance unless the first city's last one
    // is negative too; as a path length it would make a cycle of falling
    // length, and the shortest paths would never end.
    double len = std::max(
        0.0, *std::min_element(net->ed.begin() + net->poff[p], net->ed.begin() + net->poff[p + 1]));
    int a = net->pa[p], b = net->pb[p];
    net->adj[fill[a]] = b;
    net->apair[fill[a]] = static_cast<int>(p);
    net->alen[fill[a]++] = len;
    net->adj[fill[b]] = a;
    net->apair[fill[b]] = static_cast<int>(p);
    net->alen[fill[b]++] = len;
  }
}

// Flood fill with its own stack. A city is labelled when pushed, so it is stacked once; a city
// without pairs becomes a component of its own.
void rf_components(rf_net *net) {
  net->comp.assign(net->n, -1);
  net->ncomp = 0;
  std::vector<int> stack;
  for (int s = 0; s < net->n; s++) {
    if (net->comp[s] >= 0) continue;
    net->comp[s] = net->ncomp;
    stack.push_back(s);
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      for (int e = net->aoff[i]; e < net->aoff[i + 1]; e++)
        if (net->comp[net->adj[e]] < 0) {
          net->comp[net->adj[e]] = net->ncomp;
          stack.push_back(net->adj[e]);
        }
    }
    net->ncomp++;
  }
}

// The figures of the entries, the graph and its components, once the pairs
// and their entries are in place.
void rf_finish(rf_net *net) {
  double sum = 0, minpos = INF;
  net->dmax = 0;
  for (double d : net->ed) {
    sum += d;
    net->dmax = std::max(net->dmax, d);
    if (d > 0) minpos = std::min(minpos, d);
  }
  net->dmean = net->ed.empty() ? 0 : sum / static_cast<double>(net->ed.size());
  net->dplus = minpos < INF ? minpos : 1;
  rf_graph(net);
  rf_components(net);
}

// Every entry keyed by its unordered pair; sorting groups a pair's entries.
struct rf_entry {
  int a, b;
  double d;
};

// The entries in the order of (a, b, d): dealt out by a (a counting sort
// over the cities), then each city's few sorted by (b, d).
void rf_order(std::vector<rf_entry> &es, int n) {
  std::vector<int> at(n + 1, 0);
  for (const rf_entry &e : es) at[e.a + 1]++;
  for (int i = 0; i < n; i++) at[i + 1] += at[i];
  std::vector<rf_entry> out(es.size());
  std::vector<int> fill(at.begin(), at.end() - 1);
  for (const rf_entry &e : es) out[fill[e.a]++] = e;
  for (int i = 0; i < n; i++)
    std::sort(
        out.begin() + at[i], out.begin() + at[i + 1],
        [](const rf_entry &u, const rf_entry &v) { return u.b != v.b ? u.b < v.b : u.d < v.d; });
  es.swap(out);
}

void rf_group(std::vector<rf_entry> &es, rf_net *net) {
  rf_order(es, net->n);
  net->pa.clear();
  net->pb.clear();
  net->poff.clear();
  net->ed.clear();
  for (size_t e = 0; e < es.size(); e++) {
    if (e == 0 || es[e].a != es[e - 1].a || es[e].b != es[e - 1].b) {
      net->pa.push_back(es[e].a);
      net->pb.push_back(es[e].b);
      net->poff.push_back(static_cast<int>(net->ed.size()));
    }
    net->ed.push_back(es[e].d);
  }
  net->poff.push_back(static_cast<int>(net->ed.size()));
  rf_finish(net);
}

}  // namespace

void rf_build(int n, int k, const int *nbr, const int *dist, rf_net *net) {
  net->n = n;
  net->k = k;
  net->nbr = nbr;
  net->dist = dist;
  std::vector<rf_entry> es;
  for (int i = 0; i < n; i++)
    for (int s = 0; s < k; s++)
      if (listed(nbr, n, k, i, s)) {
        int j = nbr[i * k + s];
        es.push_back({std::min(i, j), std::max(i, j), static_cast<double>(dist[i * k + s])});
      }
  rf_group(es, net);
}

void rf_part(const rf_net &net, const std::vector<int> &cities, const std::vector<int> &pairs,
             std::vector<int> &local, rf_net *part) {
  part->n = static_cast<int>(cities.size());
  part->k = 0;
  part->nbr = part->dist = nullptr;
  for (size_t i = 0; i < cities.size(); i++) local[cities[i]] = static_cast<int>(i);
  std::vector<rf_entry> es;
  for (int p : pairs) {
    int a = local[net.pa[p]], b = local[net.pb[p]];
    for (int e = net.poff[p]; e < net.poff[p + 1]; e++)
      es.push_back({std::min(a, b), std::max(a, b), net.ed[e]});
  }
  for (int c : cities) local[c] = -1;
  rf_group(es, part);
}

namespace {

using rf_item = std::pair<double, int>;

// Shortest paths from src by a heap of (length, city) kept by the caller,
// so that a run of searches allocates it once.
void rf_search(const rf_net &net, int src, std::vector<double> &d, std::vector<int> &reached,
               std::vector<rf_item> &heap) {
  auto later = std::greater<rf_item>();
  heap.clear();
  d[src] = 0;
  heap.push_back({0, src});
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    auto [du, u] = heap.back();
    heap.pop_back();
    if (du > d[u]) continue;
    reached.push_back(u);
    for (int e = net.aoff[u]; e < net.aoff[u + 1]; e++) {
      double nd = du + net.alen[e];
      int v = net.adj[e];
      if (nd < d[v]) {
        d[v] = nd;
        heap.push_back({nd, v});
        std::push_heap(heap.begin(), heap.end(), later);
      }
    }
  }
}

}  // namespace

void rf_paths(const rf_net &net, int src, std::vector<double> &d, std::vector<int> &reached) {
  std::vector<rf_item> heap;
  rf_search(net, src, d, reached, heap);
}

void rf_pivots(const rf_net &net, const std::vector<int> &pool, int count, std::vector<int> *piv,
               std::vector<double> *dist, std::vector<double> &d) {
  size_t m = pool.size();
  piv->clear();
  dist->assign(static_cast<size_t>(count) * m, INF);
  std::vector<double> mind(m, INF);
  std::vector<char> chosen(m, 0);
  std::vector<int> reached;
  std::vector<rf_item> heap;
  // A pool of every city (ascending, so 0 .. n-1) is its own index.
  bool whole = m == static_cast<size_t>(net.n);
  size_t next = 0;
  for (int q = 0; q < count; q++) {
    chosen[next] = 1;
    piv->push_back(pool[next]);
    reached.clear();
    rf_search(net, pool[next], d, reached, heap);
    double *row = dist->data() + static_cast<size_t>(q) * m;
    for (int c : reached) {
      if (whole) {
        row[c] = d[c];
      } else {
        auto at = std::lower_bound(pool.begin(), pool.end(), c);
        if (at != pool.end() && *at == c) row[at - pool.begin()] = d[c];
      }
      d[c] = INF;
    }
    bool found = false;
    for (size_t i = 0; i < m; i++) {
      mind[i] = std::min(mind[i], row[i]);
      if (!chosen[i] && (!found || mind[i] > mind[next])) {
        next = i;
        found = true;
      }
    }
    if (!found) break;
  }
}

double rf_len(const double *x, int a, int b) {
  double dx = x[2 * a] - x[2 * b], dy = x[2 * a + 1] - x[2 * b + 1];
  return std::sqrt(dx * dx + dy * dy);
}

double rf_stress(const rf_terms &t, const double *x) {
  double s = 0;
  for (size_t p = 0; p < t.a.size(); p++) {
    double r = rf_len(x, t.a[p], t.b[p]) - t.t[p];
    s += t.w[p] * r * r;
  }
  return s;
}

void rf_sums(const rf_net &net, const double *x, float *err, float *listed) {
  std::vector<float> fx(net.n), fy(net.n);
  for (int i = 0; i < net.n; i++) {
    fx[i] = static_cast<float>(x[2 * i]);
    fy[i] = static_cast<float>(x[2 * i + 1]);
  }
  float truesum = 0, errsum = 0;
  if (net.nbr) {
    rf_lists_sums(net.n, net.k, net.nbr, net.dist, fx.data(), fy.data(), &errsum, &truesum);
  } else {
    for (size_t p = 0; p < net.pa.size(); p++) {
      int a = net.pa[p], b = net.pb[p];
      double ddx = fx[b] - fx[a], ddy = fy[b] - fy[a];
      float radius = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
      for (int e = net.poff[p]; e < net.poff[p + 1]; e++) {
        float truerad = static_cast<float>(net.ed[e]);
        truesum += truerad;
        errsum += std::fabs(radius - truerad);
      }
    }
  }
  *err = errsum;
  *listed = truesum;
}

float rf_error(const rf_net &net, const double *x) {
  float err, listed;
  rf_sums(net, x, &err, &listed);
  return listed != 0 ? 100 * err / listed : 0;
}

// The mapper's own arithmetic: differences in single precision, the root in
// double, rounded to single; both sums and the ratio in single precision.
void rf_lists_sums(int n, int k, const int *nbr, const int *dist, const float *x, const float *y,
                   float *err, float *listed) {
  float truesum = 0, errsum = 0;
  for (int j = 0; j < n; j++)
    for (int s = 0; s < k; s++) {
      int c = nbr[j * k + s];
      if (c < 0 || c >= n) continue;
      float truerad = static_cast<float>(dist[j * k + s]);
      double ddx = x[c] - x[j], ddy = y[c] - y[j];
      float radius = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
      truesum += truerad;
      errsum += std::fabs(radius - truerad);
    }
  *err = errsum;
  *listed = truesum;
}

float refine_error(int n, int k, const int *nbr, const int *dist, const float *x, const float *y) {
  float errsum, truesum;
  rf_lists_sums(n, k, nbr, dist, x, y, &errsum, &truesum);
  return truesum != 0 ? 100 * errsum / truesum : 0;
}
