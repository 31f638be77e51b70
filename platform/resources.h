#pragma once
// Text resources by name ("Lang/EN"), embedded into the program at build time.
#include <optional>
#include <string_view>
#include <vector>

namespace ne {
std::optional<std::string_view> text_resource(std::string_view name);
std::vector<std::string_view> resource_names();
}  // namespace ne
