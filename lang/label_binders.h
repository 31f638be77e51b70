#pragma once
// Small binders that fill fixed labels from the catalogue when they start.
#include <string>

#include "platform/ui.h"

class Text_manager;
class Logic;

class help {
public:
    Text_manager* text = nullptr;
    ui::Label* btc_help = nullptr;
    ui::Label* stock_help = nullptr;
    ui::Label* goods_help = nullptr;
    ui::Label* bank_help = nullptr;
    ui::Label* person_help = nullptr;
    ui::Label* news_help = nullptr;
    ui::Label* bus_start_help = nullptr;
    ui::Label* bus_invest_help = nullptr;
    ui::Label* assets_help = nullptr;
    void Start();
};

// One per control that shows the caption "trade"; it takes the catalogue from
// the node named "Logic" itself, so a control added late needs no wiring.
class Sell_btn_translate {
public:
    Logic* Logic_ = nullptr;
    Text_manager* text = nullptr;
    ui::Label* sell_btn = nullptr;
    void Start();
};

class Rate_offer_txt {
public:
    Text_manager* text = nullptr;
    ui::Label* later_btn = nullptr;
    ui::Label* never_btn = nullptr;
    ui::Label* rate_btn = nullptr;
    ui::Label* rate_txt = nullptr;
    void OnShow();
};
