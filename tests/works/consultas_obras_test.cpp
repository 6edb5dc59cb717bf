// The named query conditions of the works classes over a small fixture: lists that hold an object,
// codes as lookups (literal) and as patterns, certification numbers, budgets by the numbers of
// their certifications, the comment pattern on measurement lines, the conditions of the work.
#include <string>
#include <vector>

#include "bank/consulta_precio.h"
#include "tests/works/obras_prueba.h"
#include "works/consulta_dinero.h"
#include "works/obra.h"

namespace {

// The fixture holds certifications 1 to 3. Chapter A* holds subchapter C and the item IT. P1 has
// chapter A* and certification 1; P2 has chapter AB, sub-budget P1 and certifications 2 and 3; P3
// has sub-budget P1 and its own item IT. Measurement M holds only the Losa line.
class ConsultasObrasTest : public BancoTest {
 protected:
  void SetUp() override {
    BancoTest::SetUp();
    base_ = CrearBase("consultas");
    for (int n = 1; n <= 3; ++n) {
      // Objects from Guardar are not held with Retener here, so TearDown releases each of them
      // with Forget.
      cert_[n] = Guardar(base_, new Certificacion());
      cert_[n]->PonerNumero(n);
      cert_[n]->Store(0);
    }
    capA_ = Capitulo("A*");
    capB_ = Capitulo("AB");
    capC_ = Capitulo("C");
    capA_->AnadirSubcapitulo(capC_);
    item_ = Guardar(base_, new PartidaAlzada(capA_));
    item_->PonerCodigo("IT");
    item_->Store(0);
    capA_->AnadirPartida(item_);
    capA_->Store(0);

    p1_ = Presupuesto_("P1");
    p2_ = Presupuesto_("P2");
    p3_ = Presupuesto_("P3");
    p1_->AnadirCapitulo(capA_);
    // Appending to the list directly lets P2 hold two certifications, whereas AnadirCertificacion
    // keeps only the one added last.
    p1_->Certificaciones().Append(cert_[1]);
    p2_->AnadirCapitulo(capB_);
    p2_->AnadirSubpresupuesto(p1_);
    p2_->Certificaciones().Append(cert_[2]);
    p2_->Certificaciones().Append(cert_[3]);
    p3_->AnadirSubpresupuesto(p1_);
    p3_->Partidas().Append(item_);
    for (Presupuesto* p : {p1_, p2_, p3_}) ASSERT_EQ(p->Store(0), 0);

    medicion_ = Guardar(base_, new Medicion());
    medicion_->AsignarCodigo("M");
    for (const char* comentario : {"Muro Norte", "Losa", "MURO sur", "muro este"}) {
      auto* linea = Guardar(base_, new LineaMedicion());
      linea->PonerComentario(comentario);
      // The comment doubles as the code, so the results name each line by its comment text.
      linea->AsignarCodigo(comentario);
      linea->Store(0);
      lineas_.push_back(linea);
    }
    // Only lineas_[1], Losa, goes into M; the other three lines exist only for the comment search.
    medicion_->AnadirLinea(lineas_[1]);
    medicion_->Store(0);
  }

  // Releases every object SetUp saved, the lines included, before closing the database.
  void TearDown() override {
    for (Turno* t : std::vector<Turno*>{cert_[1], cert_[2], cert_[3], capA_, capB_, capC_, item_, p1_, p2_,
                                        p3_, medicion_})
      t->Forget();
    for (Turno* t : lineas_) t->Forget();
    CerrarBase(base_);
    BancoTest::TearDown();
  }

  CapituloPresupuesto* Capitulo(const char* codigo) {
    return Guardar(base_, new CapituloPresupuesto(codigo));
  }
  Presupuesto* Presupuesto_(const char* codigo) {
    auto* p = Guardar(base_, new Presupuesto());
    p->PonerCodigo(codigo);
    return p;
  }

  PtBase* base_ = nullptr;
  Certificacion* cert_[4] = {};
  CapituloPresupuesto* capA_ = nullptr;
  CapituloPresupuesto* capB_ = nullptr;
  CapituloPresupuesto* capC_ = nullptr;
  PartidaAlzada* item_ = nullptr;
  Presupuesto* p1_ = nullptr;
  Presupuesto* p2_ = nullptr;
  Presupuesto* p3_ = nullptr;
  Medicion* medicion_ = nullptr;
  std::vector<LineaMedicion*> lineas_;
};

using Nombres_ = std::vector<std::string>;

// Each condition matches only a budget whose own list holds the object. P2 and P3 include P1 as a
// sub-budget yet do not match P1's chapter. P1 does not match the item that its chapter A* holds.
TEST_F(ConsultasObrasTest, ListsThatHoldAnObject) {
  PresupuestoAllSet presupuestos(base_);
  struct Caso {
    const char* nombre;
    PresupuestoQuery consulta;
    Nombres_ esperado;
  };
  // The queries are filled in after each Caso is built, because every condition is set by a call.
  std::vector<Caso> casos(4);
  casos[0] = {"chapter", {}, {"P1"}};
  casos[0].consulta.CondicionCapitulo(capA_);
  casos[1] = {"included budget", {}, {"P2", "P3"}};
  casos[1].consulta.CondicionSubpresupuesto(p1_);
  casos[2] = {"own item", {}, {"P3"}};
  casos[2].consulta.CondicionPartida(item_);
  casos[3] = {"certification", {}, {"P2"}};
  casos[3].consulta.CondicionCertificacion(cert_[3]);
  for (Caso& caso : casos) EXPECT_EQ(Consultar(presupuestos, caso.consulta), caso.esperado) << caso.nombre;

  CapituloPresupuestoAllSet capitulos(base_);
  CapituloPresupuestoQuery padre;
  padre.CondicionSubcapitulo(capC_);
  EXPECT_EQ(Consultar(capitulos, padre), Nombres_{"A*"});
  CapituloPresupuestoQuery conPartida;
  conPartida.CondicionPartida(item_);
  EXPECT_EQ(Consultar(capitulos, conPartida), Nombres_{"A*"});

  MedicionAllSet mediciones(base_);
  MedicionQuery conLinea;
  conLinea.CondicionLinea(lineas_[1]);
  EXPECT_EQ(Consultar(mediciones, conLinea), Nombres_{"M"});
  MedicionQuery sinEsaLinea;
  sinEsaLinea.CondicionLinea(lineas_[0]);
  // Muro Norte belongs to no measurement, so this query finds nothing.
  EXPECT_EQ(Consultar(mediciones, sinEsaLinea), Nombres_{});

  PartidaAllSet partidas(base_);
  PartidaQuery delCapitulo;
  delCapitulo.CondicionCapituloPadre(capA_);
  EXPECT_EQ(Consultar(partidas, delCapitulo), Nombres_{"IT"});
  PartidaQuery porCodigo;
  porCodigo.CondicionCodigo("IT");
  EXPECT_EQ(Consultar(partidas, porCodigo), Nombres_{"IT"});
}

// Buscar compares the code literally: "A*" finds the chapter coded A* and not AB, and "A" finds
// nothing. As a query condition, the same "A*" is a pattern that matches both.
TEST_F(ConsultasObrasTest, CodesAreLiteralInLookupsAndPatternsInSearches) {
  CapituloPresupuestoAllSet capitulos(base_);
  struct Caso {
    const char* codigo;
    const char* hallado;
  };
  for (const Caso& caso : {Caso{"A*", "A*"}, Caso{"AB", "AB"}, Caso{"A", nullptr}}) {
    IteradorCapituloPresupuesto cursor(&capitulos);
    // The cursor holds the found object, so the test neither retains nor releases it.
    auto* hallado = dynamic_cast<CapituloPresupuesto*>(cursor.Buscar(caso.codigo));  // held by the cursor
    if (caso.hallado == nullptr) {
      EXPECT_EQ(hallado, nullptr) << caso.codigo;
    } else {
      ASSERT_NE(hallado, nullptr) << caso.codigo;
      EXPECT_EQ(hallado->ObtenerCodigo(), caso.hallado);
    }
  }
  CapituloPresupuestoQuery patron;
  patron.CondicionMiembro0(PtString("A") + PtString("*"));
  patron.OrdenarPorCodigo();
  EXPECT_EQ(Consultar(capitulos, patron), (Nombres_{"A*", "AB"}));

  PresupuestoAllSet presupuestos(base_);
  PresupuestoQuery codigo;
  // "P2" matches only P2, while "P*" matches all three budgets, and OrdenarPorCodigo(1) lists them
  // descending.
  codigo.PonerCodigo("P2");
  EXPECT_EQ(Consultar(presupuestos, codigo), Nombres_{"P2"});
  PresupuestoQuery porCodigo;
  porCodigo.PonerCodigo("P*");
  porCodigo.OrdenarPorCodigo(1);
  EXPECT_EQ(Consultar(presupuestos, porCodigo), (Nombres_{"P3", "P2", "P1"}));
}

TEST_F(ConsultasObrasTest, CertificationNumbers) {
  CertificacionAllSet certificaciones(base_);
  CertificacionQuery igual;
  igual.CondicionNumero(2);
  EXPECT_EQ(Consultar(certificaciones, igual), Nombres_{"C2"});
  CertificacionQuery anteriores;
  // With 2 as the second argument, the condition keeps the numbers below 3 in this fixture, C1 and
  // C2, and OrdenarPorNumero(1) lists them descending.
  anteriores.CondicionNumero(3, 2);
  anteriores.OrdenarPorNumero(1);
  EXPECT_EQ(Consultar(certificaciones, anteriores), (Nombres_{"C2", "C1"}));

  // Certifications by a sub-query on an amount: value and decimals.
  cert_[2]->PonerImporteGuardado1(Dinero(5.125, 3));
  // Only C2's first amount has 3 decimals and lies above 5.0, so both sub-queries on amount 1 find
  // it. No certification has a second amount with 3 decimals.
  ASSERT_EQ(cert_[2]->Store(0), 0);
  DineroQuery tresDecimales;
  tresDecimales.CondicionDecimales(3);
  CertificacionQuery conTres;
  conTres.SubconsultaImporte(1, tresDecimales);
  EXPECT_EQ(Consultar(certificaciones, conTres), Nombres_{"C2"});
  DineroQuery mayor;
  mayor.CondicionValor(5.0, 4);
  CertificacionQuery conMayor;
  conMayor.SubconsultaImporte(1, mayor);
  EXPECT_EQ(Consultar(certificaciones, conMayor), Nombres_{"C2"});
  CertificacionQuery enOtroImporte;
  enOtroImporte.SubconsultaImporte(2, tresDecimales);
  EXPECT_EQ(Consultar(certificaciones, enOtroImporte), Nombres_{});

  // Budgets whose certification list holds at least one certification numbered n.
  PresupuestoAllSet presupuestos(base_);
  // Through the nested certification query, number 1 is in P1's list, 2 and 3 are in P2's, and 4
  // is in none, so the last pass expects an empty result.
  for (int n = 1; n <= 4; ++n) {
    CertificacionQuery numero;
    numero.CondicionNumero(n);
    PresupuestoQuery conNumero;
    conNumero.CondicionCertificaciones(1, 5, numero);
    const Nombres_ esperado = n == 1 ? Nombres_{"P1"} : n <= 3 ? Nombres_{"P2"} : Nombres_{};
    EXPECT_EQ(Consultar(presupuestos, conNumero), esperado) << n;
  }
}

// The pattern on member 19 is case-sensitive: "*Muro*" alone finds only Muro Norte. Three
// spellings joined with O() are needed to find all three walls, and Losa matches none of them.
TEST_F(ConsultasObrasTest, CommentPatternOnMeasurementLines) {
  LineaMedicionAllSet lineas(base_);
  const PtString texto("Muro");
  LineaMedicionQuery comentario;
  comentario.CondicionMiembro19(PtString("*") + texto + PtString("*"));
  comentario.O();
  comentario.CondicionMiembro19(PtString("*muro*"));
  comentario.O();
  comentario.CondicionMiembro19(PtString("*MURO*"));
  EXPECT_EQ(Consultar(lineas, comentario), (Nombres_{"Muro Norte", "MURO sur", "muro este"}));
  LineaMedicionQuery soloTecleado;
  soloTecleado.CondicionMiembro19(PtString("*Muro*"));
  EXPECT_EQ(Consultar(lineas, soloTecleado), Nombres_{"Muro Norte"});
}

// The database names of the works that satisfy the query, in the query's order.
Nombres_ Obras(PtBase* base, ObraQuery& consulta) {
  ObraAllSet obras(base);
  PtObjectSet encontradas(base);
  Nombres_ nombres;
  // A failed Query yields an empty list, and an entry that cannot be fetched is skipped. Each
  // fetched work is handed back with Unget after its name is read.
  if (obras.Query(&consulta, &encontradas) < 0) return nombres;
  for (int k = 0; k < encontradas.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontradas.Get(objeto, k) < 0) continue;
    nombres.push_back(static_cast<Obra*>(objeto)->NombreBase().Narrow());
    encontradas.Unget(objeto);
  }
  return nombres;
}

// Three works, of which only two are filled in. Obra uno lists P1, has P2 as PREEJECON, holds
// string b in list 2, a price at the test date and 1.5 at entry 4 of series 0. Obra dos has its
// group all 5, lists P2 and P3, has P1 as PREEJEMAT, its series 0 all 1.5, factor 2 and ordering
// mode n. Tercera keeps its defaults.
TEST_F(ConsultasObrasTest, WorksByEveryKindOfMember) {
  const PtDate fecha(1, 2, 2024);
  std::vector<Obra*> obras;
  for (const char* nombre : {"Obra uno", "Obra dos", "Tercera"}) {
    auto* obra = Guardar(base_, new Obra());
    obra->AsignarNombreBase(nombre);
    obras.push_back(obra);
  }
  Obra& uno = *obras[0];
  uno.AnadirPresupuesto(p1_);
  uno.PonerPresupuestoEjecucionContrata(p2_);
  uno.AsignarCadenaLista2(1, "b");
  uno.Precios().Append(Precio(Dinero(2.5, 2), fecha));
  uno.Serie(0)[4] = 1.5;
  Obra& dos = *obras[1];
  dos.PonerGrupo1({5, 5, 5, 5});
  dos.AnadirPresupuesto(p2_);
  dos.AnadirPresupuesto(p3_);
  dos.PonerPresupuestoEjecucionMaterial(p1_);
  dos.Serie(0).fill(1.5);
  dos.PonerFactor(2.0);
  dos.PonerModoOrdenN();
  for (Obra* obra : obras) ASSERT_EQ(obra->Store(0), 0);

  PresupuestoQuery codigoP3;
  codigoP3.PonerCodigo("P3");
  PresupuestoQuery codigoP1;
  codigoP1.PonerCodigo("P1");
  PrecioQuery deLaFecha;
  deLaFecha.CondicionFecha(fecha);
  PrecioQuery deOtraFecha;
  deOtraFecha.CondicionFecha(PtDate(2, 2, 2024));
  // The lambdas capture nothing, so they convert to function pointers. Whatever a case needs from
  // the test, an object or a sub-query, travels in objeto and sub.
  struct Caso {
    const char* nombre;
    void (*preparar)(ObraQuery&, const Caso&);
    Nombres_ esperado;
    const PtObject* objeto = nullptr;
    const PtQuery* sub = nullptr;
  };
  // With true as third argument, the group and series conditions require every entry to match.
  // Only Obra dos has all group entries 5 and all series entries 1.5. The expected results show
  // that the default group holds a 3. Obra dos, with factor 2, leads the descending factor order.
  const Caso casos[] = {
      {"name pattern, sorted",
       [](ObraQuery& q, const Caso&) {
         q.CondicionMiembro0("Obra*");
         q.OrdenarPorMiembro0();
       },
       {"Obra dos", "Obra uno"}},
      {"a group entry", [](ObraQuery& q, const Caso&) { q.CondicionMiembro3(3); }, {"Obra uno", "Tercera"}},
      {"every group entry", [](ObraQuery& q, const Caso&) { q.CondicionMiembro3(5, 1, true); }, {"Obra dos"}},
      {"every group entry, none", [](ObraQuery& q, const Caso&) { q.CondicionMiembro3(3, 1, true); }, {}},
      {"a series entry",
       [](ObraQuery& q, const Caso&) { q.CondicionMiembro20(1.5); },
       {"Obra uno", "Obra dos"}},
      {"every series entry",
       [](ObraQuery& q, const Caso&) { q.CondicionMiembro20(1.5, 1, true); },
       {"Obra dos"}},
      {"ordering mode", [](ObraQuery& q, const Caso&) { q.CondicionMiembro7('n'); }, {"Obra dos"}},
      {"factor, descending",
       [](ObraQuery& q, const Caso&) { q.OrdenarPorMiembro15(1); },
       {"Obra dos", "Obra uno", "Tercera"}},
      {"budget list holds",
       [](ObraQuery& q, const Caso& c) { q.CondicionMiembro8(c.objeto); },
       {"Obra uno"},
       p1_},
      {"budget list by sub-query",
       [](ObraQuery& q, const Caso& c) { q.CondicionMiembro8(*c.sub); },
       {"Obra dos"},
       nullptr,
       &codigoP3},
      {"PREEJECON", [](ObraQuery& q, const Caso& c) { q.CondicionMiembro9(c.objeto); }, {"Obra uno"}, p2_},
      {"PREEJEMAT by sub-query",
       [](ObraQuery& q, const Caso& c) { q.CondicionMiembro10(*c.sub); },
       {"Obra dos"},
       nullptr,
       &codigoP1},
      {"second string list", [](ObraQuery& q, const Caso&) { q.CondicionMiembro18("b"); }, {"Obra uno"}},
      {"price list",
       [](ObraQuery& q, const Caso& c) { q.CondicionMiembro19(*static_cast<const PrecioQuery*>(c.sub)); },
       {"Obra uno"},
       nullptr,
       &deLaFecha},
      {"price list, other date",
       [](ObraQuery& q, const Caso& c) { q.CondicionMiembro19(*static_cast<const PrecioQuery*>(c.sub)); },
       {},
       nullptr,
       &deOtraFecha},
  };
  // A fresh query for each case, so conditions added by one case never carry over into the next.
  for (const Caso& caso : casos) {
    ObraQuery consulta(base_);
    caso.preparar(consulta, caso);
    EXPECT_EQ(Obras(base_, consulta), caso.esperado) << caso.nombre;
  }
  // The works were saved but never held with Retener, and TearDown does not release them, so they
  // are released here.
  for (Obra* obra : obras) obra->Forget();
}

}  // namespace
