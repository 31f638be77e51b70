/*
 * Keeps the character's state in public fields that other code can read and change directly, next
 * to pointers to the widgets and labels that go with it. The pointers start null and the class
 * declares no destructor to free them, so whoever sets them must keep the objects alive while they
 * are used.
 */
#pragma once
// The player's character: age, health, happiness, spending and the job.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/text_memo.h"
#include "platform/ui.h"

// Named only, since pointers and references need no more; a source file that uses their members
// must include the full headers.
class Logic;
class Business;
class Text_manager;
class Start_scene_contoler;
namespace ne {
class Random;
}

class Person {
public:
    Person();

    Logic* log = nullptr;
    Start_scene_contoler* start = nullptr;
    Text_manager* text = nullptr;
    Business* bus = nullptr;
    ui::Widget* no_money = nullptr;
    ui::Widget* next_move_button = nullptr;
    ui::Widget* work_button = nullptr;
    ui::Widget* quit_button = nullptr;
    ui::Widget* job_found = nullptr;
    ui::Widget* job_not_found = nullptr;
    ui::Widget* next_try = nullptr;
    ui::Widget* business_open = nullptr;
    ui::Label* age_sum_text = nullptr;
    ui::Label* age_num_text = nullptr;
    float health = 0;
    float happiness = 0;
    int32_t age = 21;
    float health_drop = 10;
    float happiness_drop = 10;
    float happiness_increase = 0;
    float health_increase = 0;
    ui::Label* food_costs = nullptr;
    ui::Label* health_costs = nullptr;
    ui::Label* housing_costs = nullptr;
    ui::Label* leisure_costs = nullptr;
    ui::Label* total_costs = nullptr;
    ui::Label* expences_show = nullptr;
    int32_t food_count = 0;
    // Each spending group has two tables of five entries, so a valid index is 0 to 4. They start
    // at zero until something fills them.
    std::array<float, 5> food_increase{}, food_expences{};
    int32_t healthcare_count = 0;
    std::array<float, 5> healthcare_increase{}, healthcare_expenses{};
    int32_t housing_count = 0;
    std::array<float, 5> housing_increase{}, housing_expenses{};
    int32_t leisure_count = 0;
    std::array<float, 5> leisure_increase{}, leisure_expenses{};
    int32_t total_spent = 0;
    // Ordinary fields, not constants, so they can change at run time. Health and happiness
    // themselves start at 0, not at these values.
    float maxhealth = 100;
    float maxhappy = 100;
    ui::Widget* Depression_message = nullptr;
    ui::Widget* Disease_message = nullptr;
    ui::Widget* Grow_tbl = nullptr;
    bool job = false;
    bool job_tried = false;
    int32_t position_count = 0;
    int32_t job_exp = 0;
    // Reading a missing key with operator[] would insert a zero entry, and a const method such as
    // position_salary cannot use it at all.
    std::map<int32_t, int32_t> salary;
    std::map<int32_t, int32_t> promotion_level;
    ui::Label* salary_display = nullptr;
    ui::Label* job_display = nullptr;
    ui::Label* age_show = nullptr;
    ui::FillBar* health_bar = nullptr;
    ui::FillBar* happiness_bar = nullptr;
    ne::Random* random = nullptr;

    void Start();
    void Change_Bars();
    void Change_Spendings();
    void Food_spending_up();
    void Food_spending_down();
    void Healthcare_spending_Up();
    void Healthcare_spending_Down();
    void Housing_spending_Up();
    void Housing_spending_Down();
    void Leisure_spendings_Up();
    void Leisure_spendings_Down();
    void Next_Move();
    void Job();
    void Goto_job();
    void Quit_Job();
    void Set_Job_Name();
    void Grow_Up();
    void Suicide();
    void Death();
    void Depression_Check();
    void Disease_Check();

    // The salary and title of the current position; a position outside the
    // table (damaged save) reads its nearest end.
    int32_t position_salary() const;
    // Returns a reference, so the string it refers to must outlive the caller's use of it.
    const std::string& position_title(const Text_manager& t) const;

private:
    ui::LabelText age_text_;  // what Start and Next_Move last wrote
};
