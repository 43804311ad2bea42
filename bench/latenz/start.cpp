// The measuring side of bench/erster_frame.sh: starts a program and measures
// the time from its start to its first frame on the screen, as a user sees
// it: the X server is told about every new window, the program's window is
// the one whose _NET_WM_PID is the started process, and its pixels are
// polled with XGetImage until they show what the first frame draws.
//
//   latenz_start [--zeile PREFIX] X,Y,C ... -- PROGRAM [ARGS...]
//
// Each X,Y,C is a pixel of the window's content and what the first frame
// shows there: C '#' black, '.' white. With --zeile, the program's standard
// output is read too, and the time of its first line that begins with
// PREFIX is reported (the game's speed calibration ends with such a line).
//
// Prints "fenster: MS" (the window exists), "frame: MS" (its first frame is
// on the screen) and, with --zeile, "zeile: MS"; then ends the program
// (SIGTERM). Exit 1 when nothing of it came within 20 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

struct Pixel {
  int x, y;
  bool schwarz;
};

extern "C" int Ignorieren(Display*, XErrorEvent*) { return 0; }

long Pid(Display* dpy, Window w) {
  static const Atom kPid = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom typ = None;
  int format = 0;
  unsigned long anzahl = 0, rest = 0;
  unsigned char* daten = nullptr;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, kPid, 0, 1, False, XA_CARDINAL, &typ, &format, &anzahl, &rest, &daten) ==
          Success &&
      daten != nullptr && format == 32 && anzahl == 1) {
    pid = *reinterpret_cast<long*>(daten);
  }
  if (daten != nullptr) XFree(daten);
  return pid;
}

bool FrameDa(Display* dpy, Window w, const std::vector<Pixel>& pixel) {
  for (const auto& p : pixel) {
    XImage* bild = XGetImage(dpy, w, p.x, p.y, 1, 1, AllPlanes, ZPixmap);
    if (bild == nullptr) return false;  // not mapped yet
    const unsigned long farbe = XGetPixel(bild, 0, 0) & 0xFFFFFF;
    XDestroyImage(bild);
    if (farbe != (p.schwarz ? 0UL : 0xFFFFFFUL)) return false;
  }
  return true;
}

void Nutzung() {
  std::fprintf(stderr, "usage: latenz_start [--zeile PREFIX] X,Y,C ... -- PROGRAM [ARGS...]\n");
  std::exit(2);
}

double Ms(Uhr::time_point t0) { return std::chrono::duration<double, std::milli>(Uhr::now() - t0).count(); }

}  // namespace

int main(int argc, char** argv) {
  std::string zeile;
  std::vector<Pixel> pixel;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--zeile") == 0 && i + 1 < argc) {
      zeile = argv[++i];
      continue;
    }
    Pixel p{};
    char c = 0;
    if (std::sscanf(argv[i], "%d,%d,%c", &p.x, &p.y, &c) != 3 || (c != '#' && c != '.') || p.x < 0 ||
        p.y < 0) {
      Nutzung();
    }
    p.schwarz = c == '#';
    pixel.push_back(p);
  }
  if (i + 1 >= argc || pixel.empty()) Nutzung();
  char** programm = argv + i + 1;

  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    std::fprintf(stderr, "latenz_start: no X display\n");
    return 1;
  }
  XSetErrorHandler(Ignorieren);
  const Window wurzel = DefaultRootWindow(dpy);
  XSelectInput(dpy, wurzel, SubstructureNotifyMask);
  XSync(dpy, False);

  int rohr[2] = {-1, -1};
  if (!zeile.empty() && pipe(rohr) != 0) return 1;
  const auto t0 = Uhr::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    if (rohr[1] >= 0) {
      dup2(rohr[1], STDOUT_FILENO);
      close(rohr[0]);
      close(rohr[1]);
    }
    execvp(programm[0], programm);
    std::perror("latenz_start: exec");
    _exit(127);
  }
  if (rohr[1] >= 0) {
    close(rohr[1]);
    fcntl(rohr[0], F_SETFL, O_NONBLOCK);
  }

  std::vector<Window> neue;
  Window fenster = 0;
  double msFenster = -1, msFrame = -1, msZeile = zeile.empty() ? 0 : -1;
  std::string gelesen;
  const auto ende = t0 + std::chrono::seconds(20);
  while (Uhr::now() < ende && (msFrame < 0 || msZeile < 0)) {
    while (XPending(dpy) > 0) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == CreateNotify) neue.push_back(e.xcreatewindow.window);
    }
    if (fenster == 0) {
      for (const Window w : neue) {
        if (Pid(dpy, w) == pid) {
          fenster = w;
          msFenster = Ms(t0);
          break;
        }
      }
    }
    if (fenster != 0 && msFrame < 0 && FrameDa(dpy, fenster, pixel)) msFrame = Ms(t0);
    if (msZeile < 0) {
      char puffer[4096];
      ssize_t n = 0;
      while ((n = read(rohr[0], puffer, sizeof puffer)) > 0) gelesen.append(puffer, static_cast<size_t>(n));
      if (gelesen.rfind(zeile, 0) == 0 || gelesen.find("\n" + zeile) != std::string::npos) msZeile = Ms(t0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(dpy);
  if (msFrame < 0 || msZeile < 0) {
    std::fprintf(stderr, "latenz_start: %s within 20 s\n",
                 fenster == 0  ? "no window of the program"
                 : msFrame < 0 ? "no first frame"
                               : "no such line");
    return 1;
  }
  std::printf("fenster: %.2f\nframe: %.2f\n", msFenster, msFrame);
  if (!zeile.empty()) std::printf("zeile: %.2f\n", msZeile);
  return 0;
}
