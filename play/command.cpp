/*
 * Keeps one constant table of commands and uses it to look up by number or name, to write the
 * console's form, and to pack a list into URL-safe text and back. Writing goes from commands to
 * bytes to six-bit digits; reading undoes the two steps in reverse and gives up at the first
 * fault. Both directions take the parameter count from the table, so a changed count or position
 * there changes how existing texts are read.
 */
#include "play/command.h"

#include <cstring>
#include <iterator>

namespace ne {

namespace {
// In the order of their numbers, from 1. A constant: asked for with every
// command, it is there without a first-use check.
constexpr CommandInfo kCommands[] = {
    {.kind = CommandKind::next_month, .name = "next", .params = 0, .usage = ""},
    {.kind = CommandKind::buy, .name = "buy", .params = 2, .usage = "ASSET QUANTITY"},
    {.kind = CommandKind::sell, .name = "sell", .params = 2, .usage = "ASSET QUANTITY"},
    {.kind = CommandKind::forecast, .name = "forecast", .params = 0, .usage = ""},
    {.kind = CommandKind::loan, .name = "loan", .params = 1, .usage = "AMOUNT"},
    {.kind = CommandKind::repay, .name = "repay", .params = 1, .usage = "AMOUNT"},
    {.kind = CommandKind::deposit, .name = "deposit", .params = 1, .usage = "AMOUNT"},
    {.kind = CommandKind::business_type, .name = "business-type", .params = 1, .usage = "TYPE"},
    {.kind = CommandKind::business_size, .name = "business-size", .params = 1, .usage = "SIZE"},
    {.kind = CommandKind::open_business, .name = "open-business", .params = 2, .usage = "TYPE SIZE"},
    {.kind = CommandKind::upgrade, .name = "upgrade", .params = 1, .usage = "QUALITY"},
    {.kind = CommandKind::sell_business, .name = "sell-business", .params = 0, .usage = ""},
    {.kind = CommandKind::spending, .name = "spending", .params = 2, .usage = "CATEGORY LEVEL"},
    {.kind = CommandKind::find_job, .name = "find-job", .params = 0, .usage = ""},
    {.kind = CommandKind::quit_job, .name = "quit-job", .params = 0, .usage = ""},
    {.kind = CommandKind::resume, .name = "resume", .params = 0, .usage = ""},
};
}  // namespace

// A vector copy of the table, built at the first call and shared by later ones. The lookups below
// read the constant array itself.
const std::vector<CommandInfo>& command_list() {
    static const std::vector<CommandInfo> list(std::begin(kCommands), std::end(kCommands));
    return list;
}

// The kind may be a cast from a decoded head byte, so it can be any of 0..31: 0 and 17..31 give
// null here. The index n - 1 is right only while the table has no gaps and stays in number order.
const CommandInfo* command_info(CommandKind kind) {
    const size_t n = static_cast<size_t>(kind);
    if (n < 1 || n > std::size(kCommands)) return nullptr;
    return &kCommands[n - 1];
}

// Exact match, upper and lower case distinct; null when no entry has the name.
const CommandInfo* command_named(std::string_view name) {
    for (const CommandInfo& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

std::string command_text(const Command& c) {
    const CommandInfo* info = command_info(c.kind);
    // A kind outside the table has no name or parameter count to print.
    if (info == nullptr) return "?";
    std::string s = info->name;
    if (info->params >= 1) s += " " + std::to_string(c.a);
    if (info->params >= 2) s += " " + std::to_string(c.b);
    return s;
}

// The bytes of a command list: a head byte holding the kind in its low five
// bits, then each parameter as a variable-length whole number (7 bits a byte).
// Months in a row are the most common run: the head's top three bits count
// them (0..6 for 1..7 months), and 7 there means a number follows with the
// months beyond 8.
namespace {

// A character's position is its six-bit value, so reordering this string would change the meaning
// of every text already written.
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The largest int64_t, so a value that passes this limit never turns negative when cast into a
// command's parameter.
constexpr uint64_t kParamMax = 0x7FFFFFFFFFFFFFFFull;

// Lowest seven bits first, with the high bit set on each byte that has another after it: 300
// becomes 0xAC 0x02, and 0 is a single zero byte.
void put_varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

bool get_varint(const std::string& in, size_t& pos, uint64_t& v) {
    v = 0;
    // Shifts 0 to 56 allow nine bytes, 63 bits in all. A ninth byte that still announces another
    // ends the loop and is refused, as is input that runs out midway.
    for (int shift = 0; shift < 63; shift += 7) {
        if (pos >= in.size()) return false;
        auto b = static_cast<unsigned char>(in[pos++]);
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return v <= kParamMax;
    }
    return false;
}

std::string to_text(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // Bits already written are left in acc and drift off the top; the mask with 63 keeps them
        // out of each digit.
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kDigits[(acc >> bits) & 63]);
        }
    }
    // Two or four bits can remain; they are moved to the top of a last digit and filled with
    // zeros. The byte 0x01 gives "AQ": 000000, then 01 with 0000.
    if (bits > 0) out.push_back(kDigits[(acc << (6 - bits)) & 63]);
    return out;
}

std::optional<std::string> from_text(std::string_view text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        // strchr also finds the string's terminator, so a NUL would otherwise pass as digit 64.
        const char* at = c == 0 ? nullptr : std::strchr(kDigits, c);
        if (at == nullptr) return std::nullopt;
        // At most 12 bits are waiting at this point, so keeping 16 loses none of them.
        acc = ((acc << 6) | static_cast<uint32_t>(at - kDigits)) & 0xFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// Parameters are never negative; a negative one (only a caller's mistake)
// is written as 0 and refused as such when read back.
uint64_t param(int64_t v) { return v < 0 ? 0 : static_cast<uint64_t>(v); }

}  // namespace

// Example: "buy 3 120" is the bytes 02 03 78 and comes out as "AgN4". A command whose kind is not
// in the table is left out.
std::string encode_commands(const std::vector<Command>& commands) {
    std::string bytes;
    for (size_t i = 0; i < commands.size();) {
        const Command& c = commands[i];
        const CommandInfo* info = command_info(c.kind);
        if (info == nullptr) {
            ++i;
            continue;
        }
        if (c.kind == CommandKind::next_month) {
            size_t run = 1;
            while (i + run < commands.size() && commands[i + run].kind == CommandKind::next_month) ++run;
            // Three months give extra 2 and the single head 0x41. Ten months give extra 7, head
            // 0xE1, then the number 2 for the months beyond 8.
            const uint64_t extra = run <= 7 ? run - 1 : 7;
            bytes.push_back(static_cast<char>(static_cast<uint64_t>(c.kind) | (extra << 5)));
            if (extra == 7) put_varint(bytes, run - 8);
            i += run;
            continue;
        }
        bytes.push_back(static_cast<char>(c.kind));
        if (info->params >= 1) put_varint(bytes, param(c.a));
        if (info->params >= 2) put_varint(bytes, param(c.b));
        ++i;
    }
    return to_text(bytes);
}

std::optional<std::vector<Command>> decode_commands(std::string_view text, size_t* bad_at) {
    std::vector<Command> out;
    auto bad = [&]() -> std::optional<std::vector<Command>> {
        // Only finished commands are in out, so its size is the zero-based index of the faulty
        // one. A character outside the alphabet reports 0, since nothing has been decoded yet.
        if (bad_at) *bad_at = out.size();
        return std::nullopt;
    };
    auto bytes = from_text(text);
    if (!bytes) return bad();
    // The bits left over from the text's last character are zero padding.
    size_t pos = 0;
    // A link's months are limited by its length; a run this long is no game's.
    constexpr uint64_t kRunMax = 1u << 20;
    while (pos < bytes->size()) {
        const auto head = static_cast<unsigned char>((*bytes)[pos++]);
        const auto kind = static_cast<CommandKind>(head & 0x1F);
        const unsigned extra = head >> 5;
        const CommandInfo* info = command_info(kind);
        if (info == nullptr) return bad();
        Command c;
        c.kind = kind;
        if (kind == CommandKind::next_month) {
            uint64_t run = extra + 1;
            if (extra == 7) {
                uint64_t more;
                // more is limited before 8 is added, so the sum cannot overflow and a few bytes
                // cannot demand a huge list.
                if (!get_varint(*bytes, pos, more) || more > kRunMax) return bad();
                run = 8 + more;
            }
            // Several month heads may follow one another, so the total is limited too, not just
            // each run.
            if (out.size() + run > kRunMax) return bad();
            out.insert(out.end(), run, c);
            continue;
        }
        // Only months use the head's top three bits; elsewhere encode_commands leaves them zero.
        if (extra != 0) return bad();
        uint64_t v;
        if (info->params >= 1) {
            if (!get_varint(*bytes, pos, v)) return bad();
            // get_varint has already held v to kParamMax, so the cast keeps its value.
            c.a = static_cast<int64_t>(v);
        }
        if (info->params >= 2) {
            if (!get_varint(*bytes, pos, v)) return bad();
            c.b = static_cast<int64_t>(v);
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace ne
