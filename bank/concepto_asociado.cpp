// ConceptoAsociado: declaration, amounts and process, the component its code names, the processes
// whose lines name it, deletion and copies.
#include "bank/concepto_asociado.h"

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/clases_banco.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/lista_usuarios.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"

// The class is built because ConceptoAsociado is a row of the bank's registration list.
KALVIO_CLASE(ConceptoAsociado, Turno);

uint8_t ConceptoAsociado::DecimalesImporte() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
}

uint8_t ConceptoAsociado::DecimalesPrecio() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDUO, 0);
}

void ConceptoAsociado::Activate() {
  Turno::Activate();
  // Resolving at once would cost up to two finds by code per load.
  porResolver_ = true;
  // References resolved before the load are dropped, so a stale component is never answered.
  elemento_.Clear();
  unidadDeObra_.Clear();
}

void ConceptoAsociado::Resolver() {
  if (!porResolver_) return;
  // The flag falls before the lookup, so a missing bank or unknown code is not retried until the
  // next Activate.
  porResolver_ = false;
  Banco* banco = BancoEnCache(GetBase());
  if (!banco) return;
  // The element is tried first, so a code naming both an element and a unit resolves to the
  // element. Each reference keeps its target while the find's own hold is released.
  if (::Elemento* elemento = banco->BuscarElementoPorCodigo(codigo_)) {
    elemento_.SetReference(elemento);
    elemento->Forget();
  } else if (::UnidadDeObra* unidad = banco->BuscarUnidadDeObraPorCodigo(codigo_)) {
    unidadDeObra_.SetReference(unidad);
    unidad->Forget();
  }
}

::Elemento* ConceptoAsociado::Elemento() {
  Resolver();
  if (elemento_.IsInvalid()) return nullptr;
  ::Elemento* elemento = nullptr;
  return elemento_.Get(elemento) >= 0 ? elemento : nullptr;
}

::UnidadDeObra* ConceptoAsociado::UnidadDeObra() {
  Resolver();
  if (unidadDeObra_.IsInvalid()) return nullptr;
  ::UnidadDeObra* unidad = nullptr;
  return unidadDeObra_.Get(unidad) >= 0 ? unidad : nullptr;
}

void ConceptoAsociado::BuscarProcesos(ProcesoOnDemandLSet* procesos) {
  if (!procesos) return;
  // The query picks lines by their associated concept. When nothing is found the set stays empty
  // and no error is raised.
  const int estado = ConsultarProcesosConComponente(GetBase(), Consumo::kAsociado, this, *procesos, false);
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void ConceptoAsociado::QuitarDeProcesos() {
  ProcesoOnDemandLSet procesos(GetBase());
  BuscarProcesos(&procesos);
  for (int k = procesos.GetNum() - 1; k >= 0; --k) {
    ::Proceso* proceso = nullptr;
    const int estado = procesos.Get(proceso, k);
    if (estado == pt::kNoSuchObject || !proceso) continue;
    Comprobar(estado);
    // Each process stays held while its lines drop the reference to this concept.
    Retenido<::Proceso> soltar(proceso);
    proceso->QuitarConceptoAsociado(this);
  }
}

int ConceptoAsociado::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction transaccion(GetBase());
  QuitarDeProcesos();
  // The delete's status is checked before Commit, so a failed delete never commits the cleared
  // lines. The status is returned after the commit.
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}

void ConceptoAsociado::CopiarTextosEn(Turno* destino) {
  if (!destino) return;
  destino->AsignarResumen(resumen_);
  destino->AsignarTexto(texto_);
  destino->AsignarUnidad(unidad_);
  Comprobar(destino->Store(0));
}

void ConceptoAsociado::AsignarImporte(const Dinero& importe) {
  importe_.PonerDecimales(DecimalesImporte());
  importe_.Asignar(importe);
}

void ConceptoAsociado::AsignarImporteAnterior(const Dinero& importe) {
  importeAnterior_.PonerDecimales(DecimalesImporte());
  importeAnterior_.Asignar(importe);
}

// A failing SetReference goes through Comprobar rather than being ignored.
void ConceptoAsociado::AsignarProceso(::Proceso* proceso) { Comprobar(proceso_.SetReference(proceso)); }

::Proceso* ConceptoAsociado::Proceso() {
  if (proceso_.IsInvalid()) return nullptr;
  ::Proceso* proceso = nullptr;
  const int estado = proceso_.Get(proceso);
  // A process that is gone gives null. Other statuses go through Comprobar.
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return proceso;
}

ConceptoAsociado* ConceptoAsociado::CopiarABase(PtBase* base) {
  if (base == GetBase()) {
    // Every branch answers a held concept, so the caller releases the result the same way whether
    // it was reused, found or made.
    Remember();
    return this;
  }
  {
    PtAllSetOf<ConceptoAsociado> extension(base);
    IteradorConceptoAsociado cursor(&extension);
    // The code index of the target base is searched. A match is answered with its own amounts and
    // process left untouched.
    if (auto* encontrado = dynamic_cast<ConceptoAsociado*>(cursor.Buscar(codigo_))) {
      encontrado->Remember();
      return encontrado;
    }
  }
  auto* nuevo = NuevoEnBase<ConceptoAsociado>(base);
  // Only code, texts and unit are copied. Amounts and process keep the new object's defaults: 0
  // with 4 decimals and no process.
  nuevo->codigo_ = codigo_;
  nuevo->texto_ = texto_;
  nuevo->resumen_ = resumen_;
  nuevo->unidad_ = unidad_;
  GuardarNuevo(*this, *nuevo, 0);
  return nuevo;
}
