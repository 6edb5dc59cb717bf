// The per-base cache of bank roots. Few bases are open at once: a short vector is the map.
#include "bank/cache_banco.h"

#include <vector>

#include "bank/banco.h"

namespace {

struct Entrada {
  PtBase* base;
  Banco* banco;  // one hold, the cache's
};

std::vector<Entrada>& Entradas() {
  static std::vector<Entrada> entradas;
  return entradas;
}

// The function that was installed before the cache's; the cache's calls it after its own work.
PtBaseFreeFunction& AvisoAnterior() {
  static PtBaseFreeFunction anterior = nullptr;
  return anterior;
}

// The entry answered last goes with its entry.
void OlvidarUltima(PtBase* base) {
  if (cache_banco::ultima.base == base) cache_banco::ultima = {};
}

void AlLiberarBase(PtBase* base) {
  OlvidarBancoEnCache(base);
  if (PtBaseFreeFunction anterior = AvisoAnterior()) anterior(base);
}

// The object database tells the cache when a base is about to be freed.
void InstalarAviso() {
  static const bool instalado = (AvisoAnterior() = PtRoot::SetBaseFreeFunction(&AlLiberarBase), true);
  (void)instalado;
}

}  // namespace

Banco* cache_banco::Buscar(PtBase* base) {
  if (!base) return nullptr;
  auto& entradas = Entradas();
  for (auto it = entradas.begin(); it != entradas.end(); ++it) {
    if (it->base != base) continue;
    Banco* banco = it->banco;
    if (banco->GetBase() == base && banco->IsStored()) {
      cache_banco::ultima = {base, banco, banco};
      return banco;
    }
    OlvidarUltima(base);
    entradas.erase(it);
    banco->Forget();
    break;
  }
  if (!base->IsOpen()) return nullptr;
  BancoAllSet extension(base);
  Banco* banco = nullptr;
  if (extension.Get(banco, 0) < 0 || !banco) return nullptr;
  InstalarAviso();
  entradas.push_back({base, banco});  // the load's hold becomes the cache's
  cache_banco::ultima = {base, banco, banco};
  return banco;
}

void OlvidarBancoEnCache(PtBase* base) {
  auto& entradas = Entradas();
  for (auto it = entradas.begin(); it != entradas.end(); ++it) {
    if (it->base != base) continue;
    Banco* banco = it->banco;
    OlvidarUltima(base);
    entradas.erase(it);
    banco->Forget();
    return;
  }
}
