// Presupuesto: the chapter listings (pre-order with levels, numbering, by level), the lookup of a
// first-level chapter by code and the test for repeated chapter codes.
#include <string>
#include <unordered_set>

#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

void Presupuesto::ListarCapitulos(PtObjectSet& lista) {
  Comprobar(lista.Clear());
  CapituloPresupuestoOnDemandLSet& capitulos = Capitulos();
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, capitulos, i));
    if (capitulo->NivelAlmacenado() <= 0) capitulo->Nivel();
    const int desde = lista.GetNum();
    Comprobar(lista.Append(capitulo.get()));
    if (!capitulo->TieneSubcapitulos()) continue;
    capitulo->ListarSubcapitulos(lista);
    // Every listed chapter leaves with its level known (each one stored as it is computed).
    for (int k = desde + 1; k < lista.GetNum(); ++k) {
      Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(*this, lista, k));
      if (sub->NivelAlmacenado() <= 0) sub->Nivel();
    }
  }
}

void Presupuesto::NumerarCapitulos(PtObjectSet& lista) {
  for (int i = 0; i < lista.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, lista, i));
    capitulo->PonerOrden(i);
    capitulo->Comprobar(capitulo->Store(0));
  }
}

CapituloPresupuesto* Presupuesto::BuscarCapitulo(const PtString& codigo) {
  CapituloPresupuestoQuery porCodigo;
  Comprobar(porCodigo.CondicionMiembro0(codigo));
  CapituloPresupuestoOnDemandLSet hallados(GetBase());
  const int estado = capitulos_.Query(&porCodigo, &hallados);
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  // "*" in a code is a pattern to the query: only the literal code is taken.
  for (int i = 0; i < hallados.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, hallados, i));
    if (capitulo->ObtenerCodigo() == codigo) return capitulo.Liberar();
  }
  return nullptr;
}

bool Presupuesto::TieneCodigosCapituloRepetidos() {
  CapituloPresupuestoOnDemandLSet todos(GetBase());
  ListarCapitulos(todos);
  std::unordered_set<std::string> vistos;
  for (int i = 0; i < todos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, todos, i));
    if (!vistos.insert(capitulo->ObtenerCodigo().Narrow()).second) return true;
  }
  return false;
}

void Presupuesto::CapitulosDeNivel(PtObjectSet& lista, int nivel) {
  Comprobar(lista.Clear());
  CapituloPresupuestoOnDemandLSet& capitulos = Capitulos();
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, capitulos, i));
    capitulo->CapitulosDeNivel(lista, nivel);
  }
}
