// Reads any bytes as a session file. A file is either refused with a message
// that names its line, or read whole; what is read, written out again, reads
// back as the same session. Anything else (a crash, a sanitizer report, an
// exception of another kind, a message without its line) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <pixeltafel/Sitzung.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  using namespace pixeltafel::sitzung;
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  Sitzung s;
  try {
    s = Lesen(text);
  } catch (const Lesefehler& fehler) {
    const std::string meldung = fehler.what();
    if (fehler.Zeile() < 1 || meldung.rfind("line " + std::to_string(fehler.Zeile()) + ": ", 0) != 0) {
      std::fprintf(stderr, "a message without its line: %s\n", meldung.c_str());
      std::abort();
    }
    return 0;
  }
  const std::string neu = Schreiben(s);
  try {
    if (Lesen(neu) != s) {
      std::fprintf(stderr, "written and read again, the session differs:\n%s\n", neu.c_str());
      std::abort();
    }
  } catch (const Lesefehler& fehler) {
    std::fprintf(stderr, "a session written by the library is refused (%s):\n%s\n", fehler.what(),
                 neu.c_str());
    std::abort();
  }
  return 0;
}
