/*
 * Builds the whole figure as one SVG string, appended piece by piece in paint order, so what comes
 * later covers what came before. A first pass over the runs finds the panels and a second finds
 * the money range they share; only then can the drawing start, because every vertical position
 * depends on that range. Each panel then draws its grid, its win line, the bands and medians of
 * its own runs, and its frame. The small helpers above the main function turn numbers, labels and
 * money into SVG text and axis positions.
 */
#include "tools/lab/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/strategies.h"

namespace lab {

namespace {

constexpr double kPanelW = 330, kPanelH = 420, kGap = 56;
constexpr double kLeft = 70, kTop = 78, kBottom = 56, kLegendW = 150;

// Indexed by a policy's place in strategy_names(), so reordering that list changes the colours.
const char* const kColors[] = {"#7f7f7f", "#2ca02c", "#1f77b4", "#d62728", "#9467bd", "#ff7f0e",
                               "#8c564b", "#e377c2", "#17becf", "#bcbd22"};

// A policy keeps its colour in every panel.
const char* color_of(const std::string& strategy) {
    // A name missing from the list takes index 0 and so shares the first policy's grey. The modulo
    // wraps after ten colours: the eleventh policy is grey again.
    const auto& names = strategy_names();
    auto it = std::find(names.begin(), names.end(), strategy);
    size_t i = it == names.end() ? 0 : static_cast<size_t>(it - names.begin());
    return kColors[i % (sizeof kColors / sizeof kColors[0])];
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string escape(const std::string& s) {
    std::string out;
    // One pass over the input, so the ampersands added by a replacement are not escaped a second
    // time.
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out.push_back(c);
    }
    return out;
}

// Money on the axis: the order of magnitude, with its sign; 0 in the middle.
double scaled(int64_t v) {
    // Adding 1 keeps the logarithm defined at 0 and maps 0 to 0: 999 gives 3 and -999 gives -3.
    // The cast comes before fabs because the most negative int64_t has no positive counterpart.
    double a = std::log10(1.0 + std::fabs(static_cast<double>(v)));
    return v < 0 ? -a : a;
}

std::string power_label(int e) {
    // Indexed by the exponent without its sign: -4 gives "-10k", and from 12 on the label is
    // built, as "1e12".
    static const char* const names[] = {"0", "10", "100", "1k", "10k", "100k", "1M", "10M", "100M", "1B", "10B", "100B"};
    int a = e < 0 ? -e : e;
    std::string t = a < 12 ? names[a] : "1e" + std::to_string(a);
    return e < 0 ? "-" + t : t;
}

std::string line(double x1, double y1, double x2, double y2, const char* style) {
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " + style +
           "/>\n";
}

// The text is escaped here, but attrs goes in as it stands and must already be valid SVG.
std::string text(double x, double y, const std::string& t, const char* attrs = "") {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + attrs + ">" + escape(t) + "</text>\n";
}

}  // namespace

std::string worth_svg(const std::vector<RunSummary>& runs) {
    // Panels by difficulty, in the order the runs came.
    std::vector<Difficulty> panels;
    for (const RunSummary& r : runs)
        if (std::find(panels.begin(), panels.end(), r.difficulty) == panels.end()) panels.push_back(r.difficulty);
    if (panels.empty()) panels.push_back(Difficulty::easy);

    // One money scale for all panels; the win line (one billion) always shows.
    double top = 9, bottom = 0;
    for (const RunSummary& r : runs)
        for (const WorthBand& b : r.band) {
            // The outer percentiles are enough, since the median lies between them.
            top = std::max(top, scaled(b.p90));
            bottom = std::min(bottom, scaled(b.p10));
        }
    // Rounded outwards to whole powers: a lowest p10 of -5000 scales to about -3.7 and gives -4.
    // With the starting values 9 and 0, top_e - bottom_e is at least 9, so the divisions below
    // never meet zero.
    int top_e = static_cast<int>(std::ceil(top));
    int bottom_e = static_cast<int>(std::floor(bottom));
    // SVG's y grows downwards, so the top power sits at kTop. On a scale from 0 to 9, 999 scales
    // to 3 and lands at 78 + 420 * 6 / 9 = 358.
    auto y_of = [&](int64_t v) { return kTop + kPanelH * (top_e - scaled(v)) / (top_e - bottom_e); };
    auto y_of_e = [&](int e) { return kTop + kPanelH * (top_e - e) / static_cast<double>(top_e - bottom_e); };

    const double width = kLeft + panels.size() * (kPanelW + kGap) + kLegendW;
    const double height = kTop + kPanelH + kBottom;
    std::string s;
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height) +
         "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    s += text(kLeft, 28, "Net worth by month: median (line) and 10-90% of games (band)",
              "font-size=\"17\" font-weight=\"bold\"");
    s += text(kLeft, 46,
              "games still playing; net worth = cash + holdings + deposit + business sale price - loan; "
              "the scale is logarithmic above and below 0",
              "fill=\"#555\"");

    for (size_t pi = 0; pi < panels.size(); ++pi) {
        const double x0 = kLeft + pi * (kPanelW + kGap);
        // Starting at 1 keeps x_of from dividing by zero when a panel has no bands or only month
        // 0. Taking back() as the latest month relies on each band being in month order.
        int32_t last = 1;
        for (const RunSummary& r : runs)
            if (r.difficulty == panels[pi] && !r.band.empty()) last = std::max(last, r.band.back().month);
        auto x_of = [&](double m) { return x0 + kPanelW * m / last; };

        s += text(x0 + kPanelW / 2, kTop - 10, difficulty_name(panels[pi]), "text-anchor=\"middle\" font-weight=\"bold\"");
        for (int e = bottom_e; e <= top_e; ++e) {
            double y = y_of_e(e);
            s += line(x0, y, x0 + kPanelW, y, e == 0 ? "stroke=\"#999\"" : "stroke=\"#e6e6e6\"");
            // Later panels label only every third power, negative ones included, since -3 % 3 is
            // also 0.
            if (pi == 0 || e % 3 == 0) s += text(x0 - 6, y + 4, power_label(e), "text-anchor=\"end\"");
        }
        // Keeps the month labels apart: 60 months step by 12, 61 by 24 and 241 by 60.
        int step = last > 240 ? 60 : last > 60 ? 24 : 12;
        for (int m = 0; m <= last; m += step) {
            s += line(x_of(m), kTop, x_of(m), kTop + kPanelH, "stroke=\"#f2f2f2\"");
            s += text(x_of(m), kTop + kPanelH + 16, std::to_string(m), "text-anchor=\"middle\"");
        }
        s += text(x0 + kPanelW / 2, kTop + kPanelH + 36, "month", "text-anchor=\"middle\"");
        double win_y = y_of(1000000000);
        s += line(x0, win_y, x0 + kPanelW, win_y, "stroke=\"#b00\" stroke-dasharray=\"6 4\"");
        if (pi == 0) s += text(x0 + 4, win_y - 5, "win: cash over 999,999,999", "fill=\"#b00\"");

        for (const RunSummary& r : runs) {
            if (r.difficulty != panels[pi] || r.band.empty()) continue;
            const char* color = color_of(r.strategy);
            std::string area, median;
            // The outline runs along p90 from left to right and back along p10 from right to left;
            // with both in the same direction the polygon would cross itself.
            for (const WorthBand& b : r.band) area += num(x_of(b.month)) + "," + num(y_of(b.p90)) + " ";
            for (auto it = r.band.rbegin(); it != r.band.rend(); ++it)
                area += num(x_of(it->month)) + "," + num(y_of(it->p10)) + " ";
            for (const WorthBand& b : r.band) median += num(x_of(b.month)) + "," + num(y_of(b.p50)) + " ";
            s += "<polygon points=\"" + area + "\" fill=\"" + color + "\" fill-opacity=\"0.14\" stroke=\"none\"/>\n";
            s += "<polyline points=\"" + median + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"2\"/>\n";
        }
        s += "<rect x=\"" + num(x0) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kPanelW) + "\" height=\"" +
             num(kPanelH) + "\" fill=\"none\" stroke=\"#888\"/>\n";
    }

    // The legend: each policy once, with its share of wins per difficulty.
    double lx = kLeft + panels.size() * (kPanelW + kGap) - kGap / 2, ly = kTop + 8;
    std::vector<std::string> seen;
    for (const RunSummary& r : runs) {
        if (std::find(seen.begin(), seen.end(), r.strategy) != seen.end()) continue;
        seen.push_back(r.strategy);
        s += "<rect x=\"" + num(lx) + "\" y=\"" + num(ly - 9) + "\" width=\"14\" height=\"10\" fill=\"" +
             color_of(r.strategy) + "\"/>\n";
        s += text(lx + 20, ly, r.strategy, "font-weight=\"bold\"");
        ly += 16;
        // Goes through all runs again to gather this policy's difficulties under its one heading,
        // in the order the runs came.
        for (const RunSummary& q : runs) {
            if (q.strategy != r.strategy) continue;
            char won[64];
            std::snprintf(won, sizeof won, "%s: %.1f%% won", difficulty_name(q.difficulty),
                          q.games > 0 ? 100.0 * q.won / q.games : 0.0);
            s += text(lx + 20, ly, won, "fill=\"#444\" font-size=\"11\"");
            ly += 14;
        }
        ly += 8;
    }
    s += "</svg>\n";
    return s;
}

}  // namespace lab
