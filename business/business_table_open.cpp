#include "business/business_table_open.h"

#include "business/business.h"

namespace {

// The drop-down on a node: the node itself or the first one beneath it.
ui::Dropdown* dropdown_on(ui::Widget* node) {
    if (node == nullptr) return nullptr;
    if (node->kind() == ui::Kind::Dropdown) return static_cast<ui::Dropdown*>(node);
    for (const auto& c : node->children())
        if (ui::Dropdown* d = dropdown_on(c.get())) return d;
    return nullptr;
}

}  // namespace

void business_table_open::Start() {
    type = dropdown_on(Business_type_select);
    size = dropdown_on(Business_size_select);
}

void business_table_open::Open_Table() {
    if (Business_container) Business_container->Show();
    if (bus && bus->business_open) {
        if (Manage_table) Manage_table->Show();
        return;
    }
    if (bus) {
        bus->Business_Size_Select(0);
        bus->Business_Type(0);
    }
    // Both have just been applied, so the drop-downs need not report them again.
    if (type) type->set_value_silent(0);
    if (size) size->set_value_silent(0);
    if (Start_table) Start_table->Show();
}
