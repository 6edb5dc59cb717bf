// Breaking activities down by auxiliary units and by items, adding their items into a list of
// items, merging the activities that take no time and turning a chapter into one activity, in a
// works database reopened after each change.
#include <gtest/gtest.h>

#include <string>

#include "tests/plan/unidades_prueba.h"
#include "works/acumulacion_partidas.h"

namespace {

class ReestructuracionTest : public UnidadesPrueba {
 protected:
  // A priced item of the unit with quantities 1 and 2.
  PartidaPrecio* ItemDe(UnidadDeObra* unidad, double q1, double q2 = 0.0) {
    auto* partida = Nuevo(new PartidaPrecio());
    partida->PonerUnidad(unidad);
    partida->PonerCantidad1(q1);
    partida->PonerCantidad2(q2);
    EXPECT_EQ(partida->Store(0), 0);
    return partida;
  }
  // A chapter of the plan (or under `padre`), stored.
  CapituloActividades* Capitulo(const char* codigo, CapituloActividades* padre = nullptr) {
    auto* c = Nuevo(new CapituloActividades());
    c->AsignarCodigo(codigo);
    c->AsignarTitulo(PtString("Titulo ") + codigo);
    if (padre) {
      padre->AnadirSubcapitulo(c);
      EXPECT_EQ(padre->Store(0), 0);
    } else {
      plan_->AnadirCapitulo(c);
      EXPECT_EQ(plan_->Store(0), 0);
    }
    EXPECT_EQ(c->Store(0), 0);
    return c;
  }
  // An activity of the chapter with the planned duration and keyword (none when empty).
  Tarea* En(CapituloActividades* c, const char* codigo, float duracion, const char* clave = "") {
    Tarea* t = Retener(NuevaTarea(base_, codigo));
    t->AsignarResumen(PtString("Resumen ") + codigo);
    t->AsignarDuracion(duracion);
    if (*clave) t->AnadirClave(clave);
    EXPECT_EQ(t->Store(0), 0);
    c->AnadirTarea(t);
    EXPECT_EQ(c->Store(0), 0);
    return t;
  }
  // The codes of the list's activities, each followed by "/" and its duration.
  static std::string Codigos(TareaOnDemandLSet& tareas) {
    std::string texto;
    for (int i = 0; i < tareas.GetNum(); ++i) {
      Retenido<Tarea> t;
      if (tareas.Get(t.Recibir(), i) < 0) continue;
      texto +=
          t->ObtenerCodigo().Narrow() + "/" + std::to_string(static_cast<int>(t->ObtenerDuracion())) + " ";
    }
    return texto;
  }
  // The activity's units (codes) and measurement totals, in order.
  static std::string Pares(Tarea& t) {
    std::string texto;
    for (int i = 0; i < t.ListaUnidades().GetNum(); ++i) {
      Retenido<Turno> u;
      if (t.ListaUnidades().Get(u.Recibir(), i) >= 0) texto += u->ObtenerCodigo().Narrow() + " ";
    }
    texto += ":";
    for (int i = 0; i < t.ListaMediciones().GetNum(); ++i)
      texto += " " + std::to_string(static_cast<int>(t.TotalMedicion(i)));
    return texto;
  }
};

TEST_F(ReestructuracionTest, ItemsAddedIntoAListOfItemsPerUnit) {
  UnidadDeObra* u = Unidad("U", 2.0);
  UnidadDeObra* v = Unidad("V", 3.0);
  Tarea* a = Actividad("A", 1.0F);
  for (auto* p : {ItemDe(u, 2.0, 1.0), ItemDe(u, 3.0, 1.0), ItemDe(v, 4.0)}) a->AnadirPartida(p);
  EXPECT_EQ(a->Store(0), 0);
  Tarea* porUnidades = Actividad("B", 1.0F);
  porUnidades->AnadirMedicion(Medida(7.0));
  porUnidades->AnadirUnidadDeObra(u);

  // A list of priced items, empty: one new item per unit, holding the sums.
  PartidaPrecioOnDemandLSet tipada(base_);
  a->AcumularPartidasEn(tipada);
  porUnidades->AcumularPartidasEn(tipada);  // mode by units: nothing
  ASSERT_EQ(tipada.GetNum(), 2);
  std::string sumas;
  for (int i = 0; i < 2; ++i) {
    Retenido<PartidaPrecio> p;
    ASSERT_EQ(tipada.Get(p.Recibir(), i), 0);
    sumas += std::to_string(static_cast<int>(p->Cantidad1())) + "," +
             std::to_string(static_cast<int>(p->Cantidad2())) + " ";
  }
  EXPECT_EQ(sumas, "5,2 4,0 ");

  // Any set: its item of a unit grows, other objects are left alone, the new items are appended.
  PtOnDemandSet generica(base_);
  PartidaPrecio* previa = ItemDe(u, 10.0);
  EXPECT_EQ(generica.Append(Medida(1.0)), 0);
  EXPECT_EQ(generica.Append(previa), 0);
  a->AcumularPartidasEn(generica);
  ASSERT_EQ(generica.GetNum(), 3);
  EXPECT_DOUBLE_EQ(previa->Cantidad1(), 15.0);
  PtObject* ultimo = nullptr;
  ASSERT_EQ(generica.Get(ultimo, 2), 0);
  const Retenido<PtObject> hecho(ultimo);
  auto* nueva = dynamic_cast<PartidaPrecio*>(ultimo);
  ASSERT_NE(nueva, nullptr);
  EXPECT_TRUE(nueva->ReferenciaUnidad().Refers(v));
  EXPECT_DOUBLE_EQ(nueva->Cantidad1(), 4.0);
}

TEST_F(ReestructuracionTest, BreakdownByItemsAndByAuxiliaryUnits) {
  CapituloActividades* c = Capitulo("C");
  // By items: each new activity lasts what its unit takes for the item's quantity (effective
  // process quantity 4): 10 -> 3 days, 8 -> 2, 0 -> none computed (the default 1 stays).
  Tarea* x = En(c, "X", 1.0F);
  int n = 0;
  for (double cantidad : {10.0, 8.0, 0.0}) {
    UnidadDeObra* unidad = UnidadConProceso("P" + std::to_string(n++), 4.0);
    ProcesoDe(*unidad)->AsignarCantidadEfectiva(4.0);
    EXPECT_EQ(ProcesoDe(*unidad)->Store(0), 0);
    x->AnadirPartida(ItemDe(unidad, cantidad));
  }
  EXPECT_EQ(x->Store(0), 0);
  x->DesglosarPorPartidas();

  // By auxiliary units: the lines of U's process are an element, A and B (positions 0, 1, 2).
  UnidadDeObra* u = UnidadConProceso("U", 1.0);
  UnidadDeObra* aux1 = UnidadConProceso("A", 1.0);
  aux1->AsignarResumen("Excavacion");
  UnidadDeObra* aux2 = UnidadConProceso("B", 1.0);
  aux2->AsignarResumen("Relleno");
  Linea(*u, Material("E", 1, 1.0), 1.0);
  Linea(*u, aux1, 2.0);
  Linea(*u, aux2, 3.0);
  Tarea* y = En(c, "Y", 4.0F);
  y->AsignarResumen("Terraplen");
  y->AnadirPartida(ItemDe(u, 6.0));
  EXPECT_EQ(y->Store(0), 0);
  // A unit with one auxiliary unit, and an activity without items: nothing.
  UnidadDeObra* w = UnidadConProceso("W", 1.0);
  Linea(*w, UnidadConProceso("S", 1.0), 1.0);
  Tarea* z = En(c, "Z", 1.0F);
  z->AnadirPartida(ItemDe(w, 1.0));
  EXPECT_EQ(z->Store(0), 0);
  z->DesglosarPorUnidades();
  Tarea* vacia = En(c, "V", 1.0F);
  vacia->DesglosarPorUnidades();
  y->DesglosarPorUnidades();

  Reabrir_();
  const Retenido<CapituloActividades> capitulo(BuscarIntervalo<CapituloActividades>("C"));
  EXPECT_EQ(Codigos(*capitulo->ObtenerListaTareas()), "Z/1 V/1 ");
  ASSERT_EQ(capitulo->ObtenerSubcapitulos()->GetNum(), 2);
  const Retenido<CapituloActividades> porPartidas(BuscarIntervalo<CapituloActividades>("X"));
  EXPECT_EQ(Codigos(*porPartidas->ObtenerListaTareas()), "X.0/3 X.1/2 X.2/1 ");
  const Retenido<CapituloActividades> porUnidades(BuscarIntervalo<CapituloActividades>("Y"));
  EXPECT_EQ(porUnidades->ObtenerTitulo(), "Terraplen");
  EXPECT_EQ(Codigos(*porUnidades->ObtenerListaTareas()), "Y.1/1 Y.2/1 ");
  EXPECT_EQ(BuscarTarea(base_, "Y"), nullptr);
  // The item stays on the first new activity (counted once); the others carry their unit alone.
  for (const auto& [codigo, resumen, unidad, partidas] :
       {std::tuple{"Y.1", "Excavacion", "A", 1}, std::tuple{"Y.2", "Relleno", "B", 0}}) {
    const Retenido<Tarea> t(BuscarTarea(base_, codigo));
    ASSERT_NE(t.get(), nullptr) << codigo;
    EXPECT_EQ(t->ObtenerResumen(), resumen);
    EXPECT_EQ(t->NumeroPartidas(), partidas);
    EXPECT_EQ(Pares(*t), std::string(unidad) + " :");
  }
}

// A breakdown keeps the plan's amounts and resources. Unit U = 2 A (2.00) + 1 B (3.00) = 7.00, A and
// B of one element each; item P1 = 6 U = 42.00, P2 = 4 A = 8.00. X lists P1 and P2, Y lists P1: the
// plan's amount 1 is 92.00 before and after Y is broken down by units and X by items. An activity
// that covers part of an item by a measurement hands the measurement on with the item.
TEST_F(ReestructuracionTest, BreakdownsKeepThePlansAmountsAndResources) {
  const auto priced = [&](UnidadDeObra* u, double precio) {
    u->AsignarEstadoCalculo(2);
    u->AsignarPrecioGuardado(0, Precio(Dinero(precio, 2)));
    EXPECT_EQ(u->Store(0), 0);
  };
  UnidadDeObra* a = UnidadConProceso("A", 1.0);
  Linea(*a, Material("EA", 1, 2.0), 1.0);
  priced(a, 2.0);
  UnidadDeObra* b = UnidadConProceso("B", 1.0);
  Linea(*b, Material("EB", 2, 3.0), 1.0);
  priced(b, 3.0);
  UnidadDeObra* u = UnidadConProceso("U", 1.0);
  Linea(*u, a, 2.0);
  Linea(*u, b, 1.0);
  priced(u, 7.0);
  PartidaPrecio* p1 = ItemDe(u, 6.0);
  PartidaPrecio* p2 = ItemDe(a, 4.0);
  CapituloActividades* c = Capitulo("C");
  Tarea* x = En(c, "X", 2.0F);
  x->AnadirPartida(p1);
  x->AnadirPartida(p2);
  EXPECT_EQ(x->Store(0), 0);
  Tarea* y = En(c, "Y", 2.0F);
  y->AnadirPartida(p1);
  EXPECT_EQ(y->Store(0), 0);
  // The plan's amount 1 and its resource lines by element, read from a reopened database.
  const auto estado = [&] {
    Reabrir_();
    Dinero importe;
    plan_->Importe1(importe);
    PtOnDemandSet lineas(base_);
    plan_->ReunirRecursos(&lineas, "");
    std::string texto = std::to_string(importe.Valor()).substr(0, 6);
    for (int i = 0; i < lineas.GetNum(); ++i) {
      PtObject* objeto = nullptr;
      if (lineas.Get(objeto, i) < 0) continue;
      const Retenido<PtObject> retenido(objeto);
      auto* linea = dynamic_cast<Consumo*>(objeto);
      const Retenido<Elemento> e(linea && linea->TieneElemento() ? linea->Elemento() : nullptr);
      texto += " " + (e ? e->ObtenerCodigo().Narrow() : std::string("-")) + "=" +
               std::to_string(static_cast<int>(linea ? linea->Rendimiento() * 10 + 0.5 : 0));
    }
    return texto;
  };
  const std::string antes = estado();
  EXPECT_EQ(antes.substr(0, 6), "92.000");
  {
    const Retenido<Tarea> t(BuscarTarea(base_, "Y"));
    t->DesglosarPorUnidades();
  }
  EXPECT_EQ(estado(), antes);
  {
    const Retenido<Tarea> t(BuscarTarea(base_, "X"));
    t->DesglosarPorPartidas();
  }
  EXPECT_EQ(estado(), antes);

  // Z covers 2 of P1's 6 units by a measurement, and P2 whole: 14 + 8 = 22 more.
  const Retenido<CapituloActividades> capitulo(BuscarIntervalo<CapituloActividades>("C"));
  Tarea* z = En(capitulo.get(), "Z", 2.0F);
  const auto itemDe = [&](const char* codigo) {
    const Retenido<Tarea> t(BuscarTarea(base_, codigo));
    Turno* item = nullptr;
    EXPECT_EQ(t->ListaPartidas().Get(item, 0), 0);
    return Retener(dynamic_cast<Partida*>(item));
  };
  Partida* primera = itemDe("X.0");
  z->AnadirPartida(primera);
  z->AnadirMedicionDePartida(Medida(2.0, primera));
  z->AnadirPartida(itemDe("X.1"));
  EXPECT_EQ(z->Store(0), 0);
  const std::string conZ = estado();
  EXPECT_EQ(conZ.substr(0, 6), "114.00");
  {
    const Retenido<Tarea> t(BuscarTarea(base_, "Z"));
    t->DesglosarPorPartidas();
  }
  EXPECT_EQ(estado(), conZ);
}

TEST_F(ReestructuracionTest, ActivitiesThatTakeNoTimeMergeIntoTheNextOfTheirKind) {
  UnidadDeObra* u = Unidad("U", 1.0);
  UnidadDeObra* v = Unidad("V", 1.0);
  CapituloActividades* c = Capitulo("C");
  // R1 (two pairs, 10 a day) merges into Q1 (one pair of the same unit, 2 days).
  Tarea* r1 = En(c, "R1", 0.0F, "desmonte");
  r1->AsignarCadena1Numero(10.0);
  r1->AsignarPosicionInicial(100.0F);
  r1->AsignarPosicionFinal(200.0F);
  r1->AnadirMedicion(Medida(25.0));
  r1->AnadirUnidadDeObra(u);
  r1->AnadirMedicion(Medida(5.0));
  r1->AnadirUnidadDeObra(v);
  EXPECT_EQ(r1->Store(0), 0);
  Tarea* q1 = En(c, "Q1", 2.0F, "desmonte");
  q1->AsignarPosicionInicial(150.0F);
  q1->AsignarPosicionFinal(400.0F);
  q1->AnadirMedicion(Medida(20.0));
  q1->AnadirUnidadDeObra(u);
  EXPECT_EQ(q1->Store(0), 0);
  // A successor of R1, and an activity without partner.
  Tarea* s = En(c, "S", 2.0F, "relleno");
  EXPECT_EQ(s->AnadirPredecesora(r1, Tarea::kFinComienzo, 0.0F), 0);
  En(c, "T", 0.0F, "relleno");
  // R2 has a pair, its partner is in mode by items: it is not merged.
  Tarea* r2 = En(c, "R2", 0.0F, "desmonte");
  r2->AnadirMedicion(Medida(8.0));
  r2->AnadirUnidadDeObra(v);
  EXPECT_EQ(r2->Store(0), 0);
  Tarea* q2 = En(c, "Q2", 3.0F, "desmonte");
  q2->AnadirPartida(Item("P", 1.0, 1.0));
  EXPECT_EQ(q2->Store(0), 0);

  c->FusionarTareas();
  Reabrir_();
  const Retenido<CapituloActividades> capitulo(BuscarIntervalo<CapituloActividades>("C"));
  EXPECT_EQ(Codigos(*capitulo->ObtenerListaTareas()), "Q1/5 S/2 T/1 R2/1 Q2/3 ");
  EXPECT_EQ(BuscarTarea(base_, "R1"), nullptr);
  EXPECT_EQ(PredecesoraAllSet(base_).GetNum(), 0);
  const Retenido<Tarea> q(BuscarTarea(base_, "Q1"));
  EXPECT_EQ(q->ObtenerResumen(), "Resumen R1 Resumen Q1");
  // Every quantity kept, the lists parallel; 45 at 10 a day: 4.5 days, 5 after rounding.
  EXPECT_EQ(Pares(*q), "U V : 45 5");
  EXPECT_FLOAT_EQ(q->ObtenerPosicionInicial(), 100.0F);
  EXPECT_FLOAT_EQ(q->ObtenerPosicionFinal(), 400.0F);
  const Retenido<Tarea> sucesora(BuscarTarea(base_, "S"));
  EXPECT_EQ(sucesora->NumeroPredecesoras(), 0);
  const Retenido<Tarea> sinFusion(BuscarTarea(base_, "R2"));
  EXPECT_EQ(Pares(*sinFusion), "V : 8");
}

TEST_F(ReestructuracionTest, AMergedActivityHandsItsBudgetItemsOver) {
  // Items by code (their units priced the same), quantities 1 and 2.
  auto item = [this](const char* codigo, double precio, double q1, double q2 = 0.0) {
    PartidaPrecio* p = Item(codigo, precio, q1, q2);
    p->PonerCodigo(codigo);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  };
  // The activity's items (codes, each with its factor when not 1) and measurement totals.
  auto referencias = [](Tarea& t) {
    std::string texto;
    for (int i = 0; i < t.ListaPartidas().GetNum(); ++i) {
      Retenido<Turno> p;
      if (t.ListaPartidas().Get(p.Recibir(), i) < 0) continue;
      texto += dynamic_cast<Partida&>(*p).Codigo().Narrow();
      if (t.ObtenerFactorPartida(p.get()) != 1.0F)
        texto += "*" + std::to_string(t.ObtenerFactorPartida(p.get()));
      texto += " ";
    }
    texto += ":";
    for (TurnoOnDemandLSet* lista : {&t.ListaMediciones(), &t.ListaMediciones2()}) {
      for (int i = 0; i < lista->GetNum(); ++i) {
        Retenido<Turno> m;
        if (lista->Get(m.Recibir(), i) >= 0)
          texto += " " + std::to_string(static_cast<int>(dynamic_cast<Medicion&>(*m).Total()));
      }
      texto += " /";
    }
    return texto;
  };
  CapituloActividades* c = Capitulo("C");
  // R: A all of it (factor 0.5), B by a measurement for each amount, S by a measurement; and a
  // unit of work. Q: S by another measurement, D all of it.
  PartidaPrecio* a = item("A", 2.0, 10.0, 4.0);
  PartidaPrecio* b = item("B", 5.0, 10.0, 6.0);
  PartidaPrecio* comun = item("S", 3.0, 20.0);
  Tarea* r = En(c, "R", 0.0F, "desmonte");
  for (Partida* p : {a, b, comun}) r->AnadirPartida(p);
  r->AsignarFactorPartida(a, 0.5F);
  EXPECT_EQ(r->ListaMediciones().Append(Medida(3.0, b)), 0);
  EXPECT_EQ(r->ListaMediciones().Append(Medida(4.0, comun)), 0);
  EXPECT_EQ(r->ListaMediciones2().Append(Medida(1.0, b)), 0);
  EXPECT_EQ(r->ListaUnidades().Append(Unidad("X", 1.0)), 0);
  EXPECT_EQ(r->Store(0), 0);
  Tarea* q = En(c, "Q", 3.0F, "desmonte");
  q->AnadirPartida(comun);
  q->AnadirPartida(item("D", 7.0, 1.0));
  EXPECT_EQ(q->ListaMediciones().Append(Medida(2.0, comun)), 0);
  EXPECT_EQ(q->Store(0), 0);
  // An activity with an item whose partner has a pair and no items: not merged.
  Tarea* r2 = En(c, "R2", 0.0F, "relleno");
  r2->AnadirPartida(item("E", 1.0, 5.0));
  EXPECT_EQ(r2->Store(0), 0);
  Tarea* q2 = En(c, "Q2", 2.0F, "relleno");
  q2->AnadirMedicion(Medida(8.0));
  q2->AnadirUnidadDeObra(Unidad("V", 1.0));
  EXPECT_EQ(q2->Store(0), 0);
  // Another chapter: R3 covers T all of it and U by a measurement, Q3 the other way round.
  CapituloActividades* w = Capitulo("W");
  PartidaPrecio* t = item("T", 1.0, 10.0);
  PartidaPrecio* u = item("U", 1.0, 30.0);
  Tarea* r3 = En(w, "R3", 0.0F, "t");
  r3->AnadirPartida(t);
  r3->AnadirPartida(u);
  EXPECT_EQ(r3->ListaMediciones().Append(Medida(5.0, u)), 0);
  EXPECT_EQ(r3->Store(0), 0);
  Tarea* q3 = En(w, "Q3", 1.0F, "t");
  q3->AnadirPartida(u);
  q3->AnadirPartida(t);
  EXPECT_EQ(q3->ListaMediciones().Append(Medida(1.0, t)), 0);
  EXPECT_EQ(q3->Store(0), 0);
  Dinero antes1;
  Dinero antes2;
  c->Importe1(antes1);
  c->Importe2(antes2);
  EXPECT_DOUBLE_EQ(antes1.Valor(), 20.0 + 15.0 + 12.0 + 6.0 + 7.0 + 5.0 + 8.0);
  EXPECT_DOUBLE_EQ(antes2.Valor(), 8.0 + 5.0);

  c->FusionarTareas();
  w->FusionarTareas();
  Reabrir_();
  const Retenido<CapituloActividades> capitulo(BuscarIntervalo<CapituloActividades>("C"));
  EXPECT_EQ(Codigos(*capitulo->ObtenerListaTareas()), "Q/3 R2/1 Q2/2 ");
  EXPECT_EQ(BuscarTarea(base_, "R"), nullptr);
  // Amounts 1 and 2 unchanged: every item and measurement of R is Q's now, A with its factor.
  Dinero despues1;
  Dinero despues2;
  EXPECT_DOUBLE_EQ(capitulo->Importe1(despues1).Valor(), antes1.Valor());
  EXPECT_DOUBLE_EQ(capitulo->Importe2(despues2).Valor(), antes2.Valor());
  const Retenido<Tarea> fusion(BuscarTarea(base_, "Q"));
  EXPECT_EQ(referencias(*fusion), "S D B A*0.500000 : 2 3 4 / 1 /");
  EXPECT_EQ(Pares(*fusion), "X : 2 3 4");
  const Retenido<Tarea> sinFusion(BuscarTarea(base_, "R2"));
  EXPECT_EQ(referencias(*sinFusion), "E : / /");
  const Retenido<Tarea> pares(BuscarTarea(base_, "Q2"));
  EXPECT_EQ(Pares(*pares), "V : 8");
  // Each item covered as far as either covered it: T and U all of them (10 + 30).
  const Retenido<Tarea> ambas(BuscarTarea(base_, "Q3"));
  EXPECT_EQ(referencias(*ambas), "U T : / /");
  Dinero importe;
  EXPECT_DOUBLE_EQ(ambas->Importe1(importe).Valor(), 40.0);
}

TEST_F(ReestructuracionTest, AChapterWithoutSubchaptersBecomesOneActivity) {
  CapituloActividades* padre = Capitulo("P");
  CapituloActividades* hoja = Capitulo("H", padre);
  hoja->AsignarTexto("Texto de H");
  EXPECT_EQ(hoja->Store(0), 0);
  Capitulo("M", padre);
  En(padre, "P1", 1.0F);
  PartidaPrecio* comun = Item("I1", 1.0, 1.0);
  Tarea* a = En(hoja, "A", 1.0F);
  a->AnadirPartida(comun);
  EXPECT_EQ(a->Store(0), 0);
  Tarea* b = En(hoja, "B", 1.0F);
  b->AnadirPartida(comun);
  b->AnadirPartida(Item("I2", 1.0, 1.0));
  EXPECT_EQ(b->Store(0), 0);
  EXPECT_EQ(padre->ConvertirEnTarea(), nullptr);  // it has sub-chapters
  EXPECT_NE(Retenido<Tarea>(hoja->ConvertirEnTarea()).get(), nullptr);
  // At the top: a loose activity of the plan.
  CapituloActividades* arriba = Capitulo("ARRIBA");
  En(arriba, "D", 1.0F);
  EXPECT_NE(Retenido<Tarea>(arriba->ConvertirEnTarea()).get(), nullptr);

  Reabrir_();
  const Retenido<CapituloActividades> p(BuscarIntervalo<CapituloActividades>("P"));
  EXPECT_EQ(Codigos(*p->ObtenerListaTareas()), "H/1 P1/1 ");
  ASSERT_EQ(p->ObtenerSubcapitulos()->GetNum(), 1);
  EXPECT_EQ(BuscarIntervalo<CapituloActividades>("H"), nullptr);
  EXPECT_EQ(BuscarIntervalo<CapituloActividades>("ARRIBA"), nullptr);
  for (const char* codigo : {"A", "B", "D"}) EXPECT_EQ(BuscarTarea(base_, codigo), nullptr) << codigo;
  const Retenido<Tarea> h(BuscarTarea(base_, "H"));
  EXPECT_EQ(h->ObtenerResumen(), "Titulo H");
  EXPECT_EQ(h->ObtenerTexto(), "Texto de H");
  EXPECT_EQ(h->ObtenerNivel(), p->ObtenerNivel() + 1);
  EXPECT_EQ(h->NumeroPartidas(), 2);
  EXPECT_EQ(Codigos(*plan_->ObtenerListaTareas()), "ARRIBA/1 ");
  EXPECT_EQ(plan_->ObtenerCapitulos()->GetNum(), 1);
}

}  // namespace
