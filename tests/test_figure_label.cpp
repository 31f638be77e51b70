// Labels written again only when their figure, their captions or the label
// itself changed: a missed change leaves a stale text on screen.
#include <gtest/gtest.h>

#include <string>

#include "core/figure_label.h"
#include "platform/numfmt.h"

namespace {

struct Shown {
    ui::Label label{"l"};
    CaptionRound captions;
    FigureLabel text;
    int writes = 0;
    void show(const std::string& caption, int64_t v) {
        text.set(&label, v, captions.of({caption}), [&](std::string& s) {
            ++writes;
            s.append(caption).append(ne::fmt_group0(v));
        });
    }
};

}  // namespace

TEST(FigureLabel, WritesAgainOnlyWhatChanged) {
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
TEST(FigureLabel, ShortCaptionsDifferAtEveryByte) {
    for (size_t n = 1; n < 8; ++n) {
        const std::string caption = std::string("Kasse: ").substr(0, n);
        for (size_t at = 0; at < n; ++at) {
            CaptionRound captions;
            const uint64_t first = captions.of({caption});
            EXPECT_EQ(captions.of({std::string(caption)}), first) << n;
            std::string other = caption;
            other[at] = '#';
            EXPECT_NE(captions.of({other}), first) << n << " at " << at;
        }
    }
}

TEST(FigureLabel, EachLabelCatchesUpWithCaptionsChangedWhileItWasNotShown) {
    CaptionRound captions;
    ui::Label a("a"), b("b");
    FigureLabel ta, tb;
    auto show = [&](FigureLabel& t, ui::Label& l, const std::string& caption) {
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

TEST(FigureLabel, JoinedTextIsComparedInPlace) {
    ui::Label l("l");
    set_joined(&l, {"Economy: ", "growth"});
    EXPECT_EQ(l.text(), "Economy: growth");
    const uint64_t revision = l.text_revision();
    set_joined(&l, {"Economy: gro", "wth"});  // the same line cut elsewhere
    EXPECT_EQ(l.text_revision(), revision);
    set_joined(&l, {"Economy: ", "growt"});  // a shorter line
    EXPECT_EQ(l.text(), "Economy: growt");
    set_joined(&l, {"Economy: ", "growth", "!"});  // a longer one
    EXPECT_EQ(l.text(), "Economy: growth!");
    set_joined(&l, {});
    EXPECT_EQ(l.text(), "");
    set_joined(nullptr, {"nothing to write"});
}
