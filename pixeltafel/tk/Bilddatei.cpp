// PNG and GIF files of the board's picture. stb_image_write is compiled in
// here, with its functions private to this file (a program may compile its
// own copy); giflib does the GIF's LZW.
#include <pixeltafel/tk/Bilddatei.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <gif_lib.h>

#include <pixeltafel/Saettigung.h>
#include <pixeltafel/tk/Plattform.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace pixeltafel::tk {

std::ofstream ZumSchreiben(const std::string& pfad) {
  if (pfad.empty()) return {};
  // Read as UTF-8 on every system: Windows would take a narrow name in the
  // system's code page.
  const std::u8string u8(pfad.begin(), pfad.end());
  return std::ofstream(std::filesystem::path(u8), std::ios::binary | std::ios::trunc);
}

using std::chrono::nanoseconds;

namespace {

constexpr int kB = static_cast<int>(kBreite);
constexpr int kH = static_cast<int>(kHoehe);

void PngTeil(void* ziel, void* daten, int n) {
  auto& datei = *static_cast<std::ofstream*>(ziel);
  datei.write(static_cast<const char*>(daten), n);
}

}  // namespace

bool PngSchreiben(const std::string& pfad, const Matrix& m) {
  std::ofstream datei = ZumSchreiben(pfad);
  if (!datei) return false;
  std::vector<unsigned char> bild(static_cast<size_t>(kB) * kH);
  for (int x = 0; x < kB; ++x) {
    for (int y = 0; y < kH; ++y) bild[static_cast<size_t>(y) * kB + x] = SchwarzImBild(m, x, y) ? 0 : 255;
  }
  if (stbi_write_png_to_func(PngTeil, &datei, kB, kH, 1, bild.data(), kB) == 0) return false;
  datei.close();
  return !datei.fail();
}

// --- GIF -------------------------------------------------------------------------------

namespace {

// Palette index of a pixel: 0 white, 1 black.
constexpr GifPixelType kGifWeiss = 0;
constexpr GifPixelType kGifSchwarz = 1;
// A GIF delay is 16 bits of hundredths of a second.
constexpr int64_t kLaengsteVerzoegerung = 65535;
// A picture that stood longer (a clock that jumped) lasts a day in the film,
// 132 frames, instead of writing on for ever.
constexpr int64_t kLaengsteDauer = 100 * 60 * 60 * 24;

int GifTeil(GifFileType* gif, const GifByteType* daten, int n) {
  auto& datei = *static_cast<std::ofstream*>(gif->UserData);
  datei.write(reinterpret_cast<const char*>(daten), n);
  return datei ? n : 0;
}

// The rectangle [x0, x1) x [y0, y1) of cells that differ between two
// pictures; empty (x0 == x1) when none does.
struct Rechteckbereich {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Rechteckbereich Unterschied(const Matrix& a, const Matrix& b) {
  Rechteckbereich r{kB, kH, 0, 0};
  for (int x = 0; x < kB; ++x) {
    const bool* sa = a.Punkte[x];
    const bool* sb = b.Punkte[x];
    if (std::memcmp(sa, sb, sizeof a.Punkte[x]) == 0) continue;
    int y0 = 0;
    while (sa[y0] == sb[y0]) ++y0;
    int y1 = kH;
    while (sa[y1 - 1] == sb[y1 - 1]) --y1;
    r.x0 = std::min(r.x0, x);
    r.x1 = x + 1;
    r.y0 = std::min(r.y0, y0);
    r.y1 = std::max(r.y1, y1);
  }
  if (r.x1 == 0) return {};
  return r;
}

}  // namespace

struct GifAufnahme::Innen {
  std::ofstream datei;
  GifFileType* gif = nullptr;
  bool fehler = false;
  nanoseconds start{0};
  // The frame being shown: not in the file yet, since its delay is known
  // only when the next one comes.
  std::unique_ptr<Matrix> offen;
  nanoseconds offenSeit{0};
  // The picture the file's frames add up to so far (none before the first).
  std::unique_ptr<Matrix> geschrieben;
  std::vector<GifPixelType> zeile = std::vector<GifPixelType>(kB);

  ~Innen() {
    if (gif) EGifCloseFile(gif, nullptr);
  }

  // Hundredths of a second from the start to `t`, rounded: delays taken as
  // differences of these add up to the recording's real length.
  int64_t hundertstel(nanoseconds t) const {
    const nanoseconds ab = Abstand(start, t);  // saturating: any clock reading is safe
    if (ab.count() <= 0) return 0;
    constexpr nanoseconds kHundertstel = std::chrono::milliseconds(10);
    return ab / kHundertstel + (ab % kHundertstel >= kHundertstel / 2 ? 1 : 0);
  }

  void pruefe(int ergebnis) {
    if (ergebnis == GIF_ERROR) fehler = true;
  }

  // One frame: `m` lasting `verzoegerung` hundredths. Only the rectangle
  // that differs from the frames before is stored; an unchanged picture
  // still needs a pixel to carry its delay.
  void einzelbild(const Matrix& m, int64_t verzoegerung) {
    Rechteckbereich r{0, 0, kB, kH};
    if (geschrieben) {
      r = Unterschied(*geschrieben, m);
      if (r.x0 == r.x1) r = {0, 0, 1, 1};
    }
    GraphicsControlBlock steuer{};
    steuer.DisposalMode = DISPOSE_DO_NOT;
    steuer.UserInputFlag = false;
    steuer.DelayTime = static_cast<int>(verzoegerung);
    steuer.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType erweiterung[4];
    const auto laenge = EGifGCBToExtension(&steuer, erweiterung);
    pruefe(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(laenge), erweiterung));
    pruefe(EGifPutImageDesc(gif, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, false, nullptr));
    for (int y = r.y0; y < r.y1 && !fehler; ++y) {
      for (int x = r.x0; x < r.x1; ++x) zeile[x - r.x0] = SchwarzImBild(m, x, y) ? kGifSchwarz : kGifWeiss;
      pruefe(EGifPutLine(gif, zeile.data(), r.x1 - r.x0));
    }
  }

  // Writes the open frame, shown from offenSeit until `bis`; a delay beyond
  // what one frame holds goes on in unchanged frames. The open picture then
  // is the written one, and `offen` holds the matrix it replaced (or none).
  void offenSchreiben(nanoseconds bis, int64_t mindestens) {
    int64_t rest = std::clamp(hundertstel(bis) - hundertstel(offenSeit), mindestens, kLaengsteDauer);
    int64_t teil = std::min(rest, kLaengsteVerzoegerung);
    einzelbild(*offen, teil);
    std::swap(geschrieben, offen);
    for (rest -= teil; rest > 0 && !fehler; rest -= teil) {
      teil = std::min(rest, kLaengsteVerzoegerung);
      einzelbild(*geschrieben, teil);
    }
  }

  // Takes the picture `m` of `zeit`; returns a matrix no longer needed.
  std::unique_ptr<Matrix> neuesBild(std::unique_ptr<Matrix> m, nanoseconds zeit) {
    if (std::memcmp(m->Punkte, offen->Punkte, sizeof m->Punkte) == 0) return m;
    if (hundertstel(zeit) > hundertstel(offenSeit)) {
      offenSchreiben(zeit, 0);
      offenSeit = zeit;
    }
    // Else the open frame would last no hundredth: the new one takes its
    // place and its start.
    std::swap(offen, m);
    return m;
  }
};

GifAufnahme::GifAufnahme(std::unique_ptr<Innen> innen, std::string pfad)
    : innen_(std::move(innen)), pfad_(std::move(pfad)) {
  schreiber_ = std::thread([this] {
    FadenBenennen("tafel-gif");
    schreiben();
  });
}

std::unique_ptr<GifAufnahme> GifAufnahme::Oeffnen(const std::string& pfad, const Matrix& erstes,
                                                  nanoseconds jetzt) {
  auto innen = std::make_unique<Innen>();
  innen->datei = ZumSchreiben(pfad);
  if (!innen->datei) return nullptr;
  int fehler = 0;
  innen->gif = EGifOpen(&innen->datei, GifTeil, &fehler);
  if (!innen->gif) return nullptr;
  EGifSetGifVersion(innen->gif, true);  // GIF89a: delays and the loop
  GifColorType farben[2] = {{255, 255, 255}, {0, 0, 0}};
  ColorMapObject* palette = GifMakeMapObject(2, farben);
  if (!palette) return nullptr;
  innen->pruefe(EGifPutScreenDesc(innen->gif, kB, kH, 1, kGifWeiss, palette));
  GifFreeMapObject(palette);  // the file keeps a copy of its own
  // Loop for ever (the Netscape application block every viewer knows).
  static const GifByteType kennung[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType schleife[] = {1, 0, 0};
  innen->pruefe(EGifPutExtensionLeader(innen->gif, APPLICATION_EXT_FUNC_CODE));
  innen->pruefe(EGifPutExtensionBlock(innen->gif, sizeof kennung, kennung));
  innen->pruefe(EGifPutExtensionBlock(innen->gif, sizeof schleife, schleife));
  innen->pruefe(EGifPutExtensionTrailer(innen->gif));
  if (innen->fehler) return nullptr;
  innen->start = jetzt;
  innen->offenSeit = jetzt;
  innen->offen = std::make_unique<Matrix>();
  std::memcpy(innen->offen->Punkte, erstes.Punkte, sizeof erstes.Punkte);
  return std::make_unique<GifAufnahme>(std::move(innen), pfad);
}

GifAufnahme::~GifAufnahme() {
  if (!beendet_) Abschliessen(endzeit_);
}

std::unique_ptr<Matrix> GifAufnahme::Puffer() {
  {
    std::lock_guard<std::mutex> l(sperre_);
    if (!frei_.empty()) {
      auto m = std::move(frei_.back());
      frei_.pop_back();
      return m;
    }
  }
  return std::make_unique<Matrix>();
}

void GifAufnahme::Bild(std::unique_ptr<Matrix> m, nanoseconds zeit) {
  {
    std::unique_lock<std::mutex> l(sperre_);
    // A few frames wait at most: when the writer falls behind, the board
    // waits for it instead of the memory growing or pictures being lost.
    platz_.wait(l, [&] { return ende_ || schlange_.size() < kWartende; });
    if (ende_) return;
    schlange_.push_back(Eintrag{std::move(m), zeit});
  }
  cv_.notify_one();
}

void GifAufnahme::schreiben() {
  std::unique_ptr<Matrix> fertig;
  for (;;) {
    Eintrag e;
    {
      std::unique_lock<std::mutex> l(sperre_);
      if (fertig && frei_.size() < kWartende) frei_.push_back(std::move(fertig));
      fertig.reset();
      cv_.wait(l, [&] { return ende_ || !schlange_.empty(); });
      if (schlange_.empty()) return;  // ende_
      e = std::move(schlange_.front());
      schlange_.pop_front();
    }
    platz_.notify_one();
    fertig = innen_->fehler ? std::move(e.bild) : innen_->neuesBild(std::move(e.bild), e.zeit);
  }
}

bool GifAufnahme::Abschliessen(nanoseconds zeit) {
  if (beendet_) return erfolg_;
  beendet_ = true;
  {
    std::lock_guard<std::mutex> l(sperre_);
    ende_ = true;
    endzeit_ = zeit;
  }
  cv_.notify_one();
  platz_.notify_all();
  schreiber_.join();
  Innen& i = *innen_;
  // The last frame lasts until the end, and at least a hundredth.
  if (!i.fehler) i.offenSchreiben(endzeit_, 1);
  int fehler = 0;
  if (EGifCloseFile(i.gif, &fehler) == GIF_ERROR) i.fehler = true;
  i.gif = nullptr;
  i.datei.close();
  erfolg_ = !i.fehler && !i.datei.fail();
  return erfolg_;
}

}  // namespace pixeltafel::tk
