#include "platform/text_memo.h"

namespace ui {

void TextMemo::take(std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts) {
    valid_ = false;
    fits_ = values.size() <= kMost;
    n_values_ = fits_ ? values.size() : 0;
    for (size_t i = 0; i < n_values_; ++i) values_[i] = values.begin()[i];
    n_texts_ = texts.size();
    if (texts_.size() != n_texts_) texts_.resize(n_texts_);
    // Mostly a number changed and the captions quoted did not.
    const std::string_view* t = texts.begin();
    for (size_t i = 0; i < n_texts_; ++i)
        if (!same_text(texts_[i], t[i])) texts_[i].assign(t[i]);
}

void LabelText::keep_texts(std::initializer_list<std::string_view> texts) {
    if (texts_.size() != texts.size()) texts_.resize(texts.size());
    // Mostly a number changed and the texts quoted did not.
    const std::string_view* t = texts.begin();
    for (size_t i = 0; i < texts.size(); ++i)
        if (!same_text(texts_[i], t[i])) texts_[i].assign(t[i]);
}

}  // namespace ui
