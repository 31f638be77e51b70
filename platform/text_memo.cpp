#include "platform/text_memo.h"

namespace ui {

void LabelText::keep(const Label& l, std::initializer_list<int64_t> values,
                     std::initializer_list<std::string_view> texts) {
    revision_ = l.text_revision();
    shape_ = shape(values.size(), texts.size());
    for (size_t i = 0; i < values.size() && i < kMost; ++i) values_[i] = values.begin()[i];
    if (texts_.size() != texts.size()) texts_.resize(texts.size());
    // Mostly a number changed and the texts quoted did not.
    const std::string_view* t = texts.begin();
    for (size_t i = 0; i < texts.size(); ++i)
        if (!same_text(texts_[i], t[i])) texts_[i].assign(t[i]);
}

}  // namespace ui
