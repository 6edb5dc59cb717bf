// What the measurement pass looks items up in, loaded once for the pass: the budget and chapter
// trees do not change while measurements are read, so every list a lookup walks is loaded once,
// with its entries' codes, and kept until the pass ends.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tabla_codigos.h"
#include "platform/objectdb/lookup_tables.h"

class CapituloPresupuesto;
class Obra;
class PtBase;
class PtObject;
class PtObjectSet;
class Turno;

class IndiceMediciones {
 public:
  // One list's entries in order: null where an entry's object is gone; the position of the first
  // entry of each code, and how many entries carry it.
  struct Lista {
    std::vector<Turno*> objetos;
    TablaCodigos<std::pair<int, int>> codigos;
    // The first entry of exactly that code, or null.
    Turno* Primera(std::string_view codigo) const;
    // The entry of that code when exactly one entry has it, or null.
    Turno* Unica(std::string_view codigo) const;
  };

  // The lists of the database `base`; `obra` (null in a price bank) gives the budget of execution
  // by materials whose chapters the chapter lookups walk.
  IndiceMediciones(PtBase* base, Obra* obra);
  // Gives up every object loaded.
  ~IndiceMediciones();
  IndiceMediciones(const IndiceMediciones&) = delete;
  IndiceMediciones& operator=(const IndiceMediciones&) = delete;

  // Every budget of the database.
  const Lista& Presupuestos();
  // Every chapter of the budget of execution by materials, depth first; empty without it.
  const Lista& CapitulosMaterial();
  // The first-level chapters of the budget of execution by materials; empty without it.
  const Lista& CapitulosPrimerNivel();
  // The included budgets, the items of a budget; the sub-chapters, the items of a chapter.
  const Lista& Subpresupuestos(Turno& presupuesto);
  const Lista& PartidasPresupuesto(Turno& presupuesto);
  const Lista& Subcapitulos(Turno& capitulo);
  const Lista& PartidasCapitulo(Turno& capitulo);

 private:
  enum Clase { kSubpresupuestos, kPartidasPresupuesto, kSubcapitulos, kPartidasCapitulo };
  // Loads every entry of the set; `duenio` checks the statuses.
  Lista Cargar(Turno* duenio, PtObjectSet& conjunto);
  const Lista& DeDuenio(Turno& duenio, Clase clase);

  PtBase* base_;
  Obra* obra_;
  std::unique_ptr<Lista> presupuestos_;
  std::unique_ptr<Lista> capitulosMaterial_;
  std::unique_ptr<Lista> capitulosPrimerNivel_;
  // The lists loaded, by owner: a flat table, as every measurement record asks it (a table of nodes
  // costs a cache miss per node once the chapters are many).
  ptdb::FlatMap<const Turno*, std::unique_ptr<Lista>> listas_[4];
  // Every hold taken, given up at the end.
  std::vector<PtObject*> retenidos_;
};
