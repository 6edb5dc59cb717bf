// The price column a database's work is valued in, and a switch of it for the length of one
// computation, set back however the computation ends.
#pragma once

#include <utility>

#include "platform/objectdb/objectdb.h"

class Obra;

// The work's price column (1 to 3); 1 for a database without a work.
int ColumnaPrecioObra(PtBase* base);

// Values the work and the bank of its database in the price column (Obra::AsignarPrecioActual).
void AsignarColumnaPrecioObra(Obra& obra, int columna);

// Values the database's work in a price column while the object lives and sets the former column
// back when it goes, also when an exception leaves the computation.
class ColumnaPrecioTemporal {
 public:
  ColumnaPrecioTemporal(PtBase* base, int columna);
  ~ColumnaPrecioTemporal();
  ColumnaPrecioTemporal(const ColumnaPrecioTemporal&) = delete;
  ColumnaPrecioTemporal& operator=(const ColumnaPrecioTemporal&) = delete;

  // Whether the database holds a work (without one nothing is switched).
  bool HayObra() const { return obra_ != nullptr; }

 private:
  // Sets the former column back when it was switched and gives the work up.
  void Restaurar() noexcept;

  Obra* obra_ = nullptr;  // held while the object lives
  int anterior_ = 1;
  bool cambiada_ = false;
};

// The computation's result with the database's work valued in the column.
template <class Calculo>
auto EnColumnaDePrecio(PtBase* base, int columna, Calculo&& calcular) {
  const ColumnaPrecioTemporal cambio(base, columna);
  return std::forward<Calculo>(calcular)();
}
