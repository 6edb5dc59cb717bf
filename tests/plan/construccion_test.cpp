// The plan built from a budget of the work: the chapter tree, the activities of items, chapters
// and measurements with their numbering, and the folding of small chapters.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/objectdb/testhooks.h"
#include "tests/plan/importes_prueba.h"

namespace {

class ConstruccionTest : public ImportesPrueba {
 protected:
  void SetUp() override {
    ImportesPrueba::SetUp();
    presupuesto_ = Nuevo(new Presupuesto());
    presupuesto_->PonerCodigo("PRES");
    EXPECT_EQ(presupuesto_->Store(0), 0);
  }

  // Everything given up, the database opened again and the budget read back.
  void Reabrir() {
    Reabrir_();
    PresupuestoAllSet todos(base_);
    presupuesto_ = nullptr;
    for (int i = 0; i < todos.GetNum() && !presupuesto_; ++i) {
      Presupuesto* p = nullptr;
      ASSERT_EQ(todos.Get(p, i), 0);
      if (p->ObtenerCodigo() == "PRES") {
        presupuesto_ = Retener(p);
      } else {
        p->Forget();
      }
    }
    ASSERT_NE(presupuesto_, nullptr);
  }

  // A unit of work priced 10 whose current process has the quantity, with its summary and text.
  UnidadDeObra* UnidadConProceso(const std::string& codigo, double cantidad) {
    auto* u = Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    u->AsignarCodigo(codigo.c_str());
    u->AsignarResumen(("Resumen " + codigo).c_str());
    u->AsignarTexto(("Texto " + codigo).c_str());
    u->AsignarEstadoCalculo(2);
    u->AsignarPrecioGuardado(0, Precio(Dinero(10.0, 2)));
    EXPECT_EQ(u->Store(0), 0);
    Proceso* p = nullptr;
    EXPECT_GE(u->Procesos().Get(p, 0), 0);
    Retener(p)->AsignarCantidad(cantidad);
    EXPECT_EQ(p->Store(0), 0);
    return u;
  }
  // A chapter of the budget, under `padre` when given, with the title "T" + code.
  CapituloPresupuesto* Cap(const char* codigo, CapituloPresupuesto* padre = nullptr) {
    auto* c = Nuevo(new CapituloPresupuesto(PtString(codigo)));
    c->AsignarTitulo(PtString((std::string("T") + codigo).c_str()));
    if (padre) {
      padre->AnadirSubcapitulo(c);
      EXPECT_EQ(padre->Store(0), 0);
    } else {
      presupuesto_->AnadirCapitulo(c);
      EXPECT_EQ(presupuesto_->Store(0), 0);
    }
    EXPECT_EQ(c->Store(0), 0);
    return c;
  }
  // A priced item of the chapter with quantities 1 and 2.
  PartidaPrecio* Item(CapituloPresupuesto* c, UnidadDeObra* u, double q1, double q2 = 0.0) {
    auto* p = Nuevo(new PartidaPrecio(c, u));
    p->PonerCantidad1(q1);
    p->PonerCantidad2(q2);
    EXPECT_EQ(p->Store(0), 0);
    c->AnadirPartida(p);
    EXPECT_EQ(c->Store(0), 0);
    return p;
  }
  PartidaPorcentaje* ItemPorcentaje(CapituloPresupuesto* c) {
    auto* p = Nuevo(new PartidaPorcentaje(c));
    EXPECT_EQ(p->Store(0), 0);
    c->AnadirPartida(p);
    EXPECT_EQ(c->Store(0), 0);
    return p;
  }
  // A measurement of the item with its text, figures and total.
  Medicion* Linea(PartidaPrecio* p, const char* texto, double total, double x0, double x1, int n2, int n3) {
    auto* m = Nuevo(new Medicion());
    m->AsignarTexto(texto);
    m->PonerTotal(total);
    m->PonerDatoReal0(x0);
    m->PonerDatoReal1(x1);
    m->PonerDatoEntero2(n2);
    m->PonerDatoEntero3(n3);
    m->PonerPartida(p);
    EXPECT_EQ(m->Store(0), 0);
    p->AnadirMedicion(m);
    EXPECT_EQ(p->Store(0), 0);
    return m;
  }

  // The plan's chapter trees: code[activity/level ...]{sub-chapters}, the chapters separated by a
  // blank.
  std::string Arbol() {
    std::string texto;
    PtOnDemandSetOf<CapituloActividades>& capitulos = *plan_->ObtenerCapitulos();
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloActividades> c;
      EXPECT_EQ(capitulos.Get(c.Recibir(), i), 0);
      texto += (i > 0 ? " " : "") + Rama(*c);
    }
    return texto;
  }
  static std::string Rama(CapituloActividades& c) {
    std::string texto = c.ObtenerCodigo().Narrow() + "[";
    TareaOnDemandLSet& tareas = *c.ObtenerListaTareas();
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Retenido<Tarea> t;
      EXPECT_EQ(tareas.Get(t.Recibir(), i), 0);
      texto += (i > 0 ? " " : "") + t->ObtenerCodigo().Narrow() + "/" + std::to_string(t->ObtenerNivel());
    }
    texto += "]";
    CapituloActividadesOnDemandLSet& subcapitulos = *c.ObtenerSubcapitulos();
    if (subcapitulos.GetNum() == 0) return texto;
    texto += "{";
    for (int i = 0; i < subcapitulos.GetNum(); ++i) {
      Retenido<CapituloActividades> s;
      EXPECT_EQ(subcapitulos.Get(s.Recibir(), i), 0);
      texto += (i > 0 ? " " : "") + Rama(*s);
    }
    return texto + "}";
  }
  // The activities of the database with the code, in the extent's order; held by the test.
  std::vector<Tarea*> Tareas(const char* codigo) {
    std::vector<Tarea*> halladas;
    TareaAllSet tareas(base_);
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Tarea* t = nullptr;
      EXPECT_EQ(tareas.Get(t, i), 0);
      if (t->ObtenerCodigo() == codigo) {
        halladas.push_back(Retener(t));
      } else {
        t->Forget();
      }
    }
    return halladas;
  }
  Tarea* Unica(const char* codigo) {
    std::vector<Tarea*> halladas = Tareas(codigo);
    EXPECT_EQ(halladas.size(), 1U) << codigo;
    return halladas.empty() ? nullptr : halladas.front();
  }
  // The chapter of activities with the code, held by the caller; null when none.
  CapituloActividades* CapituloDe(const char* codigo) {
    CapituloActividadesAllSet todos(base_);
    for (int i = 0; i < todos.GetNum(); ++i) {
      CapituloActividades* c = nullptr;
      if (todos.Get(c, i) < 0) continue;
      if (c->ObtenerCodigo() == codigo) return c;
      c->Forget();
    }
    return nullptr;
  }
  static double Manual(Tarea* t, int cual) {
    Dinero d;
    return (cual == 1 ? t->ImporteManual1(d) : t->ImporteManual2(d)).Valor();
  }

  Presupuesto* presupuesto_ = nullptr;
};

TEST_F(ConstruccionTest, OneActivityPerItemOfEachChapterWithoutSubChapters) {
  UnidadDeObra* u = UnidadConProceso("U", 4.0);
  CapituloPresupuesto* c01 = Cap("01");
  CapituloPresupuesto* c011 = Cap("01.1", c01);
  Cap("01.2", c01);
  CapituloPresupuesto* c02 = Cap("02");
  Item(c011, u, 10.0, 4.0);
  Item(c011, u, 8.0);
  Item(c02, u, 1.0);
  Item(c02, u, 0.0);
  ItemPorcentaje(c02);
  plan_->ConstruirDesdePresupuesto(nullptr, true, 1);
  EXPECT_EQ(CapituloActividadesAllSet(base_).GetNum(), 0);

  plan_->ConstruirDesdePresupuesto(presupuesto_, true, 0);
  Reabrir();
  EXPECT_EQ(Arbol(), "01[]{01.1[Act1/3 Act2/3] 01.2[]} 02[Act3/2 Act4/2 Act5/2]");
  // The plan executes the budget: amount 1 is the budget's, 100 + 80 + 10 + 0 (the percentage item
  // on nothing), and amount 2 its 40.
  Dinero importe;
  EXPECT_DOUBLE_EQ(plan_->Importe1(importe).Valor(), 190.0);
  EXPECT_DOUBLE_EQ(importe.Valor(), presupuesto_->CalcularImporte().Valor());
  EXPECT_DOUBLE_EQ(plan_->Importe2(importe).Valor(), 40.0);
  Tarea* t1 = Unica("Act1");
  EXPECT_EQ(t1->ObtenerResumen(), "Resumen U");
  EXPECT_EQ(t1->ObtenerTexto(), "Texto U");
  EXPECT_EQ(t1->NumeroPartidas(), 1);
  EXPECT_DOUBLE_EQ(Manual(t1, 1), 100.0);
  EXPECT_DOUBLE_EQ(Manual(t1, 2), 40.0);
  const Retenido<CapituloActividades> c(CapituloDe("01.1"));
  EXPECT_EQ(c->ObtenerTitulo(), "T01.1");
  // Days at the process quantity 4: 10 -> 3, 8 -> 2, 1 -> 1, 0 -> 0; a percentage item 0.
  const std::vector<std::pair<const char*, float>> dias = {
      {"Act1", 3.0F}, {"Act2", 2.0F}, {"Act3", 1.0F}, {"Act4", 0.0F}, {"Act5", 0.0F}};
  for (const auto& [codigo, esperado] : dias) EXPECT_EQ(Unica(codigo)->ObtenerDuracion(), esperado) << codigo;

  // A second build without durations makes a tree of its own beside the first, which stays as it
  // was; its activities keep the duration they are made with, a percentage item's is 0.
  plan_->ConstruirDesdePresupuesto(presupuesto_, false, 0);
  Reabrir();
  EXPECT_EQ(Arbol(),
            "01[]{01.1[Act1/3 Act2/3] 01.2[]} 02[Act3/2 Act4/2 Act5/2] "
            "01[]{01.1[Act1/3 Act2/3] 01.2[]} 02[Act3/2 Act4/2 Act5/2]");
  const std::vector<float> segunda = {1.0F, 1.0F, 1.0F, 1.0F, 0.0F};
  for (size_t i = 0; i < segunda.size(); ++i) {
    const std::string codigo = "Act" + std::to_string(i + 1);
    std::vector<Tarea*> dos = Tareas(codigo.c_str());
    ASSERT_EQ(dos.size(), 2U);
    EXPECT_EQ(dos[1]->ObtenerDuracion(), segunda[i]) << codigo;
  }
}

// A build that fails half-way leaves nothing of itself behind, whichever builder and wherever it
// stops: the level limit met while hanging a sub-chapter (the plan at level 32 765: 01 at 32 766,
// its sub-chapter 01.1 with activities at 32 767 would put them past the limit), or while hanging
// the first activity of a top chapter (the plan at 32 766), or a write of the database refused
// after some succeeded. The error reaches the caller; the plan holds its chapter PREVIO and its
// activity as before, in memory and after reopening, and no other chapter or activity is stored.
TEST_F(ConstruccionTest, ABuildThatFailsHalfWayLeavesNothingBehind) {
  UnidadDeObra* u = UnidadConProceso("U", 4.0);
  CapituloPresupuesto* c01 = Cap("01");
  CapituloPresupuesto* c011 = Cap("01.1", c01);
  Cap("01.2", c01);
  CapituloPresupuesto* c02 = Cap("02");
  PartidaPrecio* medida = Item(c011, u, 10.0, 4.0);
  Linea(medida, "L1", 6.0, 0, 1, 0, 0);
  Linea(medida, "L2", 4.0, 1, 2, 0, 0);
  Item(c011, u, 8.0);
  Item(c02, u, 1.0);
  {
    Retenido<CapituloActividades> previo(new CapituloActividades());
    previo->AsignarCodigo("PREVIO");
    Guardado(base_, previo.get());
    plan_->AnadirCapitulo(previo.get());
    ASSERT_EQ(plan_->Store(0), 0);
    Tarea* p1 = Retener(NuevaTarea(base_, "P1"));
    previo->AnadirTarea(p1);
    ASSERT_EQ(previo->Store(0), 0);
  }
  const std::string antes = "PREVIO[P1/2]";
  ASSERT_EQ(Arbol(), antes);
  struct Fallo {
    const char* nombre;
    std::function<void()> preparar;
  };
  const auto nivel = [&](int16_t n) {
    return [this, n] {
      plan_->AsignarNivel(n);
      ASSERT_EQ(plan_->Store(0), 0);
    };
  };
  const std::vector<Fallo> fallos = {
      {"the level limit at a sub-chapter", nivel(32765)},
      {"the level limit at an activity", nivel(32766)},
      {"a write refused half-way", [] { pt::testing::InjectWriteFailuresAfter(3, 1); }},
  };
  const std::vector<std::pair<const char*, std::function<void()>>> constructores = {
      {"by items", [&] { plan_->ConstruirDesdePresupuesto(presupuesto_, true, 0); }},
      {"by chapters, folded", [&] { plan_->ConstruirPorCapitulos(presupuesto_, true); }},
      {"by measurements", [&] { plan_->ConstruirPorLineasMedicion(presupuesto_, true, 0); }},
  };
  for (const Fallo& fallo : fallos) {
    for (const auto& [constructor, construir] : constructores) {
      SCOPED_TRACE(std::string(fallo.nombre) + ", " + constructor);
      const int16_t nivelAntes = plan_->ObtenerNivel();
      fallo.preparar();
      EXPECT_ANY_THROW(construir());
      pt::testing::InjectWriteFailures(0);
      EXPECT_EQ(Arbol(), antes);
      EXPECT_EQ(CapituloActividadesAllSet(base_).GetNum(), 1);
      EXPECT_EQ(TareaAllSet(base_).GetNum(), 1);
      Reabrir();
      EXPECT_EQ(Arbol(), antes);
      EXPECT_EQ(CapituloActividadesAllSet(base_).GetNum(), 1);
      EXPECT_EQ(TareaAllSet(base_).GetNum(), 1);
      plan_->AsignarNivel(nivelAntes);
      ASSERT_EQ(plan_->Store(0), 0);
    }
  }
  // The same builds within the limit make their trees.
  plan_->AsignarNivel(32764);
  ASSERT_EQ(plan_->Store(0), 0);
  plan_->ConstruirDesdePresupuesto(presupuesto_, true, 0);
  Reabrir();
  EXPECT_EQ(Arbol(), antes + " 01[]{01.1[Act1/32767 Act2/32767] 01.2[]} 02[Act3/32766]");
}

TEST_F(ConstruccionTest, OneActivityPerChapterNumberedWithThreeDigits) {
  UnidadDeObra* u = UnidadConProceso("U", 4.0);
  Cap("VACIO");  // no items: no activity, no number
  for (int i = 1; i <= 100; ++i) {
    CapituloPresupuesto* c = Cap(("C" + std::to_string(i)).c_str());
    Item(c, u, 1.0);
    if (i == 1) Item(c, u, 2.0);
  }
  plan_->ConstruirPorCapitulos(presupuesto_, false);
  Reabrir();
  EXPECT_EQ(TareaAllSet(base_).GetNum(), 100);
  const std::vector<std::pair<const char*, const char*>> casos = {
      {"C1", "Act001"}, {"C9", "Act009"}, {"C10", "Act010"}, {"C99", "Act099"}, {"C100", "Act100"}};
  for (const auto& [capitulo, codigo] : casos) {
    const Retenido<CapituloActividades> c(CapituloDe(capitulo));
    EXPECT_EQ(Rama(*c), std::string(capitulo) + "[" + codigo + "/2]");
    Tarea* t = Unica(codigo);
    EXPECT_EQ(t->ObtenerResumen(), (std::string("T") + capitulo).c_str());
    EXPECT_EQ(t->ObtenerDuracion(), 1.0F);
  }
  Tarea* primera = Unica("Act001");
  EXPECT_EQ(primera->NumeroPartidas(), 2);
  EXPECT_DOUBLE_EQ(Manual(primera, 1), 30.0);
}

TEST_F(ConstruccionTest, OneActivityPerMeasurementOfAnItem) {
  UnidadDeObra* u = UnidadConProceso("U", 4.0);
  CapituloPresupuesto* c = Cap("01");
  PartidaPrecio* medida = Item(c, u, 22.0);
  Linea(medida, "tramo 1", 4.0, 0.0, 120.5, 7, 2);
  Linea(medida, "tramo 2", 8.0, 120.5, 300.0, 8, 3);
  Linea(medida, "tramo 3", 10.0, 300.0, 410.0, 9, 4);
  Item(c, u, 1.0);
  ItemPorcentaje(c);
  plan_->ConstruirPorLineasMedicion(presupuesto_, true, 0);
  Reabrir();
  EXPECT_EQ(Arbol(), "01[Act1/2 Act2/2 Act3/2 Act4/2 Act5/2]");
  struct Caso {
    const char* codigo;
    const char* resumen;
    float inicio, fin;
    int primero, segundo;
    float dias;
    double importe;
  };
  const std::vector<Caso> casos = {{"Act1", "Resumen U tramo 1", 0.0F, 120.5F, 2, 7, 1.0F, 40.0},
                                   {"Act2", "Resumen U tramo 2", 120.5F, 300.0F, 3, 8, 2.0F, 80.0},
                                   {"Act3", "Resumen U tramo 3", 300.0F, 410.0F, 4, 9, 3.0F, 100.0},
                                   {"Act4", "Resumen U", 0.0F, 0.0F, 0, 0, 1.0F, 10.0}};
  for (const Caso& caso : casos) {
    Tarea* t = Unica(caso.codigo);
    EXPECT_EQ(t->ObtenerResumen(), caso.resumen) << caso.codigo;
    EXPECT_EQ(t->ObtenerTexto(), "") << caso.codigo;
    EXPECT_EQ(t->ObtenerPosicionInicial(), caso.inicio) << caso.codigo;
    EXPECT_EQ(t->ObtenerPosicionFinal(), caso.fin) << caso.codigo;
    EXPECT_EQ(t->ObtenerDuracion(), caso.dias) << caso.codigo;
    EXPECT_DOUBLE_EQ(Manual(t, 1), caso.importe) << caso.codigo;
    EXPECT_EQ(t->NumeroPartidas(), 1);
    if (caso.primero == 0) {
      EXPECT_TRUE(t->ReferenciaSimbolo().IsInvalid());
      EXPECT_EQ(t->NumeroMedicionesConPartidas(), 0);
      continue;
    }
    Simbolo* s = t->ObtenerSimbolo();
    EXPECT_EQ(s->ObtenerPrimerEntero(), caso.primero) << caso.codigo;
    EXPECT_EQ(s->ObtenerSegundoEntero(), caso.segundo) << caso.codigo;
    EXPECT_EQ(t->NumeroMedicionesConPartidas(), 1);
  }
  Retenido<Turno> medicion;
  ASSERT_EQ(Unica("Act1")->ObtenerMedicionesDePartidas()->Get(medicion.Recibir(), 0), 0);
  EXPECT_EQ(medicion->ObtenerTexto(), "tramo 1");
  EXPECT_EQ(Unica("Act5")->ObtenerDuracion(), 0.0F);
}

TEST_F(ConstruccionTest, FoldingSmallChaptersIntoTheirParents) {
  UnidadDeObra* u = UnidadConProceso("U", 4.0);
  auto hoja = [&](const char* codigo, CapituloPresupuesto* padre) { Item(Cap(codigo, padre), u, 1.0); };
  CapituloPresupuesto* c01 = Cap("01");
  hoja("01.1", c01);
  hoja("01.2", c01);
  CapituloPresupuesto* c02 = Cap("02");
  CapituloPresupuesto* c021 = Cap("02.1", c02);
  hoja("02.1.1", c021);
  hoja("02.1.2", c021);
  hoja("02.2", c02);
  hoja("03", nullptr);
  // 04.2 gathers two activities but keeps a sub-chapter whose own sub-chapter gathers two.
  CapituloPresupuesto* c04 = Cap("04");
  hoja("04.1", c04);
  CapituloPresupuesto* c042 = Cap("04.2", c04);
  hoja("04.2.1", c042);
  hoja("04.2.2", c042);
  CapituloPresupuesto* c0423 = Cap("04.2.3", c042);
  CapituloPresupuesto* c04231 = Cap("04.2.3.1", c0423);
  hoja("04.2.3.1.1", c04231);
  hoja("04.2.3.1.2", c04231);
  // A chapter of the plan made before the build is left alone.
  auto* previo = Nuevo(new CapituloActividades());
  previo->AsignarCodigo("PREVIO");
  EXPECT_EQ(previo->Store(0), 0);
  auto* sub = Nuevo(new CapituloActividades());
  sub->AsignarCodigo("PREVIO.1");
  EXPECT_EQ(sub->Store(0), 0);
  plan_->AnadirCapitulo(previo);
  previo->AnadirSubcapitulo(sub);
  Tarea* suelta = Retener(NuevaTarea(base_, "SUELTA"));
  sub->AnadirTarea(suelta);
  for (PtObject* o : std::vector<PtObject*>{suelta, sub, previo, plan_}) EXPECT_EQ(o->Store(0), 0);

  plan_->ConstruirPorCapitulos(presupuesto_, true);
  Reabrir();
  // A chapter of one activity gives it to the front of its parent; then one of several gives them
  // to a parent that has some, in code order. Nothing is lost.
  EXPECT_EQ(Arbol(),
            "PREVIO[]{PREVIO.1[SUELTA/3]} 01[Act001/2 Act002/2] 02[Act003/2 Act004/2 Act005/2] 03[Act006/2] "
            "04[Act007/2]{04.2[Act008/3 Act009/3]{04.2.3[]{04.2.3.1[Act010/5 Act011/5]}}}");
  EXPECT_EQ(TareaAllSet(base_).GetNum(), 12);
  EXPECT_EQ(CapituloActividadesAllSet(base_).GetNum(), 9);
}

}  // namespace
