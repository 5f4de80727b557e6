#pragma once
// The page's canvas held to its pixel budget: SDL sizes it to the full device pixel ratio
// whenever the page resizes, and each turn brings it back within the budget before drawing.
#include <string>

#include "engine/render/backing_size.h"

namespace rp {

// The default budget, or ?maxdpr=RATIO and ?megapixels=N from the page's address.
BackingBudget budgetFromQuery(const std::string& query);
void fitCanvas(const BackingBudget& budget);

}  // namespace rp
