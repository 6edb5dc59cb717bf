// Values the work of a database in another price column for the length of one computation and
// sets the previous column back however the computation ends, also when it raises.
#pragma once

#include <utility>

#include "platform/objectdb/objectdb.h"

class Obra;

// Sets the work's current price column (1 to 3). The work's own change of column, which tells the
// bank and recomputes, is not built yet: until it is, this sets the work's member and stores the
// work, and it is the one place that then calls it.
void AsignarColumnaPrecioObra(Obra& obra, int columna);

class ColumnaPrecioTemporal {
 public:
  // Switches the database's work to the column when its current column differs; nothing without
  // a work.
  ColumnaPrecioTemporal(PtBase* base, int columna);
  ColumnaPrecioTemporal(const ColumnaPrecioTemporal&) = delete;
  ColumnaPrecioTemporal& operator=(const ColumnaPrecioTemporal&) = delete;
  // Sets the column back when it is still switched. An error while doing so is swallowed: the
  // destructor only runs with it pending when another error is already leaving.
  ~ColumnaPrecioTemporal();
  // Sets the column back now; an error raises.
  void Restablecer();

 private:
  Obra* obra_ = nullptr;  // held while switched
  int anterior_ = 0;
};

// The computation's result with the work valued in the column.
template <class Calculo>
auto EnColumnaDePrecio(PtBase* base, int columna, Calculo&& calcular) {
  ColumnaPrecioTemporal cambio(base, columna);
  auto resultado = std::forward<Calculo>(calcular)();
  cambio.Restablecer();
  return resultado;
}
