// CapituloPresupuesto: the parent (through member 13, repaired when it reads as gone, or found
// through the sub-chapter list index), the level and the budget of a chapter.
#include <vector>

#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

namespace {

// A loaded object the database still holds: stored, in an open base, not deleted since.
bool Vivo(const PtObject* objeto) {
  return objeto != nullptr && objeto->IsStored() && objeto->GetBase() != nullptr;
}

// The parent of a stored chapter as member 13 tells it, for a caller that keeps that reference in
// step with the sub-chapter lists: true with the live parent (held) or null for an empty
// reference; false when the reference cannot tell (an object gone since, another failure) or the
// chapter is not stored (no list holds it then).
bool SegunReferencia(CapituloPresupuesto& capitulo, CapituloPresupuesto*& padre) {
  padre = nullptr;
  if (!capitulo.IsStored()) return false;
  CapituloPresupuesto* referido = nullptr;
  const int estado = capitulo.Padre().Get(referido);
  if (estado == 0 && Vivo(referido)) {
    padre = referido;
    return true;
  }
  if (referido != nullptr) referido->Forget();
  return estado == pt::kEmptyReference;
}

// The budget that lists the chapter or one of its ancestors (held), walking up with the path.
// With `segunReferencia` each parent is the one member 13 names where it tells (see
// SegunReferencia), else as the sub-chapter lists' index and CapituloPadre find it.
Presupuesto* PresupuestoDe(CapituloPresupuesto& capitulo, CaminoRecorrido& camino, bool segunReferencia) {
  const auto padreDe = [&](CapituloPresupuesto* (CapituloPresupuesto::*buscar)()) {
    CapituloPresupuesto* padre = nullptr;
    if (segunReferencia && SegunReferencia(capitulo, padre)) return padre;
    return (capitulo.*buscar)();
  };
  CaminoRecorrido::Paso paso(camino, capitulo, kCicloCapitulo);
  Retenido<Presupuesto> presupuesto;
  if (capitulo.IsStored()) {
    PresupuestoQuery consulta;
    capitulo.Comprobar(consulta.CondicionCapitulo(&capitulo));
    PresupuestoOnDemandLSet hallados(capitulo.GetBase());
    if (ConsultarExtension<Presupuesto>(capitulo, consulta, hallados))
      presupuesto.Recibir() = CargarDe<Presupuesto>(capitulo, hallados, 0);
  }
  if (!presupuesto) {
    Retenido<CapituloPresupuesto> padre(padreDe(&CapituloPresupuesto::BuscarCapituloPadre));
    if (padre) presupuesto.Recibir() = PresupuestoDe(*padre, camino, segunReferencia);
  }
  if (capitulo.NivelAlmacenado() == CapituloPresupuesto::kNivelSinCalcular) {
    Retenido<CapituloPresupuesto> padre(padreDe(&CapituloPresupuesto::CapituloPadre));
    if (!padre) return nullptr;
  }
  return presupuesto.Liberar();
}

}  // namespace

CapituloPresupuesto* CapituloPresupuesto::BuscarCapituloPadre() {
  if (!IsStored()) return nullptr;
  CapituloPresupuestoQuery consulta;
  Comprobar(consulta.CondicionSubcapitulo(this));
  CapituloPresupuestoOnDemandLSet hallados(GetBase());
  if (!ConsultarExtension<CapituloPresupuesto>(*this, consulta, hallados)) return nullptr;
  return CargarDe<CapituloPresupuesto>(*this, hallados, 0);
}

CapituloPresupuesto* CapituloPresupuesto::RepararPadre() {
  CapituloPresupuesto* padre = BuscarCapituloPadre();
  if (padre == nullptr) return nullptr;
  PonerCapituloPadre(padre);
  Comprobar(Store(0));
  return padre;
}

CapituloPresupuesto* CapituloPresupuesto::CapituloPadre() {
  CapituloPresupuesto* padre = nullptr;
  const int estado = padre_.Get(padre);
  if (estado == 0) {
    if (Vivo(padre)) return padre;
    if (padre != nullptr) padre->Forget();
    return BuscarCapituloPadre();
  }
  if (estado > 0) return BuscarCapituloPadre();
  // A reference to nothing and one to an object deleted since are the same loss of the parent.
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return RepararPadre();
  Comprobar(estado);
  return BuscarCapituloPadre();
}

CapituloPresupuesto* CapituloPresupuesto::ObtenerCapituloPadre() {
  CapituloPresupuesto* padre = nullptr;
  const int estado = padre_.Get(padre);
  if (estado == 0) return padre;
  if (estado > 0) return nullptr;
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return RepararPadre();
  Comprobar(estado);
  return nullptr;
}

int32_t CapituloPresupuesto::NivelBajo(const CapituloPresupuesto* padre) {
  // 0 and -1 both mean "not computed": a child of such a parent is not computed either.
  return padre->nivel_ > 0 ? padre->nivel_ + 1 : 0;
}

int32_t CapituloPresupuesto::PonerCapituloPadre(CapituloPresupuesto* padre) {
  if (padre == nullptr) {
    LimpiarCapituloPadre();
    return nivel_;
  }
  padre_.SetReference(padre);
  nivel_ = NivelBajo(padre);
  return nivel_;
}

void CapituloPresupuesto::LimpiarCapituloPadre() {
  padre_.Clear();
  nivel_ = kNivelSinCalcular;
}

int32_t CapituloPresupuesto::Nivel() {
  const auto conocido = [](const CapituloPresupuesto& c) {
    return c.nivel_ != kNivelSinCalcular && c.nivel_ != 0;
  };
  if (conocido(*this)) return nivel_;
  // Up the parents while their level is unknown, each set to 1 before its parent is asked, so
  // that a parent chain that comes back to one of them ends there. A chain may be as long as the
  // nesting of the budget, so it is walked with a list of its own, not by recursion.
  nivel_ = 1;
  std::vector<Retenido<CapituloPresupuesto>> cadena;  // the parents met, holding each
  Retenido<CapituloPresupuesto> padre(CapituloPadre());
  while (padre && !conocido(*padre)) {
    padre->nivel_ = 1;
    CapituloPresupuesto* siguiente = padre->CapituloPadre();
    cadena.push_back(std::move(padre));
    padre = Retenido<CapituloPresupuesto>(siguiente);
  }
  // Down again from the highest one met: each one level below its parent, stored.
  int32_t arriba = padre ? padre->nivel_ : 0;
  for (auto c = cadena.rbegin(); c != cadena.rend(); ++c) {
    (*c)->nivel_ = arriba + 1;
    Comprobar((*c)->Store(0));
    arriba = (*c)->nivel_;
  }
  nivel_ = arriba + 1;
  Comprobar(Store(0));
  return nivel_;
}

Presupuesto* CapituloPresupuesto::ObtenerPresupuesto() {
  CaminoRecorrido camino;
  return PresupuestoDe(*this, camino, false);
}

Presupuesto* CapituloPresupuesto::PresupuestoDeLasCifras() {
  PtBase* base = GetBase();
  if (IsStored() && base != nullptr && base->GetOpenMode() != 1 &&
      (nivel_ == kNivelSinCalcular || nivel_ == 0))
    Nivel();
  return ObtenerPresupuesto();
}

Presupuesto* CapituloPresupuesto::ObtenerPresupuestoSegunReferencias() {
  CaminoRecorrido camino;
  return PresupuestoDe(*this, camino, true);
}

CapituloPresupuesto* CapituloPresupuesto::PadreSegunReferencia() {
  CapituloPresupuesto* padre = nullptr;
  if (SegunReferencia(*this, padre)) return padre;
  return BuscarCapituloPadre();
}

PtString CapituloPresupuesto::CodigoCapituloPadre() {
  Retenido<CapituloPresupuesto> padre(BuscarCapituloPadre());
  return padre ? padre->ObtenerCodigo() : PtString();
}

PtString CapituloPresupuesto::TituloCapituloPadre() {
  Retenido<CapituloPresupuesto> padre(BuscarCapituloPadre());
  return padre ? padre->ObtenerTitulo() : PtString();
}
