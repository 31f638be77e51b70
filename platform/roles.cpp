#include "platform/roles.h"

#include <array>
#include <utility>

namespace ui {
namespace {

constexpr std::array<std::pair<Role, const char*>, 23> kNames = {{
    {Role::None, ""},           {Role::Window, "window"},    {Role::Message, "message"},
    {Role::Summary, "summary"}, {Role::End, "end"},          {Role::Help, "help"},
    {Role::Topbar, "topbar"},   {Role::Menu, "menu"},        {Role::MenuExit, "menu_exit"},
    {Role::Messages, "messages"}, {Role::List, "list"},      {Role::Row, "row"},
    {Role::Stars, "stars"},     {Role::Tab, "tab"},          {Role::Tabs, "tabs"},
    {Role::Close, "close"},     {Role::HelpButton, "help_button"}, {Role::Primary, "primary"},
    {Role::Heading, "heading"}, {Role::Icon, "icon"},        {Role::Banner, "banner"},
    {Role::Pair, "pair"},       {Role::Price, "price"},
}};

}  // namespace

const char* role_name(Role r) {
    for (const auto& [role, name] : kNames)
        if (role == r) return name;
    return "";
}

Role role_from_name(std::string_view name) {
    for (const auto& [role, n] : kNames)
        if (name == n) return role;
    return Role::None;
}

}  // namespace ui
