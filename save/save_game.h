#pragma once
// Writes the game at the end of every month, to the save file or the web record.
#include <string>

#include "platform/ui.h"

class Logic;
class Date;
class Banking;
class Business;
class Person;
class news_display;
class GraphSet;
namespace ne {
class App;
}

class Save_game {
public:
    Logic* log = nullptr;
    Date* date = nullptr;
    Banking* bank = nullptr;
    Business* bus = nullptr;
    Person* pers = nullptr;
    news_display* news = nullptr;
    GraphSet* graph = nullptr;
    static constexpr const char* save_key = "Save_string";
    ne::App* app = nullptr;
    // Notice shown when a month could not be saved, and its text.
    ui::Widget* save_failed = nullptr;
    ui::Label* save_failed_txt = nullptr;

    void Save();
    void Save_andr();
    void Save_web();
    void Delete_Save();

private:
    // The notice, the warning and the services' last error; never throws.
    void report_failure(const std::string& why) noexcept;
};
