// Copies of chapter trees and budgets, checked after closing and reopening real stores: the copy of
// a chapter's content in its own store, the copy of a chapter into another store, the duplicate of
// a budget, the copy of a budget into another store, and bad input that ends a copy cleanly.
#include <string>

#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/excepciones_persistencia.h"
#include "tests/works/mediciones_prueba.h"
#include "works/obra.h"

namespace {

class CopiasPresupuestoTest : public MedicionesTest {
 protected:
  void TearDown() override {
    Soltar();
    if (otra_) CerrarBase(otra_);
    MedicionesTest::TearDown();
  }

  UnidadDeObra* Unidad(PtBase* base, const char* codigo) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base), 0);
    unidad->AsignarCodigo(codigo);
    unidad->AsignarEstadoCalculo(2);
    EXPECT_EQ(unidad->Store(0), 0);
    return unidad;
  }
  CapituloPresupuesto* Capitulo(PtBase* base, const char* codigo) {
    auto* c = Retener(Guardar(base, new CapituloPresupuesto(codigo)));
    c->AsignarTitulo(PtString(std::string("Titulo ") + codigo));
    c->AsignarCadena1(PtString(std::string("K") + codigo));
    c->AsignarCadena2(PtString(std::string("S") + codigo));
    EXPECT_EQ(c->Store(0), 0);
    return c;
  }
  void Colgar(CapituloPresupuesto* padre, CapituloPresupuesto* hijo) {
    padre->AnadirSubcapitulo(hijo);
    EXPECT_EQ(padre->Store(0), 0);
    EXPECT_EQ(hijo->Store(0), 0);
  }
  // A priced item of the chapter (unit may be null) with quantities 1-3, factor, frozen quantity
  // and one measurement of one line of value 5.
  PartidaPrecio* Partida_(CapituloPresupuesto* capitulo, UnidadDeObra* unidad) {
    auto* p = Retener(new PartidaPrecio(capitulo));
    EXPECT_EQ(p->Assign(capitulo->GetBase()), 0);
    p->PonerUnidad(unidad);
    p->PonerCantidad1(1);
    p->PonerCantidad2(2);
    p->PonerCantidad3(3);
    p->PonerFactor(1.5);
    p->PonerCantidadCongelada(4);
    p->AsignarCadena4("cuatro");
    EXPECT_EQ(p->Store(0), 0);
    if (capitulo->GetBase() == base_) {
      Medicion* m = NuevaMedicion(1, "M");
      NuevaLinea(m, {5});
      m->PonerPartida(p);
      EXPECT_EQ(m->Store(0), 0);
      p->AnadirMedicion(m);
    }
    capitulo->AnadirPartida(p);
    EXPECT_EQ(p->Store(0), 0);
    EXPECT_EQ(capitulo->Store(0), 0);
    return p;
  }
  // C (C1 with an item of U2, C2) with an item of U1, factor 2 and yield 3.
  CapituloPresupuesto* Arbol(PtBase* base) {
    CapituloPresupuesto* c = Capitulo(base, "C");
    c->PonerFactor(2);
    c->PonerRendimiento(3);
    CapituloPresupuesto* c1 = Capitulo(base, "C1");
    Colgar(c, c1);
    Colgar(c, Capitulo(base, "C2"));
    Partida_(c, Unidad(base, "U1"));
    Partida_(c1, Unidad(base, "U2"));
    EXPECT_EQ(c->Store(0), 0);
    return c;
  }
  template <class T, class R>
  T* Cargar(R& referencia) {
    T* objeto = nullptr;
    EXPECT_EQ(referencia.Get(objeto), 0);
    return Retener(objeto);
  }
  template <class T>
  T* Entrada(PtObjectSet& lista, int i) {
    PtObject* objeto = nullptr;
    EXPECT_EQ(lista.Get(objeto, i), 0);
    Retener(objeto);
    return dynamic_cast<T*>(objeto);
  }
  void ReabrirAmbas() {
    Reabrir_();
    if (otra_) Reabrir(otra_);
  }

  PtBase* otra_ = nullptr;
};

// The item copied into `copia` from the fixture's item: quantities, snapshot, factor, strings and a
// measurement of its own with the same line.
void ComprobarPartida(PartidaPrecio& copia, const char* unidad) {
  EXPECT_EQ(copia.Codigo().Narrow(), unidad);
  EXPECT_EQ(copia.CantidadGuardada1(), 1);
  EXPECT_EQ(copia.CantidadGuardada2(), 2);
  EXPECT_EQ(copia.CantidadGuardada3(), 3);
  EXPECT_EQ(copia.FactorGuardado(), 1.5);
  EXPECT_EQ(copia.CantidadCongeladaGuardada(), 4);
  EXPECT_EQ(copia.ObtenerCadena4().Narrow(), "cuatro");
}

TEST_F(CopiasPresupuestoTest, AChaptersContentIsCopiedIntoAnotherChapterOfItsStore) {
  Base("contenido", true);
  CapituloPresupuesto* c = Arbol(base_);
  const PtString infoC = c->GetInfo();
  CapituloPresupuesto* t = Capitulo(base_, "T");
  t->PonerNivel(1);
  c->CopiarContenidoEn(c);  // into itself: nothing
  EXPECT_TRUE(c->Origen().IsInvalid());
  EXPECT_EQ(c->Subcapitulos().GetNum(), 2);
  c->CopiarContenidoEn(t);

  Reabrir_();
  t = Retener(Buscar<CapituloPresupuesto>(base_, "T"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ObtenerTitulo().Narrow(), "Titulo C");
  EXPECT_EQ(t->ObtenerCadena1Generica().Narrow(), "KC");
  EXPECT_EQ(t->ObtenerCadena2().Narrow(), "SC");
  EXPECT_EQ(t->FactorGuardado(), 2);
  EXPECT_EQ(t->RendimientoGuardado(), 3);
  EXPECT_EQ(Cargar<CapituloPresupuesto>(t->Origen())->GetInfo(), infoC);
  ASSERT_EQ(Nombres(t->Subcapitulos()), (std::vector<std::string>{"C1", "C2"}));
  for (int i = 0; i < 2; ++i) {
    auto* nuevo = Entrada<CapituloPresupuesto>(t->Subcapitulos(), i);
    auto* origen = Cargar<CapituloPresupuesto>(nuevo->Origen());
    EXPECT_NE(nuevo->GetInfo(), origen->GetInfo());
    EXPECT_EQ(origen->ObtenerCodigo(), nuevo->ObtenerCodigo());
    EXPECT_EQ(nuevo->ObtenerTitulo(), origen->ObtenerTitulo());
    EXPECT_EQ(nuevo->ObtenerCadena1Generica(), origen->ObtenerCadena1Generica());
    EXPECT_EQ(Cargar<CapituloPresupuesto>(nuevo->Padre())->GetInfo(), t->GetInfo());
    EXPECT_EQ(nuevo->NivelAlmacenado(), 2);
  }
  auto* t1 = Entrada<CapituloPresupuesto>(t->Subcapitulos(), 0);
  ASSERT_EQ(Nombres(t1->Partidas()), std::vector<std::string>{"U2"});
  ASSERT_EQ(Nombres(t->Partidas()), std::vector<std::string>{"U1"});
  auto* copia = Entrada<PartidaPrecio>(t->Partidas(), 0);
  ComprobarPartida(*copia, "U1");
  EXPECT_EQ(Cargar<CapituloPresupuesto>(copia->CapituloPadre())->GetInfo(), t->GetInfo());
  // Same store: the same unit; the measurement is a copy that points at the new item.
  EXPECT_EQ(PtAllSetOf<UnidadDeObra>(base_).GetNum(), 2);
  ASSERT_EQ(copia->Mediciones()->GetNum(), 1);
  auto* medicion = Entrada<Medicion>(*copia->Mediciones(), 0);
  EXPECT_EQ(medicion->Lineas().GetNum(), 1);
  EXPECT_EQ(PtAllSetOf<Medicion>(base_).GetNum(), 4);  // two items, each measured, copied
  EXPECT_EQ(PtAllSetOf<CapituloPresupuesto>(base_).GetNum(), 6);
  // The source is as it was.
  c = Retener(Buscar<CapituloPresupuesto>(base_, "C"));
  EXPECT_TRUE(c->Origen().IsInvalid());
  EXPECT_EQ(Nombres(c->Subcapitulos()), (std::vector<std::string>{"C1", "C2"}));
}

TEST_F(CopiasPresupuestoTest, AChapterCopiedIntoAnotherStoreKeepsCodesAndMakesEachUnitOnce) {
  Base("origen", true);
  CapituloPresupuesto* c = Arbol(base_);
  auto* c2 = Retener(Buscar<CapituloPresupuesto>(base_, "C2"));
  Partida_(c2, Retener(Buscar<UnidadDeObra>(base_, "U1")));  // U1 a second time
  Partida_(c, nullptr);                                      // no unit: passed over
  otra_ = CrearBase("destino");
  GuardarBanco(otra_, [](Banco&) {});
  auto* t = Retener(Guardar(otra_, new CapituloPresupuesto()));
  t->PonerNivel(0);  // not computed: the levels below are not either
  c->CopiarEn(t);

  ReabrirAmbas();
  t = Retener(Buscar<CapituloPresupuesto>(otra_, "C"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ObtenerTitulo().Narrow(), "Titulo C");
  EXPECT_EQ(t->ObtenerCadena1Generica().Narrow(), "KC");
  EXPECT_EQ(t->FactorGuardado(), 2);
  EXPECT_EQ(t->RendimientoGuardado(), 3);
  EXPECT_TRUE(t->Origen().IsInvalid());
  ASSERT_EQ(Nombres(t->Subcapitulos()), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(Nombres(t->Partidas()), std::vector<std::string>{"U1"});
  auto* t2 = Entrada<CapituloPresupuesto>(t->Subcapitulos(), 1);
  EXPECT_EQ(Cargar<CapituloPresupuesto>(t2->Padre())->GetInfo(), t->GetInfo());
  EXPECT_EQ(t2->NivelAlmacenado(), 0);
  ASSERT_EQ(Nombres(t2->Partidas()), std::vector<std::string>{"U1"});
  // Each unit made once in the other store; the items point at those.
  EXPECT_EQ(PtAllSetOf<UnidadDeObra>(otra_).GetNum(), 2);
  auto* u1 = Retener(Buscar<UnidadDeObra>(otra_, "U1"));
  for (PartidaPrecio* p :
       {Entrada<PartidaPrecio>(t->Partidas(), 0), Entrada<PartidaPrecio>(t2->Partidas(), 0)}) {
    ComprobarPartida(*p, "U1");
    EXPECT_EQ(Cargar<UnidadDeObra>(p->ReferenciaUnidad())->GetInfo(), u1->GetInfo());
  }
  EXPECT_EQ(Entrada<PartidaPrecio>(t->Partidas(), 0)->Mediciones()->GetNum(), 1);
  EXPECT_EQ(PtAllSetOf<PartidaPrecio>(otra_).GetNum(), 3);
  EXPECT_EQ(PtAllSetOf<CapituloPresupuesto>(otra_).GetNum(), 3);
}

TEST_F(CopiasPresupuestoTest, ABudgetDuplicatedKeepsOneCertificationAndPointsItsChaptersBack) {
  Base("duplicado", true);
  auto* ci = Retener(new Porcentaje());
  ASSERT_EQ(ci->Assign(base_), 0);
  ci->AsignarCodigo("%CI");
  ci->AnadirValor(6.3);
  ASSERT_EQ(ci->Store(0), 0);
  auto* p = Retener(Guardar(base_, new Presupuesto()));
  p->AsignarCodigo("__X");
  p->AsignarCodigo2("X2");
  p->AsignarTitulo("Titulo");
  p->AsignarTexto("Texto");
  p->AsignarUnidad("ud");
  p->PonerImporte(Dinero(1234.56, 2));
  p->PonerSegundoImporte(Dinero(100.5, 2));
  p->PonerTercerImporte(Dinero(7.0, 2));
  p->PonerImportePesetasGuardado(Dinero(205413.5, 2));
  for (int n : {1, 2}) {
    auto* cert = Retener(Guardar(base_, new Certificacion()));
    cert->PonerNumero(n);
    cert->AsignarTexto(n == 1 ? "primera" : "segunda");
    cert->PonerImporteGuardado1(Dinero(10.0 * n, 2));
    ASSERT_EQ(cert->Store(0), 0);
    ASSERT_EQ(p->Certificaciones().Append(cert), 0);
  }
  CapituloPresupuesto* a = Arbol(base_);
  p->AnadirCapitulo(a);
  ASSERT_EQ(p->Store(0), 0);
  const PtString infoA = a->GetInfo();
  auto* d = Retener(new Presupuesto());
  ASSERT_EQ(d->Assign(base_), 0);
  p->DuplicarEn(d);
  const PtString infoD = d->GetInfo();

  Reabrir_();
  d = Retener(dynamic_cast<Presupuesto*>(CargarObjetoPorInformacion(infoD, base_)));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CodigoGuardado().Narrow(), "!!X");
  EXPECT_EQ(d->Codigo().Narrow(), "__X");
  EXPECT_EQ(d->ObtenerCodigo2().Narrow(), "X2");
  EXPECT_EQ(d->ObtenerTitulo().Narrow(), "Titulo");
  EXPECT_EQ(d->ObtenerTexto().Narrow(), "Texto");
  EXPECT_EQ(d->Unidad().Narrow(), "ud");
  EXPECT_EQ(d->ValorPorcentajeCI(), 6.3F);
  EXPECT_EQ(d->Importe().Valor(), 1234.56);
  EXPECT_EQ(d->Importe().Decimales(), 2);
  EXPECT_EQ(d->SegundoImporte().Valor(), 100.5);
  EXPECT_EQ(d->ImportePesetasGuardado().Valor(), 205413.5);
  EXPECT_EQ(d->TercerImporte().Valor(), 0);
  // "%CI" written back with its own value, not narrowed to a float.
  ci = Retener(Buscar<Porcentaje>(base_, "%CI"));
  EXPECT_EQ(ci->Valor(0), 6.3);
  // One certification: a copy of the second.
  ASSERT_EQ(d->Certificaciones().GetNum(), 1);
  auto* cert = Entrada<Certificacion>(d->Certificaciones(), 0);
  EXPECT_EQ(cert->Numero(), 2);
  EXPECT_EQ(cert->ObtenerTexto().Narrow(), "segunda");
  EXPECT_EQ(cert->ImporteGuardado1().Valor(), 20);
  EXPECT_EQ(PtAllSetOf<Certificacion>(base_).GetNum(), 3);
  // The chapters are new and point back at the source's.
  ASSERT_EQ(Nombres(d->CapitulosPrimerNivel()), std::vector<std::string>{"C"});
  auto* copia = Entrada<CapituloPresupuesto>(d->CapitulosPrimerNivel(), 0);
  EXPECT_NE(copia->GetInfo(), infoA);
  EXPECT_EQ(Cargar<CapituloPresupuesto>(copia->Origen())->GetInfo(), infoA);
  EXPECT_EQ(Nombres(copia->Subcapitulos()), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(Nombres(copia->Partidas()), std::vector<std::string>{"U1"});
}

TEST_F(CopiasPresupuestoTest, ABudgetCopiedIntoAnotherStoreJoinsItsWork) {
  Base("fuente", true);
  auto* p = Retener(Guardar(base_, new Presupuesto()));
  p->AsignarCodigo("__Y");
  p->AsignarTitulo("Titulo");
  p->AsignarTexto("Texto");
  p->AsignarUnidad("ud");
  p->PonerTextoContrata("Contrata");
  p->PonerTextoAuxiliar("Auxiliar");
  p->PonerFecha(PtDate(3, 4, 2016));
  p->AsignarCadena1("K");
  p->PonerImporte(Dinero(99.0, 2));
  auto* cert = Retener(Guardar(base_, new Certificacion()));
  ASSERT_EQ(p->Certificaciones().Append(cert), 0);
  auto* s = Retener(Guardar(base_, new Presupuesto()));
  s->AsignarCodigo("S");
  ASSERT_EQ(s->Store(0), 0);
  p->AnadirSubpresupuesto(s);
  p->AnadirCapitulo(Arbol(base_));
  auto* propia = Retener(new PartidaPrecio(p));
  ASSERT_EQ(propia->Assign(base_), 0);
  propia->PonerUnidad(Unidad(base_, "U3"));
  propia->PonerCantidad1(5);
  ASSERT_EQ(propia->Store(0), 0);
  ASSERT_EQ(p->Partidas().Append(propia), 0);
  ASSERT_EQ(p->Store(0), 0);
  otra_ = CrearBase("copia");
  GuardarBanco(otra_, [](Banco&) {});
  Retener(Guardar(otra_, new Obra()));
  auto* d = Retener(new Presupuesto());
  ASSERT_EQ(d->Assign(otra_), 0);
  p->CopiarEn(d);

  ReabrirAmbas();
  d = Retener(Buscar<Presupuesto>(otra_, "__Y"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->CodigoGuardado().Narrow(), "!!Y");
  EXPECT_EQ(d->ObtenerTitulo().Narrow(), "Titulo");
  EXPECT_EQ(d->ObtenerTexto().Narrow(), "Texto");
  EXPECT_EQ(d->Unidad().Narrow(), "ud");
  EXPECT_EQ(d->TextoContrata().Narrow(), "Contrata");
  EXPECT_EQ(d->TextoAuxiliar().Narrow(), "Auxiliar");
  EXPECT_EQ(d->Fecha().ToInt(), 20160403);
  EXPECT_EQ(d->ObtenerCadena1Generica().Narrow(), "K");
  EXPECT_EQ(d->Importe().Valor(), 0);  // no amounts, no certification
  EXPECT_EQ(d->Certificaciones().GetNum(), 0);
  EXPECT_EQ(Nombres(d->Subpresupuestos()), std::vector<std::string>{"S"});
  ASSERT_EQ(Nombres(d->CapitulosPrimerNivel()), std::vector<std::string>{"C"});
  auto* c = Entrada<CapituloPresupuesto>(d->CapitulosPrimerNivel(), 0);
  EXPECT_EQ(Nombres(c->Subcapitulos()), (std::vector<std::string>{"C1", "C2"}));
  ASSERT_EQ(Nombres(d->Partidas()), std::vector<std::string>{"U3"});
  auto* item = Entrada<PartidaPrecio>(d->Partidas(), 0);
  EXPECT_EQ(item->Cantidad1(), 5);
  EXPECT_EQ(Cargar<Presupuesto>(item->PresupuestoPadre())->GetInfo(), d->GetInfo());
  EXPECT_EQ(PtAllSetOf<UnidadDeObra>(otra_).GetNum(), 3);
  // Both budgets, not to be justified, joined the other store's work.
  auto* obra = Retener(Buscar<Obra>(otra_, ""));
  ASSERT_NE(obra, nullptr);
  EXPECT_EQ(Nombres(obra->Subpresupuestos()), (std::vector<std::string>{"S", "__Y"}));
}

// Data that lists a chapter below itself, budgets that include each other and an item that refers
// to no budget end the copy with error_datos; the reopened store is as it was.
class CopiasEntradaMalaTest : public CopiasPresupuestoTest {
 protected:
  enum Caso { kCapituloCiclico, kPresupuestosCiclicos, kPartidaSinCopia };
  void CopiarConEntradaMala(Caso caso) {
    Base("mal" + std::to_string(caso), true);
    CapituloPresupuesto* c = Arbol(base_);
    CapituloPresupuesto* t = Capitulo(base_, "T");
    auto* p = Retener(Guardar(base_, new Presupuesto()));
    p->AsignarCodigo("P");
    p->AnadirCapitulo(c);
    ASSERT_EQ(p->Store(0), 0);
    if (caso == kCapituloCiclico) {
      auto* c1 = Retener(Buscar<CapituloPresupuesto>(base_, "C1"));
      c1->AnadirSubcapitulo(c);
      ASSERT_EQ(c1->Store(0), 0);
    } else if (caso == kPresupuestosCiclicos) {
      auto* q = Retener(Guardar(base_, new Presupuesto()));
      q->AsignarCodigo("Q");
      q->AnadirSubpresupuesto(p);
      ASSERT_EQ(q->Store(0), 0);
      p->AnadirSubpresupuesto(q);
      ASSERT_EQ(p->Store(0), 0);
    } else {
      auto* referida = Retener(Guardar(base_, new PartidaPresupuesto()));
      c->AnadirPartida(referida);
      ASSERT_EQ(c->Store(0), 0);
    }
    const int capitulos = PtAllSetOf<CapituloPresupuesto>(base_).GetNum();
    const int presupuestos = PtAllSetOf<Presupuesto>(base_).GetNum();
    const int partidas = PtAllSetOf<Partida>(base_).GetNum();
    std::string mensaje;
    try {
      if (caso == kPresupuestosCiclicos) {
        auto* d = Retener(new Presupuesto());
        ASSERT_EQ(d->Assign(base_), 0);
        p->DuplicarEn(d);
      } else {
        c->CopiarContenidoEn(t);
      }
    } catch (const error_datos& e) {
      mensaje = e.what();
    }
    const char* esperados[] = {"Cap\xEDtulo incluido en s\xED mismo: C",
                               "Presupuesto incluido en s\xED mismo: P",
                               "Partida sin presupuesto referido: "};
    EXPECT_EQ(mensaje, esperados[caso]);
    Reabrir_();
    EXPECT_EQ(PtAllSetOf<CapituloPresupuesto>(base_).GetNum(), capitulos);
    EXPECT_EQ(PtAllSetOf<Presupuesto>(base_).GetNum(), presupuestos);
    EXPECT_EQ(PtAllSetOf<Partida>(base_).GetNum(), partidas);
    t = Retener(Buscar<CapituloPresupuesto>(base_, "T"));
    EXPECT_EQ(t->Subcapitulos().GetNum(), 0);
    EXPECT_EQ(t->Partidas().GetNum(), 0);
    EXPECT_TRUE(t->Origen().IsInvalid());
    Soltar();
    CerrarBase(base_);
  }
};

TEST_F(CopiasEntradaMalaTest, BadInputEndsTheCopyAndChangesNothing) {
  for (Caso caso : {kCapituloCiclico, kPresupuestosCiclicos, kPartidaSinCopia}) {
    SCOPED_TRACE(caso);
    CopiarConEntradaMala(caso);
  }
}

// P (chapter tree C, own item) including S (chapter D with an item of U9), copied into the other
// store, where both join the work's first list. The purge counts inclusion as use, and a budget
// it deletes goes with its chapters and items, so that no orphan is left.
class PurgaCopiasTest : public CopiasPresupuestoTest {
 protected:
  // Answers the other store's copy of P, held by the test.
  Presupuesto* CopiaDePyS() {
    Base("purga", true);
    auto* p = Retener(Guardar(base_, new Presupuesto()));
    p->AsignarCodigo("P");
    auto* s = Retener(Guardar(base_, new Presupuesto()));
    s->AsignarCodigo("S");
    CapituloPresupuesto* capitulo = Capitulo(base_, "D");
    s->AnadirCapitulo(capitulo);
    EXPECT_EQ(s->Store(0), 0);
    Partida_(capitulo, Unidad(base_, "U9"));
    p->AnadirSubpresupuesto(s);
    p->AnadirCapitulo(Arbol(base_));
    EXPECT_EQ(p->Store(0), 0);
    otra_ = CrearBase("copia_purga");
    GuardarBanco(otra_, [](Banco&) {});
    Retener(Guardar(otra_, new Obra()));
    auto* d = Retener(new Presupuesto());
    EXPECT_EQ(d->Assign(otra_), 0);
    p->CopiarEn(d);
    return d;
  }
  void Purgar() {
    auto* obra = Retener(Buscar<Obra>(otra_, ""));
    ASSERT_NE(obra, nullptr);
    obra->PurgarConceptosSinUso();
    ReabrirAmbas();
  }
  template <class T>
  int Cuantos() {
    return PtAllSetOf<T>(otra_).GetNum();
  }
};

TEST_F(PurgaCopiasTest, ABudgetNothingUsesGoesWithItsTreeAndThenWhatOnlyItIncluded) {
  CopiaDePyS();
  ASSERT_EQ(Cuantos<Presupuesto>(), 2);
  Purgar();
  EXPECT_EQ(Cuantos<Presupuesto>(), 0);
  EXPECT_EQ(Cuantos<CapituloPresupuesto>(), 0);
  EXPECT_EQ(Cuantos<Partida>(), 0);
  EXPECT_EQ(Cuantos<UnidadDeObra>(), 0);
}

TEST_F(PurgaCopiasTest, ABudgetIncludedByAUsedBudgetStaysWithItsTree) {
  Presupuesto* d = CopiaDePyS();
  // A chapter of the other store refers to the copy of P.
  CapituloPresupuesto* t = Capitulo(otra_, "T");
  auto* referente = Retener(Guardar(otra_, new PartidaPresupuesto()));
  referente->PonerPresupuestoReferido(d);
  ASSERT_EQ(referente->Store(0), 0);
  t->AnadirPartida(referente);
  ASSERT_EQ(t->Store(0), 0);
  const int capitulos = Cuantos<CapituloPresupuesto>();
  const int partidas = Cuantos<Partida>();
  Purgar();
  EXPECT_EQ(Cuantos<Presupuesto>(), 2);
  EXPECT_EQ(Cuantos<CapituloPresupuesto>(), capitulos);
  EXPECT_EQ(Cuantos<Partida>(), partidas);
  auto* p = Retener(Buscar<Presupuesto>(otra_, "P"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Nombres(p->Subpresupuestos()), std::vector<std::string>{"S"});
  auto* s = Retener(Buscar<Presupuesto>(otra_, "S"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Nombres(s->CapitulosPrimerNivel()), std::vector<std::string>{"D"});
}

// P moved to the work's second list: the first list's round keeps S, which P includes, and only
// the second list's round deletes P; S, then included by nothing, goes in a later round.
TEST_F(PurgaCopiasTest, ABudgetIncludedOnlyByABudgetOfTheSecondListGoesWithIt) {
  CopiaDePyS();
  auto* obra = Retener(Buscar<Obra>(otra_, ""));
  auto* p = Retener(Buscar<Presupuesto>(otra_, "P"));
  ASSERT_GE(obra->QuitarSubpresupuesto(p), 0);
  obra->AnadirPresupuestoAlzado(p);
  ASSERT_EQ(obra->Store(0), 0);
  Purgar();
  EXPECT_EQ(Cuantos<Presupuesto>(), 0);
  EXPECT_EQ(Cuantos<CapituloPresupuesto>(), 0);
  EXPECT_EQ(Cuantos<Partida>(), 0);
  EXPECT_EQ(Cuantos<UnidadDeObra>(), 0);
}

}  // namespace
