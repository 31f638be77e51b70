/*
 * Calls the person's own updates first, then fills the age, salary and job labels from the result
 * and offers either the work or the quit button.
 */
#include "person/person_table_control.h"

#include "lang/text_manager.h"
#include "person/person.h"
#include "platform/numfmt.h"

void Person_table_control::OnShow() {
    if (pers == nullptr) return;
    Person& p = *pers;
    p.Change_Bars();
    p.Change_Spendings();
    auto set = [](ui::Label* l, std::string t) {
        if (l) l->set_text(std::move(t));
    };
    auto show = [](ui::Widget* w, bool on) {
        if (w) w->set_shown(on);
    };
    // Without a text table the labels keep what they showed before.
    if (text) set(p.age_show, text->age + ne::fmt_plain(p.age));
    if (p.job) {
        // Plain digits here, unlike the grouped salary of the job search.
        if (text) {
            set(p.salary_display, text->salary + ne::fmt_plain(p.position_salary()));
            set(p.job_display, text->job_pos + p.position_title(*text));
        }
        // The buttons follow the job even when there is no text table, so this stays outside the
        // check above.
        show(p.work_button, false);
        show(p.quit_button, true);
    } else {
        show(p.work_button, true);
        show(p.quit_button, false);
        if (text) {
            set(p.salary_display, text->salary + "0");
            set(p.job_display, text->job_pos + text->none);
        }
    }
}
