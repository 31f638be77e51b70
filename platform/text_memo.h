#pragma once
// Texts made again only when what they are made from changed. A refresh that
// runs every month or frame asks first whether its values (numbers, the
// language, the texts it quotes) or any of its labels changed since it last
// wrote them; a label set by anyone else counts as a change, so it is put right.
// One kind of memo, for a whole refresh (TextMemo) or one label's text
// (LabelText), with one way to compare texts; a group of labels that quote the
// same captions compares them once (CaptionRound), and a line joined from
// parts is compared in place (set_joined).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui.h"

namespace ui {

// Whether two texts are the same. The texts compared are short (captions,
// words): eight (or four) bytes at a time in place, the last ones
// overlapping, rather than through a call.
inline bool same_text(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    auto half = [](const char* p) {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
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

// Whether anything a refresh reads changed since it last ran: its values,
// the texts it quotes, or any of its labels (set by anyone else, so it is put
// right). A refresh that writes several labels asks it first, and most frames
// stop there.
class TextMemo {
public:
    using Labels = std::initializer_list<const Label*>;
    static constexpr size_t kMost = 8;  // values, and labels, a memo keeps

    // True when the values differ from those of the last done(), or one of
    // the labels' texts changed since; always true before the first done()
    // and for more than kMost values.
    bool changed(Labels labels, std::initializer_list<int64_t> values,
                 std::initializer_list<std::string_view> texts = {}) {
        // Most frames ask about what did not change: that answer is a few
        // compares, made here; taking the new values is not.
        if (same(labels, values, texts)) return false;
        take(values, texts);
        return true;
    }
    // The labels as the refresh left them.
    void done(Labels labels) {
        if (!fits_ || labels.size() > kMost) return;
        n_labels_ = labels.size();
        for (size_t i = 0; i < n_labels_; ++i) revisions_[i] = revision(labels.begin()[i]);
        valid_ = true;
    }
    // A float's exact value as a key.
    static int64_t bits(float f) {
        int32_t i = 0;
        std::memcpy(&i, &f, sizeof i);
        return i;
    }

private:
    bool same(Labels labels, std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts) const {
        if (!valid_ || values.size() != n_values_ || labels.size() != n_labels_ || texts.size() != n_texts_)
            return false;
        const int64_t* v = values.begin();
        for (size_t i = 0; i < n_values_; ++i)
            if (values_[i] != v[i]) return false;
        const Label* const* l = labels.begin();
        for (size_t i = 0; i < n_labels_; ++i)
            if (revision(l[i]) != revisions_[i]) return false;
        const std::string_view* t = texts.begin();
        for (size_t i = 0; i < n_texts_; ++i)
            if (!same_text(texts_[i], t[i])) return false;
        return true;
    }
    void take(std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts);
    static uint64_t revision(const Label* l) { return l != nullptr ? l->text_revision() : 0; }
    std::array<int64_t, kMost> values_{};
    std::array<uint64_t, kMost> revisions_{};
    size_t n_values_ = 0, n_labels_ = 0, n_texts_ = 0;
    std::vector<std::string> texts_;
    bool fits_ = true;
    bool valid_ = false;
};

// The captions of a group of labels, compared once for the whole group. Each
// change starts a new round; a label written in an older round is written
// again (the round is one of its values).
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
            if (!same_text(kept_[i], c[i])) return false;
        return true;
    }
    std::vector<std::string> kept_;
    uint64_t round_ = 0;
};

// The same memo for one label's text, kept small (the game objects hold
// dozens): made again only when its values, the texts it quotes or the label
// changed. `make` either returns the text or appends it to the
// (empty) string it is given: a buffer kept by the thread, which the label
// compares before it copies it, into room it already has.
class LabelText {
public:
    static constexpr size_t kMost = 4;  // values a text keeps; one made from more is made every time

    // The check and the keeping are inline, where the number of values and
    // texts is known: most calls stop at a few compares, and a write keeps
    // a figure and a round in two stores. Only making the text is a call.
    template <class Make>
    void set(Label* l, std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts,
             Make&& make) {
        if (l == nullptr || current(*l, values, texts)) return;
        write(*l, make);
        keep(*l, values, texts);
    }
    // A figure amid the captions of a round (CaptionRound::of).
    template <class Make>
    void set(Label* l, int64_t figure, uint64_t round, Make&& make) {
        set(l, {figure, static_cast<int64_t>(round)}, {}, make);
    }
    // A label that shows one figure alone, in the form `form` writes.
    void set(Label* l, int64_t figure, std::string (*form)(int64_t)) {
        if (l == nullptr || current(*l, {figure}, {})) return;
        write_alone(*l, figure, form);
    }
    static int64_t bits(float f) { return TextMemo::bits(f); }

private:
    // How many values and texts a text is made from, in one number; a text
    // made from too many values never matches what is kept.
    static constexpr uint32_t shape(size_t values, size_t texts) {
        return values <= kMost ? static_cast<uint32_t>(values | texts << 8) : kTooMany;
    }
    static constexpr uint32_t kNever = 0xFFFFFFFF;    // nothing kept: the next set writes
    static constexpr uint32_t kTooMany = 0xFFFFFFFE;  // asked of no kept shape
    bool current(const Label& l, std::initializer_list<int64_t> values,
                 std::initializer_list<std::string_view> texts) const {
        if (shape(values.size(), texts.size()) != shape_ || l.text_revision() != revision_) return false;
        const int64_t* v = values.begin();
        for (size_t i = 0; i < values.size(); ++i)
            if (values_[i] != v[i]) return false;
        const std::string_view* t = texts.begin();
        for (size_t i = 0; i < texts.size(); ++i)
            if (!same_text(texts_[i], t[i])) return false;
        return true;
    }
    template <class Make>
    [[gnu::noinline]] static void write(Label& l, Make& make) {
        if constexpr (std::is_invocable_v<Make&, std::string&>) {
            thread_local std::string text;
            text.clear();
            make(text);
            l.set_text(text);
        } else {
            l.set_text(make());
        }
    }
    // The figure's text is the label's whole text: handed over as it is made.
    [[gnu::noinline]] void write_alone(Label& l, int64_t figure, std::string (*form)(int64_t)) {
        l.set_text(form(figure));
        keep(l, {figure}, {});
    }
    // What the label was just written from. The texts quoted, mostly none,
    // are kept out of line.
    void keep(const Label& l, std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts) {
        revision_ = l.text_revision();
        const uint32_t s = shape(values.size(), texts.size());
        shape_ = s == kTooMany ? kNever : s;
        if (s == kTooMany) return;
        const int64_t* v = values.begin();
        for (size_t i = 0; i < values.size(); ++i) values_[i] = v[i];
        if (texts.size() != 0) keep_texts(texts);
    }
    void keep_texts(std::initializer_list<std::string_view> texts);
    std::array<int64_t, kMost> values_{};
    uint64_t revision_ = 0;
    std::vector<std::string> texts_;
    uint32_t shape_ = kNever;
};

// Sets the label to the parts joined unless it reads so already: a line that
// changes seldom but is asked for often is compared in place, and otherwise
// made in a buffer kept by the thread.
inline void set_joined(Label* l, std::initializer_list<std::string_view> parts) {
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

}  // namespace ui
