#include "play/game_link.h"

namespace ne {

std::string link_text(const GameOrigin& origin, const std::vector<Move>& moves) {
    std::string s = origin.is_daily() ? "day=" + origin.day : "seed=" + origin.seed;
    s += "&d=";
    s += difficulty_name(origin.difficulty);
    if (!moves.empty()) s += "&v=" + std::to_string(kLinkVersion) + "&m=" + encode_moves(moves);
    return s;
}

std::optional<GameLink> parse_link(const std::string& text, std::string& why_key, size_t limit) {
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
    while (pos <= s.size()) {
        size_t amp = s.find('&', pos);
        if (amp == std::string::npos) amp = s.size();
        std::string part = s.substr(pos, amp - pos);
        pos = amp + 1;
        size_t eq = part.find('=');
        if (eq == std::string::npos) return std::nullopt;
        std::string name = part.substr(0, eq), value = part.substr(eq + 1);
        if (name == "day" || name == "seed") {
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
    if (link.origin.is_daily() ? !valid_day(link.origin.day) : !valid_seed(link.origin.seed)) return std::nullopt;
    if (has_v && version != std::to_string(kLinkVersion)) {
        why_key = "ne_link_other_version";
        return std::nullopt;
    }
    if (has_m) {
        if (!has_v) return std::nullopt;
        auto m = decode_moves(moves);
        if (!m) return std::nullopt;
        link.moves = std::move(*m);
    }
    why_key.clear();
    return link;
}

}  // namespace ne
