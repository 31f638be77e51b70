/*
 * Writes a game's origin and commands as "name=value" parts joined by "&", and reads such text
 * back. Both public readers go through read_link, which first collects the parts and then checks
 * them together, because they may come in any order. The commands themselves are packed and
 * unpacked by play/command.cpp.
 */
#include "play/game_link.h"

namespace ne {

// Three months on a normal daily game give "day=2026-12-25&d=normal&v=2&m=QQ". Without commands
// both v and m are left out.
std::string link_text(const GameOrigin& origin, const std::vector<Command>& commands) {
    std::string s = origin.is_daily() ? "day=" + origin.day : "seed=" + origin.seed;
    s += "&d=";
    s += difficulty_name(origin.difficulty);
    if (!commands.empty()) s += "&v=" + std::to_string(kLinkVersion) + "&m=" + encode_commands(commands);
    return s;
}

namespace {

std::optional<GameLink> read_link(const std::string& text, std::string& why_key, size_t limit, bool record) {
    // Set first, so each plain refusal below reports damage; other reasons overwrite it and
    // success clears it.
    why_key = "ne_link_damaged";
    if (text.size() > limit) {
        why_key = "ne_link_too_long";
        return std::nullopt;
    }
    std::string s = text;
    if (size_t hash = s.find('#'); hash != std::string::npos) s = s.substr(hash + 1);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    GameLink link;
    bool has_key = false, has_d = false, has_v = false, has_m = false;
    std::string moves, version;
    size_t pos = 0;
    // With "<=", an empty last part is still looked at, so empty text or a trailing "&" is refused
    // for lacking "=".
    while (pos <= s.size()) {
        size_t amp = s.find('&', pos);
        if (amp == std::string::npos) amp = s.size();
        std::string part = s.substr(pos, amp - pos);
        pos = amp + 1;
        size_t eq = part.find('=');
        if (eq == std::string::npos) return std::nullopt;
        std::string name = part.substr(0, eq), value = part.substr(eq + 1);
        if (name == "day" || name == "seed") {
            // One flag serves both names, so a link with a day and a seed is refused, as is a
            // repeated one.
            if (has_key) return std::nullopt;
            has_key = true;
            link.origin.kind = name == "day" ? GameKind::daily : GameKind::seeded;
            (name == "day" ? link.origin.day : link.origin.seed) = value;
        } else if (name == "d") {
            auto d = difficulty_from_name(value);
            if (has_d || !d) return std::nullopt;
            has_d = true;
            link.origin.difficulty = *d;
        } else if (name == "v") {
            if (has_v) return std::nullopt;
            has_v = true;
            version = value;
        } else if (name == "m") {
            if (has_m) return std::nullopt;
            has_m = true;
            moves = value;
        } else {
            return std::nullopt;
        }
    }
    if (!has_key || !has_d) return std::nullopt;
    // The value is checked only now, when the kind is certain.
    if (link.origin.is_daily() ? !valid_day(link.origin.day) : !valid_seed(link.origin.seed)) return std::nullopt;
    if (has_m && !has_v) return std::nullopt;
    if (has_v && version == "1") {
        // Raw inputs on an earlier release's widgets: not replayed any more.
        if (!record) {
            why_key = "ne_link_old_version";
            return std::nullopt;
        }
        link.moves_skipped = has_m;
        // Clearing this keeps version 1 moves from being decoded as commands below.
        has_m = false;
    } else if (has_v && version != "2") {
        why_key = "ne_link_other_version";
        return std::nullopt;
    }
    if (has_m) {
        auto c = decode_commands(moves);
        if (!c) return std::nullopt;
        link.commands = std::move(*c);
    }
    why_key.clear();
    return link;
}

}  // namespace

std::optional<GameLink> parse_link(const std::string& text, std::string& why_key, size_t limit) {
    return read_link(text, why_key, limit, false);
}

// Differs from parse_link in its fixed, larger limit and in accepting version 1.
std::optional<GameLink> read_record(const std::string& text, std::string& why_key) {
    return read_link(text, why_key, kRecordLimit, true);
}

}  // namespace ne
