// ConceptoAsociado: one category of the breakdown of a unit's price (labour, materials, machinery,
// other, subcontracts, indirect costs): code, texts, unit, amount and previous amount, and the
// process it belongs to; the element or unit its code names.
#pragma once

#include <string>

#include "bank/companeros_banco.h"
#include "persistence/iterador.h"

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 19 embedded amount, 0 reference.
#define PT_MEMBERS_ConceptoAsociado(X)                 \
  X(kCodigo, codigo_, 11, .Index("codigoAsociadoIX_")) \
  X(kTexto, texto_, 11)                                \
  X(kResumen, resumen_, 11)                            \
  X(kImporte, importe_, 19)                            \
  X(kImporteAnterior, importeAnterior_, 19)            \
  X(kProceso, proceso_, 0)                             \
  X(kUnidad, unidad_, 11)

class ConceptoAsociado : public Turno {
  PT_CLASS(ConceptoAsociado)
 public:
  // Empty texts, amounts 0 with 4 decimals, no process.
  ConceptoAsociado() = default;
  ConceptoAsociado(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  PtString CodigoGuardado() const { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_; }
  void AsignarUnidad(const PtString& unidad) override { unidad_ = unidad; }
  PtString ObtenerUnidad() const override { return unidad_; }

  // The member takes the DI decimals (2 without a bank), then the amount rounded to them.
  void AsignarImporte(const Dinero& importe);
  void AsignarImporteAnterior(const Dinero& importe);
  Dinero Importe() const { return importe_; }
  Dinero ImporteAnterior() const { return importeAnterior_; }
  void AsignarProceso(::Proceso* proceso);
  // The process, held by the caller; null when unset (or gone).
  ::Proceso* Proceso();
  // The concept of the base with this code (held by the caller), made there with code, texts and
  // unit when absent; one found is answered unchanged.
  ConceptoAsociado* CopiarABase(PtBase* base);
  // DI decimals of the bank's settings; 2 without a bank.
  uint8_t DecimalesImporte() const;
  // DUO decimals of the bank's settings; 0 without a bank.
  uint8_t DecimalesPrecio() const;
  static uint8_t DecimalesFijos() { return 6; }

  // A loaded concept names the element of its code, else the unit of its code; resolved when first
  // asked for (two finds by code at most), never for a concept that was not loaded.
  void Activate() override;
  // The element / unit the code names, held by the caller; null when it names none.
  ::Elemento* Elemento();
  ::UnidadDeObra* UnidadDeObra();

  // Adds to the set every process of the database with a line whose associated concept is this.
  void BuscarProcesos(ProcesoOnDemandLSet* procesos);
  // Those processes, from the last, clear their lines' reference to this concept.
  void QuitarDeProcesos();
  // Inside a transaction: the lines that name the concept lose their reference, then the concept
  // is deleted. An error leaves both as they were.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;
  // The target takes summary, text and unit, and is stored.
  void CopiarTextosEn(Turno* destino);

  // The yield of the first line of the process on the concept's element (else unit); 1 for a
  // process without lines; 0 without process or when nothing matches.
  double Rendimiento();
  // The current price of the concept's element or unit (the stored price of the process's own unit
  // when the process has no lines), 2 decimals; 0 without process or component.
  Dinero PrecioComponente();
  // The process price unrounded (else the unit's stored price), DUO decimals.
  Dinero PrecioProceso();
  // The process's breakdown total (the unit's stored price when it is 0 or there are no lines), DI.
  Dinero ImporteDesgloseProceso();
  // PrecioProceso - ImporteDesgloseProceso, DI.
  Dinero DiferenciaDesglose();
  // The process's unit price in euros, 6 decimals.
  Dinero PrecioUnidadEnEuros();

 public:
  // "CODIGO", "TEXTO" or "RESUMEN" (mode 2 descending); any other name leaves the set as it is.
  static void OrdenarConjunto(PtObjectSet& conjunto, const std::string& columna, int modo);

 private:
  PtString codigo_;
  PtString texto_;
  PtString resumen_;
  Dinero importe_{0.0, 4};
  Dinero importeAnterior_{0.0, 4};
  ProcesoOnDemand proceso_;
  PtString unidad_;

  // Transient: the component the code names, resolved on the first question after a load.
  void Resolver();
  bool porResolver_ = false;
  PtOnDemandOf<::Elemento> elemento_;
  PtOnDemandOf<::UnidadDeObra> unidadDeObra_;
};

using IteradorConceptoAsociado = IteradorDe<ConceptoAsociado, ConceptoAsociado::kCodigo, false>;
