#pragma once
// What the game screen keeps beside the save: the picture of the game being
// played, month by month, and its entry among the past games when it ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui.h"
#include "save/life_history.h"
#include "save/past_games.h"

class GameplayScreen;

class Life_record {
public:
    LifeHistory history;
    // The line chart of the "Your life" panel and those of the end panels.
    std::vector<ui::Chart*> charts;
    // A daily or seeded game's net worth beside the day's bots', month by
    // month, under its heading; shown once the bots have played. A game that
    // races a shared link has the sharer's line there too.
    ui::Chart* bots_chart = nullptr;
    ui::Label* bots_head = nullptr;
    // The notice of a picture or a list of past games that could not be read
    // or written; the game goes on.
    ui::Widget* notice = nullptr;
    ui::Label* notice_txt = nullptr;

    // Clock of the record's time stamps; tests set their own.
    static std::function<int64_t()> clock;

    // The first frame (or the first month, when one is played before it): a
    // new game starts its picture, a continued one reads its own (or starts
    // it at the month it was saved in when it has none).
    void Start(GameplayScreen& s, bool continued);
    // The saved game was read: the month it holds, which its picture must end with.
    void Loaded(GameplayScreen& s);
    // After each month's save: this month joins the picture, which is stored.
    void MonthSaved(GameplayScreen& s);
    // An end panel was shown (`result` in the record's words): the game is
    // recorded once its month is complete, at the next refresh.
    void Ending(const std::string& result) { if (ending_.empty()) ending_ = result; }
    void Update(GameplayScreen& s);
    void Redraw();
    // The bots' chart from the day's bots, when they have played this game's market.
    void RedrawBots(GameplayScreen& s);

private:
    LifeMonth now(GameplayScreen& s) const;
    void store(GameplayScreen& s);
    void tell(GameplayScreen& s, const std::string& text);
    void Ended(GameplayScreen& s, const std::string& result);
    void place_among_bots(GameplayScreen& s);
    // The continued game was recorded among `past` at the month it was saved
    // in (its picture, with the mark that said so, was lost).
    const PastGame* recorded_before(GameplayScreen& s, const PastGames& past) const;
    // The record of this game, when it has one, keeps the month last saved.
    void played_on(GameplayScreen& s);
    int32_t bankruptcies_seen_ = 0;
    bool placed_ = false;  // the ended game's place among the day's bots was recorded (or tried)
    bool bots_drawn_ = false;  // the bots' chart shows the day's bots of this game
    bool race_drawn_ = false;  // ... and the shared game it races
    std::string ending_;
    bool started_ = false;
    std::optional<LifeMonth> loaded_;
    // The picture was begun at a continue: the game may have ended before.
    bool begun_at_continue_ = false;
};
