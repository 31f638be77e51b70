/*
 * Keeps a tree of widgets and a log per thread of which ones changed, for a renderer to read. A
 * typical setter compares, stores, then calls note_change(), which moves the widget's edit stamp
 * and lists its id once per round; changes to a child list go through note_structure() instead.
 * take_changes() runs the label refreshes still owed, then hands over both lists and opens a new
 * round. A control that reports its value calls its handlers last, after the value is stored and
 * noted. In clone(), a derived class copies its own fields and copy_base() the shared ones and the
 * children.
 */
#include "platform/ui.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ui {

namespace {

// Ids are shared by all threads; the change log belongs to the thread whose
// screens it describes.
std::atomic<uint64_t> g_next_id{1};

// Each thread's log numbers its rounds in a range of its own, so a widget's
// mark from another thread's log never matches this one's.
std::atomic<uint64_t> g_next_log{1};

struct ChangeLog {
    uint64_t count = 0;
    uint64_t shown_seq = 0;
    // The first log starts at 1 << 40 and the second at 2 << 40, so 2^40 rounds fit before two
    // ranges meet. No range starts at 0, which is the mark of a widget never noted.
    uint64_t round = g_next_log.fetch_add(1, std::memory_order_relaxed) << 40;
    // The widgets' edit stamps, in the same range of this thread's own.
    uint64_t edits = round;
    std::vector<uint64_t> props_order, structure_order;
    // The put-off refreshes that may owe texts; each is listed once.
    std::vector<std::weak_ptr<PutOff>> owed;
    int unheard = 0;  // UnheardChanges alive
};
thread_local ChangeLog t_log;

// Calls the handlers as they were when the value changed, so one that adds or
// drops handlers does not disturb this report. Nearly every control has one
// handler: that one is copied alone, without a copy of the list.
template <class Arg>
void report(const std::vector<std::function<void(Arg)>>& handlers, Arg v) {
    if (handlers.empty()) return;
    if (handlers.size() == 1) {
        // The copy keeps the running function alive if it changes the list it came from.
        std::function<void(Arg)> h = handlers.front();
        if (h) h(v);
        return;
    }
    auto copy = handlers;
    for (auto& h : copy)
        if (h) h(v);
}

}  // namespace

// Needs an owner in a shared_ptr: without one the weak pointer is empty and take_changes() passes
// it over. now() and drop() clear due_ but leave the entry listed, so a later call only has to set
// due_ again.
void PutOff::later() {
    due_ = true;
    if (listed_) return;
    listed_ = true;
    t_log.owed.push_back(weak_from_this());
}

uint64_t change_count() { return t_log.count; }
void note_change() { ++t_log.count; }

bool changes_heard() { return t_log.unheard == 0; }

// A counter rather than a flag, so these may nest. It belongs to the thread, so one must end on
// the thread that made it.
UnheardChanges::UnheardChanges() { ++t_log.unheard; }
UnheardChanges::~UnheardChanges() { --t_log.unheard; }

void note_change(const Widget& w) {
    ++t_log.count;
    // The stamp moves before the early return, so edited() is right even when the id is not
    // listed. Three changes in one round move the stamp three times and list the id once.
    w.edited_ = ++t_log.edits;
    if (t_log.unheard != 0 || w.noted_props_ == t_log.round) return;
    w.noted_props_ = t_log.round;
    t_log.props_order.push_back(w.id());
}

// Leaves the edit stamp alone: edited() speaks of a widget's own properties, not of its children.
void note_structure(const Widget& w) {
    ++t_log.count;
    if (t_log.unheard != 0 || w.noted_structure_ == t_log.round) return;
    w.noted_structure_ = t_log.round;
    t_log.structure_order.push_back(w.id());
}

Changes take_changes() {
    // A renderer hears of the texts the put-off refreshes owe, as if they
    // had run in the frame.
    if (!t_log.owed.empty()) {
        // Taken out of the log first, because a refresh may call later() and add to the list while
        // this loop runs.
        auto owed = std::move(t_log.owed);
        t_log.owed.clear();
        for (const auto& w : owed)
            if (auto p = w.lock()) {
                // Cleared before the refresh runs, so one that puts itself off again is listed for
                // the next call.
                p->listed_ = false;
                p->if_due();
            }
    }
    // A new round: every widget may be noted again.
    ++t_log.round;
    Changes c{std::move(t_log.props_order), std::move(t_log.structure_order)};
    t_log.props_order.clear();
    t_log.structure_order.clear();
    return c;
}

// Refreshes that are owed are neither run nor forgotten here; they wait for the next
// take_changes().
void drop_changes() {
    ++t_log.round;
    t_log.props_order.clear();
    t_log.structure_order.clear();
}

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Node: return "node";
        case Kind::Panel: return "panel";
        case Kind::Label: return "label";
        case Kind::Button: return "button";
        case Kind::Slider: return "slider";
        case Kind::Toggle: return "toggle";
        case Kind::Dropdown: return "dropdown";
        case Kind::FillBar: return "fillbar";
        case Kind::Chart: return "chart";
        case Kind::Image: return "image";
    }
    // Reached only by a value that is none of the enumerators.
    return "node";
}

Widget::Widget(Kind kind, std::string name)
    : kind_(kind), name_(std::move(name)), id_(g_next_id.fetch_add(1, std::memory_order_relaxed)) {}
Widget::~Widget() = default;

bool Widget::visible() const {
    for (const Widget* w = this; w != nullptr; w = w->parent_)
        if (!w->shown_) return false;
    return true;
}

// Reached through set_shown() when the state really differs. State, stacking number and log are
// all up to date before the handlers run, so a handler that asks shown() gets the new answer.
void Widget::change_shown(bool on) {
    shown_ = on;
    if (on) shown_seq_ = ++t_log.shown_seq;
    note_change(*this);
    // Copy: a handler may add handlers.
    auto handlers = on ? on_shown : on_hidden;
    for (auto& h : handlers)
        if (h) h();
}

void Widget::set_title(std::string t) {
    if (t == title_) return;
    title_ = std::move(t);
    note_change(*this);
}

void Widget::set_access_name(std::string n) {
    if (n == access_name_) return;
    access_name_ = std::move(n);
    note_change(*this);
}

void Widget::set_y_offset(float y) {
    if (y == y_offset_) return;
    y_offset_ = y;
    note_change(*this);
}

void Widget::set_role(Role r) {
    if (r == role_) return;
    role_ = r;
    note_change(*this);
}

void Widget::set_width(float w) {
    if (w == width_) return;
    width_ = w;
    note_change(*this);
}

void Widget::set_height(float h) {
    if (h == height_) return;
    height_ = h;
    note_change(*this);
}

void Widget::set_same_line(bool on) {
    if (on == same_line_) return;
    same_line_ = on;
    note_change(*this);
}

void Widget::set_enter_key(bool on) {
    if (on == enter_key_) return;
    enter_key_ = on;
    note_change(*this);
}

void Widget::set_announce(bool on) {
    if (on == announce_) return;
    announce_ = on;
    note_change(*this);
}

// The renderer that raised it knows; its stamp moves all the same.
void Widget::raise() {
    shown_seq_ = ++t_log.shown_seq;
    edited_ = ++t_log.edits;
}

// Takes ownership and notes the parent, not the child. The returned pointer stays good while the
// list grows, since only the unique_ptrs move.
Widget* Widget::add_child(std::unique_ptr<Widget> w) {
    w->parent_ = this;
    children_.push_back(std::move(w));
    note_structure(*this);
    return children_.back().get();
}

Widget* Widget::instantiate(const Widget& tmpl) {
    auto copy = tmpl.clone();
    // Written directly, after clone() has copied the template's often hidden state, so no on_shown
    // handler runs. The fresh number stacks the copy above what this thread showed before.
    copy->shown_ = true;
    copy->shown_seq_ = ++t_log.shown_seq;
    return add_child(std::move(copy));
}

// Looks at direct children only and does nothing for a pointer it does not find. Erasing destroys
// the child with its whole subtree, so plain pointers into it end here.
void Widget::remove_child(const Widget* w) {
    auto it = std::find_if(children_.begin(), children_.end(), [w](const auto& c) { return c.get() == w; });
    if (it != children_.end()) {
        children_.erase(it);
        note_structure(*this);
    }
}

void Widget::move_child_to_end(const Widget* w) {
    auto it = std::find_if(children_.begin(), children_.end(), [w](const auto& c) { return c.get() == w; });
    if (it == children_.end() || it + 1 == children_.end()) return;
    // Moves one child and keeps the order of the rest: moving B in A B C D gives A C D B.
    std::rotate(it, it + 1, children_.end());
    note_structure(*this);
}

void Widget::remove_all_children() {
    if (children_.empty()) return;
    children_.clear();
    note_structure(*this);
}

// Checks itself, then each child's subtree in order, so of several widgets with one name the first
// in that order is returned.
Widget* Widget::find(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Widget* f = c->find(name)) return f;
    return nullptr;
}

// Id, edit stamp and handlers stay the copy's own. Fields are written without a note, while
// children are cloned one by one and appended, so the target should have none of its own yet.
void Widget::copy_base(const Widget& from) {
    role_ = from.role_;
    title_ = from.title_;
    access_name_ = from.access_name_;
    announce_ = from.announce_;
    width_ = from.width_;
    height_ = from.height_;
    y_offset_ = from.y_offset_;
    same_line_ = from.same_line_;
    enter_key_ = from.enter_key_;
    shown_ = from.shown_;
    shown_seq_ = from.shown_seq_;
    for (auto& c : from.children_) add_child(c->clone());
}

std::unique_ptr<Widget> Widget::clone() const {
    auto w = std::make_unique<Widget>(kind_, name_);
    w->copy_base(*this);
    return w;
}

void Label::set_text(std::string&& t) {
    // What a put-off refresh owes goes first, so that this write stays.
    catch_up();
    if (t == text_) return;
    text_ = std::move(t);
    ++text_revision_;
    note_change(*this);
}

void Label::set_text(const std::string& t) {
    // The refresh may write this very label; if_due() clears its flag before running, so that
    // inner set_text() does not start it again.
    catch_up();
    if (t == text_) return;
    text_ = t;
    ++text_revision_;
    note_change(*this);
}

void Label::change_color(Color c) {
    color_ = c;
    note_change(*this);
}

std::unique_ptr<Widget> Label::clone() const {
    // text() runs an owed refresh first, so the copy gets the current wording although it is not
    // tied to the refresh.
    auto w = std::make_unique<Label>(name(), text());
    w->color_ = color_;
    w->copy_base(*this);
    return w;
}

std::unique_ptr<Widget> Panel::clone() const {
    // Built as shown so that the constructor does not hide it and note a change; copy_base() then
    // sets the real state.
    auto w = std::make_unique<Panel>(name(), true);
    w->copy_base(*this);
    return w;
}

// An empty caption_label means no child and a null caption(). clone() relies on this: copy_base()
// brings the caption along, and a second one would double it.
Button::Button(std::string name, std::string caption_label, std::string caption_text) : Widget(Kind::Button, std::move(name)) {
    if (!caption_label.empty()) caption_ = add<Label>(std::move(caption_label), std::move(caption_text));
}

void Button::Click() {
    // The handlers run from a copy, so one may add or remove handlers during the click.
    auto handlers = on_click;
    for (auto& h : handlers)
        if (h) h();
}

void Button::change_selected(bool on) {
    selected_ = on;
    note_change(*this);
}

std::unique_ptr<Widget> Button::clone() const {
    auto w = std::make_unique<Button>(name());
    w->selected_ = selected_;
    w->copy_base(*this);
    // The pointer must lead to the copy's own label, not the original's, so it is looked up again
    // by kind and name among the cloned children.
    if (caption_)
        for (auto& c : w->children())
            if (c->kind() == Kind::Label && c->name() == caption_->name()) w->caption_ = static_cast<Label*>(c.get());
    return w;
}

void Slider::apply(float v) {
    // NaN compares false with both bounds and would pass the clamping untouched.
    if (std::isnan(v)) v = min_;
    // With the bounds crossed, min wins: min 0 and max -1 leave 0 as the only value.
    float hi = max_ < min_ ? min_ : max_;
    if (v < min_) v = min_;
    if (v > hi) v = hi;
    if (whole_) v = std::round(v);
    // Rounding can step over a fractional maximum: with max 2.6, a value of 2.6 rounds to 3 and is
    // brought back to 2.
    if (v > hi) v = std::floor(hi);
    // Clamping and rounding again gives the same value, so until a bound
    // moves a new call with this value changes nothing.
    settled_ = true;
    if (v == value_) return;
    value_ = v;
    note_change(*this);
    report(on_change, value_);
}

void Slider::set_value(float v) { apply(v); }

// Lowering max from 10 to 5 with a value of 8 stores 5 and reports it. A slider built with min 1
// still holds 0 until apply() first runs, so even an unchanged max then raises it to 1.
void Slider::set_max(float m) {
    if (std::isnan(m)) m = min_;
    if (m == max_ && settled_) return;
    if (m != max_) {
        max_ = m;
        note_change(*this);
    }
    // A settled value is whole when the slider is: one that lies within the
    // new bounds would come out of apply as it went in.
    if (settled_ && value_ >= min_ && value_ <= (max_ < min_ ? min_ : max_)) return;
    apply(value_);
}

// Always goes through apply(): raising min to 3 with a value of 2 and max 10 stores 3 and reports
// it.
void Slider::set_min(float m) {
    if (std::isnan(m)) m = 0;
    if (m != min_) {
        min_ = m;
        note_change(*this);
    }
    apply(value_);
}

std::unique_ptr<Widget> Slider::clone() const {
    // settled_ starts false in the copy, so its first set_max() goes through apply() once.
    auto w = std::make_unique<Slider>(name(), min_, max_, whole_);
    w->value_ = value_;
    w->copy_base(*this);
    return w;
}

Toggle::Toggle(std::string name, std::string caption_label) : Widget(Kind::Toggle, std::move(name)) {
    if (!caption_label.empty()) caption_ = add<Label>(std::move(caption_label));
}

void Toggle::set_on(bool on) {
    if (on == on_) return;
    on_ = on;
    note_change(*this);
    report(on_change, on_);
}

std::unique_ptr<Widget> Toggle::clone() const {
    auto w = std::make_unique<Toggle>(name());
    w->on_ = on_;
    w->copy_base(*this);
    if (caption_)
        for (auto& c : w->children())
            if (c->kind() == Kind::Label && c->name() == caption_->name()) w->caption_ = static_cast<Label*>(c.get());
    return w;
}

void Dropdown::set_option(size_t i, std::string caption) {
    // Grows the list to reach i and fills the gap with empty captions: index 3 on a list of one
    // leaves 1 and 2 empty.
    if (i >= options_.size()) options_.resize(i + 1);
    if (options_[i] == caption) return;
    options_[i] = std::move(caption);
    note_change(*this);
}

// Notes a change without comparing, and keeps the chosen index.
void Dropdown::set_options(std::vector<std::string> o) {
    options_ = std::move(o);
    note_change(*this);
}

void Dropdown::set_value(int v) {
    if (v == value_) return;
    value_ = v;
    note_change(*this);
    report(on_change, value_);
}

// Skips only the handlers; the change is still noted, so a renderer redraws the choice.
void Dropdown::set_value_silent(int v) {
    if (v == value_) return;
    value_ = v;
    note_change(*this);
}

std::unique_ptr<Widget> Dropdown::clone() const {
    auto w = std::make_unique<Dropdown>(name());
    w->options_ = options_;
    w->value_ = value_;
    w->copy_base(*this);
    return w;
}

void FillBar::set_fill(float f) {
    if (f == fill_) return;
    fill_ = f;
    note_change(*this);
}

std::unique_ptr<Widget> FillBar::clone() const {
    auto w = std::make_unique<FillBar>(name());
    w->fill_ = fill_;
    w->copy_base(*this);
    return w;
}

void Image::set_icon(Icon icon) {
    if (icon == icon_) return;
    icon_ = icon;
    note_change(*this);
}

std::unique_ptr<Widget> Image::clone() const {
    auto w = std::make_unique<Image>(name(), icon_);
    w->copy_base(*this);
    return w;
}

void Chart::add_category(const std::string& cat, Role role) {
    // Asked before the next line, which creates the entry. Points already held by a known category
    // are kept.
    const bool is_new = pending_.count(cat) == 0;
    pending_[cat];
    shown_data_[cat];
    bool role_changed = false;
    if (role != Role::None) {
        // try_emplace leaves an existing role in place, so the old one can be compared before it
        // is overwritten. Role::None does not get here and so never erases a role.
        auto [it, added] = roles_.try_emplace(cat, role);
        role_changed = added || it->second != role;
        it->second = role;
    }
    if (is_new || role_changed) note_change(*this);
}

void Chart::set_mark_names(std::vector<std::string> names) {
    if (names == mark_names_) return;
    mark_names_ = std::move(names);
    note_change(*this);
}

void Chart::set_years_from(int year) {
    if (year == years_from_) return;
    years_from_ = year;
    note_change(*this);
}

void Chart::ClearCategory(const std::string& cat) {
    pending_[cat].clear();
    if (!in_batch_) EndBatch();
}

// Outside a batch each point is published at once, with a copy of all the data: 100 points make
// 100 copies and move batches() by 100, against one inside a batch.
void Chart::AddPointToCategory(const std::string& cat, double x, double y, double size) {
    pending_[cat].push_back({x, y, size});
    if (!in_batch_) EndBatch();
}

void Chart::set_label(const std::string& cat, std::string label) {
    add_category(cat);
    for (auto& l : lines_)
        if (l.first == cat) {
            // Replaced in place, so a new label does not change the order in which lines are
            // drawn.
            l.second = std::move(label);
            note_change(*this);
            return;
        }
    lines_.emplace_back(cat, std::move(label));
    note_change(*this);
}

void Chart::set_faint(const std::string& cat, bool faint) {
    // The parameter hides the method of the same name, hence this->.
    if (faint == this->faint(cat)) return;
    if (faint) faint_.insert(cat);
    else faint_.erase(cat);
    note_change(*this);
}

void Chart::set_marks(std::vector<ChartMark> marks) {
    pending_marks_ = std::move(marks);
    if (!in_batch_) EndBatch();
}

// Copies instead of moving, because the pending data is the base of the next batch, which may
// touch a single category. batches_ moves even when nothing differs.
void Chart::EndBatch() {
    in_batch_ = false;
    shown_data_ = pending_;
    marks_ = pending_marks_;
    ++batches_;
    note_change(*this);
}

// Roles are kept in order of category name, so if two categories share a role the first by name is
// returned. The pointer leads into the shown data, which EndBatch() replaces, so fetch it again
// after a batch.
const std::vector<ChartPoint>* Chart::series(Role role) const {
    for (const auto& [cat, r] : roles_)
        if (r == role) {
            auto it = shown_data_.find(cat);
            return it == shown_data_.end() ? nullptr : &it->second;
        }
    return nullptr;
}

std::unique_ptr<Widget> Chart::clone() const {
    // Neither the open batch nor the batch count is copied. A copy made in mid-batch holds the
    // pending points and shows them at its next EndBatch().
    auto w = std::make_unique<Chart>(name());
    w->pending_ = pending_;
    w->shown_data_ = shown_data_;
    w->roles_ = roles_;
    w->lines_ = lines_;
    w->faint_ = faint_;
    w->marks_ = marks_;
    w->pending_marks_ = pending_marks_;
    w->mark_names_ = mark_names_;
    w->years_from_ = years_from_;
    w->copy_base(*this);
    return w;
}

// Reading a label may first run the refresh it waits for. Kinds without a text of their own, and
// null, give an empty string.
std::string text_of(const Widget* w) {
    if (w == nullptr) return {};
    if (w->kind() == Kind::Label) return static_cast<const Label*>(w)->text();
    if (w->kind() == Kind::Button) return static_cast<const Button*>(w)->caption_text();
    if (w->kind() == Kind::Toggle) {
        auto* t = static_cast<const Toggle*>(w);
        return t->caption() ? t->caption()->text() : std::string();
    }
    return {};
}

// Walks the tree until it meets the id. An id from take_changes() may belong to a widget removed
// since, so callers must expect null.
Widget* find_by_id(Widget& root, uint64_t id) {
    if (root.id() == id) return &root;
    for (auto& c : root.children())
        if (Widget* f = find_by_id(*c, id)) return f;
    return nullptr;
}

}  // namespace ui
