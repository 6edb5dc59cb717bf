// CapituloPresupuesto: the parent (through member 13, repaired when it reads as gone, or found
// through the sub-chapter list index), the level and the budget of a chapter.
#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

namespace {

// A loaded object the database still holds: stored, in an open base, not deleted since.
bool Vivo(const PtObject* objeto) {
  return objeto != nullptr && objeto->IsStored() && objeto->GetBase() != nullptr;
}

// The budget that lists the chapter or one of its ancestors (held), walking up with the path.
Presupuesto* PresupuestoDe(CapituloPresupuesto& capitulo, CaminoRecorrido& camino) {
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
    Retenido<CapituloPresupuesto> padre(capitulo.BuscarCapituloPadre());
    if (padre) presupuesto.Recibir() = PresupuestoDe(*padre, camino);
  }
  if (capitulo.NivelAlmacenado() == CapituloPresupuesto::kNivelSinCalcular) {
    Retenido<CapituloPresupuesto> padre(capitulo.CapituloPadre());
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
  if (nivel_ != kNivelSinCalcular && nivel_ != 0) return nivel_;
  // Set before the parent is asked, so that a parent chain that comes back here ends.
  nivel_ = 1;
  Retenido<CapituloPresupuesto> padre(CapituloPadre());
  if (padre) nivel_ = padre->Nivel() + 1;
  Comprobar(Store(0));
  return nivel_;
}

Presupuesto* CapituloPresupuesto::ObtenerPresupuesto() {
  CaminoRecorrido camino;
  return PresupuestoDe(*this, camino);
}

PtString CapituloPresupuesto::CodigoCapituloPadre() {
  Retenido<CapituloPresupuesto> padre(BuscarCapituloPadre());
  return padre ? padre->ObtenerCodigo() : PtString();
}

PtString CapituloPresupuesto::TituloCapituloPadre() {
  Retenido<CapituloPresupuesto> padre(BuscarCapituloPadre());
  return padre ? padre->ObtenerTitulo() : PtString();
}
