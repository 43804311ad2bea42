// The real display: one GLFW window with an OpenGL 3.2 core context; the
// board's raster is a texture drawn one texel per device pixel, the toolbar is
// Dear ImGui.
//
// Everything here runs on the window-loop thread (the caller of Laufen), which
// is also the drawing thread, except Wecken and Schliessen, which any thread
// may call. The loop sleeps in glfwWaitEvents while nothing changes; a wake-up
// (a refresh mark, a label text) posts an empty event, so an idle window costs
// no CPU.
//
// Toolkit units and device pixels: the window's scale (tk/Skalierung.h) is
// the number of framebuffer pixels per toolkit unit, normally 1. The window is
// sized so that its framebuffer is Breite() x Hoehe() units times the scale;
// pointer positions (GLFW screen coordinates) are converted to units; the
// raster is made at the board area's size in units and drawn scaled by the
// window's scale; ImGui works in units too. So the colour callback and the
// pointer mapping divide the same numbers by the zoom.

#include <pixeltafel/tk/glfw/GlfwAnzeige.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
// Only OpenGL 1.1 entry points are used here (textures, clear, viewport); the
// system library exports them directly, and they are part of the 3.2 core.
#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

// OpenGL 1.2; Windows' GL/gl.h ends at 1.1.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/Skalierung.h>
#include <pixeltafel/tk/glfw/GlfwEingabe.h>
#include <pixeltafel/tk/glfw/Icon.h>

namespace pixeltafel::tk {

namespace {

using Uhr = std::chrono::steady_clock;

// At most about 60 frames a second: input that comes faster is handled at
// once but painted together.
constexpr auto kFrameAbstand = std::chrono::microseconds(16'000);
// After input ImGui needs a frame or two to show its consequences (hover,
// activation); after that the loop sleeps again.
constexpr int kNachlaufFrames = 2;

constexpr float kSchriftGroesse = 15.0f;
// The zoom entry's width in toolkit units: room for "29.9" and a cursor.
constexpr float kFeldBreite = 64.0f;
constexpr size_t kFeldPuffer = 256;

// The display's state. (GlfwAnzeige::Innen is this; the GLFW callbacks reach
// it through the window's user pointer.)
struct Zustand {
  // --- Any thread ----------------------------------------------------------------
  // Guards `aktiv`, so that glfwPostEmptyEvent never runs before glfwInit or
  // after glfwTerminate.
  std::mutex sperre;
  bool aktiv = false;
  std::atomic<bool> geweckt{false};
  std::atomic<bool> schliessen{false};

  // --- Window-loop thread only ------------------------------------------------------
  Fenster* fenster = nullptr;
  GLFWwindow* win = nullptr;
  // Framebuffer pixels per screen coordinate (2 on a Retina Mac, else 1).
  double skalaX = 1;
  double skalaY = 1;
  // The window's scale: framebuffer pixels per toolkit unit.
  float skala = 1;
  // Input arrived since the last frame.
  bool eingabe = false;

  // Keys and characters for ImGui, in arrival order. ImGui 1.86 reads keys as
  // states once per frame, so a press and release within one frame (a quick
  // Ctrl+V, BackSpace, End) would never be seen; they are handed over up to
  // the first such conflict per frame instead.
  struct TastenEreignis {
    bool zeichen;
    int key, scancode, aktion, mods;
    unsigned int c;
  };
  std::deque<TastenEreignis> tastenFuerImGui;

  GLuint textur = 0;
  int texBreite = 0;
  int texHoehe = 0;
  std::vector<uint16_t> bild;
  std::vector<uint8_t> rgba;
  // The board area's size in toolkit units at the last frame.
  int flaecheBreite = kInhaltBreite;
  int flaecheHoehe = kFlaecheHoehe;

  // The zoom entry: ImGui edits this buffer; the model's text is copied in
  // when its version changes.
  std::array<char, kFeldPuffer> puffer{};
  uint64_t feldVersion = UINT64_MAX;
  bool ersetzen = false;  // put `ersatz` into the active widget's state
  std::string ersatz;
  // The entry's rectangle at the last frame, in toolkit units.
  float feldX0 = -1, feldY0 = -1, feldX1 = -1, feldY1 = -1;

  // --- Helpers (loop thread) -----------------------------------------------------------------
  /// Cursor position in toolkit units.
  void Zeiger(double sx, double sy, float& x, float& y) const {
    x = static_cast<float>(sx * skalaX / skala);
    y = static_cast<float>(sy * skalaY / skala);
  }
  Bereich BereichVon(float x, float y) const {
    if (x >= feldX0 && x < feldX1 && y >= feldY0 && y < feldY1) return Bereich::Eingabe;
    if (x >= 0 && y >= 0 && x < static_cast<float>(flaecheBreite) && y < static_cast<float>(flaecheHoehe)) {
      return Bereich::Flaeche;
    }
    return Bereich::Leiste;
  }

  bool Oeffnen();
  void Schliessen();
  void Frame();
  void RasterHochladen(int w, int h);
  void Leiste(float breite, float hoehe);
  void Feld();
  void TastenUebergeben();
};

}  // namespace

struct GlfwAnzeige::Innen : Zustand {};

namespace {

Zustand& Von(GLFWwindow* win) { return *static_cast<Zustand*>(glfwGetWindowUserPointer(win)); }

// --- GLFW callbacks: installed before ImGui's, which chain to them ------------------

void MausKnopf(GLFWwindow* win, int knopf, int aktion, int /*mods*/) {
  auto& in = Von(win);
  in.eingabe = true;
  const auto taste = glfw::MaustasteVon(knopf);
  if (!taste) return;
  double sx = 0, sy = 0;
  glfwGetCursorPos(win, &sx, &sy);
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  const Bereich b = in.BereichVon(x, y);
  if (aktion == GLFW_PRESS) {
    in.fenster->MausGedrueckt(*taste, x, y, b);
  } else if (aktion == GLFW_RELEASE) {
    in.fenster->MausLosgelassen(*taste, x, y, b);
  }
}

void MausBewegung(GLFWwindow* win, double sx, double sy) {
  auto& in = Von(win);
  in.eingabe = true;
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  in.fenster->MausBewegt(x, y, in.BereichVon(x, y));
}

void Rad(GLFWwindow* win, double dx, double dy) {
  auto& in = Von(win);
  in.eingabe = true;
  double sx = 0, sy = 0;
  glfwGetCursorPos(win, &sx, &sy);
  float x = 0, y = 0;
  in.Zeiger(sx, sy, x, y);
  // GLFW's yoffset is positive when the wheel turns away from the user, as
  // the model wants; one notch is 1 here and 10 there. With Shift held the
  // vertical wheel scrolls sideways, so its vertical delta is 0.
  float rx = static_cast<float>(dx * 10.0);
  float ry = static_cast<float>(dy * 10.0);
  if (glfwGetKey(win, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
      glfwGetKey(win, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS) {
    if (rx == 0) rx = ry;
    ry = 0;
  }
  in.fenster->RadGedreht(rx, ry, in.BereichVon(x, y));
}

void TasteCb(GLFWwindow* win, int key, int scancode, int aktion, int mods) {
  auto& in = Von(win);
  in.eingabe = true;
  const auto a = glfw::AktionVon(aktion);
  if (!a) return;
  const Taste t = glfw::TasteVon(key);
  if (t == Taste::Unbekannt) return;
  const char* zeichen = nullptr;
  if (t == Taste::Zeichen) zeichen = glfwGetKeyName(key, scancode);
  in.fenster->TasteGemeldet(t, *a, glfw::ModifikatorenVon(mods), zeichen != nullptr ? zeichen : "");
}

void TasteFuerImGui(GLFWwindow* win, int key, int scancode, int aktion, int mods) {
  TasteCb(win, key, scancode, aktion, mods);
  Von(win).tastenFuerImGui.push_back({false, key, scancode, aktion, mods, 0});
}

void ZeichenFuerImGui(GLFWwindow* win, unsigned int c) {
  auto& in = Von(win);
  in.eingabe = true;
  in.tastenFuerImGui.push_back({true, 0, 0, 0, 0, c});
}

void Auffrischen(GLFWwindow* win) { Von(win).eingabe = true; }

int FeldRueckruf(ImGuiInputTextCallbackData* daten) {
  auto& in = *static_cast<Zustand*>(daten->UserData);
  if (in.ersetzen) {
    // The model's text replaces the one being edited; the cursor goes to the
    // end, as after typing it.
    daten->DeleteChars(0, daten->BufTextLen);
    daten->InsertChars(0, in.ersatz.c_str(), in.ersatz.c_str() + std::min(in.ersatz.size(), kFeldPuffer - 1));
    in.ersetzen = false;
  }
  return 0;
}

// A light theme that sits well next to the white board.
void Thema() {
  ImGui::StyleColorsLight();
  ImGuiStyle& s = ImGui::GetStyle();
  s.WindowPadding = ImVec2(4, 4);
  s.FramePadding = ImVec2(6, 7);
  s.ItemSpacing = ImVec2(4, 4);
  s.WindowBorderSize = 0;
  s.FrameBorderSize = 1;
  s.FrameRounding = 3;
  s.WindowRounding = 0;
  // Disabled buttons are the toolbar's labels: keep their text readable.
  s.DisabledAlpha = 0.85f;
  ImVec4* c = s.Colors;
  c[ImGuiCol_WindowBg] = ImVec4(0.94f, 0.94f, 0.95f, 1.0f);
  c[ImGuiCol_Button] = ImVec4(0.89f, 0.89f, 0.91f, 1.0f);
  c[ImGuiCol_Border] = ImVec4(0.75f, 0.75f, 0.78f, 1.0f);
  c[ImGuiCol_FrameBg] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_FrameBgHovered] = ImVec4(0.97f, 0.98f, 1.0f, 1.0f);
  c[ImGuiCol_FrameBgActive] = ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
  c[ImGuiCol_Text] = ImVec4(0.08f, 0.08f, 0.10f, 1.0f);
  c[ImGuiCol_TextDisabled] = ImVec4(0.55f, 0.55f, 0.58f, 1.0f);
}

// The font is rasterised at its size in device pixels and drawn at its size
// in units, so it stays sharp at any window scale.
void Schrift(float skala) {
  ImGuiIO& io = ImGui::GetIO();
  const std::string pfad = SchriftPfad();
  ImFont* schrift = nullptr;
  if (!pfad.empty()) schrift = io.Fonts->AddFontFromFileTTF(pfad.c_str(), kSchriftGroesse * skala);
  if (schrift == nullptr) {
    ImFontConfig konfig;
    konfig.SizePixels = 13.0f * skala;
    io.Fonts->AddFontDefault(&konfig);
  }
  io.FontGlobalScale = 1.0f / skala;
}

// The global factor where the board set one; else the ratio of a system that
// scales no program, the inverse of the primary monitor's content scale.
float GlobalerFaktor() {
  if (const auto global = GlobaleSkalierung()) return *global;
  float y = 0;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    float x = 0;
    glfwGetMonitorContentScale(monitor, &x, &y);
  }
  return y > 0 ? 1.0f / y : 1.0f;
}

}  // namespace

// --- Opening and closing ---------------------------------------------------------------

bool Zustand::Oeffnen() {
  if (!glfwInit()) {
    std::fprintf(stderr, "Pixeltafel: no display to open a window on\n");
    return false;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  // Shown only once its size is right.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_FALSE);
  const float global = GlobalerFaktor();
  const int einheitenBreite = fenster->Breite() > 0 ? fenster->Breite() : kInhaltBreite;
  const int einheitenHoehe = fenster->Hoehe() > 0 ? fenster->Hoehe() : kInhaltHoehe;
  win = glfwCreateWindow(einheitenBreite, einheitenHoehe, fenster->Titel().c_str(), nullptr, nullptr);
  if (win == nullptr) {
    std::fprintf(stderr, "Pixeltafel: cannot open an OpenGL 3.2 window\n");
    glfwTerminate();
    return false;
  }
  float inhaltX = 0, inhaltY = 0;
  glfwGetWindowContentScale(win, &inhaltX, &inhaltY);
  skala = Fensterskala(global, inhaltY);
  // Size the window so that its framebuffer has the content's size in units
  // times the scale, also where screen coordinates are not pixels (a Retina
  // Mac).
  const int breite = static_cast<int>(std::lround(einheitenBreite * skala));
  const int hoehe = static_cast<int>(std::lround(einheitenHoehe * skala));
  int fbw = 0, fbh = 0, ww = 0, wh = 0;
  glfwGetFramebufferSize(win, &fbw, &fbh);
  glfwGetWindowSize(win, &ww, &wh);
  if (fbw > 0 && fbh > 0 && (fbw != breite || fbh != hoehe)) {
    glfwSetWindowSize(win, static_cast<int>(std::lround(static_cast<double>(breite) * ww / fbw)),
                      static_cast<int>(std::lround(static_cast<double>(hoehe) * wh / fbh)));
  }
  glfwSetWindowSizeLimits(win, static_cast<int>(std::lround(kInhaltBreite / 2 * skala)),
                          static_cast<int>(std::lround((kLeisteHoehe + kAbstand + 1) * skala)),
                          GLFW_DONT_CARE, GLFW_DONT_CARE);

  std::vector<uint8_t> icon = glfw::IconPixel();
  GLFWimage bildchen{glfw::kIconGroesse, glfw::kIconGroesse, icon.data()};
  glfwSetWindowIcon(win, 1, &bildchen);

  glfwMakeContextCurrent(win);
  glfwSwapInterval(0);  // the loop paces itself; it must never wait on a swap
  glfwSetWindowUserPointer(win, this);
  glfwSetMouseButtonCallback(win, MausKnopf);
  glfwSetCursorPosCallback(win, MausBewegung);
  glfwSetScrollCallback(win, Rad);
  glfwSetWindowRefreshCallback(win, Auffrischen);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the program writes no files
  io.LogFilename = nullptr;
  // A blinking cursor would need a frame every half second.
  io.ConfigInputTextCursorBlink = false;
  Thema();
  Schrift(skala);
  ImGui_ImplGlfw_InitForOpenGL(win, true);
  // Keys and characters reach ImGui through our queue, not directly (see
  // tastenFuerImGui); ImGui chains to no key callback, as none was set.
  glfwSetKeyCallback(win, TasteFuerImGui);
  glfwSetCharCallback(win, ZeichenFuerImGui);
  ImGui_ImplOpenGL3_Init("#version 150");

  glGenTextures(1, &textur);
  glBindTexture(GL_TEXTURE_2D, textur);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  texBreite = texHoehe = 0;

  {
    std::lock_guard<std::mutex> l(sperre);
    aktiv = true;
  }
  glfwShowWindow(win);
  return true;
}

void Zustand::Schliessen() {
  {
    std::lock_guard<std::mutex> l(sperre);
    aktiv = false;
  }
  glDeleteTextures(1, &textur);
  textur = 0;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(win);
  win = nullptr;
  glfwTerminate();
}

// --- One frame ------------------------------------------------------------------------------

void Zustand::RasterHochladen(int w, int h) {
  // OpenGL 3.2 core has no texture swizzle for grey, so the 16-bit grey image
  // becomes RGBA8 (the high byte of each value).
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  rgba.resize(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const auto g = static_cast<uint8_t>(bild[i] >> 8);
    uint8_t* p = &rgba[i * 4];
    p[0] = p[1] = p[2] = g;
    p[3] = 0xFF;
  }
  glBindTexture(GL_TEXTURE_2D, textur);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (w != texBreite || h != texHoehe) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    texBreite = w;
    texHoehe = h;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
}

void Zustand::TastenUebergeben() {
  // One frame takes events up to, not including, the first release or
  // character that follows a key press: ImGui must see each pressed key down
  // for a frame, together with the modifiers held at that moment, and
  // InputText handles characters before keys, so BackSpace then '2' must not
  // share a frame.
  bool gedrueckt = false;
  while (!tastenFuerImGui.empty()) {
    const TastenEreignis& e = tastenFuerImGui.front();
    if (e.zeichen) {
      if (gedrueckt) break;
      ImGui_ImplGlfw_CharCallback(win, e.c);
    } else {
      if (e.aktion == GLFW_RELEASE && gedrueckt) break;
      if (e.aktion != GLFW_RELEASE) gedrueckt = true;
      ImGui_ImplGlfw_KeyCallback(win, e.key, e.scancode, e.aktion, e.mods);
    }
    tastenFuerImGui.pop_front();
  }
  // The rest goes to ImGui in the next frames.
  if (!tastenFuerImGui.empty()) eingabe = true;
}

void Zustand::Feld() {
  const auto& feld = fenster->HoleInhalt().zoomfeld;
  if (!feld) return;
  const ImGuiID id = ImGui::GetID("##zoom");
  const bool istAktiv = ImGui::GetActiveID() == id;

  // The model's text wins when it changed (the zoom handler wrote it, maybe
  // on another thread).
  const uint64_t version = feld->Version();
  if (version != feldVersion) {
    feldVersion = version;
    const std::string text = feld->Text();
    if (text != puffer.data()) {
      if (istAktiv) {
        ersatz = text;
        ersetzen = true;
      } else {
        const size_t n = std::min(text.size(), puffer.size() - 1);
        std::memcpy(puffer.data(), text.data(), n);
        puffer[n] = '\0';
      }
    }
  }

  // The model owns the focus; the widget follows it.
  const bool fokus = fenster->AktuellerFokus() == Fokus::Eingabe;
  if (istAktiv && !fokus) ImGui::ClearActiveID();
  if (!istAktiv && fokus) ImGui::SetKeyboardFocusHere();

  ImGui::SetNextItemWidth(kFeldBreite);
  // Tab belongs to the model, which moves the focus itself.
  ImGui::PushAllowKeyboardFocus(false);
  ImGuiInputTextFlags flags = ImGuiInputTextFlags_None;
  if (ersetzen) flags |= ImGuiInputTextFlags_CallbackAlways;
  const bool geaendert = ImGui::InputTextWithHint("##zoom", feld->Platzhalter().c_str(), puffer.data(),
                                                  puffer.size(), flags, FeldRueckruf, this);
  ImGui::PopAllowKeyboardFocus();
  const ImVec2 a = ImGui::GetItemRectMin();
  const ImVec2 b = ImGui::GetItemRectMax();
  feldX0 = a.x;
  feldY0 = a.y;
  feldX1 = b.x;
  feldY1 = b.y;
  // The change handler runs on the UI event thread; when it rewrites the
  // text, the entry wakes the loop and the new version is picked up above.
  if (geaendert) fenster->Eingetippt(puffer.data());
}

void Zustand::Leiste(float breite, float hoehe) {
  const Inhalt& inhalt = fenster->HoleInhalt();
  const ImGuiStyle& stil = ImGui::GetStyle();
  const auto leiste = static_cast<float>(kLeisteHoehe);
  ImGui::SetNextWindowPos(ImVec2(0, hoehe - leiste));
  ImGui::SetNextWindowSize(ImVec2(breite, leiste));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                 ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav |
                                 ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::Begin("##leiste", nullptr, flags);

  const std::string uhr = inhalt.uhr ? inhalt.uhr->Text() : std::string();
  const std::string status = inhalt.status ? inhalt.status->Text() : std::string();
  const std::string zoom = inhalt.zoomLabel ? inhalt.zoomLabel->Text() : std::string();
  const float rand = 2 * stil.FramePadding.x;
  // The clock has a fixed width (four of the widest digit), so neither it nor
  // anything right of it moves when it ticks.
  const float uhrBreite = ImGui::CalcTextSize("0000").x + rand;
  const float statusBreite = ImGui::CalcTextSize(status.c_str()).x + rand;
  const float zoomBreite = ImGui::CalcTextSize(zoom.c_str()).x + rand;
  const float belegt = uhrBreite + statusBreite + zoomBreite + kFeldBreite + 5 * stil.ItemSpacing.x;
  const float luecke = std::max(0.0f, (ImGui::GetContentRegionAvail().x - belegt) / 2);

  const float knopfHoehe = ImGui::GetFrameHeight();
  ImGui::BeginDisabled();
  ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0.0f, 0.5f));
  ImGui::Button((uhr + "##uhr").c_str(), ImVec2(uhrBreite, knopfHoehe));
  ImGui::PopStyleVar();
  ImGui::SameLine();
  ImGui::Dummy(ImVec2(luecke, knopfHoehe));
  ImGui::SameLine();
  ImGui::Button((status + "##status").c_str(), ImVec2(statusBreite, knopfHoehe));
  ImGui::SameLine();
  ImGui::Dummy(ImVec2(luecke, knopfHoehe));
  ImGui::SameLine();
  ImGui::Button((zoom + "##zoomlabel").c_str(), ImVec2(zoomBreite, knopfHoehe));
  ImGui::EndDisabled();
  ImGui::SameLine();
  Feld();
  ImGui::End();
}

void Zustand::Frame() {
  int fbw = 0, fbh = 0, ww = 0, wh = 0;
  glfwGetFramebufferSize(win, &fbw, &fbh);
  glfwGetWindowSize(win, &ww, &wh);
  if (fbw <= 0 || fbh <= 0 || ww <= 0 || wh <= 0) return;  // minimised
  skalaX = static_cast<double>(fbw) / ww;
  skalaY = static_cast<double>(fbh) / wh;

  // The board area is everything above the toolbar row and its gap, in units.
  const int einheitenBreite = static_cast<int>(static_cast<float>(fbw) / skala);
  const int einheitenHoehe = static_cast<int>(static_cast<float>(fbh) / skala);
  flaecheBreite = einheitenBreite;
  flaecheHoehe = std::max(0, einheitenHoehe - kLeisteHoehe - kAbstand);
  const auto& raster = fenster->HoleInhalt().raster;
  bool hatBild = texBreite > 0 && texHoehe > 0;
  if (raster && flaecheHoehe > 0 && raster->Erzeugen(flaecheBreite, flaecheHoehe, bild)) {
    RasterHochladen(flaecheBreite, flaecheHoehe);
    hatBild = true;
  }

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  // ImGui works in toolkit units: its backend measured screen coordinates.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(einheitenBreite), static_cast<float>(einheitenHoehe));
  io.DisplayFramebufferScale = ImVec2(skala, skala);
  if (ImGui::IsMousePosValid(&io.MousePos)) {
    io.MousePos = ImVec2(static_cast<float>(io.MousePos.x * skalaX / skala),
                         static_cast<float>(io.MousePos.y * skalaY / skala));
  }
  TastenUebergeben();
  ImGui::NewFrame();
  const ImVec2 groesse = io.DisplaySize;
  if (hatBild) {
    // One texel per toolkit unit, from the top-left corner.
    ImGui::GetBackgroundDrawList()->AddImage(
        reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textur)), ImVec2(0, 0),
        ImVec2(static_cast<float>(texBreite), static_cast<float>(texHoehe)));
  }
  Leiste(groesse.x, groesse.y);
  ImGui::Render();

  glViewport(0, 0, fbw, fbh);
  const ImVec4 grund = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  glClearColor(grund.x, grund.y, grund.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glfwSwapBuffers(win);
}

// --- The display -------------------------------------------------------------------------------

GlfwAnzeige::GlfwAnzeige() : innen_(std::make_unique<Innen>()) {}

GlfwAnzeige::~GlfwAnzeige() = default;

void GlfwAnzeige::Laufen(Fenster& fenster) {
  Innen& in = *innen_;
  if (in.schliessen.load()) return;  // closed before it was ever shown
  in.fenster = &fenster;
  if (!in.Oeffnen()) return;

  int nachlauf = kNachlaufFrames;  // the first frames lay out the toolbar
  auto letzterFrame = Uhr::now() - kFrameAbstand;
  while (!glfwWindowShouldClose(in.win) && !in.schliessen.load()) {
    if (nachlauf == 0 && !in.geweckt.load() && !in.eingabe) {
      glfwWaitEvents();
      // Also an event none of our callbacks sees (focus, pointer entering) is
      // worth a frame: ImGui may want to show it.
      in.eingabe = in.eingabe || !in.geweckt.load();
    }
    // Pace: whatever arrives within one frame interval is painted together.
    for (auto rest = letzterFrame + kFrameAbstand - Uhr::now(); rest.count() > 0;
         rest = letzterFrame + kFrameAbstand - Uhr::now()) {
      glfwWaitEventsTimeout(std::chrono::duration<double>(rest).count());
      if (glfwWindowShouldClose(in.win) || in.schliessen.load()) break;
    }
    glfwPollEvents();
    if (glfwWindowShouldClose(in.win) || in.schliessen.load()) break;

    in.geweckt.store(false);
    const bool warEingabe = in.eingabe;
    in.eingabe = false;
    letzterFrame = Uhr::now();
    in.Frame();
    nachlauf = warEingabe ? kNachlaufFrames : std::max(0, nachlauf - 1);
  }
  in.Schliessen();
}

void GlfwAnzeige::Wecken() {
  innen_->geweckt.store(true);
  std::lock_guard<std::mutex> l(innen_->sperre);
  if (innen_->aktiv) glfwPostEmptyEvent();
}

void GlfwAnzeige::Schliessen() {
  innen_->schliessen.store(true);
  Wecken();
}

std::shared_ptr<Anzeige> StandardAnzeige() { return std::make_shared<GlfwAnzeige>(); }

// --- Input translation (pure tables) ---------------------------------------------------------

namespace glfw {

Taste TasteVon(int glfwTaste) {
  switch (glfwTaste) {
    case GLFW_KEY_ESCAPE:
      return Taste::Escape;
    case GLFW_KEY_ENTER:
      return Taste::Return;
    case GLFW_KEY_KP_ENTER:
      return Taste::KP_Enter;
    case GLFW_KEY_TAB:
      return Taste::Tab;
    case GLFW_KEY_BACKSPACE:
      return Taste::BackSpace;
    case GLFW_KEY_INSERT:
      return Taste::Insert;
    case GLFW_KEY_DELETE:
      return Taste::Delete;
    case GLFW_KEY_LEFT:
      return Taste::Left;
    case GLFW_KEY_RIGHT:
      return Taste::Right;
    case GLFW_KEY_UP:
      return Taste::Up;
    case GLFW_KEY_DOWN:
      return Taste::Down;
    case GLFW_KEY_PAGE_UP:
      return Taste::Prior;
    case GLFW_KEY_PAGE_DOWN:
      return Taste::Next;
    case GLFW_KEY_HOME:
      return Taste::Home;
    case GLFW_KEY_END:
      return Taste::End;
    case GLFW_KEY_SPACE:
      return Taste::Space;
    case GLFW_KEY_F1:
      return Taste::F1;
    case GLFW_KEY_F2:
      return Taste::F2;
    case GLFW_KEY_F3:
      return Taste::F3;
    case GLFW_KEY_F4:
      return Taste::F4;
    case GLFW_KEY_F5:
      return Taste::F5;
    case GLFW_KEY_F6:
      return Taste::F6;
    case GLFW_KEY_F7:
      return Taste::F7;
    case GLFW_KEY_F8:
      return Taste::F8;
    case GLFW_KEY_F9:
      return Taste::F9;
    case GLFW_KEY_F10:
      return Taste::F10;
    case GLFW_KEY_F11:
      return Taste::F11;
    case GLFW_KEY_F12:
      return Taste::F12;
    case GLFW_KEY_0:
      return Taste::Ziffer0;
    case GLFW_KEY_1:
      return Taste::Ziffer1;
    case GLFW_KEY_2:
      return Taste::Ziffer2;
    case GLFW_KEY_3:
      return Taste::Ziffer3;
    case GLFW_KEY_4:
      return Taste::Ziffer4;
    case GLFW_KEY_5:
      return Taste::Ziffer5;
    case GLFW_KEY_6:
      return Taste::Ziffer6;
    case GLFW_KEY_7:
      return Taste::Ziffer7;
    case GLFW_KEY_8:
      return Taste::Ziffer8;
    case GLFW_KEY_9:
      return Taste::Ziffer9;
    case GLFW_KEY_KP_0:
      return Taste::KP_0;
    case GLFW_KEY_KP_1:
      return Taste::KP_1;
    case GLFW_KEY_KP_2:
      return Taste::KP_2;
    case GLFW_KEY_KP_3:
      return Taste::KP_3;
    case GLFW_KEY_KP_4:
      return Taste::KP_4;
    case GLFW_KEY_KP_5:
      return Taste::KP_5;
    case GLFW_KEY_KP_6:
      return Taste::KP_6;
    case GLFW_KEY_KP_7:
      return Taste::KP_7;
    case GLFW_KEY_KP_8:
      return Taste::KP_8;
    case GLFW_KEY_KP_9:
      return Taste::KP_9;
    case GLFW_KEY_KP_DECIMAL:
      return Taste::KP_Decimal;
    case GLFW_KEY_KP_DIVIDE:
      return Taste::KP_Divide;
    case GLFW_KEY_KP_MULTIPLY:
      return Taste::KP_Multiply;
    case GLFW_KEY_KP_SUBTRACT:
      return Taste::KP_Subtract;
    case GLFW_KEY_KP_ADD:
      return Taste::KP_Add;
    case GLFW_KEY_KP_EQUAL:
      return Taste::KP_Equal;
    case GLFW_KEY_LEFT_SHIFT:
      return Taste::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT:
      return Taste::RightShift;
    case GLFW_KEY_LEFT_CONTROL:
      return Taste::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL:
      return Taste::RightControl;
    case GLFW_KEY_LEFT_ALT:
      return Taste::LeftAlt;
    case GLFW_KEY_RIGHT_ALT:
      return Taste::RightAlt;
    case GLFW_KEY_LEFT_SUPER:
      return Taste::LeftSuper;
    case GLFW_KEY_RIGHT_SUPER:
      return Taste::RightSuper;
    case GLFW_KEY_MENU:
      return Taste::Menu;
    case GLFW_KEY_PRINT_SCREEN:
      return Taste::PrintScreen;
    case GLFW_KEY_CAPS_LOCK:
      return Taste::CapsLock;
    // The keys whose character depends on the layout: letters, punctuation,
    // and the two extra keys of non-US keyboards.
    case GLFW_KEY_APOSTROPHE:
    case GLFW_KEY_COMMA:
    case GLFW_KEY_MINUS:
    case GLFW_KEY_PERIOD:
    case GLFW_KEY_SLASH:
    case GLFW_KEY_SEMICOLON:
    case GLFW_KEY_EQUAL:
    case GLFW_KEY_LEFT_BRACKET:
    case GLFW_KEY_BACKSLASH:
    case GLFW_KEY_RIGHT_BRACKET:
    case GLFW_KEY_GRAVE_ACCENT:
    case GLFW_KEY_WORLD_1:
    case GLFW_KEY_WORLD_2:
      return Taste::Zeichen;
    default:
      if (glfwTaste >= GLFW_KEY_A && glfwTaste <= GLFW_KEY_Z) return Taste::Zeichen;
      return Taste::Unbekannt;
  }
}

unsigned ModifikatorenVon(int glfwMods) {
  unsigned m = 0;
  if (glfwMods & GLFW_MOD_SHIFT) m |= kShift;
  if (glfwMods & GLFW_MOD_CONTROL) m |= kControl;
  if (glfwMods & GLFW_MOD_ALT) m |= kAlt;
  if (glfwMods & GLFW_MOD_SUPER) m |= kSuper;
  return m;
}

std::optional<Tastenaktion> AktionVon(int glfwAktion) {
  switch (glfwAktion) {
    case GLFW_PRESS:
      return Tastenaktion::Druck;
    case GLFW_REPEAT:
      return Tastenaktion::Wiederholung;
    case GLFW_RELEASE:
      return Tastenaktion::Los;
    default:
      return std::nullopt;
  }
}

std::optional<Maustaste> MaustasteVon(int glfwKnopf) {
  switch (glfwKnopf) {
    case GLFW_MOUSE_BUTTON_LEFT:
      return Maustaste::Primaer;
    case GLFW_MOUSE_BUTTON_RIGHT:
      return Maustaste::Sekundaer;
    case GLFW_MOUSE_BUTTON_MIDDLE:
      return Maustaste::Mitte;
    default:
      return std::nullopt;
  }
}

}  // namespace glfw

}  // namespace pixeltafel::tk
