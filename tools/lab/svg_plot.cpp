#include "tools/lab/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lab {

namespace {

constexpr double kWidth = 980, kHeight = 580;
constexpr double kLeft = 80, kRight = 230, kTop = 56, kBottom = 64;
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;

const char* const kColors[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                               "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out.push_back(c);
    }
    return out;
}

// Powers of ten as the axis names them.
std::string power_label(int e) {
    static const char* const names[] = {"1", "10", "100", "1k", "10k", "100k", "1M", "10M", "100M", "1B", "10B", "100B"};
    if (e >= 0 && e < 12) return names[e];
    return "1e" + std::to_string(e);
}

}  // namespace

std::string worth_svg(const std::vector<RunSummary>& runs) {
    int32_t last_month = 1;
    int64_t top = 1;
    for (const RunSummary& r : runs)
        for (const WorthBand& b : r.band) {
            last_month = std::max(last_month, b.month);
            top = std::max(top, b.p90);
        }
    // The win line (one billion) is always on the figure.
    int top_power = std::max(9, static_cast<int>(std::ceil(std::log10(static_cast<double>(top)))));
    auto x_of = [&](double month) { return kLeft + kPlotW * month / last_month; };
    // Worth of 1 or less sits on the bottom edge: the axis is logarithmic.
    auto y_of = [&](int64_t worth) {
        double l = worth > 1 ? std::log10(static_cast<double>(worth)) : 0.0;
        return kTop + kPlotH * (1.0 - l / top_power);
    };

    std::string s;
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) + "\" height=\"" + num(kHeight) +
         "\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    s += "<text x=\"" + num(kLeft) + "\" y=\"30\" font-size=\"17\" font-weight=\"bold\">Net worth by month: median and 10-90% band</text>\n";
    s += "<text x=\"" + num(kLeft) + "\" y=\"46\" fill=\"#555\">games still playing; cash + holdings + deposit + business - loan; 1 or less drawn at 1</text>\n";

    // Axes and grid.
    for (int e = 0; e <= top_power; ++e) {
        double y = kTop + kPlotH * (1.0 - static_cast<double>(e) / top_power);
        s += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y) + "\" x2=\"" + num(kLeft + kPlotW) + "\" y2=\"" + num(y) +
             "\" stroke=\"#e4e4e4\"/>\n";
        s += "<text x=\"" + num(kLeft - 8) + "\" y=\"" + num(y + 4) + "\" text-anchor=\"end\">" + power_label(e) + "</text>\n";
    }
    int step = last_month > 240 ? 60 : last_month > 60 ? 24 : 12;
    for (int m = 0; m <= last_month; m += step) {
        double x = x_of(m);
        s += "<line x1=\"" + num(x) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(x) + "\" y2=\"" + num(kTop + kPlotH) +
             "\" stroke=\"#f0f0f0\"/>\n";
        s += "<text x=\"" + num(x) + "\" y=\"" + num(kTop + kPlotH + 18) + "\" text-anchor=\"middle\">" +
             std::to_string(m) + "</text>\n";
    }
    s += "<text x=\"" + num(kLeft + kPlotW / 2) + "\" y=\"" + num(kHeight - 18) + "\" text-anchor=\"middle\">month</text>\n";
    s += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kPlotW) + "\" height=\"" + num(kPlotH) +
         "\" fill=\"none\" stroke=\"#888\"/>\n";
    double win_y = y_of(1000000000);
    s += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(win_y) + "\" x2=\"" + num(kLeft + kPlotW) + "\" y2=\"" + num(win_y) +
         "\" stroke=\"#b00\" stroke-dasharray=\"6 4\"/>\n";
    s += "<text x=\"" + num(kLeft + 6) + "\" y=\"" + num(win_y - 5) + "\" fill=\"#b00\">win: cash over 999,999,999</text>\n";

    // One band and one median line per run, then the legend.
    for (size_t i = 0; i < runs.size(); ++i) {
        const RunSummary& r = runs[i];
        const char* color = kColors[i % (sizeof kColors / sizeof kColors[0])];
        if (r.band.empty()) continue;
        std::string area, line;
        for (const WorthBand& b : r.band) area += num(x_of(b.month)) + "," + num(y_of(b.p90)) + " ";
        for (auto it = r.band.rbegin(); it != r.band.rend(); ++it) area += num(x_of(it->month)) + "," + num(y_of(it->p10)) + " ";
        for (const WorthBand& b : r.band) line += num(x_of(b.month)) + "," + num(y_of(b.p50)) + " ";
        s += "<polygon points=\"" + area + "\" fill=\"" + color + "\" fill-opacity=\"0.15\" stroke=\"none\"/>\n";
        s += "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"2\"/>\n";
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const RunSummary& r = runs[i];
        const char* color = kColors[i % (sizeof kColors / sizeof kColors[0])];
        double y = kTop + 12 + 20.0 * static_cast<double>(i);
        double x = kLeft + kPlotW + 16;
        s += "<rect x=\"" + num(x) + "\" y=\"" + num(y - 9) + "\" width=\"14\" height=\"10\" fill=\"" + color + "\"/>\n";
        char won[64];
        std::snprintf(won, sizeof won, " (%.0f%% won)", r.games > 0 ? 100.0 * r.won / r.games : 0.0);
        s += "<text x=\"" + num(x + 20) + "\" y=\"" + num(y) + "\">" + escape(r.strategy) + " / " +
             difficulty_name(r.difficulty) + won + "</text>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace lab
