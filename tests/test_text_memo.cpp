// Labels written again only when their values, their captions or the label
// itself changed: a missed change leaves a stale text on screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_memo.h"
#include "platform/numfmt.h"

namespace {

struct Shown {
    ui::Label label{"l"};
    ui::CaptionRound captions;
    ui::LabelText text;
    int writes = 0;
    void show(const std::string& caption, int64_t v) {
        text.set(&label, v, captions.of({caption}), [&](std::string& s) {
            ++writes;
            s.append(caption).append(ne::fmt_group0(v));
        });
    }
};

}  // namespace

TEST(LabelText, WritesAgainOnlyWhatChanged) {
    // Captions of every length the comparison treats apart: under eight
    // bytes, exactly eight, a whole number of words, and a tail; each changed
    // at its first, a middle and its last byte, the length kept.
    const std::string captions[] = {"Cash: ", "12345678", "Invested here: 1", "Last month's revenue: "};
    for (const std::string& caption : captions) {
        Shown s;
        s.show(caption, 1500);
        EXPECT_EQ(s.label.text(), caption + "1,500");
        s.show(caption, 1500);
        s.show(std::string(caption), 1500);  // the same text held elsewhere
        EXPECT_EQ(s.writes, 1) << caption;
        s.show(caption, 1501);
        EXPECT_EQ(s.label.text(), caption + "1,501");
        for (size_t at : {size_t{0}, caption.size() / 2, caption.size() - 1}) {
            std::string other = caption;
            other[at] = '#';
            s.show(caption, 1501);  // each change is one byte from the caption
            const int before = s.writes;
            s.show(other, 1501);
            EXPECT_EQ(s.label.text(), other + "1,501") << caption << " at " << at;
            EXPECT_EQ(s.writes, before + 1);
        }
        s.show(caption + "x", 1501);  // a longer caption
        EXPECT_EQ(s.label.text(), caption + "x1,501");
        // A label set by anyone else is put right.
        s.label.set_text("?");
        s.show(caption + "x", 1501);
        EXPECT_EQ(s.label.text(), caption + "x1,501");
    }
}

// Captions shorter than a word are compared by halves or bytes: a change at
// any byte of any such length starts a new round.
TEST(LabelText, ShortCaptionsDifferAtEveryByte) {
    for (size_t n = 1; n < 8; ++n) {
        const std::string caption = std::string("Kasse: ").substr(0, n);
        for (size_t at = 0; at < n; ++at) {
            ui::CaptionRound captions;
            const uint64_t first = captions.of({caption});
            EXPECT_EQ(captions.of({std::string(caption)}), first) << n;
            std::string other = caption;
            other[at] = '#';
            EXPECT_NE(captions.of({other}), first) << n << " at " << at;
        }
    }
}

TEST(LabelText, EachLabelCatchesUpWithCaptionsChangedWhileItWasNotShown) {
    ui::CaptionRound captions;
    ui::Label a("a"), b("b");
    ui::LabelText ta, tb;
    auto show = [&](ui::LabelText& t, ui::Label& l, const std::string& caption) {
        t.set(&l, 7, captions.of({caption}), [&](std::string& s) { s.append(caption).append("7"); });
    };
    show(ta, a, "Old: ");
    show(tb, b, "Old: ");
    show(ta, a, "New: ");  // only a is refreshed in this round
    show(ta, a, "New: ");
    show(tb, b, "New: ");  // b was written in an older round
    EXPECT_EQ(a.text(), "New: 7");
    EXPECT_EQ(b.text(), "New: 7");
}

TEST(LabelText, JoinedTextIsComparedInPlace) {
    ui::Label l("l");
    ui::set_joined(&l, {"Economy: ", "growth"});
    EXPECT_EQ(l.text(), "Economy: growth");
    const uint64_t revision = l.text_revision();
    ui::set_joined(&l, {"Economy: gro", "wth"});  // the same line cut elsewhere
    EXPECT_EQ(l.text_revision(), revision);
    ui::set_joined(&l, {"Economy: ", "growt"});  // a shorter line
    EXPECT_EQ(l.text(), "Economy: growt");
    ui::set_joined(&l, {"Economy: ", "growth", "!"});  // a longer one
    EXPECT_EQ(l.text(), "Economy: growth!");
    ui::set_joined(&l, {});
    EXPECT_EQ(l.text(), "");
    ui::set_joined(nullptr, {"nothing to write"});
}

// A text made from values and quoted texts (a name, a key): a change to any of
// them, or to how many there are, writes it again.
TEST(LabelText, ValuesAndQuotedTextsEachCount) {
    ui::Label l("l");
    ui::LabelText text;
    int writes = 0;
    auto show = [&](std::initializer_list<int64_t> values, const std::string& name) {
        text.set(&l, values, {name}, [&] {
            ++writes;
            return name + " " + std::to_string(values.size());
        });
    };
    show({1, 2}, "Gold");
    show({1, 2}, std::string("Gold"));
    EXPECT_EQ(writes, 1);
    auto written = [&](std::initializer_list<int64_t> values, const std::string& name) {
        const int before = writes;
        show(values, name);
        EXPECT_EQ(writes, before + 1) << name << " " << values.size();
        EXPECT_EQ(l.text(), name + " " + std::to_string(values.size()));
    };
    written({1, 3}, "Gold");           // a value
    written({1, 3}, "Golf");           // a byte of the text
    written({1, 3}, "Cotton prices");  // a longer text
    written({1, 3, 0}, "Cotton prices");  // one value more
    written({}, "Cotton prices");         // none
    // More values than a memo keeps: made every time, whatever lies beside
    // the values it keeps (here the label's revision after the write).
    const auto after = static_cast<int64_t>(l.text_revision()) + 1;
    written({1, 2, 3, 4, after}, "Cotton prices");
    written({1, 2, 3, 4, after}, "Cotton prices");
    l.set_text("?");  // written by someone else
    show({}, "Cotton prices");
    EXPECT_EQ(l.text(), "Cotton prices 0");
}
