#pragma once
// The bank: one loan, six-month deposits, interest and the credit rating.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text_memo.h"
#include "platform/ui.h"

class Logic;
class Text_manager;
class Start_scene_contoler;
namespace ne {
class Screen;
}

class Banking {
public:
    Banking();

    Logic* Logic_ = nullptr;  // the node named "Logic"
    Text_manager* text = nullptr;
    Start_scene_contoler* start = nullptr;
    ui::Widget* Take_table = nullptr;
    ui::Widget* Take_slider = nullptr;
    ui::Widget* Take_message = nullptr;
    ui::Widget* Repay_table = nullptr;
    ui::Widget* No_loans_message = nullptr;
    ui::Widget* Lend_repayed_message = nullptr;
    ui::Widget* you_have_a_loan_message = nullptr;
    ui::Label* Take_loan_display = nullptr;
    ui::Label* Lend_display = nullptr;
    ui::Label* You_owe = nullptr;
    ui::Label* You_lended = nullptr;
    ui::Label* Repay_loan = nullptr;
    ui::Label* Lend_repay_count = nullptr;
    ui::Slider* take = nullptr;
    ui::Slider* lend = nullptr;
    ui::Slider* repay = nullptr;
    Logic* log = nullptr;
    ui::Label* _maxloan = nullptr;
    int32_t rating = 0;
    ui::Widget* star = nullptr;  // template of one star
    ui::Widget* star_container = nullptr;
    ui::Label* maxloan_sum_text = nullptr;
    ui::Label* loan_percent_text = nullptr;
    ui::Label* lend_percent_text = nullptr;
    int64_t rating_count = 0;
    std::vector<int64_t> rating_up_levels;
    std::vector<int64_t> max_sum_levels;
    std::vector<float> loan_percents;
    std::vector<float> lend_percents;
    int64_t maxloan = 0;
    int32_t loan_sum = 0;
    int64_t lend_sum = 0;
    int32_t repay_sum = 0;
    int32_t loaned = 0;
    int64_t lended = 0;
    int32_t lend_count = 0;
    ui::Widget* no_money = nullptr;
    ui::Widget* money_lended = nullptr;
    ui::Widget* loan_repayed_message = nullptr;  // shown when a repayment clears the loan

    void Start();
    void Update();  // Show_Figures, then Bound_Sliders
    // The window's figures, which nobody reads while the window is closed.
    void Show_Figures();
    // The sliders' maxima, which a move of a slider is clamped to.
    void Bound_Sliders();
    void Change_Values();
    void Set_loan_sum(float sum);
    void Take_Loan();
    void Set_lend_sum(float sum);
    void Lend_money();
    void Open_Repay();
    // The loan dialog, or at once the word that one loan is running.
    void Open_Take();
    void Set_Repay(float sum);
    void Loan_Repay();
    void Rating_Upgrade();
    void Next_Move();
    void Bankruptcy();

    // rate / 12 * amount in single precision, truncated (60,000 at 2% gives 99).
    static int32_t interest_amount(float yearly_rate, int64_t amount);

private:
    // What Update and Change_Values last wrote their labels from.
    ui::CaptionRound update_captions_, level_captions_;
    std::array<ui::LabelText, 7> update_texts_;
    std::array<ui::LabelText, 3> level_texts_;
    uint64_t update_round();
    void show_deposit(uint64_t round);
    void show_deposit_months(uint64_t round);
    void show_loan(uint64_t round);
    // The table index of the current level; a damaged save cannot push it out.
    size_t level() const;
};
