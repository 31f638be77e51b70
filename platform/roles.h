#pragma once
// What a widget is for and what an image shows, as far as a renderer cares:
// layouts set these and every renderer (and the presentation policy) reads
// them. They carry no game meaning; the text forms are what the widget
// snapshot writes. The tables are platform/roles.def and platform/icons.def.
#include <string_view>

namespace ui {

enum class Role {
#define NE_ROLE(id, name) id,
#include "platform/roles.def"
#undef NE_ROLE
};

enum class Icon {
#define NE_ICON(id, name) id,
#include "platform/icons.def"
#undef NE_ICON
};

const char* role_name(Role r);
// The role of a text form; None for an unknown text.
Role role_from_name(std::string_view name);

const char* icon_name(Icon i);
// The icon of a text form; None for an unknown text.
Icon icon_from_name(std::string_view name);

}  // namespace ui
