#include "news/news_display.h"

#include "core/asset_members.h"
#include "platform/text_memo.h"
#include "core/logic.h"
#include "lang/text_manager.h"
#include "platform/random.h"
#include "platform/safe_math.h"

void news_display::Start() {
    if (text != nullptr) {
        analyt_say = text->analyt_say;
        news_sharp_cris = text->news_sharp_cris;
        news_cris = text->news_cris;
        news_stagn = text->news_stagn;
        news_stable = text->news_stable;
        news_growth = text->news_growth;
        news_prosp = text->news_prosp;
        news_boom = text->news_boom;
    }
    log = Logic_;
    IndexChange();
}

void news_display::Next_Move() {
    IndexChange();
    GenerateNews();
}

void news_display::IndexChange() {
    if (log == nullptr || eindex_display == nullptr) return;
    // The seven phases from -3 to 3; a table, not a map built every month.
    const std::string* const phase[] = {&news_sharp_cris, &news_cris,  &news_stagn, &news_stable,
                                        &news_growth,     &news_prosp, &news_boom};
    // An index outside the seven phases only comes from a damaged save: the
    // line then carries the prefix alone.
    const int32_t e = log->e_index;
    const std::string_view phase_text = e >= -3 && e <= 3 ? std::string_view(*phase[e + 3]) : std::string_view();
    // The line mostly says what it said last month.
    ui::set_joined(eindex_display, {analyt_say, phase_text});
    eindex_display->set_color(log->e_index < 0 ? ui::Color::Red : ui::Color::Black);
}

void news_display::GenerateNews() {
    if (log == nullptr || random == nullptr) return;
    // All the rolls come first, so the duration draws never shift them.
    for (float& c : chances) c = random->value();

    // Roll i goes to the i-th asset of the draw order.
    static constexpr AssetRows kRows = rows_in(kNewsDrawOrder);
    for (size_t i = 0; i < kRows.size(); ++i) {
        const AssetRow& a = *kRows[i];
        int32_t& effect = log->*members_of(a).news;
        int32_t& count = this->*members_of(a).news_count;
        if (effect != 0) {
            // A running item only runs down; a new one waits for a later turn.
            if (count <= 0) {
                effect = 0;
            } else {
                --count;
                if (count == 0) effect = 0;
            }
            continue;
        }
        double u = chances[i];
        if (u > 0.9) effect = 1;
        if (u < 0.1) effect = -1;
        if (effect != 0) count = ne::trunc_i32(random->range(1.0f, 3.0f));
    }
}
