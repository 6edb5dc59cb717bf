// libFuzzer entry point for the ~K record text. The first byte picks the revision the caller
// assumes (low three bits) and file mode (top bit); the rest is the record text. Any text reads
// without a crash; the stored form the library then writes reads back, in the same mode, to the
// same sets, counts, currencies, percentages and flags, as far as the revision's layout carries
// them ("95" and "98" carry no currency; from "2002" on the older counts of the first field are
// derived from the third field when it is read, and in "2002" and "2004" DRC is read as DS).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"

namespace {

// What the stored form of a revision carries, as text for a readable comparison.
std::string Contenido(const DecimalesFiebdc& d, int version) {
  std::string t =
      "sets " + std::to_string(d.Divisas().Numero()) + " current " + std::to_string(d.IndiceActual());
  for (double p : {d.PorcentajeCI(), d.PorcentajeGG(), d.PorcentajeBI(), d.Baja(), d.PorcentajeIVA()}) {
    t += ' ' + std::to_string(p);
  }
  t += d.Modificado() ? " mod" : " -";
  t += d.Marca() ? " mark" : " -";
  t += " last " + std::to_string(d.DecimalesUltimo());
  for (int i = 0; i < d.Divisas().Numero(); ++i) {
    const DecimalesDivisa& s = d.Divisas()[i];
    std::vector<int> n;
    if (version < 2) {
      n = {s.dn, s.dd, s.ds, s.dr, s.diAntiguo, s.dp, s.dcAntiguo, s.dm};
    } else {
      n = {s.dc, s.dfs, s.drs, s.duo, s.di, s.des, s.dn, s.dd, s.ds};
      if (version < 4) {
        n.push_back(s.tercerCampo);  // DRC reads as DS here
        n.push_back(s.sextoCampo);
      } else {
        n.push_back(s.drc);
        n.push_back(s.dsp);
        n.push_back(s.dec);
      }
    }
    t += " [" + (version < 2 ? std::string() : s.divisa);  // "95" and "98" write no currency
    for (int x : n) t += ' ' + std::to_string(x);
    t += ']';
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano == 0) return 0;
  const int version = datos[0] % kVersionesRegistroK;
  const bool modoFichero = (datos[0] & 0x80) != 0;
  const std::string texto(reinterpret_cast<const char*>(datos + 1), tamano - 1);

  DecimalesFiebdc leido(modoFichero);
  leido.LeerRegistroK(texto, version, modoFichero);
  leido.EscribirRegistroK(leido.Version(), true);
  const std::string escrito = leido.CopiarPtString();

  DecimalesFiebdc releido(modoFichero);
  const bool ok = releido.LeerRegistroK(escrito, leido.Version(), modoFichero);
  const std::string antes = Contenido(leido, leido.Version());
  const std::string despues = Contenido(releido, leido.Version());
  if (!ok || antes != despues) {
    std::fprintf(stderr, "the stored form does not read back\n  text:    %s\n  written: %s\n  read:    %s\n",
                 escrito.c_str(), antes.c_str(), despues.c_str());
    std::abort();
  }
  return 0;
}
