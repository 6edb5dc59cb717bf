// Consumo: copies of a line into another line of the same or of another database, and the journal's
// copies.
#include "bank/concepto_asociado.h"
#include "bank/consumo.h"
#include "bank/copias_comunes.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"

// Writes the line's stored values and the occasional block's fields into destino without storing
// it, so the caller must store. It reads the source block once. The destination's value list is
// emptied first, so it ends up equal to the source's list rather than growing.
void Consumo::CopiarValoresEn(Consumo& destino) const {
  destino.rendimiento_ = rendimiento_;
  destino.marcas_ = marcas_;
  destino.importeCalculado_ = importeCalculado_;
  destino.factor_ = factor_;
  destino.coeficiente_ = coeficiente_;
  const Ocasionales& de = ocasionales_.Leer();
  destino.ocasionales_.Poner(&Ocasionales::tiempo_, de.tiempo_);
  destino.ocasionales_.Poner(&Ocasionales::importe_, de.importe_);
  // Without this, the source's values would be appended after the ones the destination already
  // holds.
  destino.VaciarValores();
  for (double v : de.valores_.Items()) destino.ocasionales_.Escribir().valores_.Append(v);
  destino.ocasionales_.Poner(&Ocasionales::marcasElemento_, de.marcasElemento_);
  destino.ocasionales_.Poner(&Ocasionales::indicador_, de.indicador_);
  destino.ocasionales_.Poner(&Ocasionales::real15_, de.real15_);
  destino.ocasionales_.Poner(&Ocasionales::real16_, de.real16_);
}

// A null component clears whichever reference is set. Otherwise the dynamic type picks one of
// three references, and any other Turno subclass is ignored. The Refers check skips reassigning
// the object that is already referenced.
void Consumo::PonerComponente(Turno* componente) {
  if (!componente) {
    QuitarComponente();
    return;
  }
  // Only the reference that matches the type is assigned. Whether the other two are cleared
  // depends on the Asignar methods.
  if (auto* e = dynamic_cast<::Elemento*>(componente)) {
    if (!elemento_.Refers(e)) AsignarElemento(e);
  } else if (auto* u = dynamic_cast<::UnidadDeObra*>(componente)) {
    if (!unidad_.Refers(u)) AsignarUnidadDeObra(u);
  } else if (auto* p = dynamic_cast<::Porcentaje*>(componente)) {
    if (!porcentaje_.Refers(p)) AsignarPorcentaje(p);
  }
}

namespace {

// The line's settings that every copy takes, after the component (a percentage clears the yield).
void CopiarAjustes(Consumo& origen, Consumo& destino) {
  destino.AsignarRendimiento(origen.Rendimiento());
  destino.AsignarTiempo(origen.Tiempo());
  destino.AsignarMarcas(origen.Marcas());
  destino.AsignarFactor(origen.Factor());
  destino.AsignarCoeficiente(origen.Coeficiente());
}

}  // namespace

// Copies within one database. The destination takes the same component and concept objects, not
// copies. Each Forget balances the reference returned by the getter. Everything is set first and
// the destination is stored once, at the end.
void Consumo::CopiarEn(Consumo& destino) {
  Turno* componente = Componente();
  destino.PonerComponente(componente);
  if (componente) componente->Forget();
  CopiarAjustes(*this, destino);
  ::ConceptoAsociado* concepto = ConceptoAsociado();
  destino.AsignarConceptoAsociado(concepto);
  if (concepto) concepto->Forget();
  Comprobar(destino.Store(0));
}

// Copies across databases. The component is copied into the destination's database through its own
// CopiarABase, which returns an existing object of the same code when one is found there. Only
// elements and units of work pass conCapitulo; a percentage has no chapter.
void Consumo::CopiarABase(Consumo& destino, bool conCapitulo) {
  PtBase* base = destino.GetBase();
  Turno* copia = nullptr;
  if (::Elemento* e = Elemento()) {
    copia = e->CopiarABase(base, conCapitulo);
    e->Forget();
  } else if (::UnidadDeObra* u = UnidadDeObra()) {
    copia = u->CopiarABase(base, conCapitulo);
    u->Forget();
  } else if (::Porcentaje* p = Porcentaje()) {
    copia = p->CopiarABase(base);
    p->Forget();
  }
  destino.PonerComponente(copia);
  // The reference returned by CopiarABase is released only after the destination holds its own
  // reference.
  if (copia) copia->Forget();
  CopiarAjustes(*this, destino);
  ::ConceptoAsociado* concepto = ConceptoAsociado();
  ::ConceptoAsociado* copiaConcepto = concepto ? concepto->CopiarABase(base) : nullptr;
  if (concepto) concepto->Forget();
  destino.AsignarConceptoAsociado(copiaConcepto);
  if (copiaConcepto) copiaConcepto->Forget();
  Comprobar(destino.Store(0));
}

Turno* Consumo::CopiarEnBaseRegistrando(PtBase* base, int tipo) {
  // Builds the journal snapshot. References are resolved by identity through ReferidoEnBase
  // instead of being copied, so a restore can find the same objects again.
  auto* copia = EmpezarCopiaDeDiario(*this, base, tipo, [base] { return NuevoEnBase<Consumo>(base); });
  // The snapshot has no process: setting its references registers nothing.
  Turno* componente = Componente();
  Turno* referido = ReferidoEnBase(componente, base);
  if (componente) componente->Forget();
  copia->PonerComponente(referido);
  if (referido) referido->Forget();
  ::ConceptoAsociado* concepto = ConceptoAsociado();
  Turno* conceptoReferido = ReferidoEnBase(concepto, base);
  if (concepto) concepto->Forget();
  // A resolved object that is not a ConceptoAsociado gives null here, and the snapshot is left
  // without a concept.
  copia->AsignarConceptoAsociado(dynamic_cast<::ConceptoAsociado*>(conceptoReferido));
  if (conceptoReferido) conceptoReferido->Forget();
  // After the component: a percentage given to a line clears its yield.
  CopiarValoresEn(*copia);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

Turno* Consumo::CopiarEnBase(PtBase* base) {
  Comprobar(AsegurarIdentificador());
  Turno* copia = NuevaCopiaEn(base);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

// Restores this line from a snapshot. The snapshot's references are resolved back into this
// database with ReferidoDesde. The getters' references to the snapshot's own objects are held
// until the end, because BorrarSustituto still needs them.
void Consumo::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  auto* linea = dynamic_cast<Consumo*>(const_cast<Turno*>(&otro));
  if (!linea) return;
  PtBase* base = GetBase();
  // The first pass of the values comes before the component is set. The second pass below restores
  // the yield that a percentage component clears.
  linea->CopiarValoresEn(*this);
  Turno* referido = linea->Componente();
  Turno* componente = ReferidoDesde(referido, base);
  PonerComponente(componente);
  if (componente) componente->Forget();
  ::ConceptoAsociado* conceptoReferido = linea->ConceptoAsociado();
  Turno* concepto = ReferidoDesde(conceptoReferido, base);
  AsignarConceptoAsociado(dynamic_cast<::ConceptoAsociado*>(concepto));
  if (concepto) concepto->Forget();
  // The values again: giving back a percentage component clears the yield.
  linea->CopiarValoresEn(*this);
  // The process is marked before the store, so the stored line carries the mark.
  MarcarProceso();
  Comprobar(Store(0));
  // The stand-ins of a snapshot of another database served it.
  if (linea->GetBase() != base) {
    // The snapshot drops its references before BorrarSustituto runs for both objects, so the
    // snapshot no longer points at them.
    linea->PonerComponente(nullptr);
    linea->AsignarConceptoAsociado(nullptr);
    BorrarSustituto(referido, base);
    BorrarSustituto(conceptoReferido, base);
  }
  if (referido) referido->Forget();
  if (conceptoReferido) conceptoReferido->Forget();
}

Turno* Consumo::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  return Turno::DuplicarEnBase(base, identificador);
}

// A failing status from SetReference is raised through Comprobar.
void Consumo::AsignarProceso(::Proceso* proceso) { Comprobar(proceso_.SetReference(proceso)); }
