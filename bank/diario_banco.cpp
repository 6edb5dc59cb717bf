// Banco: the operation journal of the bank's database (undoing the last user operation, emptying
// it with its copies database, its newest live object, its user entries) and the database's
// budget template.
#include "bank/banco.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "works/presupuesto.h"

namespace {

// The code that marks the template budget: looked up and given to a new template by
// PlantillaPresupuestoVexo, and the text PresupuestosPlantillaVexo queries with.
constexpr const char* kCodigoPlantilla = "PlantillaPresupuestoVexo";

}  // namespace

Turno* Banco::DeshacerOperaciones(PtBase* copias) {
  PtObject* objeto = DeshacerUltimaOperacion(GetBase(), copias);
  if (!objeto) return nullptr;
  // Only a Turno is handed back; any other undone object is released with Forget and null is
  // answered, as when nothing was undone.
  if (auto* turno = dynamic_cast<Turno*>(objeto)) return turno;
  objeto->Forget();
  return nullptr;
}

void Banco::VaciarDiario(PtBase* copias) {
  // Refused because the copies step below deletes every Turno of the copies database, which would
  // then be the bank's own objects.
  if (copias == GetBase()) throw error_datos(BuscarLiteral("M_DIARIO_1"), kErrorCopiasEnLaPropiaBase);
  OperacionAllSet entradas(GetBase());
  // Walks from the last entry down, so each deletion leaves the positions still to read in place;
  // entries whose object no longer exists are skipped.
  for (int n = entradas.GetNum(); n > 0; --n) {
    Retenido<Operacion> entrada;
    const int estado = entradas.Get(entrada.Recibir(), n - 1);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!entrada) continue;
    Comprobar(entrada->Delete(1));
  }
  if (!copias) return;
  TurnoAllSet objetos(copias);
  const PtClassIdentifier clase = Turno::PtClass().Identifier();
  PtQuery todos(copias, &clase);
  PtObjectSetOf<Turno> lista(copias);
  // Every Turno of the copies database by class query; kNothingFound means there are none and ends
  // the call.
  const int estado = objetos.Query(&todos, &lista);
  if (estado == pt::kNothingFound) return;
  Comprobar(estado);
  for (int i = lista.GetNum() - 1; i >= 0; --i) {
    Retenido<Turno> copia;
    const int leido = lista.Get(copia.Recibir(), i);
    if (leido == pt::kNoSuchObject) continue;
    Comprobar(leido);
    if (copia) Comprobar(copia->Delete(0));
  }
}

Turno* Banco::UltimoObjetoDiario() { return UltimoObjetoRegistrado(GetBase()); }

std::unique_ptr<OperacionUsuarioIndirectLSet> Banco::OperacionesUsuario() {
  auto resultado = std::make_unique<OperacionUsuarioIndirectLSet>(GetBase());
  OperacionUsuarioAllSet entradas(GetBase());
  const PtClassIdentifier clase = OperacionUsuario::PtClass().Identifier();
  PtQuery todas(GetBase(), &clase);
  const int estado = entradas.Query(&todas, resultado.get());
  // No user operation found leaves the returned set empty instead of raising.
  if (estado != pt::kNothingFound) Comprobar(estado);
  return resultado;
}

Presupuesto* Banco::PlantillaPresupuestoVexo() {
  // A template is made only when this lookup gives no budget; the new one is stored and its hold
  // passed to the caller by Liberar.
  if (auto* encontrado = dynamic_cast<Presupuesto*>(BuscarPresupuestoPorCodigo(kCodigoPlantilla)))
    return encontrado;
  Retenido<Presupuesto> plantilla(NuevoEnBaseComprobado<Presupuesto>(*this, GetBase()));
  plantilla->PonerCodigo(kCodigoPlantilla);
  Comprobar(plantilla->Store(0));
  return plantilla.Liberar();
}

std::unique_ptr<PresupuestoOnDemandLSet> Banco::PresupuestosPlantillaVexo() {
  auto resultado = std::make_unique<PresupuestoOnDemandLSet>(GetBase());
  PresupuestoAllSet presupuestos(GetBase());
  PresupuestoQuery otros(GetBase());
  // Budgets whose code matches the template code under comparison mode 6, sorted by code; none
  // found gives an empty set.
  otros.PonerCodigo(kCodigoPlantilla, 6);
  otros.OrdenarPorCodigo(0);
  const int estado = presupuestos.Query(&otros, resultado.get());
  if (estado != pt::kNothingFound) Comprobar(estado);
  return resultado;
}
