#include "platform/text_memo.h"

namespace ui {

void TextMemo::take(std::initializer_list<int64_t> values, std::initializer_list<std::string_view> texts) {
    valid_ = false;
    fits_ = values.size() <= kMost;
    n_values_ = fits_ ? values.size() : 0;
    for (size_t i = 0; i < n_values_; ++i) values_[i] = values.begin()[i];
    n_texts_ = texts.size();
    texts_.resize(n_texts_);
    for (size_t i = 0; i < n_texts_; ++i) texts_[i].assign(texts.begin()[i]);
}

}  // namespace ui
