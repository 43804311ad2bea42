// One built-in shape with arbitrary int64 coordinates and sizes, drawn by
// the library and by the brute-force model of tests/hilfen/Formvorbild.h:
// any cell where the two differ, or that the library draws outside the area
// the shape reports, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Leser.h"
#include "hilfen/Formvorbild.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzz::Leser l{daten, groesse};
  hilfen::Fall f;
  f.art = static_cast<hilfen::Art>(l.Byte() % hilfen::kArten);
  f.a = l.Zahl();
  f.b = l.Zahl();
  switch (f.art) {
    case hilfen::Art::Punkt:
      break;
    case hilfen::Art::Kreis:
      f.c = l.Zahl();
      break;
    case hilfen::Art::Text:
      f.text = l.Zeichen();
      break;
    default:
      f.c = l.Zahl();
      f.d = l.Zahl();
      break;
  }
  const hilfen::Befund befund = hilfen::Vergleiche(f);
  if (!befund.Fehler.empty()) {
    std::fprintf(stderr, "%s\n", befund.Fehler.c_str());
    std::abort();
  }
  return 0;
}
