#include <pixeltafel/tk/Plattform.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include <pixeltafel/tk/Skalierung.h>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#ifdef __linux__
#include <pthread.h>

#include <cstring>

// The leak checker's entry point, present only in a program built with
// -fsanitize=address or =leak (the runtime defines it); null otherwise.
extern "C" void __lsan_do_leak_check() __attribute__((weak));
#endif

namespace pixeltafel::tk {

namespace {

bool Lesbar(const std::string& pfad) { return !pfad.empty() && std::ifstream(pfad, std::ios::binary).good(); }

}  // namespace

#ifdef _WIN32

namespace {

using GetSystemMetricsFunktion = int(WINAPI*)(int);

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

// A GUI-subsystem program has no console of its own. Its lines still reach a
// redirected standard output (a pipe, a file: the handle is inherited), and,
// when it was started from a console, that console. In both cases a line ends
// in a line feed alone, as everywhere else: standard output is binary.
void StandardausgabeEinrichten() {
  const HANDLE aus = GetStdHandle(STD_OUTPUT_HANDLE);
  if ((aus == nullptr || aus == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    FILE* f = nullptr;
    freopen_s(&f, "CONOUT$", "w", stdout);
    freopen_s(&f, "CONOUT$", "w", stderr);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// GLFW loads XInput (the first of these that loads) for joysticks at
// glfwInit and unloads it at glfwTerminate. Wine's XInput runs a worker
// thread that can still be inside the library when it is unmapped; about one
// close in 30 under Wine ended in a page fault there. One reference of our
// own keeps the library mapped until the process ends.
void XInputFesthalten() {
  for (const char* name :
       {"xinput1_4.dll", "xinput1_3.dll", "xinput9_1_0.dll", "xinput1_2.dll", "xinput1_1.dll"}) {
    if (LoadLibraryA(name) != nullptr) return;
  }
}

// What the library reads from the system when it starts, before the
// program's entry runs.
struct Start {
  GetSystemMetricsFunktion getSystemMetrics = nullptr;
  std::optional<float> ry;

  Start() {
    // User32 bound by name: the library asks nothing of it beyond this call.
    if (HMODULE user32 = LoadLibraryA("User32.dll")) {
      getSystemMetrics = reinterpret_cast<GetSystemMetricsFunktion>(
          reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetrics")));
    }
    const float screenY = getSystemMetrics != nullptr ? static_cast<float>(getSystemMetrics(1)) : 0.0f;
    ry = SkalierungAusHoehen(screenY, EchteHoeheVonAnzeige0());  // SM_CYSCREEN is 1
    StandardausgabeEinrichten();
    XInputFesthalten();
  }
};

const Start& Gestartet() {
  static const Start start;
  return start;
}

// Runs at static initialisation: before main, so before the first GLFW call.
[[maybe_unused]] const Start& beimStart = Gestartet();

// A text of the system's (UTF-16) as UTF-8; empty for none.
std::string Utf8(const wchar_t* breit) {
  std::string text;
  if (breit == nullptr) return text;
  const int n = WideCharToMultiByte(CP_UTF8, 0, breit, -1, nullptr, 0, nullptr, nullptr);
  if (n > 1) {
    text.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, breit, -1, text.data(), n, nullptr, nullptr);
    text.resize(static_cast<size_t>(n - 1));
  }
  return text;
}

std::string SchriftOrdner() {
  // The system's own answer, not the environment: a changed WINDIR must not
  // make the program parse a font file from elsewhere.
  std::string ordner;
  PWSTR pfad = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &pfad))) ordner = Utf8(pfad);
  CoTaskMemFree(pfad);
  if (!ordner.empty()) return ordner + "\\";
  char windir[MAX_PATH] = {};
  const UINT laenge = GetWindowsDirectoryA(windir, MAX_PATH);
  return (laenge > 0 && laenge < MAX_PATH ? std::string(windir, laenge) : "C:\\Windows") + "\\Fonts\\";
}

}  // namespace

int GetSystemMetrics(int nIndex) {
  const GetSystemMetricsFunktion funktion = Gestartet().getSystemMetrics;
  return funktion != nullptr ? funktion(nIndex) : 0;
}

std::optional<float> SystemSkalierung() { return Gestartet().ry; }

std::string Umgebung(const char* name) {
  // The wide form: the narrow one gives a path in the system's code page,
  // which loses every character outside it.
  std::wstring breit;
  for (const char* c = name; *c != '\0'; ++c) breit += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return Utf8(_wgetenv(breit.c_str()));
}

std::string SchriftPfad() {
  const std::string ordner = SchriftOrdner();
  for (const char* name : {"segoeui.ttf", "tahoma.ttf", "arial.ttf"}) {
    if (Lesbar(ordner + name)) return ordner + name;
  }
  return {};
}

#else

std::optional<float> SystemSkalierung() { return std::nullopt; }

std::string Umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert != nullptr ? wert : "";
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

#ifdef __EMSCRIPTEN__

void DateiAnbieten(const std::string& pfad, const char* art) {
  // On the page's main thread, which owns the file system and the document:
  // the file's bytes as a Blob, and a click on a link that downloads it.
  // ($0 and $1 are how the macro names its arguments in the script.)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  MAIN_THREAD_EM_ASM(
      {
        var pfad = UTF8ToString($0);
        var daten;
        try {
          daten = FS.readFile(pfad);
        } catch (e) {
          return;
        }
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([daten], {
          type:
            UTF8ToString($1)
        }));
        link.download = pfad.substring(pfad.lastIndexOf('/') + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(link.href); }, 60000);
      },
      pfad.c_str(), art);
#pragma clang diagnostic pop
}

#else

void DateiAnbieten(const std::string& /*pfad*/, const char* /*art*/) {}

#endif

void FadenBenennen(const char* name) {
#ifdef __linux__
  // The kernel keeps 15 bytes and refuses a longer name as a whole.
  char kurz[16] = {};
  std::strncpy(kurz, name, sizeof kurz - 1);
  pthread_setname_np(pthread_self(), kurz);
#else
  (void)name;
#endif
}

void LecksJetztPruefen() {
#ifdef __linux__
  if (__lsan_do_leak_check != nullptr) {
    __lsan_do_leak_check();
  }
#endif
}

}  // namespace pixeltafel::tk
