#include "frontends/desktop/desktop_app.h"

#include "menu/game_link_open.h"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "frontends/desktop/audio_openal.h"
#include "frontends/desktop/refusal_window.h"
#include "frontends/desktop/theme.h"
#include "frontends/desktop/timing.h"
#include "lang/project_texts.h"
#include "platform/audio.h"
#include "platform/links.h"
#include "screens/gameplay.h"

namespace ne {
std::unique_ptr<LinkOpener> make_native_link_opener();  // platform/links_native.cpp
}

namespace desk {
namespace {

// Together with kMinPx this sets the lowest layout scale: 13.5 / 18 = 0.75. An 800x600 window
// would give 800 / 1280 = 0.625 and is held at 0.75.
constexpr float kBasePx = 18;  // text size at the layout's reference resolution
constexpr float kMinPx = 13.5f;  // the smallest text size drawn
constexpr int kMinWindowW = 800, kMinWindowH = 600;
// GLFW passes no user pointer to its error callback, so the latest message is kept here for
// open_window() to report.
std::string g_glfw_error;

void remember_glfw_error(int code, const char* text) {
    (void)code;
    // Copied, because GLFW guarantees the text only until the callback returns.
    g_glfw_error = text ? text : "";
}

// Valid only once open_window() has stored the user pointer, which it does before installing the
// callbacks.
DesktopApp* self_of(GLFWwindow* w) { return static_cast<DesktopApp*>(glfwGetWindowUserPointer(w)); }

// Store pages open in the desktop's browser; Share puts the result and its
// link on the clipboard, to paste wherever the player likes.
class ClipboardLinks : public ne::LinkOpener {
public:
    ClipboardLinks(GLFWwindow* win, std::unique_ptr<ne::LinkOpener> pages) : win_(win), pages_(std::move(pages)) {}
    void open(const std::string& url) override { pages_->open(url); }
    std::string share(const std::string& text) override {
        shared.push_back(text);
        if (win_ == nullptr) return "ne_share_failed";
        glfwSetClipboardString(win_, text.c_str());
        const char* back = glfwGetClipboardString(win_);
        return back != nullptr && text == back ? "ne_shared" : "ne_share_failed";
    }

private:
    GLFWwindow* win_;
    std::unique_ptr<ne::LinkOpener> pages_;
};

}  // namespace

int no_display(const std::string& detail, const ne::Prefs* prefs) {
    std::cerr << "nestegg: " << ne::project_text(prefs, "ne_no_display", detail) << "\n";
    return 2;
}

DesktopApp::DesktopApp(const DesktopOptions& opt) : opt_(opt) { start_ms_ = wall_ms(); }

// Also runs after a failed start, so each step copes with what was never created. The ImGui
// backends go first because they free GL objects through the window's context; glfwTerminate()
// does nothing if GLFW was not initialised.
DesktopApp::~DesktopApp() {
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
    }
    if (win_) glfwDestroyWindow(win_);
    glfwTerminate();
}

void DesktopApp::set_up_services() {
    auto& sv = app_.services();
    const char* why = nullptr;
    float music = sv.prefs->GetFloat(kMusicVolumeKey, 1.0f);
    if (auto a = OpenALAudio::open(music, &why)) {
        audio_ = a.get();
        sv.audio = std::move(a);
    } else {
        const ne::Prefs* prefs = sv.prefs.get();
        std::cerr << "nestegg: "
                  << ne::project_text(prefs, "ne_no_sound", ne::project_text(prefs, why ? why : "ne_no_audio_device")) << "\n";
    }
    sv.links = std::make_unique<ClipboardLinks>(win_, ne::make_native_link_opener());
    renderer_.play_click = [this] {
        auto& prefs = *app_.services().prefs;
        app_.services().audio->play_click(prefs.GetFloat(kSoundVolumeKey, 1.0f));
    };
    if (audio_) renderer_.click_count = [this] { return audio_->clicks(); };
}

bool DesktopApp::open_window(std::string& err) {
    glfwSetErrorCallback(remember_glfw_error);
    if (!glfwInit()) {
        err = g_glfw_error.empty() ? ne::project_text(app_.services().prefs.get(), "ne_no_window_system") : g_glfw_error;
        return false;
    }
    // The first window fits the reference layout at the monitor's scale.
    float cs = 1;
    // Stays zero without a primary monitor, and the window then keeps its full 1280x800.
    int wa_w = 0, wa_h = 0;
    if (GLFWmonitor* mon = glfwGetPrimaryMonitor()) {
        float sx = 1, sy = 1;
        glfwGetMonitorContentScale(mon, &sx, &sy);
        cs = std::clamp(std::max(sx, sy), 1.0f, 4.0f);
        int x, y;
        glfwGetMonitorWorkarea(mon, &x, &y, &wa_w, &wa_h);
    }
    float w = 1280 * cs, h = 800 * cs;
    if (wa_w > 0 && wa_h > 0) {
        // Played windows leave 6% of the work area free. On 1366x768 at scale 1 the height
        // decides: 768 * 0.94 / 800 = 0.9024, giving 1155x721. A fit above 1 is cut to 1, so the
        // window never grows past the reference size.
        float room = scripted() ? 1.0f : 0.94f;
        float fit = std::min(1.0f, std::min(wa_w * room / w, wa_h * room / h));
        w *= fit;
        h *= fit;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    // The menu entry finds the running window by this class, whatever its title.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "io.github.nestegg.NestEgg");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "nestegg");
    const char* glsl = "#version 150";
    win_ = glfwCreateWindow(static_cast<int>(w), static_cast<int>(h), "Nest Egg", nullptr, nullptr);
    if (win_ == nullptr) {  // an older driver: any context of 3.0 or later will do
        // Clears the core profile hint, which GLFW rejects for versions below 3.2. The GLSL
        // version has to change along with the context version.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glsl = "#version 130";
        win_ = glfwCreateWindow(static_cast<int>(w), static_cast<int>(h), "Nest Egg", nullptr, nullptr);
    }
    if (win_ == nullptr) {
        err = g_glfw_error.empty() ? ne::project_text(app_.services().prefs.get(), "ne_no_gl_window") : g_glfw_error;
        return false;
    }
    glfwSetWindowUserPointer(win_, this);
    // The smallest window whose panels still fit beside the menu at the
    // smallest text size.
    glfwSetWindowSizeLimits(win_, kMinWindowW, kMinWindowH, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwMakeContextCurrent(win_);
    // Scripts run without vertical sync, so their frames are not paced by the monitor.
    glfwSwapInterval(scripted() ? 0 : 1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout places the panels, nothing to remember
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui_ImplGlfw_InitForOpenGL(win_, true);
    ImGui_ImplOpenGL3_Init(glsl);
    // From here on the destructor must shut ImGui down.
    imgui_ready_ = true;
    install_callbacks();
    return true;
}

void DesktopApp::on_key(GLFWwindow* w, int key, int scancode, int action, int mods) {
    DesktopApp* self = self_of(w);
    self->input_ = true;
    if (action == GLFW_PRESS && (mods & (GLFW_MOD_CONTROL | GLFW_MOD_ALT | GLFW_MOD_SUPER)) == 0) {
        if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && self->renderer_.key_enter()) return;
        if (key == GLFW_KEY_ESCAPE && self->renderer_.key_escape()) return;
        if (key == GLFW_KEY_TAB && self->renderer_.key_tab((mods & GLFW_MOD_SHIFT) != 0)) return;
    }
    ImGui_ImplGlfw_KeyCallback(w, key, scancode, action, mods);
}

// Must follow ImGui_ImplGlfw_InitForOpenGL(): GLFW holds one callback per event, so these replace
// the backend's own and pass events on by hand.
void DesktopApp::install_callbacks() {
    // Every kind of input wakes the loop; Dear ImGui still gets it all.
    glfwSetKeyCallback(win_, on_key);
    glfwSetCharCallback(win_, [](GLFWwindow* w, unsigned c) {
        self_of(w)->input_ = true;
        ImGui_ImplGlfw_CharCallback(w, c);
    });
    glfwSetMouseButtonCallback(win_, [](GLFWwindow* w, int b, int a, int m) {
        self_of(w)->input_ = true;
        ImGui_ImplGlfw_MouseButtonCallback(w, b, a, m);
    });
    glfwSetScrollCallback(win_, [](GLFWwindow* w, double x, double y) {
        self_of(w)->input_ = true;
        ImGui_ImplGlfw_ScrollCallback(w, x, y);
    });
    glfwSetWindowFocusCallback(win_, [](GLFWwindow* w, int f) {
        self_of(w)->input_ = true;
        ImGui_ImplGlfw_WindowFocusCallback(w, f);
    });
    glfwSetCursorEnterCallback(win_, [](GLFWwindow* w, int e) {
        self_of(w)->input_ = true;
        ImGui_ImplGlfw_CursorEnterCallback(w, e);
    });
    glfwSetCursorPosCallback(win_, [](GLFWwindow* w, double, double) { self_of(w)->input_ = true; });
    // The sizes are ignored here because update_scale() asks for them in each frame.
    glfwSetWindowSizeCallback(win_, [](GLFWwindow* w, int, int) { self_of(w)->input_ = true; });
    glfwSetFramebufferSizeCallback(win_, [](GLFWwindow* w, int, int) { self_of(w)->input_ = true; });
    glfwSetWindowRefreshCallback(win_, [](GLFWwindow* w) { self_of(w)->input_ = true; });
    glfwSetWindowContentScaleCallback(win_, [](GLFWwindow* w, float, float) { self_of(w)->input_ = true; });
}

// Runs before ImGui's new frame, because the font atlas may not change while a frame is being
// built. With the default reference size, a 1920x1080 window gives min(1.5, 1.35) = 1.35.
void DesktopApp::update_scale() {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(win_, &ww, &wh);
    glfwGetFramebufferSize(win_, &fw, &fh);
    // Also avoids dividing by zero below; the previous scale and sizes stay in force.
    if (ww <= 0 || wh <= 0) return;  // minimised
    float rw = 1280, rh = 800;
    if (ne::Screen* scr = app_.screen()) {
        if (scr->ref_width > 0) rw = scr->ref_width;
        if (scr->ref_height > 0) rh = scr->ref_height;
    }
    // The layout scales to fit its reference size, as the game's scaler says.
    // Text never gets smaller than a size that stays readable.
    float s = std::clamp(std::min(ww / rw, wh / rh), kMinPx / kBasePx, 8.0f);
    // Framebuffer pixels per window unit, 2 on a doubled display. Layout uses window units; only
    // baking and the viewport need pixels.
    float fb_scale = std::max(1.0f, static_cast<float>(fw) / static_cast<float>(ww));
    // scale_ starts at 0 and s is at least 0.75, so the first frame always gets here.
    if (s != scale_ || ww != win_w_ || wh != win_h_) {
        scale_ = s;
        renderer_.set_scale(s);
        renderer_.relayout();
        theme::apply(s);
    }
    win_w_ = ww;
    win_h_ = wh;
    fb_w_ = fw;
    fb_h_ = fh;
    // Text is baked at the pixel size it is shown at; small changes of the
    // window only rescale it, so dragging a border does not rebuild the atlas.
    float want = std::round(kBasePx * s * fb_scale);
    // With 18 px baked, scale 1.1 wants 20 px, 11% more, and is only rescaled; scale 1.2 wants 22
    // px, 22% more, and rebuilds.
    if (fonts_.baked_px <= 0 || std::fabs(want / fonts_.baked_px - 1.0f) > 0.15f) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        fonts_ = build_fonts(want, app_.services().prefs.get());
        ImGui_ImplOpenGL3_CreateFontsTexture();
        // The pixels are on the GPU by now, so the copy in memory can go.
        ImGui::GetIO().Fonts->ClearTexData();
        renderer_.set_fonts(fonts_.normal, fonts_.heading);
    }
    // Back to window units: at scale 1 on a doubled display text is baked at 36 px and scaled by
    // 0.5.
    ImGui::GetIO().FontGlobalScale = kBasePx * s / fonts_.baked_px;
}

// A script waits for nothing: its bots play at once, so what it sees does not
// depend on how fast the frames came. A player's play a few milliseconds a
// frame, and the frames go on while they do.
void DesktopApp::play_bots() {
    const int had = lab::DayBots::known(app_.services());
    if (dynamic_cast<GameplayScreen*>(app_.screen()) == nullptr) {
        bots_playing_ = false;
    } else if (scripted()) {
        bots_.finish(app_);
        bots_playing_ = false;
    } else {
        const double until = wall_ms() + 4;
        bots_playing_ = true;
        while (bots_playing_ && wall_ms() < until) bots_playing_ = bots_.step(app_, 1);
    }
    if (lab::DayBots::known(app_.services()) > had) budget_ = std::max(budget_, 2);
}

void DesktopApp::draw_frame() {
    const double cpu0 = thread_cpu_ms();
    const uint64_t changes0 = ui::change_count();
    play_bots();
    app_.frame();
    ne::Screen* scr = app_.screen();
    // Counted, not compared by address: a new screen may lie where the old one lay.
    if (app_.screens_built() != screens_drawn_ || (scr != nullptr && scr->frames() == 0)) {
        renderer_.new_screen();
        screens_drawn_ = app_.screens_built();
    }
    update_scale();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (io.DeltaTime <= 0) io.DeltaTime = 1e-4f;
    if (scripted()) script_before_new_frame();
    ImGui::NewFrame();
    if (scr != nullptr) renderer_.draw(scr->root());
    ImGui::Render();
    const double cpu_ui = thread_cpu_ms();

    glViewport(0, 0, fb_w_, fb_h_);
    const ImVec4 bg = ImGui::GetStyleColorVec4(ImGuiCol_ChildBg);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (scripted()) script_before_swap();
    glfwSwapBuffers(win_);
    if (first_frame_ms_ < 0) first_frame_ms_ = wall_ms() - start_ms_;

    renderer_.run_actions();
    frame_ui_ms_ = cpu_ui - cpu0;
    frame_main_ms_ = thread_cpu_ms() - cpu0;
    if (scripted()) script_after_frame();

    // Redraw while the widgets keep changing, but a refresh that changes
    // something every frame must not keep the game awake for ever.
    if (ui::change_count() != changes0) {
        if (++change_streak_ <= 30) budget_ = std::max(budget_, 2);
        else if (budget_ > 0) --budget_;
    } else {
        change_streak_ = 0;
        if (budget_ > 0) --budget_;
    }
}

int DesktopApp::run() {
    if (auto e = ne::setup_app(app_, opt_.console); !e.empty()) {
        std::cerr << "nestegg: " << e << "\n";
        // Started from the menu, nobody reads standard error: the window says it too.
        if (!scripted() && (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr)) {
            ne::MemoryPrefs lang = ne::stored_language(app_.services().data_dir);
            show_refusal(e, &lang);
        }
        return 2;
    }
    const ne::Prefs* prefs = app_.services().prefs.get();
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        return no_display(ne::project_text(prefs, "ne_no_display_variable"), prefs);
    std::string err;
    if (scripted() && !load_script(err)) {
        std::cerr << "nestegg: " << err << "\n";
        return 2;
    }
    if (!open_window(err)) return no_display(err, prefs);
    set_up_services();
    app_.start("title");
    if (!opt_.console.link.empty()) {
        app_.frame();
        // A link with moves: the title offers to replay or race it (unless
        // --race said which). Over a saved game it then asks (or --replace said yes).
        open_game_link(app_, opt_.console.link, opt_.console.replace ? OverASave::replace : OverASave::title_asks, nullptr,
                       nullptr, opt_.console.race ? LinkPlay::race : LinkPlay::ask);
    }

    while (!glfwWindowShouldClose(win_)) {
        bool waits = !scripted() || script_waiting();
        bool busy = !waits || budget_ > 0 || renderer_.settling() || input_ || bots_playing_;
        if (busy) {
            glfwPollEvents();
        } else if (scripted()) {
            double left = idle_until_ - wall_ms();
            if (left <= 0) {
                script_idle_done();
                continue;
            }
            if (!idle_started_) {  // count from the first wait: the frames before it are not idle
                idle_started_ = true;
                idle_cpu0_ = process_cpu_ms();
                idle_wall0_ = wall_ms();
                idle_frames_ = 0;
            }
            glfwWaitEventsTimeout(left / 1000.0);
            if (!input_) continue;  // timed out: nothing to draw
        } else {
            glfwWaitEvents();
        }
        if (input_) {
            input_ = false;
            budget_ = 3;  // hover and press states settle over a frame or two
            change_streak_ = 0;
        }
        if (app_.services().quit_requested) break;
        draw_frame();
        if (app_.services().quit_requested || script_done_) break;
    }
    return 0;
}

}  // namespace desk
