/*
 * Builds a whole ImGui style in a local object, from the library's light colours through this
 * theme's own sizes and colours to the scaling, and only then copies it over the global one. Since
 * each call starts from fresh defaults, it can be repeated with another scale without the sizes
 * compounding. An ImGui context must exist by then, because the global style belongs to it.
 */
#include "frontends/desktop/theme.h"

namespace desk::theme {

void apply(float scale) {
    ImGuiStyle st;
    // Fills the whole colour table first, so entries not set below, such as ImGuiCol_TextDisabled,
    // keep a light value.
    ImGui::StyleColorsLight(&st);
    st.WindowRounding = 8;
    st.FrameRounding = 5;
    st.GrabRounding = 5;
    st.PopupRounding = 5;
    st.WindowPadding = ImVec2(14, 12);
    st.FramePadding = ImVec2(10, 6);
    st.ItemSpacing = ImVec2(10, 8);
    st.WindowBorderSize = 1;
    st.WindowTitleAlign = ImVec2(0.5f, 0.5f);
    ImVec4* c = st.Colors;
    c[ImGuiCol_Text] = ImVec4(0.13f, 0.12f, 0.10f, 1.0f);
    c[ImGuiCol_WindowBg] = ImVec4(0.99f, 0.97f, 0.93f, 1.0f);
    c[ImGuiCol_ChildBg] = ImVec4(0.93f, 0.90f, 0.84f, 1.0f);  // the screen behind the panels
    c[ImGuiCol_MenuBarBg] = ImVec4(0.86f, 0.82f, 0.72f, 1.0f);  // the top bar
    c[ImGuiCol_PopupBg] = ImVec4(1.0f, 0.99f, 0.96f, 1.0f);
    c[ImGuiCol_Border] = ImVec4(0.62f, 0.56f, 0.46f, 0.55f);
    c[ImGuiCol_TitleBg] = ImVec4(0.80f, 0.74f, 0.62f, 1.0f);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.72f, 0.64f, 0.50f, 1.0f);
    c[ImGuiCol_Button] = ImVec4(0.90f, 0.85f, 0.74f, 1.0f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.95f, 0.80f, 0.52f, 1.0f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.86f, 0.68f, 0.38f, 1.0f);
    c[ImGuiCol_FrameBg] = ImVec4(0.94f, 0.91f, 0.85f, 1.0f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.97f, 0.90f, 0.75f, 1.0f);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.95f, 0.85f, 0.64f, 1.0f);
    c[ImGuiCol_SliderGrab] = kAccent;
    c[ImGuiCol_SliderGrabActive] = kAccentActive;
    c[ImGuiCol_CheckMark] = kAccent;
    c[ImGuiCol_Header] = ImVec4(0.95f, 0.85f, 0.64f, 0.8f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.97f, 0.84f, 0.58f, 1.0f);
    c[ImGuiCol_Tab] = ImVec4(0.86f, 0.84f, 0.78f, 1.0f);
    c[ImGuiCol_TabHovered] = ImVec4(0.95f, 0.80f, 0.52f, 1.0f);
    // Fully transparent, so these rows show the window's background; the alternate rows lay a 7%
    // brown tint over it.
    c[ImGuiCol_TableRowBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_TableHeaderBg] = ImVec4(0.88f, 0.82f, 0.70f, 1.0f);
    c[ImGuiCol_TableRowBgAlt] = ImVec4(0.55f, 0.45f, 0.30f, 0.07f);
    c[ImGuiCol_NavHighlight] = kAccent;
    // A panel that scrolls shows it plainly.
    st.ScrollbarSize = 16;
    c[ImGuiCol_ScrollbarBg] = ImVec4(0.86f, 0.82f, 0.72f, 0.9f);
    c[ImGuiCol_ScrollbarGrab] = ImVec4(0.55f, 0.47f, 0.34f, 1.0f);
    c[ImGuiCol_ScrollbarGrabHovered] = ImVec4(0.45f, 0.38f, 0.26f, 1.0f);
    c[ImGuiCol_ScrollbarGrabActive] = kAccent;
    // The chosen tab of a row of tabs.
    c[ImGuiCol_TabActive] = ImVec4(0.72f, 0.64f, 0.50f, 1.0f);
    // Has to follow every size above, as it multiplies what is already set and rounds down: at 1.5
    // the window rounding of 8 becomes 12 and the frame rounding of 5 becomes 7.
    st.ScaleAllSizes(scale);
    // Replaces the global style entirely, so changes made to it elsewhere before this call are
    // lost.
    ImGui::GetStyle() = st;
}

}  // namespace desk::theme
