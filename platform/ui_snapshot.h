#pragma once
// JSON pictures of a widget tree, for renderers in other processes (the
// browser) and for tests.
#include <string>

#include "platform/ui.h"

namespace ui {

// What the tree shows: shown widgets only, with their id, kind, name and state.
std::string snapshot_json(const Widget& root);

// The whole tree, hidden widgets included, each with "shown": a renderer
// builds its elements from it once per screen.
std::string tree_json(const Widget& root);

// What changed since the last call (the changes are taken), as
// {"reset":bool,"nodes":[...]}. "reset" says the tree is another one than
// last time: rebuild from tree_json. A node with "children" replaces the
// widget's whole subtree; one without updates only its own properties.
std::string changes_json(Widget& root);
// Forgets which tree the last changes_json saw: the next call says "reset",
// as a program's first does (a screen reused for a new game is a new tree to
// its renderer).
void forget_last_tree();

// The widget a caption label belongs to (its button or toggle), else itself.
const Widget& owner_of(const Widget& w);

}  // namespace ui
