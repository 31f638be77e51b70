#pragma once
// An SVG figure of net worth by month: for each run the median as a line and
// the 10-90% band as a shaded area, on a logarithmic money axis.
#include <string>
#include <vector>

#include "tools/lab/report.h"

namespace lab {

std::string worth_svg(const std::vector<RunSummary>& runs);

}  // namespace lab
