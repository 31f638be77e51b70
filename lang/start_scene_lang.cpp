#include "lang/start_scene_lang.h"

#include <algorithm>
#include <unordered_map>

#include "lang/lang_entries.h"
#include "lang/text_manager.h"
#include "platform/prefs.h"

thread_local std::string Start_scene_lang::filename;

Start_scene_lang::Start_scene_lang() : Lang(Text_manager::Lang()) {}

// TITLE_KEY(key, label...) -> {"key", {{"label", &Start_scene_lang::label}, ...}}; at most five labels a key.
#define NE_TL1(a) {#a, &Start_scene_lang::a}
#define NE_TL2(a, b) NE_TL1(a), NE_TL1(b)
#define NE_TL3(a, b, c) NE_TL1(a), NE_TL2(b, c)
#define NE_TL4(a, b, c, d) NE_TL1(a), NE_TL3(b, c, d)
#define NE_TL5(a, b, c, d, e) NE_TL1(a), NE_TL4(b, c, d, e)
#define NE_TL_PICK(_1, _2, _3, _4, _5, N, ...) N
#define NE_TL(...) NE_TL_PICK(__VA_ARGS__, NE_TL5, NE_TL4, NE_TL3, NE_TL2, NE_TL1, unused)(__VA_ARGS__)

const std::vector<Start_scene_lang::Key>& Start_scene_lang::keys() {
    static const std::vector<Key> table = {
#define TITLE_KEY(key, ...) {#key, {NE_TL(__VA_ARGS__)}},
#include "lang/title_keys.def"
#undef TITLE_KEY
    };
    return table;
}

void Start_scene_lang::FirstFrame() {
    if (planshet_toggle && prefs) planshet_toggle->set_on(prefs->HasKey("planshet"));
    LoadText();
}

void Start_scene_lang::LoadText() {
    if (!prefs) return;
    filename = language_resource(language_index(*prefs));
    Read(filename);
}

void Start_scene_lang::Read(const std::string& resource) {
    const ne::LangEntries* entries = ne::lang_entries(resource);
    if (!entries) return;  // the labels keep what they show
    // Each title key with the labels it fills, found without a scan of the table.
    static const std::unordered_map<std::string_view, std::vector<const Key*>> by_key = [] {
        std::unordered_map<std::string_view, std::vector<const Key*>> m;
        for (const Key& k : keys()) m[k.key].push_back(&k);
        return m;
    }();
    static const std::string none;
    // Each title screen reads the same file or two: the title keys a reading
    // holds, with their texts in file order, are found once per reading.
    struct Found {
        uint64_t reading = 0;
        std::vector<std::pair<const Key*, const std::string*>> keys;
    };
    thread_local std::vector<Found> found;
    auto f = std::find_if(found.begin(), found.end(), [&](const Found& x) { return x.reading == entries->reading; });
    if (entries->reading == 0 || f == found.end()) {
        Found x;
        x.reading = entries->reading;
        for (const auto& [element, name] : entries->items) {
            auto it = by_key.find(element);
            if (it == by_key.end()) continue;
            for (const Key* k : it->second) x.keys.emplace_back(k, name ? &*name : &none);
        }
        // A handful of languages at most; the oldest readings go first.
        if (found.size() >= 16) found.erase(found.begin());
        found.push_back(std::move(x));
        f = found.end() - 1;
    }
    for (const auto& [k, value] : f->keys)
        for (const auto& [label_name, field] : k->labels)
            if (ui::Label* l = this->*field) l->set_text(*value);
}

void Start_scene_lang::choose(int index) {
    if (prefs) prefs->SetInt("Language", index);
    LoadText();
    if (Select_lang) Select_lang->Hide();
}

void Start_scene_lang::English() { choose(0); }
void Start_scene_lang::Russian() { choose(1); }
void Start_scene_lang::Ukranian() { choose(2); }
void Start_scene_lang::Deutsch() { choose(3); }
void Start_scene_lang::Georgian() { choose(4); }
void Start_scene_lang::Turkish() { choose(5); }
void Start_scene_lang::Polish() { choose(6); }
void Start_scene_lang::French() { choose(7); }
void Start_scene_lang::Spanish() { choose(8); }
void Start_scene_lang::Potugese() { choose(9); }
void Start_scene_lang::Indonesian() { choose(10); }
void Start_scene_lang::Italian() { choose(11); }
void Start_scene_lang::Uzbek() { choose(12); }
