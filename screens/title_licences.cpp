// The title screen's Licences, in the native programs: the release, the game's
// licence and what the programs carry, each part under its own licence, in the
// language chosen now. (The web page shows its own, with the browser's parts.)
#include "lang/project_texts.h"
#include "menu/licences.h"
#include "platform/prefs.h"
#include "save/platform_setter.h"
#include "screens/title.h"
#include "screens/widgets.h"

void TitleScreen::build_licences(ui::Widget& root, ui::Widget& menu) {
    // The page shows its own, and would go and fetch files the module does not carry.
    if (Platform_setter::platform == Platform_setter::Platforms::web) return;
    auto notes = carried_licences();
    if (!notes) return;  // a build that carries no list has no Licences here
    const ne::Prefs* prefs = app().services().prefs.get();
    auto* panel = root.add<ui::Panel>("licences_panel");
    panel->set_role(ui::Role::Window);
    licences_panel = panel;
    auto* version = layout::label(*panel, "licences_version");
    auto* intro = layout::label(*panel, "licences_intro");
    std::vector<ui::Label*> parts;
    for (size_t i = 0; i < notes->parts.size(); ++i)
        parts.push_back(layout::label(*panel, "licences_part_" + std::to_string(i)));
    auto* texts = layout::label(*panel, "licences_texts");
    auto* home = layout::button(*panel, "licences_home", "licences_home_txt", [this, url = notes->homepage] {
        buttons.Play();
        if (!url.empty()) app().services().links->open(url);
    });
    if (notes->homepage.empty()) home->Hide();
    auto* close = layout::button(*panel, "licences_close", "licences_close_txt", [this, panel] {
        buttons.Play();
        panel->Hide();
    });
    close->set_role(ui::Role::Close);
    auto* open = layout::button(menu, "licences_btn", "licences_btn_txt", [this, panel] {
        buttons.Play();
        panel->Show();
    });

    // The chooser changes the language on this screen: the texts follow, written when it changed.
    auto write = [this, panel, version, intro, parts, texts, home, close, open, notes = *notes] {
        const ne::Prefs* p = app().services().prefs.get();
        const std::string title = ne::project_text(p, "ne_licences");
        panel->set_title(title);
        if (open->caption()) open->caption()->set_text(title);
        version->set_text(ne::project_text(p, ne::Wording::of("ne_licences_version", {{"version", notes.version}})));
        intro->set_text(ne::project_text(p, ne::Wording::of("ne_licences_native", {{"licence", notes.license}})));
        for (size_t i = 0; i < parts.size(); ++i) parts[i]->set_text(licence_part_line(p, notes.parts[i]));
        texts->set_text(ne::project_text(p, "ne_licences_texts_native"));
        if (home->caption()) home->caption()->set_text(ne::project_text(p, "ne_licences_home"));
        if (close->caption()) close->caption()->set_text(ne::project_text(p, "ne_ok"));
    };
    write();
    difficulty_terms.push_back([this, write, shown = prefs->GetInt("Language", 0)]() mutable {
        const int now = app().services().prefs->GetInt("Language", 0);
        if (now == shown) return;
        shown = now;
        write();
    });
}
