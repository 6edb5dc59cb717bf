// The indirect costs of a unit of work: the "%CI" line of its current alternative, its removal, a
// percentage line added to every alternative, and the separation of the indirect costs, which
// wraps a unit that other units use in a new unit carrying them.
#include <string>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/consumo.h"
#include "bank/copias_comunes.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/partida_precio.h"

// True only when there is a current process and it reports a costs line at a position of 0 or
// more.
bool UnidadDeObra::LineaCostesIndirectos() {
  Retenido<Proceso> proceso(ProcesoActual());
  return proceso && proceso->PosicionCostesIndirectos() >= 0;
}

// Removes the costs line from the current process and stores the process. It does nothing when
// there is no process or no such line.
void UnidadDeObra::QuitarCostesIndirectos() {
  Retenido<Proceso> proceso(ProcesoActual());
  if (!proceso) return;
  const int posicion = proceso->PosicionCostesIndirectos();
  if (posicion < 0) return;
  Retenido<Consumo> linea;
  Comprobar(proceso->Consumos().Get(linea.Recibir(), posicion));
  proceso->QuitarConsumo(linea.get());
  Comprobar(proceso->Store(0));
}

// Adds to every alternative a new line that refers to porcentaje, storing the process and the
// line. A null percentage adds nothing.
void UnidadDeObra::AnadirPorcentajeAlternativas(Porcentaje* porcentaje) {
  if (!porcentaje) return;
  PtBase* base = GetBase();
  for (int k = 0; k < procesos_.GetNum(); ++k) {
    Retenido<Proceso> proceso;
    const int estado = procesos_.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    Comprobar(estado);
    Retenido<Consumo> linea(NuevoEnBaseComprobado<Consumo>(*this, base, proceso.get(), porcentaje));
    proceso->AnadirConsumo(linea.get());
    Comprobar(proceso->Store(0));
    Comprobar(linea->Store(0));
  }
}

// Does nothing when the current alternative already has a costs line. Without a bank in cache it
// throws. A simple unit that has a decomposition just gets percentage lines in each alternative. A
// compound unit used by price items is wrapped in a new unit, and each item is moved to it, all in
// one transaction.
void UnidadDeObra::SepararCostesIndirectos(Porcentaje* porcentaje) {
  if (LineaCostesIndirectos()) return;
  PtBase* base = GetBase();
  Banco* banco = BancoEnCache(base);
  if (!banco)
    throw error_datos(BuscarLiteral("M_COSTEIND_1") + PtStringATexto(ObtenerCodigo()), kErrorSinBanco);
  const auto ds = static_cast<uint8_t>(banco->Decimales().DecimalesDS());
  if (!EsElementoCompuesto()) {
    if (SinDescomposicion()) return;
    PtTransaction transaccion(base);
    AnadirPorcentajeAlternativas(porcentaje);
    Comprobar(transaccion.Commit());
    return;
  }
  PtOnDemandSet partidas(base);
  BuscarPartidas(partidas);
  // A compound unit that no item uses is left as it is.
  if (partidas.GetNum() == 0) return;
  PtTransaction transaccion(base);
  Retenido<UnidadDeObra> nueva(new UnidadDeObra(kPreciosNuevos, kProcesosNuevos, base));
  EnvolverEnUnidad(nueva.get(), porcentaje);
  // The new unit's calculation state is set from the bank's DS decimals.
  nueva->AsignarEstadoCalculo(ds);
  for (int k = 0; k < partidas.GetNum(); ++k) {
    Retenido<PtObject> objeto;
    const int estado = partidas.Get(objeto.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    auto* partida = dynamic_cast<PartidaPrecio*>(objeto.get());
    if (!partida) continue;
    partida->PonerUnidad(nueva.get());
    partida->Comprobar(partida->Store(0));
  }
  Comprobar(nueva->Store(0));
  Comprobar(transaccion.Commit());
}

// The new unit takes this unit's code, attributes and articles, and this unit takes a code that is
// not yet in the base. Each alternative of the new unit is emptied and given one line for this
// unit with yield 1.0. Then the percentage line is added to each alternative.
void UnidadDeObra::EnvolverEnUnidad(UnidadDeObra* nueva, Porcentaje* porcentaje) {
  if (!nueva || nueva == this) return;
  PtBase* base = GetBase();
  nueva->AsignarCodigo(ObtenerCodigo());
  if (!nueva->GetBase()) Comprobar(nueva->Assign(base));
  CopiarAtributosYArticulos(*nueva);

  // The wrapped unit's code is made unique: two units of one code would make every find by code
  // ambiguous.
  PtString codigo = codigo_;
  // For a code A that does not start with '_', this tries A_, then A__, and so on until no unit of
  // the base has the code.
  for (;;) {
    codigo = codigo + PtString("_");
    ReemplazarCaracteresIniciales('_', '!', codigo);  // as codes are stored
    UnidadDeObra* otra = BuscarPorCodigoEnBase<UnidadDeObra, IteradorUnidadDeObra>(base, codigo);
    if (!otra) break;
    otra->Forget();
  }
  codigo_ = codigo;
  Comprobar(Store(0));

  // These alternatives are the ones CopiarAtributosYArticulos copied from this unit.
  ProcesoOnDemandLSet& alternativas = nueva->Procesos();
  for (int k = 0; k < alternativas.GetNum(); ++k) {
    Retenido<Proceso> proceso;
    const int estado = alternativas.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    nueva->Comprobar(estado);
    proceso->VaciarDescomposicion();
    Retenido<Consumo> linea(NuevoEnBaseComprobado<Consumo>(*this, base, proceso.get(), this));
    proceso->AnadirConsumo(linea.get());
    linea->AsignarRendimiento(1.0);
    Comprobar(proceso->Store(0));
    Comprobar(linea->Store(0));
  }
  nueva->AnadirPorcentajeAlternativas(porcentaje);
}
