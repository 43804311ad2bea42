#include <pixeltafel/tk/glfw/Bildflaeche.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
// The OpenGL 1.1 entry points (textures, viewport, drawing) come straight
// from the system library; the 2.0+ ones are looked up below, since Windows'
// opengl32 exports only 1.1.
#include <GL/gl.h>

namespace pixeltafel::tk::glfw {

namespace {

// OpenGL 1.2 to 3.0 constants that Windows' GL/gl.h (1.1) lacks.
constexpr GLenum kClampToEdge = 0x812F;
constexpr GLenum kR16 = 0x822A;
constexpr GLenum kR16UI = 0x8234;
constexpr GLenum kRedInteger = 0x8D94;
constexpr GLenum kVertexShader = 0x8B31;
constexpr GLenum kFragmentShader = 0x8B30;
constexpr GLenum kCompileStatus = 0x8B81;
constexpr GLenum kLinkStatus = 0x8B82;
constexpr GLenum kTexture0 = 0x84C0;
constexpr GLenum kFramebuffer = 0x8D40;
constexpr GLenum kColorAttachment0 = 0x8CE0;
constexpr GLenum kFramebufferComplete = 0x8CD5;

// The first lines of every shader, per dialect. GLSL ES wants a precision for
// floats; highp, since the board's shader divides by 65535.
constexpr const char* kKopfKern32 = "#version 150\n";
constexpr const char* kKopfEs30 = "#version 300 es\nprecision highp float;\n";

// The quad: corners from gl_VertexID (0..3, a triangle strip), from the
// top-left. The board's texture row 0 is its top row; a picture rendered by
// OpenGL (the toolbar's) has its row 0 at the bottom. Each picture has its own
// program with no branch in it: the software renderers that run these draw
// every pixel of the window through the fragment shader at every frame.
constexpr const char* kBrettEcken = R"(
out vec2 uv;
void main() {
  vec2 ecke = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  uv = ecke;
  gl_Position = vec4(ecke.x * 2.0 - 1.0, 1.0 - ecke.y * 2.0, 0.0, 1.0);
}
)";
constexpr const char* kLeisteEcken = R"(
out vec2 uv;
void main() {
  vec2 ecke = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  uv = vec2(ecke.x, 1.0 - ecke.y);
  gl_Position = vec4(ecke.x * 2.0 - 1.0, 1.0 - ecke.y * 2.0, 0.0, 1.0);
}
)";
// The board's one channel is grey: normalised on the desktop, the 16-bit
// integer itself in GLSL ES.
constexpr const char* kBrettFarbeKern32 = R"(
uniform sampler2D bild;
in vec2 uv;
out vec4 farbe;
void main() {
  farbe = vec4(texture(bild, uv).rrr, 1.0);
}
)";
constexpr const char* kBrettFarbeEs30 = R"(
uniform highp usampler2D bild;
in vec2 uv;
out vec4 farbe;
void main() {
  farbe = vec4(vec3(float(texture(bild, uv).r) / 65535.0), 1.0);
}
)";
constexpr const char* kLeisteFarbe = R"(
uniform sampler2D bild;
in vec2 uv;
out vec4 farbe;
void main() {
  farbe = texture(bild, uv);
}
)";

// The OpenGL 2.0 to 3.0 functions this file uses, looked up by name.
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
  void(APIENTRY* DeleteProgram)(GLuint);
  GLint(APIENTRY* GetUniformLocation)(GLuint, const char*);
  void(APIENTRY* Uniform1i)(GLint, GLint);
  void(APIENTRY* GenVertexArrays)(GLsizei, GLuint*);
  void(APIENTRY* BindVertexArray)(GLuint);
  void(APIENTRY* DeleteVertexArrays)(GLsizei, const GLuint*);
  void(APIENTRY* ActiveTexture)(GLenum);
  void(APIENTRY* GenFramebuffers)(GLsizei, GLuint*);
  void(APIENTRY* BindFramebuffer)(GLenum, GLuint);
  void(APIENTRY* FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
  GLenum(APIENTRY* CheckFramebufferStatus)(GLenum);
  void(APIENTRY* DeleteFramebuffers)(GLsizei, const GLuint*);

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
    hole(DeleteProgram, "glDeleteProgram");
    hole(GetUniformLocation, "glGetUniformLocation");
    hole(Uniform1i, "glUniform1i");
    hole(GenVertexArrays, "glGenVertexArrays");
    hole(BindVertexArray, "glBindVertexArray");
    hole(DeleteVertexArrays, "glDeleteVertexArrays");
    hole(ActiveTexture, "glActiveTexture");
    hole(GenFramebuffers, "glGenFramebuffers");
    hole(BindFramebuffer, "glBindFramebuffer");
    hole(FramebufferTexture2D, "glFramebufferTexture2D");
    hole(CheckFramebufferStatus, "glCheckFramebufferStatus");
    hole(DeleteFramebuffers, "glDeleteFramebuffers");
    return alle;
  }
};

GLuint NeueTextur() {
  GLuint textur = 0;
  glGenTextures(1, &textur);
  glBindTexture(GL_TEXTURE_2D, textur);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kClampToEdge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kClampToEdge);
  return textur;
}

GLuint Uebersetzen(const Gl& gl, GLenum art, const char* kopf, const char* quelle) {
  const GLuint shader = gl.CreateShader(art);
  const char* const teile[] = {kopf, quelle};
  gl.ShaderSource(shader, 2, teile, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, kCompileStatus, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "Pixeltafel: the board's shader does not compile: %s\n", log);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

struct Bildflaeche::Innen {
  Gl gl{};
  const char* kopf = kKopfKern32;  // the shaders' first lines
  // The board texture's internal format and the format of the image given.
  GLint brettIntern = static_cast<GLint>(kR16);
  GLenum brettFormat = GL_RED;
  GLuint brettProgramm = 0;
  GLuint leisteProgramm = 0;
  GLuint ecken = 0;   // the empty vertex array core profile needs to draw
  GLuint textur = 0;  // the board
  int breite = 0;
  int hoehe = 0;
  GLuint leiste = 0;  // the toolbar's picture and its framebuffer
  GLuint leisteFb = 0;
  int leisteBreite = 0;
  int leisteHoehe = 0;

  void Quad(GLuint programm, GLuint t, GLint x, GLint y, GLsizei w, GLsizei h) const {
    glViewport(x, y, w, h);
    gl.UseProgram(programm);
    glBindTexture(GL_TEXTURE_2D, t);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  // A program from two shaders, its sampler on texture unit 0; 0 on failure.
  GLuint Programm(const char* eckenQuelle, const char* farbQuelle) const {
    const GLuint e = Uebersetzen(gl, kVertexShader, kopf, eckenQuelle);
    const GLuint f = Uebersetzen(gl, kFragmentShader, kopf, farbQuelle);
    if (e == 0 || f == 0) return 0;
    const GLuint p = gl.CreateProgram();
    gl.AttachShader(p, e);
    gl.AttachShader(p, f);
    gl.LinkProgram(p);
    gl.DeleteShader(e);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, kLinkStatus, &ok);
    if (!ok) {
      std::fprintf(stderr, "Pixeltafel: the board's shader does not link\n");
      gl.DeleteProgram(p);
      return 0;
    }
    gl.UseProgram(p);
    gl.Uniform1i(gl.GetUniformLocation(p, "bild"), 0);
    gl.UseProgram(0);
    return p;
  }
};

Bildflaeche::Bildflaeche() : innen_(std::make_unique<Innen>()) {}
Bildflaeche::~Bildflaeche() = default;

bool Bildflaeche::Oeffnen(GlDialekt dialekt) {
  Innen& in = *innen_;
  const bool es = dialekt == GlDialekt::Es30;
  if (!in.gl.Laden()) {
    std::fprintf(stderr, "Pixeltafel: the OpenGL context lacks %s functions\n",
                 es ? "OpenGL ES 3.0" : "OpenGL 3.2 core");
    return false;
  }
  const Gl& gl = in.gl;
  in.kopf = es ? kKopfEs30 : kKopfKern32;
  in.brettIntern = static_cast<GLint>(es ? kR16UI : kR16);
  in.brettFormat = es ? kRedInteger : GL_RED;
  in.brettProgramm = in.Programm(kBrettEcken, es ? kBrettFarbeEs30 : kBrettFarbeKern32);
  in.leisteProgramm = in.Programm(kLeisteEcken, kLeisteFarbe);
  if (in.brettProgramm == 0 || in.leisteProgramm == 0) return false;
  gl.GenVertexArrays(1, &in.ecken);
  in.textur = NeueTextur();
  in.breite = in.hoehe = 0;
  in.leiste = NeueTextur();
  gl.GenFramebuffers(1, &in.leisteFb);
  in.leisteBreite = in.leisteHoehe = 0;
  return true;
}

void Bildflaeche::Schliessen() {
  // Let the driver finish every frame still in flight before anything it
  // draws with goes away: a software renderer's worker threads may otherwise
  // still run shader code that the context's end releases.
  glFinish();
  Verloren();
}

void Bildflaeche::Verloren() {
  Innen& in = *innen_;
  if (in.textur != 0) glDeleteTextures(1, &in.textur);
  if (in.leiste != 0) glDeleteTextures(1, &in.leiste);
  if (in.leisteFb != 0) in.gl.DeleteFramebuffers(1, &in.leisteFb);
  if (in.ecken != 0) in.gl.DeleteVertexArrays(1, &in.ecken);
  if (in.brettProgramm != 0) in.gl.DeleteProgram(in.brettProgramm);
  if (in.leisteProgramm != 0) in.gl.DeleteProgram(in.leisteProgramm);
  in.textur = in.leiste = in.leisteFb = in.ecken = in.brettProgramm = in.leisteProgramm = 0;
  in.breite = in.hoehe = in.leisteBreite = in.leisteHoehe = 0;
}

void Bildflaeche::Hochladen(const std::vector<uint16_t>& bild, int w, int h, Zeilenband band) {
  Innen& in = *innen_;
  glBindTexture(GL_TEXTURE_2D, in.textur);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  if (w != in.breite || h != in.hoehe) {
    glTexImage2D(GL_TEXTURE_2D, 0, in.brettIntern, w, h, 0, in.brettFormat, GL_UNSIGNED_SHORT, bild.data());
    in.breite = w;
    in.hoehe = h;
    return;
  }
  // Only the rows that changed since the last upload.
  band.Von = std::max(band.Von, 0);
  band.Bis = std::min(band.Bis, h);
  if (!band) return;
  const size_t a = static_cast<size_t>(band.Von) * static_cast<size_t>(w);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.Von, w, band.Bis - band.Von, in.brettFormat, GL_UNSIGNED_SHORT,
                  &bild[a]);
}

bool Bildflaeche::HatBild() const { return innen_->breite > 0 && innen_->hoehe > 0; }

bool Bildflaeche::LeisteBeginnen(int w, int h, const float rgb[3]) {
  Innen& in = *innen_;
  if (w <= 0 || h <= 0 || in.leisteFb == 0) return false;
  if (w != in.leisteBreite || h != in.leisteHoehe) {
    glBindTexture(GL_TEXTURE_2D, in.leiste);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    in.gl.BindFramebuffer(kFramebuffer, in.leisteFb);
    in.gl.FramebufferTexture2D(kFramebuffer, kColorAttachment0, GL_TEXTURE_2D, in.leiste, 0);
    if (in.gl.CheckFramebufferStatus(kFramebuffer) != kFramebufferComplete) {
      in.gl.BindFramebuffer(kFramebuffer, 0);
      in.leisteBreite = in.leisteHoehe = 0;
      return false;
    }
    in.leisteBreite = w;
    in.leisteHoehe = h;
  }
  in.gl.BindFramebuffer(kFramebuffer, in.leisteFb);
  glViewport(0, 0, w, h);
  glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void Bildflaeche::LeisteBeenden() { innen_->gl.BindFramebuffer(kFramebuffer, 0); }

bool Bildflaeche::HatLeiste(int w, int h) const {
  return innen_->leisteBreite == w && innen_->leisteHoehe == h && w > 0 && h > 0;
}

void Bildflaeche::Zeichnen(float skala, int fbBreite, int fbHoehe, const float rgb[3]) {
  Innen& in = *innen_;
  // GL's window origin is the bottom-left corner: the toolbar's picture at
  // the bottom, the board above it up to the top edge.
  const int unten = in.leisteHoehe;
  const int bildBreite = HatBild() ? static_cast<int>(std::lround(static_cast<float>(in.breite) * skala)) : 0;
  if (bildBreite < fbBreite ||
      unten + static_cast<int>(std::lround(static_cast<float>(in.hoehe) * skala)) < fbHoehe) {
    glViewport(0, 0, fbBreite, fbHoehe);
    glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  in.gl.BindVertexArray(in.ecken);
  in.gl.ActiveTexture(kTexture0);
  if (HatBild()) {
    const int h = static_cast<int>(std::lround(static_cast<float>(in.hoehe) * skala));
    in.Quad(in.brettProgramm, in.textur, 0, fbHoehe - h, bildBreite, h);
  }
  if (unten > 0) in.Quad(in.leisteProgramm, in.leiste, 0, 0, in.leisteBreite, unten);
  in.gl.BindVertexArray(0);
  in.gl.UseProgram(0);
}

}  // namespace pixeltafel::tk::glfw
