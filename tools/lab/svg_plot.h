#pragma once
// An SVG figure of net worth by month: one panel per difficulty, and in it
// for each policy the median as a line and the 10-90% band as a shaded area,
// on a money axis that is logarithmic both ways from zero.
#include <string>
#include <vector>

#include "tools/lab/report.h"

namespace lab {

std::string worth_svg(const std::vector<RunSummary>& runs);

}  // namespace lab
