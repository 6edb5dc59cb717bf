// Helpers of the tests of the bank's concepts: a database with a bank, and units, elements,
// percentages and lines made through the model's own operations.
#pragma once

#include <functional>
#include <string>

#include "bank/companeros_banco.h"
#include "tests/bank/banco_prueba.h"

class ConceptosTest : public BancoTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Closes and reopens the base (the bank root is found again).
  void ReabrirBase();

 public:
  // A stored unit with six prices and two alternatives (held by the caller).
  UnidadDeObra* NuevaUnidad(const std::string& codigo);
  Elemento* NuevoElemento(const std::string& codigo, int tipo = 1);
  Porcentaje* NuevoPorcentaje(const std::string& codigo);
  // The unit's first alternative, held by the caller.
  static Proceso* Alternativa(UnidadDeObra& unidad, int posicion = 0);
  // Appends a line for the component (yield set), stores line and process; answers the line, held.
  Consumo* AnadirLinea(Proceso& proceso, Turno* componente, double rendimiento = 1.0);
  // Changes the bank (its decimals settings through `decimales`) and stores it.
  void Ajustar(const std::function<void(Banco&)>& cambiar,
               const std::function<void(DecimalesFiebdc&)>& decimales = {});
  // Finds a stored object of the class by its code (held), null when none.
  template <class T, class Cursor>
  T* Buscar(const std::string& codigo) {
    PtAllSetOf<T> todos(base_);
    Cursor cursor(&todos);
    T* objeto = dynamic_cast<T*>(cursor.Buscar(codigo.c_str()));
    if (objeto) objeto->Remember();
    return objeto;
  }

  PtBase* base_ = nullptr;
};
