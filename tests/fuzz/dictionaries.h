#pragma once
// The fuzz dictionaries and the list of saved fields, written from the game's
// tables: the fuzz targets write them on request, and a unit test compares
// them with the checked-in copies so that none falls behind the tables.
#include <set>
#include <sstream>
#include <string>

#include "save/game_data.h"
#include "save/saved_fields.h"
#include "tests/fuzz/game_session.h"

namespace fuzz {

inline std::string dict_entry(const std::string& e) {
    std::string out = "\"";
    for (char c : e) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"\n";
}

// The console's words: commands, operations, fields and widgets of both screens.
inline std::string console_dictionary() {
    std::set<std::string> entries = {"call",  "get",   "slide", "frame",   "show",  "hide",     "text",
                                     "color", "shown", "max",   "value",   "screen", "rows",    "state",
                                     "snapshot", "tree", "changes", "presentation", "enter", "escape",
                                     "press", "toggle", "choose", "close", "draws", "on", "off", "true",
                                     "false", "#1", "0.5", "-1", "2147483647", "1e9", "nan", "inf"};
    auto add_screen = [&](ne::Screen& scr) {
        const auto& reg = scr.registry();
        for (const auto& n : reg.op_names()) entries.insert(n);
        for (const auto& n : reg.field_names()) entries.insert(n);
        for (const auto& n : reg.widget_names()) entries.insert(n);
        for (const auto& n : reg.field_names()) {
            auto dot = n.find('.');
            if (dot != std::string::npos) entries.insert(n.substr(0, dot));
        }
    };
    ne::App& app = GameSession::instance(Source::SaveFile).new_game();
    add_screen(*app.screen());
    app.start("title");
    add_screen(*app.screen());
    std::string out = "# The console's words: commands, operations, fields and widgets of both screens.\n";
    for (const auto& e : entries) out += dict_entry(e + " ");
    return out;
}

// The web record's keys in the record's order (and the revenue history's,
// which the reader must skip), then values at the limits of each kind.
inline std::string web_record_dictionary() {
    std::string out = "# The web record's keys, and the integer, 64-bit and float limits as JSON values.\n";
    auto key = [&](const std::string& k) { out += dict_entry("\"" + k + "\":"); };
    for (size_t row : kRecordRows) key(kSavedFields[row].name);
    for (const AssetRow& a : kAssetTable) key(a.history_name);
    for (const AssetRow& a : kAssetTable) {
        key(a.lot_values_name);
        key(a.lot_counts_name);
    }
    key("av_revenue");
    for (const char* v : {"0", "1", "-1", "2147483647", "-2147483648", "2147483648", "9223372036854775807",
                          "-9223372036854775808", "999999999", "1000000000", "4294967296", "1e9", "1E+38", "3.4E+38",
                          "1E-45", "0.5", "true", "false", "null", "[]", "{}", "[0]", "1.5e308", "-1.5e308", "\"\""})
        out += dict_entry(v);
    return out;
}

// The save file's lines: each value's line, owner, name, type and the range a
// loaded game keeps it in; then the lists that follow.
inline std::string saved_field_list() {
    const char* types[] = {"int32", "int64", "float", "bool"};
    std::ostringstream out;
    out << "# The save file's lines, written from save/fields.def and core/assets.def.\n"
        << "# line  class.field  type  [range]  (file: in the file only, not in the web record)\n";
    size_t line = 0;
    for (const SavedField& f : kSavedFields) {
        out << ++line << ' ' << saved_owner_class(f.owner) << '.' << f.name << ' '
            << types[static_cast<int>(f.type)];
        if (f.ranged) out << ' ' << f.lo << ".." << f.hi;
        if (!f.in_record) out << " (file)";
        out << '\n';
    }
    for (const AssetRow& a : kAssetTable) {
        out << line + 1 << '-' << line + 25 << " GraphSet." << a.history_name << " int32 x25\n";
        line += 25;
    }
    for (const AssetRow& a : kAssetTable)
        for (const char* n : {a.lot_values_name, a.lot_counts_name})
            out << "then Logic." << n << " count, then that many int32\n";
    out << "then Business.av_revenue count, then that many int32 (file)\n";
    return out.str();
}

}  // namespace fuzz
