// The calendar.
#include "core/date.h"

#include "platform/text_memo.h"
#include "lang/text_manager.h"
#include "person/person.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

void Date::FirstFrame() {
    if (year == 0) year = 2018;
    date_txt = text->date;
    const std::string* names[] = {&text->january, &text->february, &text->march, &text->april,
                                  &text->may, &text->june, &text->july, &text->august,
                                  &text->september, &text->october, &text->november, &text->december};
    for (size_t i = 0; i < 12; ++i) months_translated[i] = *names[i];
}

void Date::Update() {
    if (date == nullptr) return;
    // A damaged save could hold any month; show nothing rather than read past the table.
    const std::string_view month =
        (mon >= 0 && mon < 12) ? std::string_view(months_translated[static_cast<size_t>(mon)]) : std::string_view();
    // The date changes once a month and is shown every frame: written again
    // only when the month, its captions or the label changed.
    const uint64_t round = captions_.of({date_txt, month});
    shown_.set(date, static_cast<int64_t>(year) * 12 + mon, round, [&](std::string& s) {
        s.append(date_txt).append(month).append("/").append(ne::fmt_plain(year));
    });
}

void Date::Change() {
    ne::sat_inc(mon);
    if (mon > 11) {
        ne::sat_inc(year);
        mon = 0;
        if (pers) pers->Grow_Up();
    }
}
