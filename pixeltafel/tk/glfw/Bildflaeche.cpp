#include <pixeltafel/tk/glfw/Bildflaeche.h>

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
constexpr GLenum kVertexShader = 0x8B31;
constexpr GLenum kFragmentShader = 0x8B30;
constexpr GLenum kCompileStatus = 0x8B81;
constexpr GLenum kLinkStatus = 0x8B82;
constexpr GLenum kTexture0 = 0x84C0;

// The quad: corners from gl_VertexID (0..3, a triangle strip), from the
// top-left; texture row 0 is the image's top row.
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
void main() {
  float grau = texture(bild, uv).r;
  farbe = vec4(grau, grau, grau, 1.0);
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
    std::fprintf(stderr, "Pixeltafel: the board's shader does not compile: %s\n", log);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

struct Bildflaeche::Innen {
  Gl gl{};
  GLuint programm = 0;
  GLuint ecken = 0;  // the empty vertex array core profile needs to draw
  GLuint textur = 0;
  int breite = 0;
  int hoehe = 0;
};

Bildflaeche::Bildflaeche() : innen_(std::make_unique<Innen>()) {}
Bildflaeche::~Bildflaeche() = default;

bool Bildflaeche::Oeffnen() {
  Innen& in = *innen_;
  if (!in.gl.Laden()) {
    std::fprintf(stderr, "Pixeltafel: the OpenGL context lacks OpenGL 3.2 core functions\n");
    return false;
  }
  const Gl& gl = in.gl;
  const GLuint ecken = Uebersetzen(gl, kVertexShader, kEckenShader);
  const GLuint farbe = Uebersetzen(gl, kFragmentShader, kFarbShader);
  if (ecken == 0 || farbe == 0) return false;
  in.programm = gl.CreateProgram();
  gl.AttachShader(in.programm, ecken);
  gl.AttachShader(in.programm, farbe);
  gl.LinkProgram(in.programm);
  gl.DeleteShader(ecken);
  gl.DeleteShader(farbe);
  GLint ok = 0;
  gl.GetProgramiv(in.programm, kLinkStatus, &ok);
  if (!ok) {
    std::fprintf(stderr, "Pixeltafel: the board's shader does not link\n");
    return false;
  }
  gl.UseProgram(in.programm);
  gl.Uniform1i(gl.GetUniformLocation(in.programm, "bild"), 0);
  gl.UseProgram(0);
  gl.GenVertexArrays(1, &in.ecken);

  glGenTextures(1, &in.textur);
  glBindTexture(GL_TEXTURE_2D, in.textur);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kClampToEdge);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kClampToEdge);
  in.breite = in.hoehe = 0;
  return true;
}

void Bildflaeche::Schliessen() {
  Innen& in = *innen_;
  if (in.textur != 0) glDeleteTextures(1, &in.textur);
  if (in.ecken != 0) in.gl.DeleteVertexArrays(1, &in.ecken);
  if (in.programm != 0) in.gl.DeleteProgram(in.programm);
  in.textur = in.ecken = in.programm = 0;
  in.breite = in.hoehe = 0;
}

void Bildflaeche::Hochladen(const std::vector<uint16_t>& bild, int w, int h) {
  Innen& in = *innen_;
  glBindTexture(GL_TEXTURE_2D, in.textur);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  if (w != in.breite || h != in.hoehe) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kR16), w, h, 0, GL_RED, GL_UNSIGNED_SHORT, bild.data());
    in.breite = w;
    in.hoehe = h;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED, GL_UNSIGNED_SHORT, bild.data());
  }
}

bool Bildflaeche::HatBild() const { return innen_->breite > 0 && innen_->hoehe > 0; }

void Bildflaeche::Zeichnen(float skala, int fbHoehe) {
  Innen& in = *innen_;
  if (!HatBild()) return;
  const auto b = static_cast<GLsizei>(std::lround(static_cast<float>(in.breite) * skala));
  const auto h = static_cast<GLsizei>(std::lround(static_cast<float>(in.hoehe) * skala));
  // GL's window origin is the bottom-left corner.
  glViewport(0, fbHoehe - h, b, h);
  in.gl.UseProgram(in.programm);
  in.gl.BindVertexArray(in.ecken);
  in.gl.ActiveTexture(kTexture0);
  glBindTexture(GL_TEXTURE_2D, in.textur);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  in.gl.BindVertexArray(0);
  in.gl.UseProgram(0);
}

}  // namespace pixeltafel::tk::glfw
