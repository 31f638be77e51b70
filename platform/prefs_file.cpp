// Placeholder: preferences kept in memory until the file store is built.
#include <memory>
#include <string>

#include "platform/prefs.h"

namespace ne {
std::unique_ptr<Prefs> make_file_prefs(const std::string&) { return std::make_unique<MemoryPrefs>(); }
}  // namespace ne
