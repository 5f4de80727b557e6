#pragma once
// Median, 95th percentile and mean of a run's per-frame costs.
#include <vector>

namespace rp::bench {

struct Summary {
  double median = 0;
  double p95 = 0;
  double mean = 0;
  int count = 0;
};

Summary summarize(std::vector<double> samples);

}  // namespace rp::bench
