#pragma once
// Labels of the game objects that show one figure amid catalogue texts. The
// refreshes run every month or frame and mostly write what a label already
// says, so they ask first, cheaply: the catalogue texts (captions) a group of
// labels quotes are compared once for the whole group, and each label keeps
// the figure it was last made from, the captions' round and the label's own
// revision, so a label set by anyone else is put right.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_memo.h"
#include "platform/ui.h"

// Sets the label to the parts joined unless it reads so already: a line that
// changes seldom but is asked for often is compared in place, and otherwise
// made in a buffer kept by the thread.
inline void set_joined(ui::Label* l, std::initializer_list<std::string_view> parts) {
    if (l == nullptr) return;
    std::string_view shown = l->text();
    bool same = true;
    for (std::string_view p : parts) {
        same = same && shown.substr(0, p.size()) == p;
        shown.remove_prefix(p.size() < shown.size() ? p.size() : shown.size());
    }
    if (same && shown.empty()) return;
    thread_local std::string text;
    text.clear();
    for (std::string_view p : parts) text.append(p);
    l->set_text(text);
}

// The captions of a group of labels. Each change starts a new round; a label
// written in an older round is written again.
class CaptionRound {
public:
    // The round for these captions: a new one when any of them differs from
    // the last call's (the first call starts round 1).
    uint64_t of(std::initializer_list<std::string_view> captions) {
        if (round_ != 0 && same(captions)) return round_;
        kept_.assign(captions.begin(), captions.end());
        return ++round_;
    }

private:
    bool same(std::initializer_list<std::string_view> captions) const {
        if (captions.size() != kept_.size()) return false;
        const std::string_view* c = captions.begin();
        for (size_t i = 0; i < kept_.size(); ++i)
            if (!same_bytes(kept_[i], c[i])) return false;
        return true;
    }
    // Captions are short: compared eight (or four) bytes at a time in place,
    // the last ones overlapping, rather than through a call.
    static bool same_bytes(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char* x = a.data();
        const char* y = b.data();
        if (n < 8) {
            if (n >= 4) return half(x) == half(y) && half(x + n - 4) == half(y + n - 4);
            for (size_t i = 0; i < n; ++i)
                if (x[i] != y[i]) return false;
            return true;
        }
        for (size_t i = 0; i + 8 <= n; i += 8)
            if (word(x + i) != word(y + i)) return false;
        return word(x + n - 8) == word(y + n - 8);
    }
    static uint64_t word(const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    static uint32_t half(const char* p) {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    std::vector<std::string> kept_;
    uint64_t round_ = 0;
};

// One label made from one figure and the captions of a round.
class FigureLabel {
public:
    static constexpr uint64_t kNoCaptions = 1;  // the round of a label that quotes none
    // Writes the text that make(out) appends to an empty buffer when the
    // figure, the captions' round or the label changed since the last write.
    template <class Make>
    void set(ui::Label* l, int64_t figure, uint64_t round, Make&& make) {
        if (l == nullptr || current(*l, figure, round)) return;
        write(*l, figure, round, make);
    }
    // A label that shows the figure alone, in the form `form` writes.
    void set(ui::Label* l, int64_t figure, std::string (*form)(int64_t)) {
        if (l == nullptr || current(*l, figure, kNoCaptions)) return;
        write_alone(*l, figure, form);
    }
    // Figures that are floats are kept by their exact bits.
    static int64_t bits(float f) { return ui::TextMemo::bits(f); }
    // The round of a text that quotes a project text of the language
    // `language` (an index, 0 and up) and no catalogue text.
    static uint64_t in_language(int language) { return static_cast<uint64_t>(static_cast<uint32_t>(language)) + 2; }

private:
    // The check is all that most calls do, so it alone is inline.
    bool current(const ui::Label& l, int64_t figure, uint64_t round) const {
        return round_ != 0 && round == round_ && figure == figure_ && l.text_revision() == revision_;
    }
    template <class Make>
    [[gnu::noinline]] void write(ui::Label& l, int64_t figure, uint64_t round, Make& make) {
        // The text is made in a buffer kept by the thread: the label compares
        // it before it copies it, into room it already has.
        thread_local std::string text;
        text.clear();
        make(text);
        l.set_text(text);
        figure_ = figure;
        round_ = round;
        revision_ = l.text_revision();
    }
    // The figure's text is the label's whole text: handed over as it is made.
    [[gnu::noinline]] void write_alone(ui::Label& l, int64_t figure, std::string (*form)(int64_t)) {
        l.set_text(form(figure));
        figure_ = figure;
        round_ = kNoCaptions;
        revision_ = l.text_revision();
    }
    int64_t figure_ = 0;
    uint64_t round_ = 0;  // 0: never written
    uint64_t revision_ = 0;
};
