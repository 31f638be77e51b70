#pragma once
// A JSON picture of what a widget tree shows: visible widgets only, with their
// kind, name and state. Renderers in other processes and tests read it.
#include <string>

#include "platform/ui.h"

namespace ui {
std::string snapshot_json(const Widget& root);
}
