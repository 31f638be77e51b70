/*
 * Stores every entry in maps of callbacks and looks them up by text key. Operations, values and
 * widgets are keyed "class.name"; panels and rows are keyed by the class alone. The field
 * overloads all end in value(), each wrapping a pointer in a closure that turns the pointee into
 * text, so nothing is read until get() runs. Registering a key a second time replaces the earlier
 * entry without notice.
 */
#include "platform/numfmt.h"
#include "platform/registry.h"

#include <cstdio>

namespace ne {

void Registry::op(const std::string& cls, const std::string& name, std::function<void()> fn) {
    Op o;
    o.arg = ArgType::None;
    o.none = std::move(fn);
    ops_[cls + "." + name] = std::move(o);
}
// The argument type is not part of the key, so an op_int under a name already given to op takes
// its place rather than standing beside it.
void Registry::op_int(const std::string& cls, const std::string& name, std::function<void(int32_t)> fn) {
    Op o;
    o.arg = ArgType::Int;
    o.i = std::move(fn);
    ops_[cls + "." + name] = std::move(o);
}
void Registry::op_float(const std::string& cls, const std::string& name, std::function<void(float)> fn) {
    Op o;
    o.arg = ArgType::Float;
    o.f = std::move(fn);
    ops_[cls + "." + name] = std::move(o);
}
void Registry::op_bool(const std::string& cls, const std::string& name, std::function<void(bool)> fn) {
    Op o;
    o.arg = ArgType::Bool;
    o.b = std::move(fn);
    ops_[cls + "." + name] = std::move(o);
}

void Registry::value(const std::string& cls, const std::string& name, std::function<std::string()> get) {
    values_[cls + "." + name] = std::move(get);
}

// The closure keeps the pointer, not the number: each get() shows the current value, and the
// pointee has to outlive every later get().
void Registry::field(const std::string& c, const std::string& n, const int32_t* p) {
    value(c, n, [p] { return std::to_string(*p); });
}
void Registry::field(const std::string& c, const std::string& n, const int64_t* p) {
    value(c, n, [p] { return std::to_string(*p); });
}
void Registry::field(const std::string& c, const std::string& n, const float* p) {
    value(c, n, [p] { return ne::fmt_g9(*p); });
}
void Registry::field(const std::string& c, const std::string& n, const bool* p) {
    value(c, n, [p] { return std::string(*p ? "true" : "false"); });
}
void Registry::field(const std::string& c, const std::string& n, const std::string* p) {
    value(c, n, [p] { return *p; });
}
void Registry::field(const std::string& c, const std::string& n, const std::vector<int32_t>* p) {
    value(c, n, [p] { return list_text(p->begin(), p->end()); });
}
void Registry::field(const std::string& c, const std::string& n, const std::vector<int64_t>* p) {
    value(c, n, [p] { return list_text(p->begin(), p->end()); });
}
// Floats do not go through list_text, whose std::to_string would print six decimals (0.5 as
// 0.500000); each element takes the same form as a single float field.
void Registry::field(const std::string& c, const std::string& n, const std::vector<float>* p) {
    value(c, n, [p] {
        std::string s = "[";
        for (size_t i = 0; i < p->size(); ++i) s += (i ? "," : "") + ne::fmt_g9((*p)[i]);
        return s + "]";
    });
}
void Registry::field(const std::string& c, const std::string& n, const std::deque<int32_t>* p) {
    value(c, n, [p] { return list_text(p->begin(), p->end()); });
}

// The pointer leads into the map's own node: adding other entries leaves it valid, and registering
// the same key again changes what it points to.
const Registry::Op* Registry::find_op(const std::string& key) const {
    auto it = ops_.find(key);
    return it == ops_.end() ? nullptr : &it->second;
}
// An empty optional means an unknown key, which stays distinct from a known field whose text is
// empty.
std::optional<std::string> Registry::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second();
}
// Null has two meanings here: no such key, or a key whose getter returned null just now.
ui::Widget* Registry::find_widget(const std::string& key) const {
    auto it = widgets_.find(key);
    return it == widgets_.end() ? nullptr : it->second();
}
ui::Widget* Registry::find_panel(const std::string& cls) const {
    auto it = panels_.find(cls);
    return it == panels_.end() ? nullptr : it->second();
}
const std::function<std::vector<std::string>()>* Registry::find_rows(const std::string& cls) const {
    auto it = rows_.find(cls);
    return it == rows_.end() ? nullptr : &it->second;
}
// The maps are sorted, so lower_bound lands on the first key that could carry the prefix, and one
// compare settles it. The dot matters: "Shop." does not match "Shopper.open", while a bare "Shop"
// would.
bool Registry::has_class(const std::string& cls) const {
    std::string prefix = cls + ".";
    auto starts = [&](const auto& m) {
        auto it = m.lower_bound(prefix);
        return it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0;
    };
    return starts(ops_) || starts(values_) || starts(widgets_) || panels_.count(cls) || rows_.count(cls);
}
// Copies the keys in the map's sorted order, whatever the order of registration.
template <class M>
static std::vector<std::string> keys(const M& m) {
    std::vector<std::string> out;
    for (auto& kv : m) out.push_back(kv.first);
    return out;
}
std::vector<std::string> Registry::op_names() const { return keys(ops_); }
std::vector<std::string> Registry::field_names() const { return keys(values_); }
std::vector<std::string> Registry::widget_names() const { return keys(widgets_); }

}  // namespace ne
