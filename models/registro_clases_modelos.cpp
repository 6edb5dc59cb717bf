// Registration of the model classes and installation of the models' hooks: the top of the models
// layer, the one source that needs every models folder (bank, works, specs, plan).
#include "models/registro_clases_modelos.h"

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/companeros_residuos.h"
#include "bank/concepto_asociado.h"
#include "bank/consumo.h"
#include "bank/documento.h"
#include "bank/elemento.h"
#include "bank/entidad.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/recalculo_presupuestos.h"
#include "bank/transporte.h"
#include "bank/unidad_de_obra.h"
#include "persistence/base_gbd.h"
#include "persistence/registro_clases.h"
#include "plan/calendario.h"
#include "plan/capitulo_actividades.h"
#include "plan/intervalo.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/simbolo.h"
#include "plan/tarea.h"
#include "specs/articulo_pliego.h"
#include "specs/capitulo_conceptos.h"
#include "specs/capitulo_pliego.h"
#include "specs/concepto_parametrico.h"
#include "specs/parrafo_pliego.h"
#include "specs/pliego.h"
#include "works/datos_listado.h"
#include "works/obra.h"
#include "works/obras.h"
#include "works/parametro_vexo.h"
#include "works/presupuesto.h"

namespace {

// The manager keeps its bank root as a Turno; a root of another class reads an empty version and
// takes no change.
OperacionesBanco OperacionesDelBancoModelo() {
  OperacionesBanco operaciones;
  operaciones.version = [](Turno& raiz) {
    auto* banco = dynamic_cast<Banco*>(&raiz);
    return banco ? banco->Version() : PtString();
  };
  operaciones.asignarVersion = [](Turno& raiz, const PtString& version) {
    if (auto* banco = dynamic_cast<Banco*>(&raiz)) banco->AsignarVersion(version);
  };
  operaciones.asignarModo = [](Turno& raiz, int modo) {
    if (auto* banco = dynamic_cast<Banco*>(&raiz)) banco->AsignarModo(modo);
  };
  operaciones.reiniciarListasUnidades = &UnidadDeObra::ReiniciarListasUnidades;
  operaciones.asignarEstadoCalculoPorCodigo = [](Turno& raiz, const PtString& patron, int estado) {
    if (auto* banco = dynamic_cast<Banco*>(&raiz))
      banco->AsignarEstadoCalculoPorCodigo(patron, static_cast<uint8_t>(estado));
  };
  return operaciones;
}

}  // namespace

void RegistrarClasesModelos() {
  RegistrarClasesPersistencia();
  KALVIO_CLASES_MODELOS(KALVIO_REGISTRAR_CLASE)
  Turno::PonerFuenteDecimales(&DecimalesDSBanco);
  Turno::PonerCopiaDocumento(&Documento::NuevaCopia);
  BaseGBD::PonerOperacionesBanco(OperacionesDelBancoModelo());
  AmbitoGeografico::PonerQuitarDeListas(&ParrafoPliego::QuitarAmbitoDeParrafos);
  // A change of the bank's price column or process recomputes every budget's amount, each
  // percentage item on a base summed again in the new column (a kept one is the former column's).
  PonerRecalculoPresupuesto([](Presupuesto& presupuesto) { presupuesto.RecalcularImporte(); });
}
