// A ~D or ~Y record of a checked file: the parent code and its lines (child code, factor and
// yield as written, and in the later layout the percentage codes each line applies to).
#pragma once

#include <string>

#include "core/lista_acotada.h"
#include "core/reserva_listas.h"

class Banco;
class CapituloConceptos;
class CapituloElementos;
class CapituloPresupuesto;
class CapituloResiduos;
class CapituloUnidades;
class LectorFiebdc;
class Obra;
class Porcentaje;
class Presupuesto;
class PtBase;
class UnidadDeObra;
class EjecucionValidacion;

// Raised when a decomposition is given to a percentage: the record's application ends there.
struct rechazo_descomposicion {};

class RegistroDescomposicion {
 public:
  // An empty, valid record on the working database where its lines will be applied.
  explicit RegistroDescomposicion(PtBase* base) : base_(base) {}

  // Reads the parent code and both layouts of lines; the third field replaces the second when
  // its first child code is not empty. Factors and yields reading outside the 32-bit range become
  // "1". A line cut short appends "La línea de descompuesto no esta completa"; no line kept, or
  // any message in `errores` after reading, makes the record not valid. Without `conservar` only
  // the parent code is kept: the reader and the messages end as they would.
  void Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores, bool conservar = true);

  // Applies the record to a budget file's working database at pass 2 (unit decompositions) or
  // pass 3 (root, chapters and budgets); answers whether it was applied. A decomposition of a
  // percentage ends quietly; a database error is raised.
  bool AplicarObra(Obra& obra, ListaAcotada<std::string>& errores, EjecucionValidacion& ejecucion,
                   int pasada);
  // The same for a price-bank file (pass 2).
  void AplicarBanco(Banco& banco, ListaAcotada<std::string>& errores, EjecucionValidacion& ejecucion);
  // Refuses a decomposition of a percentage (message and rechazo_descomposicion) and turns a basic
  // element of that code into a unit of work.
  void ComprobarPorcentaje(const std::string& codigo, ListaAcotada<std::string>& errores,
                           EjecucionValidacion& ejecucion);
  // The record's lines become the lines of the unit's current process.
  void AplicarUnidad(UnidadDeObra& unidad, ListaAcotada<std::string>& errores,
                     EjecucionValidacion& ejecucion);
  // The content of a budget chapter: items by line position, sub-chapters (with the refusals of
  // itself, an ancestor and a second parent), and an auxiliary chapter "CAP_AUXILIAR<n>" for the
  // items when the chapter ends with both items and sub-chapters.
  void AplicarCapitulo(CapituloPresupuesto& capitulo, ListaAcotada<std::string>& errores,
                       EjecucionValidacion& ejecucion);
  // The content of a budget: its chapters (placed, or copied when they hang elsewhere) and its
  // items, which in the budget of execution by materials go to the auxiliary chapter
  // "PREEJEMAT<n>". A chapter line whose code is a unit's stops the lines.
  void AplicarPresupuesto(Presupuesto& presupuesto, ListaAcotada<std::string>& errores,
                          EjecucionValidacion& ejecucion);
  // The content of a bank chapter: parentless sub-chapters and units named by the lines.
  void AplicarCapituloBanco(CapituloUnidades& capitulo, EjecucionValidacion& ejecucion);
  // The same for the chapters of parametric concepts, of elements and of waste (nothing in the
  // run calls them).
  void AplicarCapituloConceptos(CapituloConceptos& capitulo, EjecucionValidacion& ejecucion);
  void AplicarCapituloElementos(CapituloElementos& capitulo, EjecucionValidacion& ejecucion);
  void AplicarCapituloResiduos(CapituloResiduos& capitulo, EjecucionValidacion& ejecucion);
  // The percentage that a line of that yield uses: the named one when its value is the yield's,
  // else the first of the following codes whose value is (created when none is). Held by the
  // caller. `fino` rounds the yield as the unit rules do.
  Porcentaje* CasarPorcentaje(Porcentaje& nombrado, const std::string& codigo, double rendimiento, bool fino,
                              EjecucionValidacion& ejecucion);
  // The code after a code: the last character stepped through 0-9, A-Z, a-z with a carry.
  static std::string SiguienteCodigo(const std::string& codigo);

  // Before reading: the record's lists take the storage a previous record left in the reserve.
  // After the record: the reserve keeps its lists for the next one.
  void TomarListas(ReservaListas& reserva) {
    reserva.Prestar({&codigos_, &porcentajes_, &factores_, &rendimientos_});
  }
  void DevolverListas(ReservaListas& reserva) {
    reserva.Recoger({&codigos_, &porcentajes_, &factores_, &rendimientos_});
  }

  bool Valido() const { return valido_; }
  // The auxiliary chapter made for the record's loose lines; null when none.
  CapituloPresupuesto* Capitulo() const { return capitulo_; }
  const std::string& CodigoPadre() const { return codigoPadre_; }
  void PonerCodigoPadre(std::string codigo) { codigoPadre_ = std::move(codigo); }
  const ListaAcotada<std::string>& Codigos() const { return codigos_; }
  const ListaAcotada<std::string>& Factores() const { return factores_; }
  const ListaAcotada<std::string>& Rendimientos() const { return rendimientos_; }
  // The percentage texts of the lines of the later layout; empty for the earlier layout.
  const ListaAcotada<std::string>& Porcentajes() const { return porcentajes_; }
  PtBase* Base() const { return base_; }

 private:
  // One application of the record to a unit, in named steps (descomposicion_unidad.cpp).
  class DescomposicionUnidad;
  // Whether every line's code names a percentage (and there is a line).
  bool SoloPorcentajes(EjecucionValidacion& ejecucion) const;

  bool valido_ = true;
  std::string codigoPadre_;
  ListaAcotada<std::string> codigos_;
  ListaAcotada<std::string> porcentajes_;
  ListaAcotada<std::string> factores_;
  ListaAcotada<std::string> rendimientos_;
  PtBase* base_;
  CapituloPresupuesto* capitulo_ = nullptr;
};
