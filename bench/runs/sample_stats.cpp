/*
 * Reduces raw samples to two ranks and a mean; an empty run gives all zeros.
 */
#include "bench/runs/sample_stats.h"

#include <algorithm>
#include <numeric>

namespace rp::bench {

Summary summarize(std::vector<double> samples) {
  Summary s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  // Nearest rank, no interpolation: for four samples the median is index 0.5 * 3 + 0.5 = 2, the
  // upper middle one.
  auto at = [&](double q) { return samples[size_t(q * double(samples.size() - 1) + 0.5)]; };
  s.median = at(0.5);
  s.p95 = at(0.95);
  s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
  s.count = int(samples.size());
  return s;
}

}  // namespace rp::bench
