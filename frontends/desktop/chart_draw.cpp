#include "frontends/desktop/chart_draw.h"

#include "platform/presentation.h"

#include <imgui.h>

#include <algorithm>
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
    double raw = span / 4;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / mag;
    double nice = f < 1.5 ? 1 : (f < 3.5 ? 2 : (f < 7.5 ? 5 : 10));
    return nice * mag;
}

std::string price_text(double v, double step) {
    if (step >= 1) return ne::fmt_group0(ne::trunc_i64(std::round(v)));
    return ne::fmt_float(static_cast<float>(v));
}

}  // namespace

void draw_price_chart(const ui::Chart& c, float s, float max_width) {
    const float w = std::max(120 * s, std::min((c.width > 0 ? c.width : 540) * s, max_width));
    const float h = (c.height > 0 ? c.height : 180) * s;
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(w, h));
    ImDrawList* dl = ImGui::GetWindowDrawList();

    const std::vector<ui::ChartPoint>* pts = ui::chart_series(c);
    std::vector<ui::ChartPoint> data;
    if (pts)
        for (const auto& p : *pts)
            if (std::isfinite(p.x) && std::isfinite(p.y)) data.push_back(p);
    std::sort(data.begin(), data.end(), [](const ui::ChartPoint& a, const ui::ChartPoint& b) { return a.x < b.x; });

    double lo = 0, hi = 1, xmin = 0, xmax = 24;
    if (!data.empty()) {
        lo = hi = data[0].y;
        for (const auto& p : data) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        xmin = data.front().x;
        xmax = data.back().x;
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
    dl->AddLine(ImVec2(a.x, a.y), ImVec2(a.x, b.y), theme::kChartAxis, std::max(1.0f, s));
    dl->AddLine(ImVec2(a.x, b.y), ImVec2(b.x, b.y), theme::kChartAxis, std::max(1.0f, s));

    if (data.empty()) return;
    std::vector<ImVec2> line;
    line.reserve(data.size());
    for (const auto& p : data) line.push_back(ImVec2(X(p.x), Y(p.y)));
    // A light fill under the line, one quad per segment (each is convex).
    for (size_t i = 1; i < line.size(); ++i)
        dl->AddQuadFilled(line[i - 1], line[i], ImVec2(line[i].x, b.y), ImVec2(line[i - 1].x, b.y), theme::kChartFill);
    dl->AddPolyline(line.data(), static_cast<int>(line.size()), theme::kChartLine, 0, 2.0f * std::max(1.0f, s));
    const ImVec2 last = line.back();
    dl->AddCircleFilled(last, 3.5f * s, theme::kChartLine);
    std::string t = price_text(data.back().y, 1);
    ImVec2 ts = ImGui::CalcTextSize(t.c_str());
    float ty = last.y - ts.y - 4 * s < a.y ? last.y + 4 * s : last.y - ts.y - 4 * s;
    dl->AddText(ImVec2(last.x - ts.x - 4 * s, ty), theme::kChartLine, t.c_str());
}

}  // namespace desk
