#pragma once
// Retained UI model: a screen is a tree of named widgets built once by its
// layout. Game objects keep plain non-owning pointers into the tree; renderers
// draw what is shown and forward input through the widgets' operations.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/roles.h"

namespace ui {

enum class Color { Black, Red };
enum class Kind { Node, Panel, Label, Button, Slider, Toggle, Dropdown, FillBar, Chart, Image };

const char* kind_name(Kind k);

class Widget;

// Bumped by every visible change, so a renderer can sleep while nothing changes.
uint64_t change_count();
// A change that belongs to no one widget (a renderer's own redraw request).
void note_change();
// A widget's own properties changed (text, shown, value, ...).
void note_change(const Widget& w);
// A widget's children were added, removed or reordered.
void note_structure(const Widget& w);

// What changed since the last call, by widget id, each id once. Changes are
// kept per thread: each thread runs its own screens.
struct Changes {
    std::vector<uint64_t> props;
    std::vector<uint64_t> structure;
    bool empty() const { return props.empty() && structure.empty(); }
};
Changes take_changes();
// Forgets what changed, for a thread with no renderer to tell (the balance
// lab); keeps the log's room for the next round.
void drop_changes();
// While one is alive, the thread's changes are counted but not noted by id:
// for a driver that drops them after each of its frames anyway (the lab's
// months). What was noted before stays noted.
class UnheardChanges;
// False while an UnheardChanges is alive: no renderer hears what changes, so
// texts made only to be told (to assistive technology) need not be made.
bool changes_heard();
class UnheardChanges {
public:
    UnheardChanges();
    ~UnheardChanges();
    UnheardChanges(const UnheardChanges&) = delete;
    UnheardChanges& operator=(const UnheardChanges&) = delete;
};

class Widget {
    // First, side by side: the reset of a reused screen reads these of every
    // widget, and one cache line a widget is what that walk costs.
    Kind kind_;
    bool shown_ = true;
    // Its edit stamp: moved by every noted change of a property.
    mutable uint64_t edited_ = 0;

public:
    Widget(Kind kind, std::string name);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Widget* parent() const { return parent_; }
    // Unique among the widgets of the process and kept while the widget lives;
    // a template copy gets its own. Renderers key their elements by it.
    uint64_t id() const { return id_; }
    // Moves on with every change of its own properties, all of which are
    // set through its operations: a widget whose stamp has not moved still
    // holds what it held. Its handlers (on_click, on_change, ...) are no
    // property: nothing draws them, and a screen's reset keeps them.
    uint64_t edited() const { return edited_; }

    // Layout hints for renderers; they carry no game meaning. Like every
    // property, each is set through its setter, which moves the edit stamp.
    Role role() const { return role_; }
    void set_role(Role r);
    float width() const { return width_; }  // preferred width in layout units, 0 = automatic
    void set_width(float w);
    float height() const { return height_; }  // preferred height, 0 = automatic
    void set_height(float h);
    bool same_line() const { return same_line_; }  // place beside the previous sibling
    void set_same_line(bool on);
    bool enter_key() const { return enter_key_; }  // the control the Enter key presses
    void set_enter_key(bool on);
    const std::string& title() const { return title_; }  // caption of a window, when it has one
    void set_title(std::string t);
    // What assistive technology calls the widget, when its own text does not
    // say what it does (a slider's "Quantity", "Raise food spending", a bar's
    // "Health"); set by the layout from the language's texts. A value a
    // control reports (a slider's amount) is told apart from its name.
    const std::string& access_name() const { return access_name_; }
    void set_access_name(std::string n);
    // A text whose every new wording is told to assistive technology as it
    // comes (a receipt, a refusal, the month's line), without the focus moving.
    bool announce() const { return announce_; }
    void set_announce(bool on);
    float y_offset() const { return y_offset_; }  // vertical shift in layout units
    void set_y_offset(float y);
    // When it was last shown or raised, for the stacking of panels.
    uint64_t shown_seq() const { return shown_seq_; }
    void raise();

    bool shown() const { return shown_; }
    bool visible() const;  // shown, and every ancestor shown
    void Show() { set_shown(true); }
    void Hide() { set_shown(false); }
    // Notifies on a change only; most frames set what already holds.
    void set_shown(bool on) {
        if (shown_ != on) change_shown(on);
    }
    std::vector<std::function<void()>> on_shown;
    std::vector<std::function<void()>> on_hidden;

    template <class T, class... A>
    T* add(A&&... args) {
        auto w = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = w.get();
        add_child(std::move(w));
        return raw;
    }
    Widget* add_child(std::unique_ptr<Widget> w);
    // Copy of a template as the last child; callbacks are not copied.
    Widget* instantiate(const Widget& tmpl);
    void remove_child(const Widget* w);
    void move_child_to_end(const Widget* w);  // drawn after its siblings
    void remove_all_children();
    const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }

    Widget* find(std::string_view name);  // self or descendant, depth first
    template <class T>
    T* find_as(std::string_view name) { return dynamic_cast<T*>(find(name)); }

    virtual std::unique_ptr<Widget> clone() const;

protected:
    void copy_base(const Widget& from);

private:
    void change_shown(bool on);
    std::string name_;
    uint64_t id_;
    Widget* parent_ = nullptr;
    Role role_ = Role::None;
    bool same_line_ = false;
    bool enter_key_ = false;
    bool announce_ = false;
    float width_ = 0, height_ = 0;
    std::string title_;
    std::string access_name_;
    float y_offset_ = 0;
    uint64_t shown_seq_ = 0;
    std::vector<std::unique_ptr<Widget>> children_;
    // The change log's round in which this widget was last noted, so that
    // each is noted once a round without a set of ids.
    mutable uint64_t noted_props_ = 0, noted_structure_ = 0;
    friend void note_change(const Widget& w);
    friend void note_structure(const Widget& w);
};

// A refresh of label texts put off while nobody can see them: each of its
// labels runs it before its text is read or written, and a renderer's
// take_changes() runs every one that is owed first, so whoever reads a label
// or hears what changed finds what the refresh would have written.
class PutOff : public std::enable_shared_from_this<PutOff> {
public:
    explicit PutOff(std::function<void()> refresh) : refresh_(std::move(refresh)) {}
    void later();
    void now() {
        due_ = false;
        refresh_();
    }
    // Owes nothing any more, without running: for a screen put back as it
    // was built, whose labels are then set as recorded.
    void drop() const { due_ = false; }
    // Put off and not run since.
    bool due() const { return due_; }
    void if_due() const {
        if (!due_) return;
        due_ = false;
        refresh_();
    }

private:
    friend Changes take_changes();
    std::function<void()> refresh_;
    mutable bool due_ = false;
    bool listed_ = false;  // in the thread's list of what is owed
};

class Label : public Widget {
public:
    explicit Label(std::string name, std::string text = {}) : Widget(Kind::Label, std::move(name)), text_(std::move(text)) {}
    const std::string& text() const {
        catch_up();
        return text_;
    }
    void set_text(std::string&& t);
    // Compared before it is copied: most frames write what a label already says.
    void set_text(const std::string& t);
    void set_text(const char* t) { set_text(std::string(t)); }
    // Counts the changes of the text, whoever made them.
    uint64_t text_revision() const {
        catch_up();
        return text_revision_;
    }
    Color color() const { return color_; }
    void set_color(Color c) {
        if (c != color_) change_color(c);
    }
    // The refresh that may owe this label its text (a copy has none).
    void put_off_by(std::shared_ptr<PutOff> p) { put_off_ = std::move(p); }
    void drop_owed() const {
        if (put_off_ != nullptr) put_off_->drop();
    }
    bool put_off() const { return put_off_ != nullptr; }
    // That refresh, for a check that it writes only its own labels.
    PutOff* put_off_refresh() const { return put_off_.get(); }
    std::unique_ptr<Widget> clone() const override;

private:
    void catch_up() const {
        if (put_off_ != nullptr) put_off_->if_due();
    }
    void change_color(Color c);
    std::string text_;
    uint64_t text_revision_ = 0;
    Color color_ = Color::Black;
    std::shared_ptr<PutOff> put_off_;
};

class Panel : public Widget {
public:
    explicit Panel(std::string name, bool shown = false) : Widget(Kind::Panel, std::move(name)) {
        if (!shown) set_shown(false);
    }
    std::unique_ptr<Widget> clone() const override;
};

class Button : public Widget {
public:
    // The caption is a child label; label binders find it by its own name.
    explicit Button(std::string name, std::string caption_label = {}, std::string caption = {});
    // The caption label, a child made with the button (or none).
    Label* caption() const { return caption_; }
    std::vector<std::function<void()>> on_click;
    void Click();
    std::string caption_text() const { return caption_ ? caption_->text() : std::string(); }
    // The choice of a row of tabs that is in force (drawn marked, and told to
    // assistive technology as pressed).
    bool selected() const { return selected_; }
    void set_selected(bool on) {
        if (on != selected_) change_selected(on);
    }
    std::unique_ptr<Widget> clone() const override;

private:
    void change_selected(bool on);
    Label* caption_ = nullptr;
    bool selected_ = false;
};

class Slider : public Widget {
public:
    explicit Slider(std::string name, float min = 0, float max = 1, bool whole = true)
        : Widget(Kind::Slider, std::move(name)), min_(min), max_(max), whole_(whole) {}
    float min() const { return min_; }
    float max() const { return max_; }
    float value() const { return value_; }
    bool whole() const { return whole_; }
    // A player's move or a value set by code: clamped, rounded when whole, and
    // reported to on_change when it differs from the current value.
    void set_value(float v);
    void set_max(float m);  // re-clamps the value and reports the change
    void set_min(float m);
    std::vector<std::function<void(float)>> on_change;
    std::unique_ptr<Widget> clone() const override;

private:
    void apply(float v);
    float min_, max_;
    float value_ = 0;
    bool whole_;
    bool settled_ = false;  // value_ is what apply makes of it within the bounds
};

class Toggle : public Widget {
public:
    explicit Toggle(std::string name, std::string caption_label = {});
    Label* caption() const { return caption_; }  // as a button's
    bool on() const { return on_; }
    void set_on(bool on);  // reports a change
    std::vector<std::function<void(bool)>> on_change;
    std::unique_ptr<Widget> clone() const override;

private:
    Label* caption_ = nullptr;
    bool on_ = false;
};

class Dropdown : public Widget {
public:
    explicit Dropdown(std::string name, size_t options = 0) : Widget(Kind::Dropdown, std::move(name)), options_(options) {}
    const std::vector<std::string>& options() const { return options_; }
    void set_option(size_t i, std::string caption);
    void set_options(std::vector<std::string> o);
    int value() const { return value_; }
    void set_value(int v);         // reports a change
    void set_value_silent(int v);  // no report
    std::vector<std::function<void(int)>> on_change;
    std::unique_ptr<Widget> clone() const override;

private:
    std::vector<std::string> options_;
    int value_ = 0;
};

class FillBar : public Widget {
public:
    explicit FillBar(std::string name) : Widget(Kind::FillBar, std::move(name)) {}
    float fill() const { return fill_; }  // the renderer limits it to 0..1
    void set_fill(float f);
    std::unique_ptr<Widget> clone() const override;

private:
    float fill_ = 0;
};

class Image : public Widget {
public:
    explicit Image(std::string name, Icon icon = Icon::None) : Widget(Kind::Image, std::move(name)), icon_(icon) {}
    Icon icon() const { return icon_; }  // what to draw
    void set_icon(Icon icon);
    std::unique_ptr<Widget> clone() const override;

private:
    Icon icon_;
};

struct ChartPoint {
    double x, y, size;
};

// A month marked on a chart: where, and which of the chart's kinds of mark.
struct ChartMark {
    double x;
    int kind;
    bool operator==(const ChartMark&) const = default;
};

// Line chart with named categories; a batch shows its changes together.
class Chart : public Widget {
public:
    explicit Chart(std::string name) : Widget(Kind::Chart, std::move(name)) {}
    void add_category(const std::string& cat, Role role = Role::None);
    // The category drawn for a role (the price line), if any.
    const std::vector<ChartPoint>* series(Role role) const;
    bool has_category(const std::string& cat) const { return pending_.count(cat) != 0; }
    void StartBatch() { in_batch_ = true; }
    void ClearCategory(const std::string& cat);
    void AddPointToCategory(const std::string& cat, double x, double y, double size);
    void EndBatch();
    const std::map<std::string, std::vector<ChartPoint>>& data() const { return shown_data_; }
    uint64_t batches() const { return batches_; }
    std::unique_ptr<Widget> clone() const override;

    // A chart of several lines: each category is drawn in the order it was
    // added, named in a legend by its label. Set by a layout, before the data.
    void set_label(const std::string& cat, std::string label);
    const std::vector<std::pair<std::string, std::string>>& lines() const { return lines_; }
    // A faint line: another player's beside the player's own (drawn beneath
    // the others, and each can be hidden from the legend).
    void set_faint(const std::string& cat, bool faint = true);
    bool faint(const std::string& cat) const { return faint_.count(cat) != 0; }
    // Marked months and the legend's name of each kind of mark (by index).
    void set_marks(std::vector<ChartMark> marks);
    const std::vector<ChartMark>& marks() const { return marks_; }
    const std::vector<std::string>& mark_names() const { return mark_names_; }
    void set_mark_names(std::vector<std::string> names);
    // When set, x is counted in months from January of this year, and the
    // axis names the years instead of counting months back.
    int years_from() const { return years_from_; }
    void set_years_from(int year);

private:
    std::map<std::string, std::vector<ChartPoint>> pending_, shown_data_;
    std::map<std::string, Role> roles_;
    std::vector<std::pair<std::string, std::string>> lines_;
    std::set<std::string> faint_;
    std::vector<ChartMark> marks_, pending_marks_;
    std::vector<std::string> mark_names_;
    int years_from_ = 0;
    bool in_batch_ = false;
    uint64_t batches_ = 0;
};

// Label of a widget for simple readers: a label's text or a button's caption.
std::string text_of(const Widget* w);

// The widget of an id in a tree, or null.
Widget* find_by_id(Widget& root, uint64_t id);

}  // namespace ui
