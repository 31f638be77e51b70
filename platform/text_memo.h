#pragma once
// Texts made again only when what they are made from changed. A refresh that
// runs every frame asks first whether its values (numbers, the language, the
// catalogue texts it quotes) or any of its labels changed since it last wrote
// them; a label set by anyone else counts as a change, so it is put right.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace ui {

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
            if (texts_[i] != t[i]) return false;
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

// One label's text, made again only when its values or the label changed.
class LabelText {
public:
    template <class Make>
    void set(Label* l, std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts,
             Make&& make) {
        if (l == nullptr || !memo_.changed({l}, values, texts)) return;
        l->set_text(make());
        memo_.done({l});
    }

private:
    TextMemo memo_;
};

}  // namespace ui
