// The real display's pure parts: GLFW codes to toolkit keys, modifiers,
// actions and buttons; the display outside its loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Tasten.h>
#include <pixeltafel/tk/glfw/GlfwAnzeige.h>
#include <pixeltafel/tk/glfw/GlfwEingabe.h>

namespace {

using pixeltafel::tk::Taste;
using pixeltafel::tk::Tastenname;
namespace glfw = pixeltafel::tk::glfw;

// What a listener finally hears for a GLFW key: the translation and the name
// table together, with the layout character for letters and punctuation.
std::string NameVon(int key, const char* zeichen = "") {
  const auto name = Tastenname(glfw::TasteVon(key), zeichen);
  return name ? *name : "<keiner>";
}

TEST(GlfwTasten, JedeBenannteTasteKommtMitIhremNamenAn) {
  struct Fall {
    int key;
    const char* name;
  };
  const std::vector<Fall> faelle = {
      {GLFW_KEY_ESCAPE, "Escape"},
      {GLFW_KEY_ENTER, "Return"},
      {GLFW_KEY_KP_ENTER, "KP_Enter"},
      {GLFW_KEY_TAB, "Tab"},
      {GLFW_KEY_BACKSPACE, "BackSpace"},
      {GLFW_KEY_INSERT, "Insert"},
      {GLFW_KEY_DELETE, "Delete"},
      {GLFW_KEY_LEFT, "Left"},
      {GLFW_KEY_RIGHT, "Right"},
      {GLFW_KEY_UP, "Up"},
      {GLFW_KEY_DOWN, "Down"},
      {GLFW_KEY_PAGE_UP, "Prior"},
      {GLFW_KEY_PAGE_DOWN, "Next"},
      {GLFW_KEY_HOME, "Home"},
      {GLFW_KEY_END, "End"},
      {GLFW_KEY_SPACE, "Space"},
      {GLFW_KEY_F1, "F1"},
      {GLFW_KEY_F7, "F7"},
      {GLFW_KEY_F12, "F12"},
      {GLFW_KEY_0, "0"},
      {GLFW_KEY_5, "5"},
      {GLFW_KEY_9, "9"},
      {GLFW_KEY_KP_0, "0"},
      {GLFW_KEY_KP_5, "5"},
      {GLFW_KEY_KP_9, "9"},
      {GLFW_KEY_KP_DECIMAL, "."},
      {GLFW_KEY_KP_DIVIDE, "/"},
      {GLFW_KEY_KP_MULTIPLY, "*"},
      {GLFW_KEY_KP_SUBTRACT, "-"},
      {GLFW_KEY_KP_ADD, "+"},
      {GLFW_KEY_KP_EQUAL, "="},
      {GLFW_KEY_LEFT_SHIFT, "LeftShift"},
      {GLFW_KEY_RIGHT_SHIFT, "RightShift"},
      {GLFW_KEY_LEFT_CONTROL, "LeftControl"},
      {GLFW_KEY_RIGHT_CONTROL, "RightControl"},
      {GLFW_KEY_LEFT_ALT, "LeftAlt"},
      {GLFW_KEY_RIGHT_ALT, "RightAlt"},
      {GLFW_KEY_LEFT_SUPER, "LeftSuper"},
      {GLFW_KEY_RIGHT_SUPER, "RightSuper"},
      {GLFW_KEY_MENU, "Menu"},
      {GLFW_KEY_PRINT_SCREEN, "PrintScreen"},
      {GLFW_KEY_CAPS_LOCK, "CapsLock"},
  };
  for (const auto& f : faelle) EXPECT_EQ(NameVon(f.key), f.name) << "GLFW key " << f.key;
}

TEST(GlfwTasten, BuchstabenUndSatzzeichenTragenDasZeichenDesLayouts) {
  // On a US layout GLFW_KEY_Q gives "q"; on a French one the same key gives
  // "a": the name follows the character, not the key code.
  EXPECT_EQ(NameVon(GLFW_KEY_Q, "q"), "Q");
  EXPECT_EQ(NameVon(GLFW_KEY_Q, "a"), "A");
  EXPECT_EQ(NameVon(GLFW_KEY_Z, "y"), "Y");
  EXPECT_EQ(NameVon(GLFW_KEY_SLASH, "-"), "-");
  EXPECT_EQ(NameVon(GLFW_KEY_GRAVE_ACCENT, "`"), "`");
  EXPECT_EQ(NameVon(GLFW_KEY_RIGHT_BRACKET, "+"), "+");
  EXPECT_EQ(NameVon(GLFW_KEY_WORLD_1, "<"), "<keiner>");
  // A German layout's umlaut key and a key GLFW has no character for.
  EXPECT_EQ(NameVon(GLFW_KEY_APOSTROPHE, "\xc3\xa4"), "<keiner>");
  EXPECT_EQ(NameVon(GLFW_KEY_SEMICOLON, ""), "<keiner>");
  for (int k = GLFW_KEY_A; k <= GLFW_KEY_Z; ++k) EXPECT_EQ(glfw::TasteVon(k), Taste::Zeichen) << k;
}

TEST(GlfwTasten, TastenOhneNamenLiefernNichts) {
  for (int k : {GLFW_KEY_UNKNOWN, GLFW_KEY_F13, GLFW_KEY_F25, GLFW_KEY_NUM_LOCK, GLFW_KEY_SCROLL_LOCK,
                GLFW_KEY_PAUSE, -5, 100000}) {
    EXPECT_EQ(glfw::TasteVon(k), Taste::Unbekannt) << k;
  }
}

TEST(GlfwTasten, ModifikatorenAktionenUndMaustasten) {
  using namespace pixeltafel::tk;
  EXPECT_EQ(glfw::ModifikatorenVon(0), 0u);
  EXPECT_EQ(glfw::ModifikatorenVon(GLFW_MOD_SHIFT), kShift);
  EXPECT_EQ(glfw::ModifikatorenVon(GLFW_MOD_CONTROL | GLFW_MOD_ALT), kControl | kAlt);
  EXPECT_EQ(glfw::ModifikatorenVon(GLFW_MOD_SUPER | GLFW_MOD_CAPS_LOCK | GLFW_MOD_NUM_LOCK), kSuper);

  EXPECT_EQ(glfw::AktionVon(GLFW_PRESS), Tastenaktion::Druck);
  EXPECT_EQ(glfw::AktionVon(GLFW_REPEAT), Tastenaktion::Wiederholung);
  EXPECT_EQ(glfw::AktionVon(GLFW_RELEASE), Tastenaktion::Los);
  EXPECT_FALSE(glfw::AktionVon(7).has_value());

  EXPECT_EQ(glfw::MaustasteVon(GLFW_MOUSE_BUTTON_LEFT), Maustaste::Primaer);
  EXPECT_EQ(glfw::MaustasteVon(GLFW_MOUSE_BUTTON_RIGHT), Maustaste::Sekundaer);
  EXPECT_EQ(glfw::MaustasteVon(GLFW_MOUSE_BUTTON_MIDDLE), Maustaste::Mitte);
  EXPECT_FALSE(glfw::MaustasteVon(GLFW_MOUSE_BUTTON_4).has_value());
}

// What GLFW reports while a test runs: "code: description" lines.
std::vector<std::string>& GlfwFehler() {
  static std::vector<std::string> fehler;
  return fehler;
}

// Wake-ups and close requests may come from any thread at any time, also
// before the loop runs and after it ended; none of them may touch GLFW then.
// Any GLFW call made before glfwInit reports GLFW_NOT_INITIALIZED, and
// opening a window without a display (as the unit tests run) fails loudly,
// with an error from GLFW and a line on stderr: a quiet GLFW and an empty
// stderr show that nothing was called and no window was attempted.
TEST(GlfwAnzeige, WeckenUndSchliessenAusserhalbDerSchleifeSindHarmlos) {
  GlfwFehler().clear();
  (void)glfwGetError(nullptr);  // forget what an earlier test may have left
  const GLFWerrorfun vorher = glfwSetErrorCallback(
      [](int code, const char* text) { GlfwFehler().push_back(std::to_string(code) + ": " + text); });
  auto anzeige = std::make_shared<pixeltafel::tk::GlfwAnzeige>();
  testing::internal::CaptureStderr();
  anzeige->Wecken();
  anzeige->Schliessen();
  anzeige->Wecken();
  pixeltafel::tk::Fenster fenster("Pixeltafel", anzeige);
  // Closed before it was shown: the loop returns at once, without a window.
  anzeige->Laufen(fenster);
  anzeige->Wecken();
  anzeige->Schliessen();
  // Still closed: a second loop returns at once as well.
  anzeige->Laufen(fenster);
  const std::string fehlerausgabe = testing::internal::GetCapturedStderr();
  glfwSetErrorCallback(vorher);
  EXPECT_EQ(GlfwFehler(), std::vector<std::string>{});
  EXPECT_EQ(glfwGetError(nullptr), GLFW_NO_ERROR);
  EXPECT_EQ(fehlerausgabe, "");
}

}  // namespace
