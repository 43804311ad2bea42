#include <pixeltafel/tk/glfw/Leiste.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Plattform.h>

namespace pixeltafel::tk::glfw {

namespace {

constexpr float kSchriftGroesse = 15.0f;
// The zoom entry's width in toolkit units: room for "29.9" and a cursor.
constexpr float kFeldBreite = 64.0f;
constexpr size_t kFeldPuffer = 256;
// How many frames keys for the entry wait for ImGui to make it active.
constexpr int kFeldWarteFrames = 3;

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

}  // namespace

struct Leiste::Innen {
  GLFWwindow* win = nullptr;
  const char* glsl = nullptr;  // the shaders' version line, for the OpenGL backend

  // Keys and characters for ImGui, in arrival order. ImGui 1.86 reads keys as
  // states once per frame, so a press and release within one frame (a quick
  // Ctrl+V, BackSpace, End) would never be seen; they are handed over up to
  // the first such conflict per frame instead.
  struct TastenEreignis {
    bool zeichen;
    int key, scancode, aktion, mods;
    unsigned int c;
  };
  std::deque<TastenEreignis> tasten;
  // The entry's widget id, and for how many frames in a row keys have waited
  // for it to become active.
  ImGuiID feldId = 0;
  int gewartet = 0;

  // The zoom entry: ImGui edits this buffer; the model's text is copied in
  // when its version changes.
  std::array<char, kFeldPuffer> puffer{};
  uint64_t feldVersion = UINT64_MAX;
  bool ersetzen = false;  // put `ersatz` into the active widget's state
  std::string ersatz;
  // The entry's rectangle at the last frame, in the window's toolkit units.
  float feldX0 = -1, feldY0 = -1, feldX1 = -1, feldY1 = -1;
  // The region's top in the window (toolkit units).
  float oben = 0;
  // The scale the font was rasterised at, and whether the OpenGL backend has
  // its objects (made at its first frame, or anew after a lost context),
  // the font's texture among them.
  float schriftSkala = 1;
  bool aufgebaut = false;

  // What the toolbar showed when it was last laid out.
  struct Stand {
    std::string uhr, status, zoom;
    uint64_t version = UINT64_MAX;
    Fokus fokus = Fokus::Nichts;
    bool operator==(const Stand&) const = default;
  };
  Stand gezeigt;
  static Stand Lesen(const Fenster& fenster);

  static int FeldRueckruf(ImGuiInputTextCallbackData* daten);
  void TastenUebergeben();
  void Feld(Fenster& fenster);
  void Zeile(Fenster& fenster, float breite, float hoehe);
};

int Leiste::Innen::FeldRueckruf(ImGuiInputTextCallbackData* daten) {
  auto& in = *static_cast<Leiste::Innen*>(daten->UserData);
  if (in.ersetzen) {
    // The model's text replaces the one being edited; the cursor goes to the
    // end, as after typing it.
    daten->DeleteChars(0, daten->BufTextLen);
    daten->InsertChars(0, in.ersatz.c_str(), in.ersatz.c_str() + std::min(in.ersatz.size(), kFeldPuffer - 1));
    in.ersetzen = false;
  }
  return 0;
}

void Leiste::Innen::TastenUebergeben() {
  // One frame takes events up to, not including, the first release or
  // character that follows a key press: ImGui must see each pressed key down
  // for a frame, together with the modifiers held at that moment, and
  // InputText handles characters before keys, so BackSpace then '2' must not
  // share a frame.
  bool gedrueckt = false;
  while (!tasten.empty()) {
    const TastenEreignis& e = tasten.front();
    if (e.zeichen) {
      if (gedrueckt) break;
      ImGui_ImplGlfw_CharCallback(win, e.c);
    } else {
      if (e.aktion == GLFW_RELEASE && gedrueckt) break;
      if (e.aktion != GLFW_RELEASE) gedrueckt = true;
      ImGui_ImplGlfw_KeyCallback(win, e.key, e.scancode, e.aktion, e.mods);
    }
    tasten.pop_front();
  }
}

void Leiste::Innen::Feld(Fenster& fenster) {
  const auto& feld = fenster.HoleInhalt().zoomfeld;
  if (!feld) return;
  const ImGuiID id = ImGui::GetID("##zoom");
  feldId = id;
  const bool istAktiv = ImGui::GetActiveID() == id;

  // The model owns the focus; the widget follows it.
  const bool fokus = fenster.AktuellerFokus() == Fokus::Eingabe;
  if (istAktiv && !fokus) ImGui::ClearActiveID();
  if (!istAktiv && fokus) ImGui::SetKeyboardFocusHere();
  const bool bearbeitet = istAktiv && fokus;

  // The model's text wins when it changed (the zoom handler wrote it, maybe
  // on another thread). A widget being edited takes it through its callback;
  // any other, including one that lost the focus in this very frame (whose
  // callback would never run again), gets it in its buffer at once. Else
  // typing 2 and clicking the board in one frame would leave "2" showing
  // where the handler wrote "2.0".
  const uint64_t version = feld->Version();
  if (version != feldVersion) {
    feldVersion = version;
    ersatz = feld->Text();
    ersetzen = ersatz != puffer.data();
  }
  if (ersetzen && !bearbeitet) {
    const size_t n = std::min(ersatz.size(), puffer.size() - 1);
    std::memcpy(puffer.data(), ersatz.data(), n);
    puffer[n] = '\0';
    ersetzen = false;
  }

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
  feldY0 = a.y + oben;
  feldX1 = b.x;
  feldY1 = b.y + oben;
  // The change handler runs on the UI event thread; when it rewrites the
  // text, the entry wakes the loop and the new version is picked up above.
  if (geaendert) fenster.Eingetippt(puffer.data());
}

void Leiste::Innen::Zeile(Fenster& fenster, float breite, float hoehe) {
  const Inhalt& inhalt = fenster.HoleInhalt();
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
  // A label as a disabled button, its text placed as the label asks
  // (Knopf::Lage), centred in the height.
  const auto beschriftung = [&](const std::shared_ptr<Knopf>& knopf, const std::string& kennung, float b) {
    const float x = knopf && knopf->Lage() == Ausrichtung::Links ? 0.0f : 0.5f;
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(x, 0.5f));
    ImGui::Button(kennung.c_str(), ImVec2(b, knopfHoehe));
    ImGui::PopStyleVar();
  };
  ImGui::BeginDisabled();
  beschriftung(inhalt.uhr, uhr + "##uhr", uhrBreite);
  ImGui::SameLine();
  ImGui::Dummy(ImVec2(luecke, knopfHoehe));
  ImGui::SameLine();
  beschriftung(inhalt.status, status + "##status", statusBreite);
  ImGui::SameLine();
  ImGui::Dummy(ImVec2(luecke, knopfHoehe));
  ImGui::SameLine();
  beschriftung(inhalt.zoomLabel, zoom + "##zoomlabel", zoomBreite);
  ImGui::EndDisabled();
  ImGui::SameLine();
  Feld(fenster);
  ImGui::End();
}

Leiste::Leiste() : innen_(std::make_unique<Innen>()) {}
Leiste::~Leiste() = default;

void Leiste::Oeffnen(GLFWwindow* win, float skala, GlDialekt dialekt) {
  innen_->win = win;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the program writes no files
  io.LogFilename = nullptr;
  // A blinking cursor would need a frame every half second.
  io.ConfigInputTextCursorBlink = false;
  Thema();
  Schrift(skala);
  innen_->schriftSkala = skala;
  innen_->aufgebaut = false;
  // Installs ImGui's callbacks, chained to the display's (set before); keys
  // and characters reach ImGui through Taste and Zeichen, not directly.
  ImGui_ImplGlfw_InitForOpenGL(win, true);
  innen_->glsl = dialekt == GlDialekt::Es30 ? "#version 300 es" : "#version 150";
  ImGui_ImplOpenGL3_Init(innen_->glsl);
}

void Leiste::Schliessen() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  innen_->win = nullptr;
}

void Leiste::GlVerloren() {
  ImGui_ImplOpenGL3_DestroyDeviceObjects();
  innen_->aufgebaut = false;
}

void Leiste::GlNeu() {
  // The backend keeps the sizes its buffers had beyond the buffers' end and
  // would write past the new, empty ones: it starts again, as at Oeffnen.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplOpenGL3_Init(innen_->glsl);
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  innen_->aufgebaut = true;
}

void Leiste::Taste(int key, int scancode, int aktion, int mods) {
  innen_->tasten.push_back({false, key, scancode, aktion, mods, 0});
}

void Leiste::Zeichen(unsigned int c) { innen_->tasten.push_back({true, 0, 0, 0, 0, c}); }

Leiste::Innen::Stand Leiste::Innen::Lesen(const Fenster& fenster) {
  const Inhalt& inhalt = fenster.HoleInhalt();
  Stand s;
  if (inhalt.uhr) s.uhr = inhalt.uhr->Text();
  if (inhalt.status) s.status = inhalt.status->Text();
  if (inhalt.zoomLabel) s.zoom = inhalt.zoomLabel->Text();
  if (inhalt.zoomfeld) s.version = inhalt.zoomfeld->Version();
  s.fokus = fenster.AktuellerFokus();
  return s;
}

bool Leiste::Veraltet(const Fenster& fenster) const { return !(Innen::Lesen(fenster) == innen_->gezeigt); }

bool Leiste::Aufbauen(Fenster& fenster, int breite, int hoehe, int oben, float skala, double zeigerX,
                      double zeigerY) {
  Innen& in = *innen_;
  in.gezeigt = Innen::Lesen(fenster);
  in.oben = static_cast<float>(oben);
  if (skala != in.schriftSkala) {
    // Between frames no font of the atlas is in use. Before the backend's
    // first frame it makes the texture itself.
    in.schriftSkala = skala;
    ImGui::GetIO().Fonts->Clear();
    Schrift(skala);
    if (in.aufgebaut) {
      ImGui_ImplOpenGL3_DestroyFontsTexture();
      ImGui_ImplOpenGL3_CreateFontsTexture();
    }
  }
  in.aufgebaut = true;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  // ImGui works in toolkit units of its region: its backend measured screen
  // coordinates of the whole window.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(breite), static_cast<float>(hoehe));
  io.DisplayFramebufferScale = ImVec2(skala, skala);
  if (ImGui::IsMousePosValid(&io.MousePos)) {
    io.MousePos = ImVec2(static_cast<float>(io.MousePos.x * zeigerX),
                         static_cast<float>(io.MousePos.y * zeigerY) - in.oben);
  }
  // ImGui makes the entry active a frame after the model gave it the focus;
  // keys handed over before then would reach no widget (a click into the
  // entry and Ctrl+A at once, under load, in one frame). They wait for it,
  // a few frames at most.
  const bool feldKommt = fenster.AktuellerFokus() == Fokus::Eingabe && in.feldId != 0 &&
                         ImGui::GetActiveID() != in.feldId && in.gewartet < kFeldWarteFrames;
  if (feldKommt && !in.tasten.empty()) {
    ++in.gewartet;
  } else {
    in.gewartet = 0;
    in.TastenUebergeben();
  }
  ImGui::NewFrame();
  in.Zeile(fenster, io.DisplaySize.x, io.DisplaySize.y);
  ImGui::Render();
  return !in.tasten.empty();
}

void Leiste::Zeichnen() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

std::array<float, 3> Leiste::Grundfarbe() const {
  const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  return {c.x, c.y, c.z};
}

std::array<float, 4> Leiste::Feldrechteck() const {
  const Innen& in = *innen_;
  return {in.feldX0, in.feldY0, in.feldX1, in.feldY1};
}

}  // namespace pixeltafel::tk::glfw
