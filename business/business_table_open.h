#pragma once
// Opens the business window on its start or its management panel.
#include "platform/ui.h"

class Business;

class business_table_open {
public:
    ui::Widget* Start_table = nullptr;
    ui::Widget* Manage_table = nullptr;
    ui::Widget* Business_container = nullptr;
    ui::Widget* Business_type_select = nullptr;
    ui::Widget* Business_size_select = nullptr;
    Business* bus = nullptr;
    ui::Dropdown* type = nullptr;
    ui::Dropdown* size = nullptr;

    void Start();
    void Open_Table();
};
