// The fixture of the tests that need units of work with processes: elements, units whose current
// process has a quantity, and decomposition lines, in the amount tests' works database.
#pragma once

#include <string>

#include "tests/plan/importes_prueba.h"

class UnidadesPrueba : public ImportesPrueba {
 protected:
  Elemento* Material(const char* codigo, int tipo, double precio) {
    auto* e = Nuevo(new Elemento());
    e->AsignarCodigo(codigo);
    e->AsignarTipo(tipo);
    e->AnadirPrecio(Precio(Dinero(precio, 2)));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // A unit whose current process has the quantity (the unit's process list made with it).
  UnidadDeObra* UnidadConProceso(const std::string& codigo, double cantidad) {
    auto* u = Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    u->AsignarCodigo(codigo.c_str());
    EXPECT_EQ(u->Store(0), 0);
    Proceso* p = ProcesoDe(*u);
    p->AsignarCantidad(cantidad);
    EXPECT_EQ(p->Store(0), 0);
    return u;
  }
  Proceso* ProcesoDe(UnidadDeObra& u) {
    Proceso* p = nullptr;
    EXPECT_GE(u.Procesos().Get(p, 0), 0);
    return Retener(p);
  }
  void Linea(UnidadDeObra& u, Turno* componente, double rendimiento) {
    Proceso* p = ProcesoDe(u);
    Consumo* c = nullptr;
    if (auto* e = dynamic_cast<Elemento*>(componente)) {
      c = new Consumo(p, e);
    } else if (auto* o = dynamic_cast<UnidadDeObra*>(componente)) {
      c = new Consumo(p, o);
    } else {
      c = new Consumo(p, dynamic_cast<Porcentaje*>(componente));
    }
    Retener(c);
    EXPECT_EQ(c->Assign(base_), 0);
    p->AnadirConsumo(c);
    c->AsignarRendimiento(rendimiento);
    EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(p->Store(0), 0);
  }
  // The interval of the class with the code, held by the caller; null when none.
  template <class T>
  T* BuscarIntervalo(const char* codigo) {
    PtAllSetOf<T> todos(base_);
    for (int i = 0; i < todos.GetNum(); ++i) {
      T* objeto = nullptr;
      if (todos.Get(objeto, i) < 0) continue;
      if (objeto->ObtenerCodigo() == codigo) return objeto;
      objeto->Forget();
    }
    return nullptr;
  }
};
