// Placeholder until the catalogue is built.
#include "lang/text_manager.h"
#include "platform/prefs.h"
std::string Text_manager::filename;
Text_manager::Text_manager() {}
void Text_manager::LoadText(const ne::Prefs&) {}
bool Text_manager::ReadText(std::string_view) { return false; }
const std::string* Text_manager::find(std::string_view) const { return nullptr; }
const std::vector<std::string>& Text_manager::Lang() { static std::vector<std::string> l; return l; }
void Text_manager::clear() {}
std::string language_resource(int) { return "Lang/EN"; }
int language_index(const ne::Prefs&) { return 0; }
