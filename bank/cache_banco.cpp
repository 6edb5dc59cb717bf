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

// The object database tells the cache when a base is about to be freed.
void InstalarAviso() {
  static const bool instalado = (PtRoot::SetBaseFreedHook(&OlvidarBancoEnCache), true);
  (void)instalado;
}

}  // namespace

Banco* BancoEnCache(PtBase* base) {
  if (!base) return nullptr;
  auto& entradas = Entradas();
  for (auto it = entradas.begin(); it != entradas.end(); ++it) {
    if (it->base != base) continue;
    Banco* banco = it->banco;
    if (banco->GetBase() == base && banco->IsStored()) return banco;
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
  return banco;
}

void OlvidarBancoEnCache(PtBase* base) {
  auto& entradas = Entradas();
  for (auto it = entradas.begin(); it != entradas.end(); ++it) {
    if (it->base != base) continue;
    Banco* banco = it->banco;
    entradas.erase(it);
    banco->Forget();
    return;
  }
}
