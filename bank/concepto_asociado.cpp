// ConceptoAsociado: declaration, amounts and process.
#include "bank/concepto_asociado.h"

#include "bank/decimales_conceptos.h"
#include "bank/proceso.h"
#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(ConceptoAsociado, Turno);

uint8_t ConceptoAsociado::DecimalesImporte() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
}

void ConceptoAsociado::AsignarImporte(const Dinero& importe) {
  importe_.PonerDecimales(DecimalesImporte());
  importe_.Asignar(importe);
}

void ConceptoAsociado::AsignarImporteAnterior(const Dinero& importe) {
  importeAnterior_.PonerDecimales(DecimalesImporte());
  importeAnterior_.Asignar(importe);
}

void ConceptoAsociado::AsignarProceso(::Proceso* proceso) { Comprobar(proceso_.SetReference(proceso)); }

::Proceso* ConceptoAsociado::Proceso() {
  if (proceso_.IsInvalid()) return nullptr;
  ::Proceso* proceso = nullptr;
  const int estado = proceso_.Get(proceso);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return proceso;
}

ConceptoAsociado* ConceptoAsociado::CopiarABase(PtBase* base) {
  if (base == GetBase()) {
    Remember();
    return this;
  }
  {
    PtAllSetOf<ConceptoAsociado> extension(base);
    IteradorConceptoAsociado cursor(&extension);
    if (auto* encontrado = dynamic_cast<ConceptoAsociado*>(cursor.Buscar(codigo_))) {
      encontrado->Remember();
      return encontrado;
    }
  }
  auto* nuevo = new ConceptoAsociado();
  nuevo->Comprobar(nuevo->Assign(base));
  nuevo->codigo_ = codigo_;
  nuevo->texto_ = texto_;
  nuevo->resumen_ = resumen_;
  nuevo->unidad_ = unidad_;
  GuardarNuevo(*this, *nuevo, 0);
  return nuevo;
}
