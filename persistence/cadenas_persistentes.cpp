// Helpers on database strings, string lists and object sets.
#include "persistence/cadenas_persistentes.h"

#include <algorithm>
#include <string>

#include "persistence/conversiones_ptstring.h"

int ReemplazarCaracteresIniciales(char desde, char hasta, PtString& texto) {
  std::string s = PtStringATexto(texto);
  if (s.empty() || s[0] != desde) return 0;
  for (size_t k = 0; k < s.size() && s[k] == desde; ++k) s[k] = hasta;
  texto = PtString(s);
  return 0;
}

void FusionarListaCadenas(const PtStringLSet& origen, PtStringLSet& destino) {
  constexpr char kSeparador = '\xFF';
  for (const PtString& entrada : origen.Items()) {
    const std::string texto = PtStringATexto(entrada);
    size_t inicio = 0;
    for (;;) {
      const size_t fin = texto.find(kSeparador, inicio);
      const std::string pieza =
          texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
      if (pieza.empty()) break;
      const auto& tiene = destino.Items();
      if (std::find(tiene.begin(), tiene.end(), PtString(pieza)) == tiene.end())
        destino.Append(PtString(pieza));
      if (fin == std::string::npos) break;
      inicio = fin + 1;
    }
  }
}

PtObject* BuscarObjetoPorInformacion(const PtString& informacion, PtObjectSet& conjunto) {
  const int total = conjunto.GetNum();
  for (int k = 0; k < total; ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0 || !objeto) continue;
    if (objeto->GetInfo() == informacion) return objeto;
    conjunto.Unget(objeto);
  }
  return nullptr;
}
