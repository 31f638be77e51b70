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
        bool same = valid_ && values.size() == n_values_ && texts.size() == texts_.size() &&
                    labels.size() == n_labels_;
        if (same) {
            const int64_t* v = values.begin();
            for (size_t i = 0; same && i < n_values_; ++i) same = values_[i] == v[i];
            const std::string_view* t = texts.begin();
            for (size_t i = 0; same && i < texts_.size(); ++i) same = texts_[i] == t[i];
            const Label* const* l = labels.begin();
            for (size_t i = 0; same && i < n_labels_; ++i) same = revision(l[i]) == revisions_[i];
        }
        if (same) return false;
        valid_ = false;
        fits_ = values.size() <= kMost;
        n_values_ = fits_ ? values.size() : 0;
        for (size_t i = 0; i < n_values_; ++i) values_[i] = values.begin()[i];
        texts_.resize(texts.size());
        for (size_t i = 0; i < texts_.size(); ++i) texts_[i].assign(texts.begin()[i]);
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
    static uint64_t revision(const Label* l) { return l != nullptr ? l->text_revision() : 0; }
    std::array<int64_t, kMost> values_{};
    std::array<uint64_t, kMost> revisions_{};
    size_t n_values_ = 0, n_labels_ = 0;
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
