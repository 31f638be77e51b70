/*
 * Translates roles and icons to and from text through two tables built from the .def lists. Each
 * lookup is a linear scan that stops at the first match, and an unmatched enum value gives an
 * empty string.
 */
#include "platform/roles.h"

#include <utility>

namespace ui {
namespace {

constexpr std::pair<Role, const char*> kRoles[] = {
#define NE_ROLE(id, name) {Role::id, name},
#include "platform/roles.def"
#undef NE_ROLE
};

constexpr std::pair<Icon, const char*> kIcons[] = {
#define NE_ICON(id, name) {Icon::id, name},
#include "platform/icons.def"
#undef NE_ICON
};

template <class E, size_t N>
const char* name_in(const std::pair<E, const char*> (&table)[N], E e) {
    for (const auto& [v, name] : table)
        if (v == e) return name;
    return "";
}

template <class E, size_t N>
E value_in(const std::pair<E, const char*> (&table)[N], std::string_view name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    // E{} is the enumerator with value zero, so None must stay first in each .def list for unknown
    // texts to give it.
    return E{};
}

}  // namespace

const char* role_name(Role r) { return name_in(kRoles, r); }
Role role_from_name(std::string_view name) { return value_in(kRoles, name); }
const char* icon_name(Icon i) { return name_in(kIcons, i); }
Icon icon_from_name(std::string_view name) { return value_in(kIcons, name); }

}  // namespace ui
