#include "headless/page_session.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "headless/par.h"
#include "lang/project_texts.h"
#include "menu/game_link_open.h"
#include "platform/fs.h"
#include "play/game_origin.h"
#include "save/past_games.h"
#include "save/replaced_game.h"
#include "save/save_file.h"
#include "save/web_convert.h"
#include "screens/app_setup.h"

namespace ne {
namespace {

std::string json_text(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
std::string error_json(const std::string& err) { return json_text({{"error", err}}); }

// Only plain file names for the data folder: no folders, nothing hidden.
bool plain_name(const std::string& n) {
    if (n.empty() || n.size() > 64 || n[0] == '.') return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

// The random source's seed of the address's "?seed=": a whole number that
// fits is itself, any other word of a seeded game's letters (a number too
// large for 64 bits among them) the FNV-1a hash of its text, mixed.
std::optional<uint64_t> seed_of_word(const std::string& word) {
    if (!valid_seed(word)) return std::nullopt;
    uint64_t n = 0;
    bool number = true;
    for (char c : word) {
        const uint64_t d = static_cast<uint64_t>(c - '0');
        if (c < '0' || c > '9' || n > (UINT64_MAX - d) / 10) {
            number = false;
            break;
        }
        n = n * 10 + d;
    }
    if (number) return n;
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : word) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

}  // namespace

PageSession::PageSession(std::function<std::unique_ptr<Prefs>()> store) : store_(std::move(store)) {}

PageSession::~PageSession() = default;

Prefs& PageSession::prefs() {
    if (started_) return *app_.services().prefs;
    if (!early_prefs_) early_prefs_ = store_();
    return *early_prefs_;
}

std::string PageSession::worded(std::string_view key) { return project_text(&prefs(), key); }

std::string PageSession::start(const std::string& options, const std::function<uint64_t()>& random_seed,
                               const std::function<void(Services&)>& page_services) {
    if (started_) return worded("ne_start_already");
    nlohmann::json o = options.empty() ? nlohmann::json::object() : nlohmann::json::parse(options, nullptr, false);
    if (!o.is_object()) return worded("ne_start_options_bad");
    AppOptions opt;
    opt.platform = "web";
    opt.memory_prefs = true;  // replaced by the page's store below
    auto seed = o.find("seed");
    if (seed != o.end() && seed->is_string()) {
        auto n = seed_of_word(seed->get<std::string>());
        if (!n) return worded("ne_seed_refused");
        opt.seed = *n;
    } else if (seed != o.end() && seed->is_number_unsigned()) opt.seed = seed->get<uint64_t>();
    else if (seed != o.end() && seed->is_number_integer()) opt.seed = static_cast<uint64_t>(seed->get<int64_t>());
    else if (seed != o.end() && !seed->is_null()) return worded("ne_start_seed_bad");
    else opt.seed = random_seed();
    std::string err = setup_app(app_, opt);
    if (!err.empty()) return err;
    auto& sv = app_.services();
    // Read the store again: the early copy was taken for the page's texts
    // before this tab held the game, and another tab may have played months since.
    early_prefs_.reset();
    sv.prefs = store_();
    page_services(sv);
    // Files the page puts into the data folder (the store addresses).
    auto files = o.find("files");
    if (files != o.end() && files->is_object())
        for (auto it = files->begin(); it != files->end(); ++it)
            if (plain_name(it.key()) && it.value().is_string())
                write_file_atomic(sv.data_dir + "/" + it.key(), it.value().get<std::string>());
    if (!app_.start("title")) return worded("ne_start_no_screen");
    started_ = true;
    app_.settle();
    return "";
}

std::string PageSession::export_save() {
    std::string file, err;
    if (!started_) err = worded("ne_convert_not_started");
    else if (stored_record_to_save_file(prefs(), file, err)) return json_text({{"name", kSaveFileName}, {"text", file}});
    return error_json(err);
}

std::string PageSession::import_save(const std::string& text) {
    if (!started_) return worded("ne_convert_not_started");
    std::string err;
    if (!save_file_into_stored_record(*app_.services().prefs, text, err)) return err;
    // Back to the first screen, from which Continue brings the imported game;
    // a game being played would overwrite it at its next month.
    app_.request_switch("title");
    app_.settle();
    return "";
}

std::string PageSession::export_past_games(const std::string& format) {
    if (!started_) return error_json(worded("ne_convert_not_started"));
    std::string problem;
    PastGames past = read_past_games(app_.services(), problem);
    if (!problem.empty()) return error_json(problem);
    const bool csv = format == "csv";
    return json_text({{"name", csv ? "PastGames.csv" : kPastGamesFile.file},
                      {"text", csv ? past_games_csv(past) : past_games_json(past)}});
}

std::string PageSession::import_past_games(const std::string& text) {
    if (!started_) return error_json(worded("ne_convert_not_started"));
    Services& sv = app_.services();
    Wording why;
    auto theirs = past_games_from_json(text, why);
    if (!theirs) return error_json(project_text(sv.prefs.get(), "ne_past_unreadable", project_text(sv.prefs.get(), why)));
    std::string problem;
    PastGames mine = read_past_games(sv, problem, PastUse::rewrite);
    const PastGames::Merged merged = mine.merge(*theirs);
    if (merged.added > 0 && !side_write(sv, kPastGamesFile, past_games_json(mine), why))
        return error_json(project_text(sv.prefs.get(), "ne_past_write_failed", project_text(sv.prefs.get(), why)));
    nlohmann::json out = {{"added", merged.added}, {"left_out", merged.left_out}, {"message", merged_text(sv.prefs.get(), merged)}};
    if (!problem.empty()) out["message"] = problem + " " + out["message"].get<std::string>();
    // The title screen shows the list afresh the next time it is opened.
    return json_text(out);
}

std::string PageSession::saved_record() { return stored_record(prefs()); }

std::string PageSession::open_link(const std::string& link, bool replace, const std::string& how) {
    if (!started_) return nlohmann::json{{"refused", worded("ne_convert_not_started")}}.dump();
    std::string said;
    const LinkPlay play = how == "race" ? LinkPlay::race : how == "replay" ? LinkPlay::replay : LinkPlay::ask;
    std::string why =
        open_game_link(app_, link, replace ? OverASave::replace : OverASave::caller_asks, &said, nullptr, play);
    app_.settle();
    nlohmann::json out = nlohmann::json::object();
    if (why.empty()) out["opened"] = true;
    else out[why == kLinkAsksFirst ? "ask" : why == kLinkChoiceFirst ? "choose" : "refused"] = said;
    return json_text(out);
}

std::string PageSession::replaced_key() { return started_ ? replaced_place(app_.services()) : std::string(); }

std::string PageSession::game_link() { return started_ ? current_game_link(app_) : std::string(); }

std::string PageSession::bots_step(double months) {
    if (!started_) return R"({"playing":false})";
    int n = months >= 1 && months <= 10000 ? static_cast<int>(months) : 12;
    // Made at the first call: the page's first module holds nothing of the bots.
    if (!bots_) bots_ = std::make_unique<lab::DayBots>();
    const int had = lab::DayBots::known(app_.services());
    bool more = bots_->step(app_, n);
    if (lab::DayBots::known(app_.services()) > had) app_.settle();
    return more ? R"({"playing":true})" : R"({"playing":false})";
}

std::string PageSession::day_par() {
    std::string out;
    for (const auto& b : app_.services().day_par.bots) out += b.first + " " + std::to_string(b.second) + "\n";
    return out;
}

}  // namespace ne
