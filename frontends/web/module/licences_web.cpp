// The web module carries no list of what the native programs carry: the page
// shows its own Licences, of the browser's parts (frontends/web/src/licences.ts),
// so the title's native Licences is never built here and its code stays out.
#include "menu/licences.h"

std::optional<Release_licences> carried_licences() { return std::nullopt; }
std::string licence_part_line(const ne::Prefs*, const Licence_part& part) { return part.name; }
