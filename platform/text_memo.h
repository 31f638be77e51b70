#pragma once
// Texts made again only when what they are made from changed. A refresh that
// runs every frame asks first whether its values (numbers, the language, the
// catalogue texts it quotes) or any of its labels changed since it last wrote
// them; a label set by anyone else counts as a change, so it is put right.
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

    // True when the values differ from those of the last done(), or one of
    // the labels' texts changed since; always true before the first done().
    bool changed(Labels labels, std::initializer_list<int64_t> values,
                 std::initializer_list<std::string_view> texts = {}) {
        bool same = valid_ && values.size() == values_.size() && texts.size() == texts_.size() &&
                    labels.size() == revisions_.size();
        if (same) {
            size_t i = 0;
            for (int64_t v : values) same = same && values_[i++] == v;
            i = 0;
            for (std::string_view t : texts) same = same && texts_[i++] == t;
            i = 0;
            for (const Label* l : labels) same = same && revision(l) == revisions_[i++];
        }
        if (same) return false;
        valid_ = false;
        values_.assign(values.begin(), values.end());
        texts_.assign(texts.begin(), texts.end());
        return true;
    }
    // The labels as the refresh left them.
    void done(Labels labels) {
        revisions_.clear();
        for (const Label* l : labels) revisions_.push_back(revision(l));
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
    std::vector<int64_t> values_;
    std::vector<std::string> texts_;
    std::vector<uint64_t> revisions_;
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
