/*
 * Records player input as moves, packs a list of moves into short text and back, and makes a move
 * again on a screen. A widget is named by its child indexes from the root, so a move only finds
 * its target in a tree of the same shape as when it was noted. Encoding goes from moves to varint
 * bytes to six-bit digits; decoding runs the same steps backwards and refuses the whole text at
 * the first fault it finds.
 */
#include "play/move_log.h"

#include <cmath>
#include <cstring>

#include "platform/app.h"
#include "platform/presentation.h"
#include "platform/ui_input.h"

namespace ne {

namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Relies on the order of MoveOp: the ops up to close act on a widget, the later ones on the screen
// as a whole.
bool has_path(MoveOp op) { return op <= MoveOp::close; }

// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes AC 02.
void put_varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Fails when the input ends inside a number or ten bytes pass without a last one; pos has then
// already moved.
bool get_varint(const std::string& in, size_t& pos, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= in.size()) return false;
        auto b = static_cast<unsigned char>(in[pos++]);
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

std::string to_text(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // Old bits run off the top of acc harmlessly, as only the lowest `bits` of them are still
        // to be written.
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kDigits[(acc >> bits) & 63]);
        }
    }
    // Pads the last digit with zero bits on the right: the single byte FF gives digit 63, then 48,
    // so "_w".
    if (bits > 0) out.push_back(kDigits[(acc << (6 - bits)) & 63]);
    return out;
}

std::optional<std::string> from_text(const std::string& text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        // strchr also finds the terminating zero, which would pass as a digit of value 64, so a
        // zero character is ruled out first.
        const char* at = c == 0 ? nullptr : std::strchr(kDigits, c);
        if (at == nullptr) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(at - kDigits);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// Whole values (the sliders' usual) take a few bytes; any other float its bits.
void put_value(std::string& out, float v) {
    // The lowest bit of the varint tells the two forms apart, 0 for a whole number and 1 for raw
    // float bits. Whole numbers are zigzagged first so that small negatives stay short: -3 becomes
    // 5, written as 10.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1.0e15f) {
        auto i = static_cast<int64_t>(v);
        uint64_t zz = (static_cast<uint64_t>(i) << 1) ^ static_cast<uint64_t>(i >> 63);
        put_varint(out, zz << 1);
        return;
    }
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put_varint(out, (static_cast<uint64_t>(bits) << 1) | 1);
}

bool get_value(const std::string& in, size_t& pos, float& v) {
    uint64_t raw;
    if (!get_varint(in, pos, raw)) return false;
    if (raw & 1) {
        // A float has 32 bits, so anything larger after the tag is refused rather than cut.
        if ((raw >> 1) > 0xFFFFFFFFull) return false;
        auto bits = static_cast<uint32_t>(raw >> 1);
        std::memcpy(&v, &bits, sizeof v);
        return std::isfinite(v);
    }
    uint64_t zz = raw >> 1;
    // Undoes the zigzag: 5 gives 2 xor -1, which is -3.
    auto i = static_cast<int64_t>(zz >> 1) ^ -static_cast<int64_t>(zz & 1);
    if (i > 1000000000000000ll || i < -1000000000000000ll) return false;
    v = static_cast<float>(i);
    return true;
}

}  // namespace

// Climbs from the widget to the root, putting each index in front, so the path reads downwards:
// the third child of the root's first child is {0, 2}. The root itself has an empty path.
std::vector<uint32_t> path_of(const ui::Widget& root, const ui::Widget& w) {
    std::vector<uint32_t> path;
    for (const ui::Widget* at = &w; at != &root && at->parent() != nullptr; at = at->parent()) {
        const auto& sib = at->parent()->children();
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == at) path.insert(path.begin(), static_cast<uint32_t>(i));
    }
    return path;
}

ui::Widget* widget_at(ui::Widget& root, const std::vector<uint32_t>& path) {
    ui::Widget* at = &root;
    for (uint32_t i : path) {
        // A path from a differently shaped tree can point past the children; the caller gets null
        // instead of a stray widget.
        if (i >= at->children().size()) return nullptr;
        at = at->children()[i].get();
    }
    return at;
}

// Returns whether the move is now in the log. The path is taken from the tree as it stands at the
// call, so the widget must still be there.
bool MoveLog::note(App& app, MoveOp op, uint64_t id, float value) {
    if (!recording || app.screen() == nullptr || app.screen()->name() != "gameplay") return false;
    Move m;
    m.op = op;
    m.value = value;
    if (has_path(op)) {
        ui::Widget* w = ui::find_by_id(app.screen()->root(), id);
        if (w == nullptr) return false;  // refused anyway
        m.path = path_of(app.screen()->root(), *w);
    }
    // A slider dragged through many values ends at the last: one move.
    coalesced_from_.reset();
    // Slides of one widget to 10, 20 and 35 in a row leave a single move of 35, with 20 in
    // coalesced_from_. Any other move in between starts a new entry.
    if (m.op == MoveOp::slide && !moves.empty() && moves.back().op == MoveOp::slide && moves.back().path == m.path) {
        coalesced_from_ = moves.back().value;
        moves.back().value = m.value;
        return true;
    }
    moves.push_back(std::move(m));
    return true;
}

std::string encode_moves(const std::vector<Move>& moves) {
    std::string bytes;
    for (const Move& m : moves) {
        size_t depth = has_path(m.op) ? m.path.size() : 0;
        // The op takes the low three bits and the depth the rest, so op values must stay below 8.
        put_varint(bytes, (static_cast<uint64_t>(depth) << 3) | static_cast<uint64_t>(m.op));
        // Writes whatever path the move holds, so a move without a widget must have an empty one,
        // as note leaves it.
        for (uint32_t i : m.path) put_varint(bytes, i);
        if (m.op == MoveOp::slide || m.op == MoveOp::toggle || m.op == MoveOp::choose) put_value(bytes, m.value);
    }
    return to_text(bytes);
}

std::optional<std::vector<Move>> decode_moves(const std::string& text) {
    auto bytes = from_text(text);
    if (!bytes) return std::nullopt;
    // The bits left over from the text's last character are zero padding.
    std::vector<Move> out;
    size_t pos = 0;
    while (pos < bytes->size()) {
        uint64_t head;
        if (!get_varint(*bytes, pos, head)) return std::nullopt;
        Move m;
        m.op = static_cast<MoveOp>(head & 7);
        uint64_t depth = head >> 3;
        if (!has_path(m.op) && depth != 0) return std::nullopt;
        // Depth and indexes come from the text, so both are bounded before they can grow the path.
        if (depth > 64) return std::nullopt;
        for (uint64_t d = 0; d < depth; ++d) {
            uint64_t i;
            if (!get_varint(*bytes, pos, i) || i > 100000) return std::nullopt;
            m.path.push_back(static_cast<uint32_t>(i));
        }
        if (has_path(m.op) && m.path.empty()) return std::nullopt;
        if (m.op == MoveOp::slide || m.op == MoveOp::toggle || m.op == MoveOp::choose)
            if (!get_value(*bytes, pos, m.value)) return std::nullopt;
        out.push_back(std::move(m));
    }
    return out;
}

// Returns an empty string when the move was made, otherwise the reason it was not.
std::string apply_move(App& app, const Move& m) {
    Screen* scr = app.screen();
    if (scr == nullptr) return "no screen";
    ui::Widget& root = scr->root();
    std::string why;
    if (m.op == MoveOp::reload) {
        return "a reload is made by the one replaying";
    } else if (m.op == MoveOp::enter || m.op == MoveOp::escape) {
        bool done = m.op == MoveOp::enter ? ui::press_enter(root) : ui::press_escape(root);
        if (!done) why = "nothing to press";
    } else {
        ui::Widget* w = widget_at(root, m.path);
        if (w == nullptr) return "no widget at that place";
        // The input functions take an id, so it is read from the widget now at that place.
        uint64_t id = w->id();
        switch (m.op) {
            case MoveOp::click: why = ui::input_click(root, id); break;
            case MoveOp::slide: why = ui::input_slide(root, id, m.value); break;
            case MoveOp::toggle: why = ui::input_toggle(root, id, m.value != 0); break;
            case MoveOp::choose: why = ui::input_choose(root, id, static_cast<int>(m.value)); break;
            case MoveOp::close: why = ui::input_close(root, id); break;
            default: break;
        }
    }
    // Settles only after a move that was made, before the caller looks up the next move's path in
    // the tree.
    if (why.empty()) app.settle();
    return why;
}

}  // namespace ne
