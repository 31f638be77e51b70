/*
 * Reads, writes and sets aside the small files kept beside the save, with on_web() choosing in
 * each operation between the preference store and the data folder. Failures come back as a
 * Wording, not as a bare false. A caller can pass what side_read returns to side_json and, if the
 * text is damaged, call side_keep_bad before side_write replaces it.
 */
#include "save/side_store.h"

#include <nlohmann/json.hpp>

#include "platform/app.h"
#include "platform/fs.h"
#include "save/platform_setter.h"

namespace {
bool on_web() { return Platform_setter::platform == Platform_setter::Platforms::web; }
}  // namespace

std::string side_place(const ne::Services& sv, const SideFile& f) {
    return on_web() ? std::string(f.key) : sv.data_dir + "/" + f.file;
}

std::string side_bad_place(const ne::Services& sv, const SideFile& f) {
    // The lambda tells kept_key which names are already taken in the store.
    if (on_web()) return ne::kept_key(f.key, [&](const std::string& k) { return sv.prefs->HasKey(k); });
    return ne::kept_name(side_place(sv, f));
}

SideRead side_read(const ne::Services& sv, const SideFile& f) {
    SideRead r;
    if (on_web()) {
        auto text = sv.prefs->GetString(f.key);
        if (!text) return r;
        // A text of exactly the limit still passes.
        if (text->size() > f.limit) {
            r.why = ne::Wording::of("ne_file_too_large", {{"file", f.key},
                                                          {"size", std::to_string(text->size()) + " B"},
                                                          {"limit", std::to_string(f.limit) + " B"}});
            return r;
        }
        r.text = std::move(text);
        return r;
    }
    ne::FileRead file = ne::read_regular_file(side_place(sv, f), f.limit);
    // Leaves both text and why empty, so failed() is false and a first start is no error.
    if (file.problem == ne::ReadProblem::Missing) return r;
    r.text = std::move(file.text);
    if (!r.text) r.why = file.why;
    return r;
}

bool side_write(ne::Services& sv, const SideFile& f, const std::string& text, ne::Wording& why) {
    if (on_web()) {
        if (sv.prefs->SetString(f.key, text)) return true;
        why = sv.prefs->last_error().empty() ? ne::Wording::of("ne_store_failed")
                                              : ne::Wording::as_is(sv.prefs->last_error());
        return false;
    }
    return ne::write_file_atomic(side_place(sv, f), text, nullptr, &why);
}

bool side_keep_bad(ne::Services& sv, const SideFile& f, std::string& kept, ne::Wording& why) {
    kept.clear();
    if (on_web()) {
        auto old = sv.prefs->GetString(f.key);
        // Nothing stored means nothing to lose: success, with `kept` left empty.
        if (!old) return true;
        const std::string bad = side_bad_place(sv, f);
        // The copy is stored before the original key is deleted, so a failed copy leaves the
        // damaged text where it was.
        if (bad.empty() || !sv.prefs->SetString(bad, *old)) {
            why = ne::Wording::of("ne_side_keep_failed", {{"file", bad}, {"reason", "ne_store_failed", true}});
            return false;
        }
        sv.prefs->DeleteKey(f.key);
        kept = bad;
        return true;
    }
    return ne::keep_aside(side_place(sv, f), kept, &why);
}

bool side_json(const std::string& text, const char* format, const char* what, nlohmann::json& out, ne::Wording& why) {
    // The false turns exceptions off; a syntax error gives a discarded value instead.
    out = nlohmann::json::parse(text, nullptr, false);
    const char* reason = nullptr;
    if (out.is_discarded()) reason = "it is not JSON";
    else if (!out.is_object() || !out.contains("format") || out["format"] != format) reason = what;
    else if (!out.contains("version") || out["version"] != 1) reason = "it is of another version";
    if (reason == nullptr) return true;
    why = ne::Wording::as_is(reason);
    return false;
}
