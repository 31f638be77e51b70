/*
 * Opens a small fixed-size window with its own OpenGL and ImGui set-up, draws a message and an OK
 * button, and blocks until it is closed. The button, the key callback and the window's close
 * control all end the same loop, the first two through one local flag. Set-up runs from window to
 * ImGui context to backends to fonts, and teardown undoes the backends, the context and the window
 * in that order.
 */
#include "frontends/desktop/refusal_window.h"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "frontends/desktop/fonts.h"
#include "frontends/desktop/theme.h"
#include "lang/project_texts.h"

namespace desk {

bool show_refusal(const std::string& message, const ne::Prefs* lang) {
    if (!glfwInit()) return false;
    float cs = 1;
    if (GLFWmonitor* mon = glfwGetPrimaryMonitor()) {
        float sx = 1, sy = 1;
        glfwGetMonitorContentScale(mon, &sx, &sy);
        // Takes the larger axis and keeps it from 1 to 4. A scale of 1.5 gives a window of 780 by
        // 330 and a font of 27 pixels.
        cs = std::clamp(std::max(sx, sy), 1.0f, 4.0f);
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "io.github.nestegg.NestEgg");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "nestegg-refusal");
    const int w = static_cast<int>(520 * cs), h = static_cast<int>(220 * cs);
    GLFWwindow* win = glfwCreateWindow(w, h, "Nest Egg", nullptr, nullptr);
    if (win == nullptr) return false;
    glfwFocusWindow(win);  // Enter closes it at once
    glfwMakeContextCurrent(win);
    glfwSwapInterval(1);
    IMGUI_CHECKVERSION();
    // Expects no other ImGui context to be current: CreateContext would leave that one current,
    // and GetIO would return its settings.
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings file into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(win, true);
    ImGui_ImplOpenGL3_Init("#version 130");
    // Enter and Escape close it as OK does, straight from the window system.
    bool done = false;
    // The window holds a pointer to a local, which is sound because the window is destroyed before
    // this function returns.
    glfwSetWindowUserPointer(win, &done);
    // Has to come after the backend's init, which installs a key callback of its own; this one
    // replaces it and so passes each key on.
    glfwSetKeyCallback(win, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        if (action == GLFW_PRESS && (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_ESCAPE))
            *static_cast<bool*>(glfwGetWindowUserPointer(w)) = true;
        ImGui_ImplGlfw_KeyCallback(w, key, scancode, action, mods);
    });
    theme::apply(cs);
    Fonts fonts = build_fonts(std::round(18 * cs), lang);
    const std::string ok = ne::project_text(lang, "ne_ok");
    while (!done && !glfwWindowShouldClose(win)) {
        // Sleeps until an event arrives, but draws at least about twice a second.
        glfwWaitEventsTimeout(0.5);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("refusal", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        ImGui::PushFont(fonts.normal);
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(message.c_str());
        ImGui::PopTextWrapPos();
        const ImGuiStyle& st = ImGui::GetStyle();
        // Grows with a long translation of OK, but is never narrower than 96 scaled units.
        float bw = std::max(ImGui::CalcTextSize(ok.c_str()).x + 4 * st.FramePadding.x, 96 * cs);
        float bh = ImGui::GetFrameHeight();
        ImGui::SetCursorPos(ImVec2(io.DisplaySize.x - bw - st.WindowPadding.x, io.DisplaySize.y - bh - st.WindowPadding.y));
        if (ImGui::Button(ok.c_str(), ImVec2(bw, bh))) done = true;
        ImGui::PopFont();
        ImGui::End();
        ImGui::Render();
        // The framebuffer can have more pixels than the window has units, so the viewport is taken
        // from it.
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(win, &fw, &fh);
        glViewport(0, 0, fw, fh);
        const ImVec4 bg = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
        glClearColor(bg.x, bg.y, bg.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(win);
    }
    // The backends go first, while the ImGui and OpenGL contexts they release things from still
    // exist.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(ctx);
    glfwDestroyWindow(win);
    return true;
}

}  // namespace desk
