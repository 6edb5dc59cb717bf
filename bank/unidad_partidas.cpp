// The budget items that price a unit of work: finding, deleting and re-pricing them, their sums, and
// the budget chapters where the unit is used.
#include "bank/capitulos_usuarios.h"
#include "bank/decimales_conceptos.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/partida_precio.h"

void UnidadDeObra::BuscarPartidas(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  // No stored item can refer to a unit that was never stored.
  if (!base || !IsStored()) return;
  // The query goes through the items' index of units: the extent itself is never walked (its
  // count alone would read every item). A closed base holds no item.
  PartidaPrecioAllSet partidas(base);
  PartidaPrecioQuery consulta(base);
  consulta.CondicionUnidad(this);
  const int estado = partidas.Query(&consulta, &resultado);
  if (estado != pt::kNothingFound && estado != pt::kNotOpened) Comprobar(estado);
}

namespace {

// Runs `accion(partida)` on every budget item priced by the unit, in the order found, or from the
// last to the first; an item gone meanwhile is skipped.
template <class Accion>
void ParaCadaPartida(UnidadDeObra& unidad, bool desdeLaUltima, Accion accion) {
  PtOnDemandSet partidas(unidad.GetBase());
  unidad.BuscarPartidas(partidas);
  const int total = partidas.GetNum();
  for (int n = 0; n < total; ++n) {
    const int k = desdeLaUltima ? total - 1 - n : n;
    Retenido<PtObject> objeto;
    const int estado = partidas.Get(objeto.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    unidad.Comprobar(estado);
    if (auto* partida = dynamic_cast<PartidaPrecio*>(objeto.get())) accion(*partida);
  }
}

}  // namespace

void UnidadDeObra::AsignarEstadoCalculo(uint8_t decimales) {
  if (decimales == decimales_) return;
  decimales_ = decimales;
  ParaCadaPartida(*this, false, [](PartidaPrecio& partida) { partida.CantidadMedida(3); });
}

void UnidadDeObra::EliminarPartidas() {
  ParaCadaPartida(*this, true, [this](PartidaPrecio& partida) {
    const int estado = partida.Delete(1);
    if (estado != pt::kNoSuchObject) Comprobar(estado);
  });
}

void UnidadDeObra::SustituirEnPartidas(UnidadDeObra* otra) {
  // A missing unit would leave the items without a price.
  if (!otra || otra == this) return;
  ParaCadaPartida(*this, false, [otra](PartidaPrecio& partida) {
    partida.PonerUnidad(otra);
    partida.Comprobar(partida.Store(0));
  });
}

double UnidadDeObra::CantidadEnPresupuestos() {
  double cantidad = 0.0;
  ParaCadaPartida(*this, false, [&cantidad](PartidaPrecio& partida) { cantidad += partida.Cantidad1(); });
  return cantidad;
}

Dinero UnidadDeObra::ImporteEnPresupuestos() {
  Dinero importe(0.0, DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDM, 2));
  ParaCadaPartida(*this, false, [&importe](PartidaPrecio& partida) { importe.Sumar(partida.Importe1()); });
  return importe;
}

PtString UnidadDeObra::CodigoCapituloPresupuesto() {
  PtOnDemandSet partidas(GetBase());
  BuscarPartidas(partidas);
  if (partidas.GetNum() == 0) return PtString();
  Retenido<PtObject> objeto;
  const int estado = partidas.Get(objeto.Recibir(), 0);
  if (estado == pt::kNoSuchObject) return PtString();
  Comprobar(estado);
  auto* partida = dynamic_cast<Partida*>(objeto.get());
  return partida ? partida->CodigoCapituloPadre() : PtString();
}

void UnidadDeObra::ReunirCapitulosPresupuesto(PtObjectSet& capitulos) {
  ProcesoOnDemandLSet usuarios(GetBase());
  BuscarUsuariosOrdenados(usuarios);
  ReunirCapitulosDeUsuarios(*this, usuarios, capitulos);
}

bool UnidadDeObra::SoloEnCapitulo(CapituloPresupuesto* capitulo) {
  PtOnDemandSet capitulos(GetBase());
  ReunirCapitulosPresupuesto(capitulos);
  return CapitulosDentroDe(capitulo, capitulos);
}
