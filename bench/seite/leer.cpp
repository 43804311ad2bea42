// The yardstick of a page's first frame (bench/seiten_erster_frame.py): the
// least a program built as the board's pages are must do to put a picture on
// its canvas. It is linked with everything every page links (the same
// Emscripten, threads, thread pool, memory, WebGL 2 through GLFW's port, the
// toolbar's font in its data file) and served in the same page, but its
// program is empty: it opens the canvas, draws one quad of the board's size
// at the first animation frame, and then asks for no more frames. No board,
// no toolbar, no thread of its own.
#include <emscripten.h>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

namespace {

// The page's canvas: the board area and the toolbar, in toolkit units.
constexpr int kBreite = 408;
constexpr int kHoehe = 549;

GLuint Shader(GLenum art, const char* quelle) {
  const GLuint s = glCreateShader(art);
  glShaderSource(s, 1, &quelle, nullptr);
  glCompileShader(s);
  return s;
}

void Frame() {
  const GLuint programm = glCreateProgram();
  glAttachShader(programm, Shader(GL_VERTEX_SHADER,
                                  "#version 300 es\n"
                                  "void main() {\n"
                                  "  vec2 e = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
                                  "  gl_Position = vec4(e * 2.0 - 1.0, 0.0, 1.0);\n"
                                  "}\n"));
  glAttachShader(programm, Shader(GL_FRAGMENT_SHADER,
                                  "#version 300 es\n"
                                  "precision mediump float;\n"
                                  "out vec4 farbe;\n"
                                  "void main() { farbe = vec4(1.0); }\n"));
  glLinkProgram(programm);
  glUseProgram(programm);
  GLuint va = 0;
  glGenVertexArrays(1, &va);
  glBindVertexArray(va);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // One picture: the page rests from here on.
  emscripten_pause_main_loop();
}

}  // namespace

int main() {
  if (!glfwInit()) return 1;
  GLFWwindow* win = glfwCreateWindow(kBreite, kHoehe, "leer", nullptr, nullptr);
  if (win == nullptr) return 1;
  glfwMakeContextCurrent(win);
  emscripten_set_main_loop(Frame, 0, 1);
}
