#pragma once
// The calendar: month and year, and the person's birthday at each new year.
#include <array>
#include <cstdint>
#include <string>

#include "platform/text_memo.h"
#include "platform/ui.h"

class Text_manager;
class Person;

class Date {
public:
    ui::Label* date = nullptr;
    std::string date_txt;
    Text_manager* text = nullptr;
    Person* pers = nullptr;
    int32_t year = 2018;
    int32_t mon = 0;
    std::array<std::string, 12> months_translated{};

    void FirstFrame();
    void Update();
    void Change();

private:
    ui::CaptionRound captions_;  // what Update last wrote the date from
    ui::LabelText shown_;
};
