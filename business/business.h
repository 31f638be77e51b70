/*
 * Holds the state of the player's business: its terms, money totals, recent revenue and the labels
 * that show them. The opening window chooses a panel by business_open. While that is false, the
 * window applies size choice 0 and then type choice 0 here before showing the start panel.
 */
#pragma once
// The player's one business: opening, the monthly result, upgrades and sale.
#include <array>
#include <cstdint>
#include <deque>

#include "platform/text_memo.h"
#include "platform/ui.h"

class Logic;
class Person;
class Text_manager;
class Start_scene_contoler;
namespace ne {
class Random;
}

// No destructor is declared, so destroying a Business frees none of the objects its pointers name.
class Business {
public:
    // The investment of the size drop-down's choice 0..4; 0 for any other.
    static int32_t size_invest(int32_t index);
    Logic* Logic_ = nullptr;  // the node named "Logic"
    Text_manager* text = nullptr;
    Start_scene_contoler* start = nullptr;
    ui::Widget* no_money = nullptr;
    ui::Widget* max_level = nullptr;
    ui::Widget* business_container = nullptr;
    ui::Widget* you_have_job = nullptr;
    ui::Label* revenue_sum = nullptr;
    ui::Widget* open_table = nullptr;
    ui::Widget* manage_table = nullptr;
    Logic* log = nullptr;
    Person* pers = nullptr;
    // Open_Table branches on this: true shows the management panel and leaves the choices alone,
    // false sets size and type back to choice 0.
    bool business_open = false;
    int32_t revenue_base = 0;
    int32_t invest = 0;
    int32_t _invest = 0;
    float sign_choose = 0;
    int32_t max_rev = 0;
    int32_t max_los = 0;
    int32_t stability = 0;
    float max_rev_percent = 0;
    float max_los_percent = 0;
    int32_t stability_up_cost = 0;
    int32_t max_rev_up_cost = 0;
    int32_t max_los_up_cost = 0;
    // The totals are 64-bit although a single revenue is 32-bit, as a sum of revenues can pass
    // 2,147,483,647.
    int64_t invested = 0;
    int64_t earned = 0;
    int64_t sell_price = 0;
    int32_t revenue = 0;
    ui::Label* sell_cost_show = nullptr;
    ui::Label* invested_show = nullptr;
    ui::Label* revenue_show = nullptr;
    ui::Label* business_name = nullptr;
    ui::Label* earned_show = nullptr;
    ui::Label* stability_show = nullptr;
    ui::Label* max_rev_percent_show = nullptr;
    ui::Label* max_los_percent_show = nullptr;
    ui::Label* business_size = nullptr;
    ui::Label* stability_up_cost_show = nullptr;
    ui::Label* max_rev_up_cost_show = nullptr;
    ui::Label* max_los_up_cost_show = nullptr;
    ui::Label* stability_manage_show = nullptr;
    ui::Label* max_rev_manage_show = nullptr;
    ui::Label* max_los_manage_show = nullptr;
    std::deque<int32_t> av_revenue;
    ne::Random* random = nullptr;

    void Start();
    void Business_Type(int32_t index);
    // Open_Table calls this directly and then sets the drop-down silently, so the choice has to
    // take effect through this call.
    void Business_Size_Select(int32_t index);
    void Call_Open_Business();
    // In a body that keeps this parameter name, the field invest is hidden and is reached as
    // this->invest.
    void Open_Business(int32_t invest);
    void NextMove();
    void Stability_Upgrade();
    void Max_Rev_Upgrade();
    void Max_Loses_Upgrade();
    void Sell_Business();
    void ChangeText();

private:
    ui::CaptionRound shown_captions_;  // what ChangeText last wrote its labels from
    std::array<ui::LabelText, 13> shown_texts_;
    ui::LabelText revenue_text_;  // what NextMove last wrote
};
