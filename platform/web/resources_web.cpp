// Resources of the browser build: the embedded ones first, then what the page
// handed over. A miss is remembered so the page can fetch it; the game itself
// treats it as a missing resource (no texts set) until it arrives.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/web/web_resources.h"
#include "platform/xml.h"

namespace ne::embedded {
std::optional<std::string_view> text_resource(std::string_view name);
std::vector<std::string_view> resource_names();
}  // namespace ne::embedded

namespace ne {
namespace {
std::map<std::string, std::string, std::less<>>& provided() {
    static std::map<std::string, std::string, std::less<>> m;
    return m;
}
std::set<std::string, std::less<>>& unavailable() {
    static std::set<std::string, std::less<>> s;
    return s;
}
std::vector<std::string>& wanted() {
    static std::vector<std::string> w;
    return w;
}
void forget_wanted(const std::string& name) {
    auto& w = wanted();
    w.erase(std::remove(w.begin(), w.end(), name), w.end());
}
}  // namespace

std::optional<std::string_view> text_resource(std::string_view name) {
    if (auto e = embedded::text_resource(name)) return e;
    auto& p = provided();
    if (auto it = p.find(name); it != p.end()) return std::string_view(it->second);
    if (unavailable().count(name) == 0) {
        std::string n(name);
        if (std::find(wanted().begin(), wanted().end(), n) == wanted().end()) wanted().push_back(n);
    }
    return std::nullopt;
}

std::vector<std::string_view> resource_names() {
    std::vector<std::string_view> out = embedded::resource_names();
    for (const auto& [name, text] : provided()) out.push_back(name);
    return out;
}

namespace web {

std::string provide_resource(const std::string& name, std::string text) {
    forget_wanted(name);
    if (name.rfind("Lang/", 0) == 0) {
        std::string err;
        if (!xml_visit(text, [](std::string_view, std::optional<std::string_view>) {}, &err)) {
            unavailable().insert(name);
            warn(name + " is not a usable language file: " + err);
            return err;
        }
    }
    unavailable().erase(name);
    provided()[name] = std::move(text);
    return {};
}

void resource_unavailable(const std::string& name, const std::string& why) {
    forget_wanted(name);
    unavailable().insert(name);
    warn(name + " could not be fetched: " + why);
}

std::vector<std::string> wanted_resources() { return wanted(); }

}  // namespace web
}  // namespace ne
