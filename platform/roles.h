#pragma once
// What a widget is for, as far as a renderer cares: layouts set these and
// every renderer (and the presentation policy) reads them. They carry no game
// meaning; the text form is what the widget snapshot writes.
#include <string_view>

namespace ui {

enum class Role {
    None,
    Window,      // a panel that floats over the screen, with a title
    Message,     // a modal message box; waits for its answer
    Summary,     // the month's summary: modal, comes after the messages
    End,         // the end of a game: modal above everything, no key closes it
    Help,        // an explanation: modal, comes last
    Topbar,      // the bar along the top of the screen
    Menu,        // the column of the controls that open the panels
    MenuExit,    // the control that leaves the screen, at the end of the menu
    Messages,    // the area whose bare panels are modal
    List,        // rows drawn as a table
    Row,         // one row of a list (or, just before a list, its header)
    Stars,       // a row of rating stars
    Tab,         // one choice of a row of tabs
    Tabs,        // a row of tabs
    Close,       // the control that closes its panel
    HelpButton,  // the control that opens a panel's help
    Primary,     // the main action of its area, drawn prominently
    Heading,     // a heading text
    Icon,        // a small control drawn as an icon
    Banner,      // a wide picture control
    Pair,        // a caption and its value on one line
    Price,       // a chart's price line
};

const char* role_name(Role r);
// The role of a text form; None for an unknown text.
Role role_from_name(std::string_view name);

}  // namespace ui
