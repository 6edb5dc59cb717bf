// The notes of the containers that hung a chapter in memory, by the chapter's identity: its stored
// identifier in its database, or its address while it has none.
#include "plan/padres_en_memoria.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "plan/capitulo_actividades.h"
#include "plan/plan.h"

namespace {

// A chapter's key is either its database and stored identifier, or its address with base 0.
// Identity keys are only made for chapters that have a database, so the two kinds of key cannot
// meet.
struct Clave {
  uintptr_t base = 0;  // 0 for an address
  uint64_t id = 0;
  bool operator==(const Clave&) const = default;
};

struct HashClave {
  size_t operator()(const Clave& c) const {
    // Keys that clash in the hash are told apart by operator==.
    return std::hash<uint64_t>()(c.id) ^ (std::hash<uintptr_t>()(c.base) * 31);
  }
};

Clave PorDireccion(const CapituloActividades& hijo) { return {0, reinterpret_cast<uintptr_t>(&hijo)}; }

Clave PorIdentidad(const CapituloActividades& hijo) {
  return {reinterpret_cast<uintptr_t>(hijo.GetBase()), hijo.GetObjId().Value()};
}

// The two maps mirror each other: each method updates both, so a chapter–container pair is in both
// or in neither.
class Notas {
 public:
  void Anotar(const Clave& clave, Intervalo* contenedor) {
    std::vector<Intervalo*>& contenedores = porHijo_[clave];
    // A repeated note is ignored, so a container appears once under each key.
    if (std::ranges::find(contenedores, contenedor) != contenedores.end()) return;
    contenedores.push_back(contenedor);
    porContenedor_[contenedor].push_back(clave);
  }
  // The answer is a copy, so a caller may call Quitar while walking it, as Alguno does.
  std::vector<Intervalo*> Contenedores(const Clave& clave) const {
    const auto it = porHijo_.find(clave);
    return it == porHijo_.end() ? std::vector<Intervalo*>() : it->second;
  }
  void Quitar(const Clave& clave, Intervalo* contenedor) {
    if (const auto it = porHijo_.find(clave); it != porHijo_.end()) {
      std::erase(it->second, contenedor);
      if (it->second.empty()) porHijo_.erase(it);
    }
    if (const auto it = porContenedor_.find(contenedor); it != porContenedor_.end()) {
      std::erase(it->second, clave);
      if (it->second.empty()) porContenedor_.erase(it);
    }
  }
  void OlvidarContenedor(Intervalo* contenedor) {
    const auto it = porContenedor_.find(contenedor);
    if (it == porContenedor_.end()) return;
    for (const Clave& clave : it->second) {
      if (const auto hijo = porHijo_.find(clave); hijo != porHijo_.end()) {
        std::erase(hijo->second, contenedor);
        if (hijo->second.empty()) porHijo_.erase(hijo);
      }
    }
    porContenedor_.erase(it);
  }
  // The notes under `desde` move to `hacia` (none when `hacia` is empty).
  void Mover(const Clave& desde, const Clave* hacia) {
    const auto it = porHijo_.find(desde);
    if (it == porHijo_.end()) return;
    // The containers are moved out and the key erased before any Anotar, because Anotar inserts
    // into porHijo_ and could invalidate `it`.
    const std::vector<Intervalo*> contenedores = std::move(it->second);
    porHijo_.erase(it);
    for (Intervalo* contenedor : contenedores) {
      std::vector<Clave>& claves = porContenedor_[contenedor];
      std::erase(claves, desde);
      if (claves.empty()) porContenedor_.erase(contenedor);
      // Anotar skips a container that is already noted under the new key.
      if (hacia) Anotar(*hacia, contenedor);
    }
  }

 private:
  std::unordered_map<Clave, std::vector<Intervalo*>, HashClave> porHijo_;
  std::unordered_map<Intervalo*, std::vector<Clave>> porContenedor_;
};

// Never destroyed: objects may leave memory during the program's own exit.
Notas& LasNotas() {
  static auto* notas = new Notas();
  return *notas;
}

// Whether the container, of the chapter's database, holds the chapter in its list now.
bool LoTiene(Intervalo& contenedor, CapituloActividades& hijo) {
  // A container of another database never counts, even if an equal list entry were found.
  if (contenedor.GetBase() != hijo.GetBase()) return false;
  if (auto* capitulo = pt::As<CapituloActividades>(&contenedor))
    return capitulo->ObtenerSubcapitulos()->Find(&hijo) == 0;
  if (auto* plan = pt::As<Plan>(&contenedor)) return plan->ObtenerCapitulos()->Find(&hijo) == 0;
  return false;
}

}  // namespace

void PadresEnMemoria::Anotar(CapituloActividades& hijo, Intervalo& contenedor) {
  // A stored chapter is keyed by its identity, so the note still finds it after its object leaves
  // memory and is loaded again; an unstored chapter is keyed by its address.
  LasNotas().Anotar(hijo.IsStored() && hijo.GetBase() ? PorIdentidad(hijo) : PorDireccion(hijo), &contenedor);
}

bool PadresEnMemoria::Alguno(CapituloActividades& hijo, const std::function<bool(Intervalo&)>& visitar) {
  Notas& notas = LasNotas();
  // The address key is tried first, so a note made before the chapter was stored is still found.
  std::vector<Clave> claves{PorDireccion(hijo)};
  if (hijo.IsStored() && hijo.GetBase()) claves.push_back(PorIdentidad(hijo));
  for (const Clave& clave : claves) {
    for (Intervalo* contenedor : notas.Contenedores(clave)) {
      // Stale notes are dropped as they are met; this is allowed because Contenedores answered a
      // copy.
      if (!LoTiene(*contenedor, hijo)) {
        notas.Quitar(clave, contenedor);
        continue;
      }
      if (visitar(*contenedor)) return true;
    }
  }
  return false;
}

void PadresEnMemoria::Olvidar(Intervalo& contenedor) { LasNotas().OlvidarContenedor(&contenedor); }

void PadresEnMemoria::OlvidarCapitulo(CapituloActividades& capitulo) {
  Notas& notas = LasNotas();
  // The chapter's notes as a container go first; its notes as a chapter are handled next.
  notas.OlvidarContenedor(&capitulo);
  const Clave identidad = PorIdentidad(capitulo);
  notas.Mover(PorDireccion(capitulo), capitulo.IsStored() && capitulo.GetBase() ? &identidad : nullptr);
}
