// The yardstick for the CPU use of a playing board: a bare GLFW + OpenGL 3.2
// core window of the game's size that does, every frame, only what any
// program showing a changing 408 x 508 image must do at the least: upload the
// whole image as a texture, draw it as one quad and swap. No board, no
// toolbar, no game; the image is filled once (two of them, used in turns, so
// every upload carries new content). It paces its frames as the board's
// display does: swap interval 0, waiting in glfwWaitEventsTimeout until the
// next frame is due.
//
//   nackt [frame interval in microseconds, default 16000] [taste TICK-MS | zug]
//
// With "taste" it is the yardstick for key-to-pixels (bench/latenz.sh)
// instead: it draws only when asked, as the board's display does, and sleeps
// in glfwWaitEvents in between. A key press swaps the image in the key
// callback itself (the least any program can do to answer a key), and a
// thread of its own asks for a frame every TICK-MS milliseconds (0: never),
// as the game's tick repaints the board, waking the loop with an empty event
// only while it sleeps.
//
// "zug" is the same without a tick for a drag (bench/latenz_ereignis.sh): the
// image is white, and while the primary button is held the cursor callback
// draws a black line from the pointer's last position to the new one into
// it, the least a painting program does; the frame uploads it whole.
//
// In both it keeps, for each frame that answered input, the time of the
// frame's first answering callback (steady clock, nanoseconds) and of the end
// of its swap; with the environment variable PIXELTAFEL_ZEITMARKEN_DATEI set
// to a file name it writes them there at exit, one frame a line: the
// callback's time, then the swap's in microseconds after it. These are the
// first and the last column of a board's time stamps (tk/Zeitmarken.h), so a
// benchmark matches both programs' frames with its samples alike.
//
// At exit (window closed or SIGTERM) it prints "frames: N in S s". A script
// that counts the frames of a measuring interval counts them from outside,
// alike for every program (bildzaehler.cpp).
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
// OpenGL 1.1 from the system library; 2.0+ is looked up below (Windows'
// opengl32 exports only 1.1).
#include <GL/gl.h>

namespace {

constexpr int kFensterBreite = 408;
constexpr int kFensterHoehe = 549;
constexpr int kBildBreite = 408;
constexpr int kBildHoehe = 508;  // the window less the toolbar row and its gap

// OpenGL 1.2 to 3.0 constants that Windows' GL/gl.h (1.1) lacks.
constexpr GLenum kClampToEdge = 0x812F;
constexpr GLenum kVertexShader = 0x8B31;
constexpr GLenum kFragmentShader = 0x8B30;
constexpr GLenum kCompileStatus = 0x8B81;
constexpr GLenum kLinkStatus = 0x8B82;
constexpr GLenum kTexture0 = 0x84C0;

constexpr const char* kEckenShader = R"(#version 150
out vec2 uv;
void main() {
  vec2 ecke = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  uv = ecke;
  gl_Position = vec4(ecke.x * 2.0 - 1.0, 1.0 - ecke.y * 2.0, 0.0, 1.0);
}
)";
constexpr const char* kFarbShader = R"(#version 150
uniform sampler2D bild;
in vec2 uv;
out vec4 farbe;
void main() { farbe = texture(bild, uv); }
)";

struct Gl {
  GLuint(APIENTRY* CreateShader)(GLenum);
  void(APIENTRY* ShaderSource)(GLuint, GLsizei, const char* const*, const GLint*);
  void(APIENTRY* CompileShader)(GLuint);
  void(APIENTRY* GetShaderiv)(GLuint, GLenum, GLint*);
  void(APIENTRY* GetShaderInfoLog)(GLuint, GLsizei, GLsizei*, char*);
  void(APIENTRY* DeleteShader)(GLuint);
  GLuint(APIENTRY* CreateProgram)();
  void(APIENTRY* AttachShader)(GLuint, GLuint);
  void(APIENTRY* LinkProgram)(GLuint);
  void(APIENTRY* GetProgramiv)(GLuint, GLenum, GLint*);
  void(APIENTRY* UseProgram)(GLuint);
  GLint(APIENTRY* GetUniformLocation)(GLuint, const char*);
  void(APIENTRY* Uniform1i)(GLint, GLint);
  void(APIENTRY* GenVertexArrays)(GLsizei, GLuint*);
  void(APIENTRY* BindVertexArray)(GLuint);
  void(APIENTRY* ActiveTexture)(GLenum);

  bool Laden() {
    bool alle = true;
    const auto hole = [&alle](auto& zeiger, const char* name) {
      zeiger = reinterpret_cast<std::remove_reference_t<decltype(zeiger)>>(glfwGetProcAddress(name));
      alle = alle && zeiger != nullptr;
    };
    hole(CreateShader, "glCreateShader");
    hole(ShaderSource, "glShaderSource");
    hole(CompileShader, "glCompileShader");
    hole(GetShaderiv, "glGetShaderiv");
    hole(GetShaderInfoLog, "glGetShaderInfoLog");
    hole(DeleteShader, "glDeleteShader");
    hole(CreateProgram, "glCreateProgram");
    hole(AttachShader, "glAttachShader");
    hole(LinkProgram, "glLinkProgram");
    hole(GetProgramiv, "glGetProgramiv");
    hole(UseProgram, "glUseProgram");
    hole(GetUniformLocation, "glGetUniformLocation");
    hole(Uniform1i, "glUniform1i");
    hole(GenVertexArrays, "glGenVertexArrays");
    hole(BindVertexArray, "glBindVertexArray");
    hole(ActiveTexture, "glActiveTexture");
    return alle;
  }
};

GLuint Uebersetzen(const Gl& gl, GLenum art, const char* quelle) {
  const GLuint shader = gl.CreateShader(art);
  gl.ShaderSource(shader, 1, &quelle, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, kCompileStatus, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "nackt: the shader does not compile: %s\n", log);
    return 0;
  }
  return shader;
}

// Also read by the latency mode's tick thread: a lock-free atomic, which a
// signal handler may write.
std::atomic<bool> beenden{false};

extern "C" void BeiTerm(int) { beenden.store(true); }

// Two images that differ everywhere: diagonal stripes, the second shifted.
std::array<std::vector<uint8_t>, 2> Bilder() {
  std::array<std::vector<uint8_t>, 2> bilder;
  for (int b = 0; b < 2; ++b) {
    auto& p = bilder[b];
    p.resize(static_cast<size_t>(kBildBreite) * kBildHoehe * 4);
    for (int y = 0; y < kBildHoehe; ++y) {
      for (int x = 0; x < kBildBreite; ++x) {
        const uint8_t v = ((x + y + b * 8) / 8) % 2 == 0 ? 0 : 255;
        uint8_t* q = &p[(static_cast<size_t>(y) * kBildBreite + x) * 4];
        q[0] = q[1] = q[2] = v;
        q[3] = 255;
      }
    }
  }
  return bilder;
}

// The latency mode's state: the image the key chose, and the wake-up of the
// board's display (a mark, and an empty event only for a sleeping loop).
struct Taste {
  bool aktiv = false;
  long taktMs = 0;
  int bild = 0;
  bool neu = false;
  std::atomic<bool> geweckt{false};
  std::atomic<bool> schlaeft{false};
  std::atomic<bool> halt{false};
  std::mutex sperre;  // guards glfwPostEmptyEvent against glfwTerminate
  bool offen = false;

  void Wecken() {
    geweckt.store(true);
    if (!schlaeft.load()) return;
    std::lock_guard<std::mutex> l(sperre);
    if (offen) glfwPostEmptyEvent();
  }
};
Taste taste;

// The answering frames' times (window-loop thread only).
struct Antworten {
  int64_t eingabe = 0;  // the first answering callback since the last frame; 0: none
  std::vector<std::pair<int64_t, int64_t>> frames;

  static int64_t Jetzt() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Eingabe() {
    if (eingabe == 0) eingabe = Jetzt();
  }
  void Getauscht() {
    if (eingabe != 0 && frames.size() < 100000) frames.emplace_back(eingabe, Jetzt());
    eingabe = 0;
  }
  void Schreiben() const {
    const char* name = std::getenv("PIXELTAFEL_ZEITMARKEN_DATEI");
    if (name == nullptr || *name == '\0') return;
    std::FILE* datei = std::fopen(name, "w");
    if (datei == nullptr) return;
    for (const auto& [e, t] : frames) {
      std::fprintf(datei, "%lld %lld\n", static_cast<long long>(e), static_cast<long long>((t - e) / 1000));
    }
    std::fclose(datei);
  }
};
Antworten antworten;

// The drag mode's picture (one image, white) and the pointer's last position
// while the button is held.
struct Zug {
  bool aktiv = false;
  bool gehalten = false;
  int x = 0, y = 0;
  std::vector<uint8_t> bild;

  void Punkt(int px, int py) {
    if (px < 0 || py < 0 || px >= kBildBreite || py >= kBildHoehe) return;
    uint8_t* q = &bild[(static_cast<size_t>(py) * kBildBreite + px) * 4];
    q[0] = q[1] = q[2] = 0;
  }
  // Bresenham, both ends included.
  void Linie(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int f = dx + dy;;) {
      Punkt(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int f2 = 2 * f;
      if (f2 >= dy) f += dy, x0 += sx;
      if (f2 <= dx) f += dx, y0 += sy;
    }
  }
};
Zug zug;

void KnopfCb(GLFWwindow* win, int knopf, int aktion, int /*mods*/) {
  if (knopf != GLFW_MOUSE_BUTTON_LEFT) return;
  zug.gehalten = aktion == GLFW_PRESS;
  double sx = 0, sy = 0;
  glfwGetCursorPos(win, &sx, &sy);
  zug.x = static_cast<int>(sx);
  zug.y = static_cast<int>(sy);
}

void ZeigerCb(GLFWwindow* /*win*/, double sx, double sy) {
  const int x = static_cast<int>(sx), y = static_cast<int>(sy);
  if (zug.gehalten) {
    antworten.Eingabe();
    zug.Linie(zug.x, zug.y, x, y);
    taste.neu = true;
  }
  zug.x = x;
  zug.y = y;
}

void TastenCb(GLFWwindow* /*win*/, int /*key*/, int /*scancode*/, int aktion, int /*mods*/) {
  if (aktion != GLFW_PRESS) return;
  antworten.Eingabe();
  taste.bild ^= 1;
  taste.neu = true;
}

bool Zahl(const char* text, long& wert) {
  char* ende = nullptr;
  wert = std::strtol(text, &ende, 10);
  return ende != text && *ende == '\0' && wert >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long mikros = 16000;
  zug.aktiv = argc == 3 && std::strcmp(argv[2], "zug") == 0;
  const bool richtig = (argc < 2 || Zahl(argv[1], mikros)) &&
                       (argc < 3 || zug.aktiv ||
                        (argc == 4 && std::strcmp(argv[2], "taste") == 0 && Zahl(argv[3], taste.taktMs)));
  if (!richtig) {
    std::fprintf(stderr,
                 "usage: nackt [frame interval in microseconds, default 16000] [taste TICK-MS | zug]\n");
    return 2;
  }
  taste.aktiv = argc == 4 || zug.aktiv;
  const auto abstand = std::chrono::microseconds(mikros);
  std::signal(SIGTERM, BeiTerm);

  if (!glfwInit()) {
    std::fprintf(stderr, "nackt: no display\n");
    return 1;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  GLFWwindow* win = glfwCreateWindow(kFensterBreite, kFensterHoehe, "Nackt", nullptr, nullptr);
  if (win == nullptr) {
    std::fprintf(stderr, "nackt: cannot open an OpenGL 3.2 window\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(win);
  glfwSwapInterval(0);
  if (zug.aktiv) {
    // White with a black frame, as the board shows itself.
    zug.bild.assign(static_cast<size_t>(kBildBreite) * kBildHoehe * 4, 255);
    zug.Linie(0, 0, kBildBreite - 1, 0);
    zug.Linie(0, kBildHoehe - 1, kBildBreite - 1, kBildHoehe - 1);
    zug.Linie(0, 0, 0, kBildHoehe - 1);
    zug.Linie(kBildBreite - 1, 0, kBildBreite - 1, kBildHoehe - 1);
    glfwSetMouseButtonCallback(win, KnopfCb);
    glfwSetCursorPosCallback(win, ZeigerCb);
  } else if (taste.aktiv) {
    glfwSetKeyCallback(win, TastenCb);
  }

  Gl gl{};
  if (!gl.Laden()) {
    std::fprintf(stderr, "nackt: the context lacks OpenGL 3.2 core functions\n");
    return 1;
  }
  const GLuint ecken = Uebersetzen(gl, kVertexShader, kEckenShader);
  const GLuint farbe = Uebersetzen(gl, kFragmentShader, kFarbShader);
  if (ecken == 0 || farbe == 0) return 1;
  const GLuint programm = gl.CreateProgram();
  gl.AttachShader(programm, ecken);
  gl.AttachShader(programm, farbe);
  gl.LinkProgram(programm);
  gl.DeleteShader(ecken);
  gl.DeleteShader(farbe);
  GLint ok = 0;
  gl.GetProgramiv(programm, kLinkStatus, &ok);
  if (!ok) {
    std::fprintf(stderr, "nackt: the shader does not link\n");
    return 1;
  }
  gl.UseProgram(programm);
  gl.Uniform1i(gl.GetUniformLocation(programm, "bild"), 0);
  GLuint vao = 0;
  gl.GenVertexArrays(1, &vao);
  gl.BindVertexArray(vao);

  const auto bilder = Bilder();
  GLuint textur = 0;
  gl.ActiveTexture(kTexture0);
  glGenTextures(1, &textur);
  glBindTexture(GL_TEXTURE_2D, textur);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kClampToEdge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kClampToEdge);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kBildBreite, kBildHoehe, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bilder[0].data());

  using Uhr = std::chrono::steady_clock;
  {
    std::lock_guard<std::mutex> l(taste.sperre);
    taste.offen = true;
  }
  // Without a tick it still looks for SIGTERM every 50 ms: the loop may sleep
  // in glfwWaitEvents, which a signal does not end.
  std::thread takt;
  if (taste.aktiv) {
    takt = std::thread([] {
      const auto schritt = std::chrono::milliseconds(taste.taktMs > 0 ? taste.taktMs : 50);
      auto naechster = Uhr::now();
      while (!taste.halt.load()) {
        naechster += schritt;
        std::this_thread::sleep_until(naechster);
        if (taste.taktMs > 0 || beenden.load()) taste.Wecken();
      }
    });
  }
  const auto start = Uhr::now();
  auto letzterFrame = start - abstand;
  uint64_t frames = 0;
  while (!glfwWindowShouldClose(win) && !beenden) {
    for (auto rest = letzterFrame + abstand - Uhr::now(); rest.count() > 0 && !beenden;
         rest = letzterFrame + abstand - Uhr::now()) {
      glfwWaitEventsTimeout(std::chrono::duration<double>(rest).count());
      if (glfwWindowShouldClose(win)) break;
    }
    if (taste.aktiv && !taste.neu && !beenden) {
      taste.schlaeft.store(true);
      if (!taste.geweckt.load()) glfwWaitEvents();
      taste.schlaeft.store(false);
    }
    glfwPollEvents();
    taste.geweckt.store(false);
    taste.neu = false;
    if (glfwWindowShouldClose(win) || beenden) break;
    letzterFrame = Uhr::now();

    int fbw = 0, fbh = 0;
    glfwGetFramebufferSize(win, &fbw, &fbh);
    if (fbw <= 0 || fbh <= 0) continue;  // minimised
    glViewport(0, 0, fbw, fbh);
    glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const size_t welches = taste.aktiv ? static_cast<size_t>(taste.bild) : frames % 2;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBildBreite, kBildHoehe, GL_RGBA, GL_UNSIGNED_BYTE,
                    zug.aktiv ? zug.bild.data() : bilder[welches].data());
    // The image at the top of the window, one pixel per texel.
    glViewport(0, fbh - kBildHoehe, kBildBreite, kBildHoehe);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glfwSwapBuffers(win);
    antworten.Getauscht();
    ++frames;
  }
  const double sekunden = std::chrono::duration<double>(Uhr::now() - start).count();
  std::printf("frames: %llu in %.2f s\n", static_cast<unsigned long long>(frames), sekunden);
  std::fflush(stdout);
  antworten.Schreiben();
  taste.halt.store(true);
  if (takt.joinable()) takt.join();
  {
    std::lock_guard<std::mutex> l(taste.sperre);
    taste.offen = false;
  }
  glDeleteTextures(1, &textur);
  glfwDestroyWindow(win);
  glfwTerminate();
  return 0;
}
