// The activity amount tests' fixture: a works database made by the works database manager, with
// units of work priced in column 1, priced items, measurements and activities of its plan.
#pragma once

#include <memory>
#include <vector>

#include "bank/companeros_banco.h"
#include "persistence/retenido.h"
#include "tests/plan/plan_prueba.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/obras.h"

class ImportesPrueba : public PlanPrueba {
 protected:
  void SetUp() override {
    PlanPrueba::SetUp();
    Abrir(true);
  }
  void TearDown() override {
    Cerrar();
    PlanPrueba::TearDown();
  }

  void Abrir(bool nueva) {
    if (nueva) {
      gestor_ = std::make_unique<ObraGBD>("LOCAL");
      gestor_->Crear("", "OBRA", "LOCAL");
    } else {
      gestor_ = std::make_unique<ObraGBD>("", "OBRA", "LOCAL");
      ASSERT_TRUE(gestor_->Abrir(2));
    }
    base_ = gestor_->ObtenerBase();
    PlanAllSet planes(base_);
    Plan* plan = nullptr;
    ASSERT_EQ(planes.Get(plan, 0), 0);
    plan_ = Retener(plan);
  }
  void Cerrar() {
    for (auto it = retenidos_.rbegin(); it != retenidos_.rend(); ++it) (*it)->Forget();
    retenidos_.clear();
    gestor_->Cerrar();
    gestor_.reset();
  }
  // Everything given up, the database closed and opened again.
  void Reabrir_() {
    Cerrar();
    Abrir(false);
  }

  template <class T>
  T* Retener(T* objeto) {
    retenidos_.push_back(objeto);
    return objeto;
  }
  template <class T>
  T* Nuevo(T* objeto) {
    return Retener(Guardado(base_, objeto));
  }

  // A unit of work whose stored price of column 1 is the amount (2 decimals).
  UnidadDeObra* Unidad(const char* codigo, double precio) {
    auto* unidad = Nuevo(new UnidadDeObra());
    unidad->AsignarCodigo(codigo);
    unidad->AsignarEstadoCalculo(2);
    unidad->AsignarPrecioGuardado(0, Precio(Dinero(precio, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    return unidad;
  }
  // A priced item of a new unit of that price with quantities 1, 2 and 3.
  PartidaPrecio* Item(const char* codigo, double precio, double q1, double q2 = 0.0, double q3 = 0.0) {
    auto* partida = Nuevo(new PartidaPrecio());
    partida->PonerUnidad(Unidad(codigo, precio));
    partida->PonerCantidad1(q1);
    partida->PonerCantidad2(q2);
    partida->PonerCantidad3(q3);
    EXPECT_EQ(partida->Store(0), 0);
    return partida;
  }
  // A measurement of the total (of the item when given).
  Medicion* Medida(double total, Partida* partida = nullptr) {
    auto* m = Nuevo(new Medicion());
    m->PonerTotal(total);
    if (partida) m->PonerPartida(partida);
    EXPECT_EQ(m->Store(0), 0);
    return m;
  }
  // A loose activity of the plan with the planned duration and early window 0 .. duration.
  Tarea* Actividad(const char* codigo, float duracion) {
    Tarea* t = Retener(NuevaTarea(base_, codigo));
    t->AsignarDuracion(duracion);
    t->AsignarFinTemprano(duracion);
    EXPECT_EQ(t->Store(0), 0);
    EXPECT_EQ(plan_->AnadirTarea(t), 0);
    EXPECT_EQ(plan_->Store(0), 0);
    return t;
  }

  std::unique_ptr<ObraGBD> gestor_;
  PtBase* base_ = nullptr;
  Plan* plan_ = nullptr;
  std::vector<PtObject*> retenidos_;
};
