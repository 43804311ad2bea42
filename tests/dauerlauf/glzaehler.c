/* Counts a process's live OpenGL objects, for the long-run test: loaded with
 * LD_PRELOAD into the game (on Linux, or into Wine, whose OpenGL goes to the
 * same system library), it keeps one counter per kind of object in a small
 * file that the test reads while the program runs:
 *
 *   PIXELTAFEL_GLZAEHLER=FOLDER   the counters go to FOLDER/gl.PID
 *
 * The file holds the counters as 64-bit integers, in the order of `arten`
 * below; nothing is written per call but the counter in shared memory.
 *
 * A program reaches OpenGL's functions by name: GLFW, Dear ImGui's loader and
 * Wine look up glXGetProcAddress(ARB) with dlsym in the library they opened
 * themselves, and then every function through it. So dlsym is wrapped: asked
 * for glXGetProcAddress it hands out a wrapper, which hands out counting
 * wrappers of the functions that make and delete objects. Functions the
 * program links directly (glGenTextures) are wrapped by name. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

typedef unsigned int GLuint;
typedef int GLsizei;
typedef unsigned int GLenum;
typedef void (*Funktion)(void);

enum { TEXTUREN, PUFFER, VAOS, FRAMEBUFFER, RENDERBUFFER, SHADER, PROGRAMME, ARTEN };

static int64_t ersatz[ARTEN];
static int64_t* zaehler = ersatz;
static pthread_once_t einmal = PTHREAD_ONCE_INIT;

static void oeffnen(void) {
  const char* ordner = getenv("PIXELTAFEL_GLZAEHLER");
  if (ordner == NULL) return;
  char pfad[4096];
  snprintf(pfad, sizeof pfad, "%s/gl.%ld", ordner, (long)getpid());
  int fd = open(pfad, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (ftruncate(fd, sizeof ersatz) == 0) {
    void* p = mmap(NULL, sizeof ersatz, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) zaehler = p;
  }
  close(fd);
}

static void zaehle(int art, int64_t n) {
  pthread_once(&einmal, oeffnen);
  __atomic_add_fetch(&zaehler[art], n, __ATOMIC_RELAXED);
}

static int64_t namen(GLsizei n, const GLuint* name) {
  int64_t k = 0;
  for (GLsizei i = 0; name != NULL && i < n; i++) k += name[i] != 0;
  return k;
}

/* The real dlsym, found by version (it cannot look itself up by name). */
static void* echtes_dlsym(void* bibliothek, const char* name) {
  static void* (*echt)(void*, const char*);
  if (echt == NULL) {
    echt = (void* (*)(void*, const char*))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (echt == NULL) echt = (void* (*)(void*, const char*))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
  }
  return echt(bibliothek, name);
}

/* Each wrapped function: its real address, and a wrapper that counts. */
#define ERZEUGT(name, art)                                  \
  static void (*echt_##name)(GLsizei, GLuint*);             \
  static void zaehlend_##name(GLsizei n, GLuint* ausgabe) { \
    echt_##name(n, ausgabe);                                \
    zaehle(art, namen(n, ausgabe));                         \
  }
#define GELOESCHT(name, art)                                      \
  static void (*echt_##name)(GLsizei, const GLuint*);             \
  static void zaehlend_##name(GLsizei n, const GLuint* eingabe) { \
    zaehle(art, -namen(n, eingabe));                              \
    echt_##name(n, eingabe);                                      \
  }
ERZEUGT(glGenTextures, TEXTUREN)
GELOESCHT(glDeleteTextures, TEXTUREN)
ERZEUGT(glGenBuffers, PUFFER)
GELOESCHT(glDeleteBuffers, PUFFER)
ERZEUGT(glGenVertexArrays, VAOS)
GELOESCHT(glDeleteVertexArrays, VAOS)
ERZEUGT(glGenFramebuffers, FRAMEBUFFER)
GELOESCHT(glDeleteFramebuffers, FRAMEBUFFER)
ERZEUGT(glGenRenderbuffers, RENDERBUFFER)
GELOESCHT(glDeleteRenderbuffers, RENDERBUFFER)

static GLuint (*echt_glCreateShader)(GLenum);
static GLuint zaehlend_glCreateShader(GLenum art) {
  GLuint s = echt_glCreateShader(art);
  zaehle(SHADER, s != 0);
  return s;
}
static void (*echt_glDeleteShader)(GLuint);
static void zaehlend_glDeleteShader(GLuint s) {
  zaehle(SHADER, -(s != 0));
  echt_glDeleteShader(s);
}
static GLuint (*echt_glCreateProgram)(void);
static GLuint zaehlend_glCreateProgram(void) {
  GLuint p = echt_glCreateProgram();
  zaehle(PROGRAMME, p != 0);
  return p;
}
static void (*echt_glDeleteProgram)(GLuint);
static void zaehlend_glDeleteProgram(GLuint p) {
  zaehle(PROGRAMME, -(p != 0));
  echt_glDeleteProgram(p);
}

struct Eintrag {
  const char* name;
  void** echt;
  Funktion zaehlend;
};
#define EINTRAG(name) \
  { #name, (void**)&echt_##name, (Funktion)zaehlend_##name }
static const struct Eintrag eintraege[] = {
    EINTRAG(glGenTextures),         EINTRAG(glDeleteTextures),     EINTRAG(glGenBuffers),
    EINTRAG(glDeleteBuffers),       EINTRAG(glGenVertexArrays),    EINTRAG(glDeleteVertexArrays),
    EINTRAG(glGenFramebuffers),     EINTRAG(glDeleteFramebuffers), EINTRAG(glGenRenderbuffers),
    EINTRAG(glDeleteRenderbuffers), EINTRAG(glCreateShader),       EINTRAG(glDeleteShader),
    EINTRAG(glCreateProgram),       EINTRAG(glDeleteProgram),
};
enum { EINTRAEGE = sizeof eintraege / sizeof eintraege[0] };

/* The counting wrapper in place of `echt`, the real function called `name`,
 * or `echt` itself when it is not one that makes or deletes objects. All
 * contexts of a process share one dispatch, so one real address serves. */
static Funktion tausche(const char* name, Funktion echt) {
  if (echt == NULL || name == NULL) return echt;
  for (int i = 0; i < EINTRAEGE; i++) {
    if (strcmp(name, eintraege[i].name) != 0) continue;
    __atomic_store_n(eintraege[i].echt, (void*)echt, __ATOMIC_RELEASE);
    return eintraege[i].zaehlend;
  }
  return echt;
}

static Funktion (*echt_glXGetProcAddressARB)(const unsigned char*);
static Funktion (*echt_glXGetProcAddress)(const unsigned char*);
static Funktion zaehlend_glXGetProcAddressARB(const unsigned char* name) {
  return tausche((const char*)name, echt_glXGetProcAddressARB(name));
}
static Funktion zaehlend_glXGetProcAddress(const unsigned char* name) {
  return tausche((const char*)name, echt_glXGetProcAddress(name));
}

void* dlsym(void* bibliothek, const char* name) {
  void* echt = echtes_dlsym(bibliothek, name);
  if (echt == NULL) return echt;
  if (strcmp(name, "glXGetProcAddressARB") == 0) {
    echt_glXGetProcAddressARB = (Funktion(*)(const unsigned char*))echt;
    return (void*)zaehlend_glXGetProcAddressARB;
  }
  if (strcmp(name, "glXGetProcAddress") == 0) {
    echt_glXGetProcAddress = (Funktion(*)(const unsigned char*))echt;
    return (void*)zaehlend_glXGetProcAddress;
  }
  return (void*)tausche(name, (Funktion)echt);
}

/* The functions a program links directly. */
#define DIREKT_ERZEUGT(name)                                               \
  void name(GLsizei n, GLuint* ausgabe) {                                  \
    if (echt_##name == NULL) echt_##name = echtes_dlsym(RTLD_NEXT, #name); \
    zaehlend_##name(n, ausgabe);                                           \
  }
#define DIREKT_GELOESCHT(name)                                             \
  void name(GLsizei n, const GLuint* eingabe) {                            \
    if (echt_##name == NULL) echt_##name = echtes_dlsym(RTLD_NEXT, #name); \
    zaehlend_##name(n, eingabe);                                           \
  }
DIREKT_ERZEUGT(glGenTextures)
DIREKT_GELOESCHT(glDeleteTextures)

Funktion glXGetProcAddressARB(const unsigned char* name) {
  if (echt_glXGetProcAddressARB == NULL)
    echt_glXGetProcAddressARB = echtes_dlsym(RTLD_NEXT, "glXGetProcAddressARB");
  return zaehlend_glXGetProcAddressARB(name);
}
Funktion glXGetProcAddress(const unsigned char* name) {
  if (echt_glXGetProcAddress == NULL) echt_glXGetProcAddress = echtes_dlsym(RTLD_NEXT, "glXGetProcAddress");
  return zaehlend_glXGetProcAddress(name);
}
