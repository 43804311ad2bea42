#include <pixeltafel/tk/Plattform.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pixeltafel/tk/glfw/GlfwEingabe.h>
#endif

namespace pixeltafel::tk {

namespace {

bool Lesbar(const std::string& pfad) { return !pfad.empty() && std::ifstream(pfad, std::ios::binary).good(); }

}  // namespace

#ifdef _WIN32

namespace {

using GetSystemMetricsFunktion = int(WINAPI*)(int);

// "GetSystemMetrics" of "User32.dll", bound on first use: nothing is loaded
// before a program asks for the scale factor.
GetSystemMetricsFunktion GetSystemMetricsGebunden() {
  static const GetSystemMetricsFunktion funktion = []() -> GetSystemMetricsFunktion {
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<GetSystemMetricsFunktion>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetrics")));
  }();
  return funktion;
}

struct MonitorSuche {
  const char* geraet;
  LONG hoehe = 0;
};

BOOL CALLBACK MonitorPruefen(HMONITOR monitor, HDC, LPRECT, LPARAM daten) {
  auto* suche = reinterpret_cast<MonitorSuche*>(daten);
  MONITORINFOEXA info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info) && std::string(info.szDevice) == suche->geraet) {
    suche->hoehe = info.rcMonitor.bottom - info.rcMonitor.top;
    return FALSE;
  }
  return TRUE;
}

// The height of display 0 in real device pixels: from its current display
// mode, or from its monitor rectangle when the mode cannot be read. 0 when
// there is no display.
float EchteHoeheVonAnzeige0() {
  DISPLAY_DEVICEA anzeige{};
  anzeige.cb = sizeof(anzeige);
  if (!EnumDisplayDevicesA(nullptr, 0, &anzeige, 0)) return 0;
  DEVMODEA modus{};
  modus.dmSize = sizeof(modus);
  if (EnumDisplaySettingsA(anzeige.DeviceName, ENUM_CURRENT_SETTINGS, &modus)) {
    return static_cast<float>(modus.dmPelsHeight);
  }
  MonitorSuche suche{anzeige.DeviceName};
  EnumDisplayMonitors(nullptr, nullptr, MonitorPruefen, reinterpret_cast<LPARAM>(&suche));
  return static_cast<float>(suche.hoehe);
}

}  // namespace

int GetSystemMetrics(int nIndex) {
  const GetSystemMetricsFunktion funktion = GetSystemMetricsGebunden();
  return funktion != nullptr ? funktion(nIndex) : 0;
}

float Skalierungsfaktor() {
  const float screenY = static_cast<float>(GetSystemMetrics(1));  // SM_CYSCREEN
  const float realY = EchteHoeheVonAnzeige0();
  // No display (or no answer): the ratio has no finite value; scale 1 keeps
  // one toolkit unit at one device pixel.
  if (!(realY > 0) || !(screenY > 0)) return 1.0f;
  return screenY / realY;
}

std::string SchriftPfad() {
  // The system's own answer, not the environment: a changed WINDIR must not
  // make the program parse a font file from elsewhere.
  char windir[MAX_PATH] = {};
  const UINT laenge = GetWindowsDirectoryA(windir, MAX_PATH);
  const std::string basis = laenge > 0 && laenge < MAX_PATH ? std::string(windir, laenge) : "C:\\Windows";
  const std::string ordner = basis + "\\Fonts\\";
  for (const char* name : {"segoeui.ttf", "tahoma.ttf", "arial.ttf"}) {
    if (Lesbar(ordner + name)) return ordner + name;
  }
  return {};
}

#else

float Skalierungsfaktor() {
  // The system would scale programs by the monitor's content scale s; the
  // inverse makes the final scale 1, as the screen/real height ratio does on
  // Windows.
  const float s = glfw::PrimaereInhaltsskala();
  if (!(s > 0) || !std::isfinite(s)) return 1.0f;
  return 1.0f / s;
}

std::string SchriftPfad() {
  static const std::array<const char*, 5> kKandidaten = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian, Ubuntu
      "/usr/share/fonts/TTF/DejaVuSans.ttf",              // Arch
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",           // Fedora
      "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
  for (const char* pfad : kKandidaten) {
    if (Lesbar(pfad)) return pfad;
  }
  return {};
}

#endif

std::string SkalierungsText(float faktor) {
  // "%f" without the C library's locale: the decimal point is always a point.
  std::array<char, 64> puffer{};
  const auto [ende, fehler] =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(), faktor, std::chars_format::fixed, 6);
  if (fehler != std::errc()) return "1.000000";
  return std::string(puffer.data(), ende);
}

}  // namespace pixeltafel::tk
