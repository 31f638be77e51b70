#include "frontends/desktop/chart_draw.h"

#include "platform/presentation.h"

#include <imgui.h>

#include <algorithm>
#include <map>
#include <set>
#include <cmath>
#include <string>
#include <vector>

#include "frontends/desktop/theme.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace desk {
namespace {

// 1, 2 or 5 times a power of ten, near span / 4.
double nice_step(double span) {
    // The span must be above zero, since the logarithm needs it; the caller widens flat ranges
    // first. A span of 84 gives raw 21, mag 10 and f 2.1, so the step is 20.
    double raw = span / 4;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / mag;
    double nice = f < 1.5 ? 1 : (f < 3.5 ? 2 : (f < 7.5 ? 5 : 10));
    return nice * mag;
}

std::string price_text(double v, double step) {
    // With steps of 1 or more, labels are rounded to whole numbers.
    if (step >= 1) return ne::fmt_group0(ne::trunc_i64(std::round(v)));
    return ne::fmt_float(static_cast<float>(v));
}

// A polyline drawn in dashes (lengths in layout units, on and off in turn),
// the pattern running on across the corners.
void dashed(ImDrawList* dl, const std::vector<ImVec2>& pts, const std::vector<float>& dash, float s, ImU32 col,
            float thick) {
    if (pts.size() < 2) return;
    if (dash.empty() || !(s > 0)) {
        dl->AddPolyline(pts.data(), static_cast<int>(pts.size()), col, 0, thick);
        return;
    }
    size_t part = 0;
    float left = dash[0] * s;
    for (size_t i = 1; i < pts.size(); ++i) {
        ImVec2 a = pts[i - 1];
        const ImVec2 b = pts[i];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        if (!(len > 0)) continue;
        const ImVec2 dir((b.x - a.x) / len, (b.y - a.y) / len);
        while (len > 0) {
            const float step = std::min(left, len);
            const ImVec2 e(a.x + dir.x * step, a.y + dir.y * step);
            if (part % 2 == 0) dl->AddLine(a, e, col, thick);
            a = e;
            len -= step;
            left -= step;
            if (left <= 0) {
                part = (part + 1) % dash.size();
                left = dash[part] * s;
            }
        }
    }
}

// The shape of each kind of mark, so marks read apart without colour too:
// a cross, a dot, a ring, a triangle up and a triangle down.
void draw_mark(ImDrawList* dl, ImVec2 c, int kind, float s) {
    const float r = 5 * s;
    // An unexpected kind takes the nearest colour in the table and, through the default case, the
    // shape of a downward triangle.
    const ImU32 col = theme::kChartMarks[static_cast<size_t>(std::clamp(kind, 0, 4))];
    switch (kind) {
        case 0:
            dl->AddLine(ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), col, 2.5f * s);
            dl->AddLine(ImVec2(c.x - r, c.y + r), ImVec2(c.x + r, c.y - r), col, 2.5f * s);
            break;
        case 1: dl->AddCircleFilled(c, r, col); break;
        case 2: dl->AddCircle(c, r, col, 0, 2 * s); break;
        case 3: dl->AddTriangleFilled(ImVec2(c.x, c.y - r), ImVec2(c.x - r, c.y + r), ImVec2(c.x + r, c.y + r), col); break;
        default: dl->AddTriangleFilled(ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y - r), ImVec2(c.x, c.y + r), col); break;
    }
}

}  // namespace

void draw_price_chart(const ui::Chart& c, float s, float max_width) {
    const float w = std::max(120 * s, std::min((c.width() > 0 ? c.width() : 540) * s, max_width));
    const float h = (c.height() > 0 ? c.height() : 180) * s;
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(w, h));
    ImDrawList* dl = ImGui::GetWindowDrawList();

    // The price line, or each line of a chart of several, in its colour.
    struct Line {
        std::vector<ui::ChartPoint> pts;
        ImU32 color;
        std::string label;
        bool faint = false;
        std::string cat;
        bool hidden = false;  // a faint line the player hid from the legend
    };
    // The faint lines hidden from each chart's legend, while the program runs.
    static std::map<uint64_t, std::set<std::string>> hidden_of;
    std::set<std::string>& hidden = hidden_of[c.id()];
    std::vector<Line> lines;
    auto finite = [](const std::vector<ui::ChartPoint>* src) {
        std::vector<ui::ChartPoint> out;
        if (src)
            for (const auto& p : *src)
                if (std::isfinite(p.x) && std::isfinite(p.y)) out.push_back(p);
        std::sort(out.begin(), out.end(), [](const ui::ChartPoint& a, const ui::ChartPoint& b) { return a.x < b.x; });
        return out;
    };
    if (c.lines().empty()) {
        lines.push_back({finite(ui::chart_series(c)), theme::kChartLine, {}, false, {}, false});
    } else {
        size_t i = 0;
        for (const auto& [cat, label] : c.lines()) {
            auto it = c.data().find(cat);
            ImU32 col = theme::kChartLines[i++ % theme::kChartLineCount];
            const bool faint = c.faint(cat);
            if (faint) col = (col & ~IM_COL32_A_MASK) | (static_cast<ImU32>(255 * theme::kFaintAlpha) << IM_COL32_A_SHIFT);
            lines.push_back({finite(it == c.data().end() ? nullptr : &it->second), col, label, faint, cat,
                             faint && hidden.count(cat) != 0});
        }
    }
    const bool several = lines.size() > 1;

    double lo = 0, hi = 1, xmin = 0, xmax = 24;
    bool any = false;
    // A hidden line leaves the scale to the others.
    for (const Line& l : lines)
        for (const auto& p : l.hidden ? std::vector<ui::ChartPoint>{} : l.pts) {
            if (!any) {
                lo = hi = p.y;
                xmin = xmax = p.x;
                any = true;
            }
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
    if (hi - lo < 1e-9) {
        double pad = std::max(1.0, std::fabs(hi) * 0.05);
        lo -= pad;
        hi += pad;
    }
    if (xmax - xmin < 1e-9) xmin = xmax - 1;
    const double step = nice_step(hi - lo);
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    // Counted, not stepped: a step below the float resolution never ends.
    const int ticks = static_cast<int>(std::clamp(std::round((hi - lo) / step), 1.0, 12.0));
    auto tick = [&](int i) { return lo + step * i; };

    // Margins fit the widest price label.
    float label_w = 0;
    for (int i = 0; i <= ticks; ++i) label_w = std::max(label_w, ImGui::CalcTextSize(price_text(tick(i), step).c_str()).x);
    const float th = ImGui::GetTextLineHeight();
    const ImVec2 a(p0.x + label_w + 8 * s, p0.y + th * 0.5f);
    const ImVec2 b(p0.x + w - 8 * s, p0.y + h - th - 6 * s);
    if (b.x - a.x < 10 || b.y - a.y < 10) return;
    auto X = [&](double x) { return a.x + static_cast<float>((x - xmin) / (xmax - xmin)) * (b.x - a.x); };
    auto Y = [&](double y) { return b.y - static_cast<float>((y - lo) / (hi - lo)) * (b.y - a.y); };

    dl->AddRectFilled(a, b, theme::kChartBg);
    for (int i = 0; i <= ticks; ++i) {
        double v = tick(i);
        float y = Y(v);
        dl->AddLine(ImVec2(a.x, y), ImVec2(b.x, y), theme::kChartGrid);
        std::string t = price_text(v, step);
        ImVec2 ts = ImGui::CalcTextSize(t.c_str());
        dl->AddText(ImVec2(a.x - 5 * s - ts.x, y - ts.y * 0.5f), theme::kChartText, t.c_str());
    }
    if (c.years_from() != 0) {
        // Januaries, named by their year, a few of them whatever the span.
        const double years = (xmax - xmin) / 12;
        const int step = years <= 5 ? 1 : years <= 10 ? 2 : years <= 25 ? 5 : years <= 50 ? 10 : 20;
        for (double x = std::ceil(xmin / 12 - 1e-9) * 12; x <= xmax + 1e-9; x += 12) {
            const int year = c.years_from() + static_cast<int>(std::floor(x / 12 + 0.5));
            const bool major = (year - c.years_from()) % step == 0;
            const float px = X(x);
            dl->AddLine(ImVec2(px, b.y), ImVec2(px, b.y + (major ? 5 : 3) * s), theme::kChartAxis);
            if (!major) continue;
            dl->AddLine(ImVec2(px, a.y), ImVec2(px, b.y), theme::kChartGrid);
            std::string t = std::to_string(year);
            ImVec2 ts = ImGui::CalcTextSize(t.c_str());
            dl->AddText(ImVec2(std::clamp(px - ts.x * 0.5f, a.x, b.x - ts.x), b.y + 5 * s), theme::kChartText, t.c_str());
        }
    } else {
        // Month ticks; every sixth month, counted back from the latest, is labelled.
        const int months = static_cast<int>(std::clamp(std::floor(xmax - xmin + 1e-9), 0.0, 600.0));
        for (int i = 0; i <= months; ++i) {
            double x = xmax - months + i;
            float px = X(x);
            int back = months - i;
            bool major = back % 6 == 0;
            dl->AddLine(ImVec2(px, b.y), ImVec2(px, b.y + (major ? 5 : 3) * s), theme::kChartAxis);
            if (major) {
                if (back != 0) dl->AddLine(ImVec2(px, a.y), ImVec2(px, b.y), theme::kChartGrid);
                std::string t = back == 0 ? "0" : "-" + std::to_string(back);
                ImVec2 ts = ImGui::CalcTextSize(t.c_str());
                dl->AddText(ImVec2(px - ts.x * 0.5f, b.y + 5 * s), theme::kChartText, t.c_str());
            }
        }
}
    dl->AddLine(ImVec2(a.x, a.y), ImVec2(a.x, b.y), theme::kChartAxis, std::max(1.0f, s));
    dl->AddLine(ImVec2(a.x, b.y), ImVec2(b.x, b.y), theme::kChartAxis, std::max(1.0f, s));

    // The marked months: a thin line and the mark's shape along the top.
    for (const ui::ChartMark& m : c.marks()) {
        if (!std::isfinite(m.x) || m.x < xmin - 1e-9 || m.x > xmax + 1e-9) continue;
        const float px = X(m.x);
        dl->AddLine(ImVec2(px, a.y), ImVec2(px, b.y), theme::kChartMarkLine, std::max(1.0f, s));
        draw_mark(dl, ImVec2(px, a.y + 6 * s), m.kind, s);
    }
    // Drawn last to first, so the first line (the price, or the net worth, the
    // player's) lies on top; the faint lines of others lie beneath the rest.
    std::vector<size_t> order;
    for (size_t li = lines.size(); li-- > 0;)
        if (lines[li].faint) order.push_back(li);
    for (size_t li = lines.size(); li-- > 0;)
        if (!lines[li].faint) order.push_back(li);
    for (size_t li : order) {
        const Line& l = lines[li];
        if (l.pts.empty() || l.hidden) continue;
        std::vector<ImVec2> line;
        line.reserve(l.pts.size());
        for (const auto& p : l.pts) line.push_back(ImVec2(X(p.x), Y(p.y)));
        // A light fill under a lone line, one quad per segment (each is convex).
        if (!several)
            for (size_t i = 1; i < line.size(); ++i)
                dl->AddQuadFilled(line[i - 1], line[i], ImVec2(line[i].x, b.y), ImVec2(line[i - 1].x, b.y),
                                  theme::kChartFill);
        const float thick = (l.faint ? 1.4f : 2.0f) * std::max(1.0f, s);
        if (several && !ui::line_dash(li).empty()) dashed(dl, line, ui::line_dash(li), s, l.color, thick);
        else dl->AddPolyline(line.data(), static_cast<int>(line.size()), l.color, 0, thick);
        const ImVec2 last = line.back();
        dl->AddCircleFilled(last, (l.faint ? 2.5f : 3.5f) * s, l.color);
        // The last value is written for the first line (the price, or the net worth).
        if (li != 0) continue;
        std::string t = price_text(l.pts.back().y, 1);
        ImVec2 ts = ImGui::CalcTextSize(t.c_str());
        float ty = last.y - ts.y - 4 * s < a.y ? last.y + 4 * s : last.y - ts.y - 4 * s;
        dl->AddText(ImVec2(std::max(a.x + 2 * s, last.x - ts.x - 4 * s), ty), l.color, t.c_str());
    }
    if (!several && c.marks().empty()) return;

    // The legend under the chart: each line's colour, then the kinds of mark
    // the chart shows, wrapped to the chart's width.
    struct Item {
        int mark;  // -1: a line
        ImU32 color;
        std::string text;
        const Line* line = nullptr;
    };
    std::vector<Item> items;
    for (const Line& l : lines) items.push_back({-1, l.color, l.label, &l});
    std::vector<bool> seen(c.mark_names().size(), false);
    for (const ui::ChartMark& m : c.marks())
        if (m.kind >= 0 && static_cast<size_t>(m.kind) < seen.size()) seen[static_cast<size_t>(m.kind)] = true;
    for (size_t k = 0; k < seen.size(); ++k)
        if (seen[k]) items.push_back({static_cast<int>(k), 0, c.mark_names()[k]});
    const float sw = 16 * s, gap = 12 * s;
    float x = 0, y = 0;
    const ImVec2 q0 = ImGui::GetCursorScreenPos();
    for (const Item& it : items) {
        const float iw = sw + 4 * s + ImGui::CalcTextSize(it.text.c_str()).x;
        if (x > 0 && x + iw > w) {
            x = 0;
            y += th + 4 * s;
        }
        const ImVec2 o(q0.x + x, q0.y + y);
        // A faint line's entry hides the line, or shows it again.
        const Line* tl = it.line != nullptr && it.line->faint ? it.line : nullptr;
        if (tl != nullptr) {
            ImGui::SetCursorScreenPos(o);
            ImGui::PushID(tl->cat.c_str());
            if (ImGui::InvisibleButton("legend", ImVec2(iw, th))) {
                if (tl->hidden) hidden.erase(tl->cat);
                else hidden.insert(tl->cat);
            }
            if (ImGui::IsItemHovered()) dl->AddRect(o, ImVec2(o.x + iw, o.y + th), theme::kChartAxis, 3 * s);
            ImGui::PopID();
        }
        if (tl != nullptr && tl->hidden) {
            dl->AddText(ImVec2(o.x + sw + 4 * s, o.y), theme::kChartGrid, it.text.c_str());
            const float mid = o.y + th * 0.5f;
            dl->AddLine(ImVec2(o.x + sw + 4 * s, mid), ImVec2(o.x + iw, mid), theme::kChartGrid, std::max(1.0f, s));
            x += iw + gap;
            continue;
        }
        if (it.mark < 0) {
            const std::vector<ImVec2> swatch = {ImVec2(o.x, o.y + th * 0.5f), ImVec2(o.x + sw, o.y + th * 0.5f)};
            const auto& dash = ui::line_dash(static_cast<size_t>(&it - items.data()));
            if (dash.empty()) dl->AddLine(swatch[0], swatch[1], it.color, 3 * s);
            else dashed(dl, swatch, dash, s, it.color, 3 * s);
        }
        else draw_mark(dl, ImVec2(o.x + sw * 0.5f, o.y + th * 0.5f), it.mark, s);
        dl->AddText(ImVec2(o.x + sw + 4 * s, o.y), theme::kChartText, it.text.c_str());
        x += iw + gap;
    }
    ImGui::SetCursorScreenPos(q0);
    ImGui::Dummy(ImVec2(w, y + th + 4 * s));
}

}  // namespace desk
