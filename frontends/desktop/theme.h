#pragma once
// The game's look: a warm light theme, its accent and the chart's colours.
#include <imgui.h>

#include <cstddef>

namespace desk::theme {

inline const ImVec4 kRed(0.78f, 0.10f, 0.10f, 1.0f);
inline const ImVec4 kAccent(0.16f, 0.50f, 0.36f, 1.0f);
inline const ImVec4 kAccentHover(0.20f, 0.60f, 0.43f, 1.0f);
inline const ImVec4 kAccentActive(0.12f, 0.42f, 0.30f, 1.0f);
inline const ImVec4 kOnAccent(1.0f, 1.0f, 1.0f, 1.0f);
inline const ImVec4 kBanner(0.93f, 0.78f, 0.45f, 1.0f);
inline const ImVec4 kBarGood(0.26f, 0.62f, 0.38f, 1.0f);
inline const ImVec4 kBarLow(0.82f, 0.33f, 0.22f, 1.0f);
constexpr ImU32 kStar = IM_COL32(244, 182, 26, 255);
constexpr ImU32 kStarEdge = IM_COL32(170, 112, 10, 255);
constexpr ImU32 kHeart = IM_COL32(214, 48, 56, 255);
constexpr ImU32 kSmile = IM_COL32(250, 204, 52, 255);
constexpr ImU32 kSmileEdge = IM_COL32(120, 82, 12, 255);
constexpr ImU32 kChartBg = IM_COL32(255, 253, 247, 255);
constexpr ImU32 kChartGrid = IM_COL32(226, 220, 206, 255);
constexpr ImU32 kChartAxis = IM_COL32(110, 102, 90, 255);
constexpr ImU32 kChartText = IM_COL32(80, 74, 66, 255);
constexpr ImU32 kChartLine = IM_COL32(32, 104, 168, 255);
constexpr ImU32 kChartFill = IM_COL32(32, 104, 168, 40);
// A chart of several lines: net worth, cash, debt, deposit; up to eight
// (the day's bots and a friend beside the player), as the page colours them.
constexpr ImU32 kChartLines[] = {IM_COL32(32, 104, 168, 255), IM_COL32(40, 140, 70, 255), IM_COL32(190, 50, 40, 255),
                                 IM_COL32(200, 120, 10, 255),  IM_COL32(122, 61, 154, 255), IM_COL32(31, 138, 138, 255),
                                 IM_COL32(138, 90, 43, 255),   IM_COL32(85, 89, 94, 255)};
// Another player's line is drawn at this share of its colour's strength.
constexpr float kFaintAlpha = 0.6f;
constexpr size_t kChartLineCount = sizeof(kChartLines) / sizeof(kChartLines[0]);
// Marked months: the line, and bankruptcy, loan taken, repaid, business opened, sold.
constexpr ImU32 kChartMarkLine = IM_COL32(110, 102, 90, 110);
constexpr ImU32 kChartMarks[] = {IM_COL32(190, 30, 30, 255), IM_COL32(200, 120, 10, 255), IM_COL32(200, 120, 10, 255),
                                 IM_COL32(40, 140, 70, 255), IM_COL32(120, 80, 40, 255)};

// Sets the style for a layout scale (layout units to screen units).
void apply(float scale);

}  // namespace desk::theme
