#pragma once
// Text resources in the browser: English is inside the module, the other
// language files are fetched by the page when the game first asks for them.
#include <string>
#include <vector>

namespace ne::web {

// Keeps a fetched resource. A language file that is not well-formed XML is
// refused like a missing one (returns the reason); "" when it was taken.
std::string provide_resource(const std::string& name, std::string text);
// The page could not fetch it: stop asking, the game goes on without it.
void resource_unavailable(const std::string& name, const std::string& why);
// Resources the game asked for and does not have, oldest first.
std::vector<std::string> wanted_resources();

}  // namespace ne::web
