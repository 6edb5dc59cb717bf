// The work's earthworks parameters and the measured term of each price code.
#include <array>
#include <utility>

#include "mdt/costeo/costeo_mt.h"
#include "works/obra.h"

bool ParametroObraMT(Obra* obra, const char* nombre, double& valor) {
  // A null work fails like a missing parameter, with `valor` untouched.
  if (!obra) return false;
  double leido = 0.0;
  // Reading into a local keeps the caller's `valor`, often a default, unchanged when the read
  // fails.
  if (!obra->ValorParametroVexo(PtString(nombre), &leido, 0)) return false;
  valor = leido;
  return true;
}

double ValorMTCDT(Obra* obra) {
  double valor = 0.0;
  // The result is ignored, so a missing parameter leaves 0.
  ParametroObraMT(obra, kParametroMTCDT, valor);
  return valor;
}

double ValorMTCDTOMTCDR(Obra* obra) {
  double valor = 0.0;
  // A present earth rate wins even when it is 0: MTCDT 0 and MTCDR 5 give 0.
  if (ParametroObraMT(obra, kParametroMTCDT, valor)) return valor;
  if (ParametroObraMT(obra, kParametroMTCDR, valor)) return valor;
  return 0.0;
}

TerminoMedicionMT TerminoDeCodigoMedicion(std::string_view codigo) {
  using enum TerminoMedicionMT;
  // Codes must match exactly, case included; there is one entry per code.
  static constexpr std::array<std::pair<std::string_view, TerminoMedicionMT>, 14> kTerminos{{
      {"ABB993c", kVolumen},
      {"ABB996fa", kVolumen},
      {"ABB996i", kVolumen},
      {"ABB996ea", kVolumen},
      {"ABB994h", kMTCD},
      {"ABB996aa", kRocaNeta},
      {"ABB996ba", kRocaNeta},
      {"ABB996ca", kRocaNeta},
      {"ABB996da", kRocaNeta},
      {"ABB995a", kMTSTRT},
      {"ABB995b", kMTSTRT},
      {"ABB995c", kMTSTRT},
      {"ABB995d", kMTSTRT},
      {"ABB995e", kMTCDRT},
  }};
  // A linear scan of the fourteen entries; the first match decides.
  for (const auto& [texto, termino] : kTerminos)
    if (texto == codigo) return termino;
  return kNinguno;
}
