#pragma once
// The browser's preference store: localStorage under the game's own keys.
#include <memory>

#include "platform/prefs.h"

namespace ne::web {
// Reads every key once; a storage the page may not use gives an empty store
// whose writes fail (and say why).
std::unique_ptr<Prefs> make_local_storage_prefs();
}  // namespace ne::web
