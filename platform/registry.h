#pragma once
// What the command console can reach on a screen: operations by CLASS.OPERATION,
// fields by CLASS.FIELD, widgets held in fields, the panel each class sits on,
// and the rows of the panels that build rows.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

// Whether the screens name their objects here. The web module has no console
// and no scripts to read the names and is built without them: a smaller
// download. Nothing the game does may look a name up.
#ifndef NESTEGG_CONSOLE_NAMES
#define NESTEGG_CONSOLE_NAMES 1
#endif

namespace ne {

class Registry {
public:
    // Tells the caller which of the four functions in Op is the one that was set, and so how to
    // parse the argument before calling it.
    enum class ArgType { None, Int, Float, Bool };
    // Only the function matching arg is filled in; the others stay empty, and calling an empty
    // std::function throws std::bad_function_call.
    struct Op {
        ArgType arg = ArgType::None;
        std::function<void()> none;
        std::function<void(int32_t)> i;
        std::function<void(float)> f;
        std::function<void(bool)> b;
    };

    void op(const std::string& cls, const std::string& name, std::function<void()> fn);
    void op_int(const std::string& cls, const std::string& name, std::function<void(int32_t)> fn);
    void op_float(const std::string& cls, const std::string& name, std::function<void(float)> fn);
    void op_bool(const std::string& cls, const std::string& name, std::function<void(bool)> fn);

    // A value shown by `get`, already in the console's text form.
    void value(const std::string& cls, const std::string& name, std::function<std::string()> get);
    // Overload resolution on the pointer type picks the text form, which is why one macro can
    // serve every supported member type.
    void field(const std::string& cls, const std::string& name, const int32_t* p);
    void field(const std::string& cls, const std::string& name, const int64_t* p);
    void field(const std::string& cls, const std::string& name, const float* p);
    void field(const std::string& cls, const std::string& name, const bool* p);
    // The string is shown as it stands, with no quotes added.
    void field(const std::string& cls, const std::string& name, const std::string* p);
    void field(const std::string& cls, const std::string& name, const std::vector<int32_t>* p);
    void field(const std::string& cls, const std::string& name, const std::vector<int64_t>* p);
    void field(const std::string& cls, const std::string& name, const std::vector<float>* p);
    void field(const std::string& cls, const std::string& name, const std::deque<int32_t>* p);
    // N is deduced from the array, so the length never has to be passed or kept in step by hand.
    template <size_t N>
    void field(const std::string& cls, const std::string& name, const std::array<int32_t, N>* p) {
        value(cls, name, [p] { return list_text(p->begin(), p->end()); });
    }
    template <size_t N>
    void field(const std::string& cls, const std::string& name, const std::array<int64_t, N>* p) {
        value(cls, name, [p] { return list_text(p->begin(), p->end()); });
    }
    // Elements are joined without quotes or escapes: the strings a and b give [a,b].
    template <size_t N>
    void field(const std::string& cls, const std::string& name, const std::array<std::string, N>* p) {
        value(cls, name, [p] {
            std::string s = "[";
            for (size_t i = 0; i < N; ++i) s += (i ? "," : "") + (*p)[i];
            return s + "]";
        });
    }

    // A widget held in a field (label, panel, slider, ...).
    template <class W>
    void widget(const std::string& cls, const std::string& name, W* const* p) {
        // The address of the pointer is kept, not the pointer, so a field that is filled in or
        // replaced after registration is still found. It also means the field itself must stay
        // where it is.
        widgets_[cls + "." + name] = [p]() -> ui::Widget* { return *p; };
    }
    // For a widget that has no pointer field of its own to watch: the getter is run at each
    // lookup.
    void widget_fn(const std::string& cls, const std::string& name, std::function<ui::Widget*()> get) {
        widgets_[cls + "." + name] = std::move(get);
    }
    // The panel a class's object sits on (`show Closing_news`).
    void panel_of(const std::string& cls, std::function<ui::Widget*()> get) { panels_[cls] = std::move(get); }
    // Rows of a panel that builds rows: one text per row.
    void rows(const std::string& cls, std::function<std::vector<std::string>()> get) { rows_[cls] = std::move(get); }

    const Op* find_op(const std::string& key) const;
    std::optional<std::string> get(const std::string& key) const;
    ui::Widget* find_widget(const std::string& key) const;
    ui::Widget* find_panel(const std::string& cls) const;
    // Returns the builder without running it, so a caller can tell an unknown class (null) from a
    // panel that has no rows at present.
    const std::function<std::vector<std::string>()>* find_rows(const std::string& cls) const;
    bool has_class(const std::string& cls) const;

    std::vector<std::string> op_names() const;
    std::vector<std::string> field_names() const;
    std::vector<std::string> widget_names() const;

    // The comma goes before every element but the first, which is told by comparing with b; the
    // iterators must therefore survive more than one pass. The values 3 and -1 give [3,-1], and an
    // empty range gives [].
    template <class It>
    static std::string list_text(It b, It e) {
        std::string s = "[";
        for (It it = b; it != e; ++it) s += (it == b ? "" : ",") + std::to_string(*it);
        return s + "]";
    }

private:
    // has_class depends on this map, values_ and widgets_ being ordered, since it searches by
    // prefix; an unordered map would not do.
    std::map<std::string, Op> ops_;
    std::map<std::string, std::function<std::string()>> values_;
    std::map<std::string, std::function<ui::Widget*()>> widgets_;
    std::map<std::string, std::function<ui::Widget*()>> panels_;
    std::map<std::string, std::function<std::vector<std::string>()>> rows_;
};

// Short forms for registering an object's members under their own names.
#define NE_OP(reg, cls, obj, name) (reg).op(cls, #name, [&o = (obj)] { o.name(); })
// The capture binds a reference to the object itself, so obj must be an lvalue that outlives the
// registry's use of it.
#define NE_OPI(reg, cls, obj, name) (reg).op_int(cls, #name, [&o = (obj)](int32_t v) { o.name(v); })
#define NE_OPF(reg, cls, obj, name) (reg).op_float(cls, #name, [&o = (obj)](float v) { o.name(v); })
#define NE_OPB(reg, cls, obj, name) (reg).op_bool(cls, #name, [&o = (obj)](bool v) { o.name(v); })
#define NE_FIELD(reg, cls, obj, name) (reg).field(cls, #name, &(obj).name)
// Passes the address of the pointer member, as widget() requires, not the widget it holds at this
// moment.
#define NE_WIDGET(reg, cls, obj, name) (reg).widget(cls, #name, &(obj).name)

}  // namespace ne
