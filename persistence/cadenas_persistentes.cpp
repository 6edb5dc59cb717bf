// Helpers on database strings, string lists and object sets.
#include "persistence/cadenas_persistentes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/conversiones_ptstring.h"

// Only a text whose first character is desde changes, and the run stops at the first other
// character: with '_' to '!', "__a_b" becomes "!!a_b". The answer is 0 in every case.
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
      // Each entry is cut at every 0xFF byte, so a<FF>b<FF>a appends "a" and "b" once each. A
      // leading separator, or two in a row, gives an empty piece, which ends the entry and drops
      // the rest of it.
      const size_t fin = texto.find(kSeparador, inicio);
      const std::string pieza =
          texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
      if (pieza.empty()) break;
      const auto& tiene = destino.Items();
      // The check runs against destino's items as they are now, so a piece repeated within origen
      // is appended only once.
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
    // A position that cannot be read is skipped. A non-matching object is released before the next
    // read, while the match is answered still held.
    if (conjunto.Get(objeto, k, 0) < 0 || !objeto) continue;
    if (objeto->GetInfo() == informacion) return objeto;
    conjunto.Unget(objeto);
  }
  return nullptr;
}

namespace {

// The number written in texto[desde, hasta), digits only; empty when there is none or it is larger
// than `maximo`.
std::optional<uint64_t> Numero(const std::string& texto, size_t desde, size_t hasta, uint64_t maximo) {
  uint64_t valor = 0;
  const char* fin = texto.data() + hasta;
  const auto [resto, error] = std::from_chars(texto.data() + desde, fin, valor);
  if (desde == hasta || error != std::errc() || resto != fin || valor > maximo) return std::nullopt;
  return valor;
}

}  // namespace

PtObject* CargarObjetoPorInformacion(const PtString& informacion, PtBase* base) {
  // "<database id>-<class number>-<sequence>"
  const std::string texto = PtStringATexto(informacion);
  // The last two '-' bound the class number and the sequence, so "7-12-45" gives class 12 and
  // sequence 45. The leading database part is not parsed here.
  const size_t antesSecuencia = texto.rfind('-');
  if (!base || antesSecuencia == std::string::npos || antesSecuencia == 0) return nullptr;
  const size_t antesClase = texto.rfind('-', antesSecuencia - 1);
  if (antesClase == std::string::npos || antesClase == 0) return nullptr;
  const auto clase = Numero(texto, antesClase + 1, antesSecuencia, PtObjId::kMaxClassNumber);
  const auto secuencia = Numero(texto, antesSecuencia + 1, texto.size(), PtObjId::kMaxSequence);
  // A sequence of 0 is refused, as is any number too large for an object id.
  if (!clase || !secuencia || *secuencia == 0) return nullptr;
  PtOnDemand referencia;
  referencia.FromValue(pt::Value::RefId(PtObjId(*clase, *secuencia).Value()), base);
  PtObject* objeto = nullptr;
  if (referencia.Get(objeto) < 0 || !objeto) return nullptr;
  if (objeto->GetInfo() == informacion) return objeto;  // the same database, not only the same number
  // On a mismatch the loaded object is released, so the caller holds nothing.
  objeto->Forget();
  return nullptr;
}
