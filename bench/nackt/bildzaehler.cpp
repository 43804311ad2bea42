// Counts the frames a program shows on an X display, from outside the
// program: loaded before the X libraries (LD_PRELOAD), it passes
// XShmPutImage and XPutImage on to them and counts each call in a file that a
// benchmark reads while the program runs (bench/frame_cpu.sh). Mesa's software
// OpenGL (llvmpipe on X) shows each swapped frame with one of the two, so the
// count is the frames that reached the window, whatever the program counts
// itself.
//
//   PIXELTAFEL_BILDZAEHLER=FILE LD_PRELOAD=libbildzaehler.so PROGRAM ...
//
// FILE is made 8 bytes long and holds the count as an unsigned 64-bit number
// in the machine's byte order; without the variable, or when the file cannot
// be made, nothing is counted. A program that draws in any other way (a GPU's
// driver) is not counted: the benchmark reports a count of 0 as unknown.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace {

std::atomic<uint64_t>* Zaehler() {
  static std::atomic<uint64_t>* const zaehler = []() -> std::atomic<uint64_t>* {
    const char* name = std::getenv("PIXELTAFEL_BILDZAEHLER");
    if (name == nullptr || *name == '\0') return nullptr;
    const int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, sizeof(uint64_t)) != 0) {
      close(fd);
      return nullptr;
    }
    void* p = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<std::atomic<uint64_t>*>(p);
  }();
  return zaehler;
}

void Zaehlen() {
  if (auto* z = Zaehler()) z->fetch_add(1, std::memory_order_relaxed);
}

template <typename F>
F Weiter(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) Bool XShmPutImage(Display* d, Drawable z, GC gc, XImage* bild, int sx,
                                                         int sy, int zx, int zy, unsigned int w,
                                                         unsigned int h, Bool meldung) {
  using F = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
  static const F weiter = Weiter<F>("XShmPutImage");
  Zaehlen();
  return weiter != nullptr ? weiter(d, z, gc, bild, sx, sy, zx, zy, w, h, meldung) : False;
}

__attribute__((visibility("default"))) int XPutImage(Display* d, Drawable z, GC gc, XImage* bild, int sx,
                                                     int sy, int zx, int zy, unsigned int w, unsigned int h) {
  using F = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
  static const F weiter = Weiter<F>("XPutImage");
  Zaehlen();
  return weiter != nullptr ? weiter(d, z, gc, bild, sx, sy, zx, zy, w, h) : 0;
}
}
