// The budget that chapter, budget and root decompositions build in the working database: chapters,
// sub-chapters, items and auxiliary chapters, read through the model after closing and reopening
// the database, the concept tree, and the refusals with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "tests/support/registros_fichero.h"
#include "tests/validator/validacion_prueba.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/partida_base.h"
#include "works/partida_porcentaje.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

constexpr const char* kConceptosEstructura =
    "~C|R##||Obra|0|010116|0|\r\n"
    "~C|C1#||Uno|0|010116|0|\r\n"
    "~C|C2#||Dos|0|010116|0|\r\n"
    "~C|C3#||Tres|0|010116|0|\r\n"
    "~C|U1|m2|unidad uno|10|010116|0|\r\n"
    "~C|U2|m2|unidad dos|10|010116|0|\r\n"
    "~C|U3|m2|unidad tres|10|010116|0|\r\n"
    "~C|E1|h|uno|1|010116|1|\r\n"
    "~C|E2|h|dos|2|010116|1|\r\n"
    "~C|%CI||indirectos|5|010116|%|\r\n"
    "~C|P1|ud|presupuesto|0|010116|EF|\r\n"
    "~D|U1|E1\\1\\1\\|\r\n"
    "~D|U2|E1\\1\\1\\|\r\n"
    "~D|U3|E1\\1\\1\\|\r\n";

class EstructuraTest : public ValidacionPrueba {
 protected:
  // Validates the header, the concepts, `extra` and `registros`, then closes and reopens the
  // working database; answers the report.
  std::string Validar2(const std::string& registros, const std::string& extra = "") {
    const std::string informe = Validar(std::string(kCabecera) + kConceptosEstructura + extra + registros);
    const std::vector<std::wstring> avisos = Textos();
    EXPECT_TRUE(avisos.empty() || avisos == std::vector<std::wstring>{L"No se han encontrado errores"});
    ventana_->BaseLocal()->Cerrar();
    ventana_->AbrirBaseLocal(false);
    return informe;
  }
  Banco* Banco_() { return dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco()); }

  CapituloPresupuesto* Capitulo(const std::string& codigo) {
    return dynamic_cast<CapituloPresupuesto*>(Banco_()->BuscarCapituloPresupuestoPorCodigo(PtString(codigo)));
  }

  template <class L>
  static std::vector<std::string> CodigosDe(L& lista) {
    std::vector<std::string> codigos;
    for (int k = 0; k < lista.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      if (lista.Get(objeto, k) != 0 || !objeto) {
        codigos.emplace_back("<borrado>");
        continue;
      }
      auto* turno = dynamic_cast<Turno*>(objeto);
      std::string codigo = turno ? turno->ObtenerCodigo().Narrow() : "?";
      if (auto* partida = dynamic_cast<Partida*>(objeto); partida && codigo.empty())
        codigo = partida->Codigo().Narrow();
      codigos.push_back(codigo);
      objeto->Forget();
    }
    return codigos;
  }
  // The first-level chapters of the budget of execution by materials.
  std::vector<std::string> CapitulosMaterial() {
    Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
    return CodigosDe(material->CapitulosPrimerNivel());
  }
  std::vector<std::string> Subcapitulos(const std::string& codigo) {
    Retenido<CapituloPresupuesto> c(Capitulo(codigo));
    EXPECT_TRUE(c) << codigo;
    return c ? CodigosDe(c->Subcapitulos()) : std::vector<std::string>{};
  }
  std::vector<std::string> Partidas(const std::string& codigo) {
    Retenido<CapituloPresupuesto> c(Capitulo(codigo));
    EXPECT_TRUE(c) << codigo;
    return c ? CodigosDe(c->Partidas()) : std::vector<std::string>{};
  }
  // The first entry of the list, held by the caller; null when none.
  static Partida* Primera(PartidaOnDemandLSet& partidas) {
    Partida* partida = nullptr;
    if (partidas.GetNum() == 0 || partidas.Get(partida, 0) != 0) return nullptr;
    return partida;
  }
  // The codes of the tree lines of a concept.
  std::vector<std::string> Arbol(const std::string& codigo) const {
    std::vector<std::string> lineas;
    const ListaConceptosFiebdc& lista = ventana_->Conceptos();
    const int i = lista.Buscar(codigo);
    if (i == ListaConceptosFiebdc::kNoEncontrado) return lineas;
    for (int k = 0; k < lista[i].Lineas().Numero(); ++k)
      lineas.push_back(lista[i].Lineas()[k].CodigoComponente());
    return lineas;
  }
  static std::vector<std::string> Mensajes(const std::string& informe) {
    std::vector<std::string> mensajes;
    std::size_t inicio = 0;
    while ((inicio = informe.find("\t-", inicio)) != std::string::npos) {
      const std::size_t fin = informe.find('\n', inicio);
      mensajes.push_back(informe.substr(inicio + 2, fin - inicio - 2));
      inicio = fin;
    }
    return mensajes;
  }
};

using Codigos = std::vector<std::string>;

// The root's chapter lines go to the budget of execution by materials in their order; its loose
// lines into the auxiliary chapter PREEJEMAT<n>, placed where the first of them stands.
TEST_F(EstructuraTest, TheRootsLinesMakeTheBudgetOfExecutionByMaterials) {
  struct Caso {
    const char* extra;
    const char* raiz;
    Codigos capitulos;
    Codigos arbol;
  };
  const Caso casos[] = {
      {"",
       "~D|R##|C1#\\1\\1\\C2#\\1\\1\\U1\\1\\1\\|\r\n",
       {"C1", "C2", "PREEJEMAT1"},
       {"C1", "C2", "PREEJEMAT1"}},
      {"",
       "~D|R##|U1\\1\\1\\C1#\\1\\1\\C2#\\1\\1\\|\r\n",
       {"PREEJEMAT1", "C1", "C2"},
       {"PREEJEMAT1", "C1", "C2"}},
      {"~C|PREEJEMAT1#||ocupado|0|010116|0|\r\n",
       "~D|R##|C1#\\1\\1\\U1\\1\\1\\|\r\n",
       {"C1", "PREEJEMAT2"},
       {"C1", "PREEJEMAT2"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.raiz);
    const std::string informe =
        Validar(std::string(kCabecera) + kConceptosEstructura + caso.extra + caso.raiz);
    EXPECT_EQ(Mensajes(informe), Codigos{});
    const std::string auxiliar = caso.capitulos[0] == "C1" ? caso.capitulos.back() : caso.capitulos[0];
    ASSERT_NE(ventana_->CapituloRaiz(), nullptr);
    EXPECT_EQ(ventana_->CapituloRaiz()->ObtenerCodigo().Narrow(), auxiliar);
    ventana_->BaseLocal()->Cerrar();
    ventana_->AbrirBaseLocal(false);
    EXPECT_EQ(CapitulosMaterial(), caso.capitulos);
    EXPECT_EQ(Arbol("R"), caso.arbol);
    EXPECT_EQ(Partidas(auxiliar), Codigos{"U1"});
    EXPECT_EQ(Arbol(auxiliar), Codigos{"U1"});
    Retenido<CapituloPresupuesto> c(Capitulo(auxiliar));
    EXPECT_EQ(c->ObtenerTitulo().Narrow(), "Obra");
  }
}

// A chapter's lines: items by position, sub-chapters; with both, the items move into
// CAP_AUXILIAR<n>, placed where the first item stood. An element line prices its item by the
// element's equivalent unit; a factor is kept in single precision, a quantity in double.
TEST_F(EstructuraTest, AChapterWithItemsAndSubChaptersGetsAnAuxiliaryChapter) {
  Validar2(
      "~D|R##|C1#\\1\\1\\|\r\n"
      "~D|C1#|U1\\1.1\\1.1\\C2#\\1\\1\\U3\\1\\1\\|\r\n"
      "~D|C2#|E2\\1\\2\\|\r\n");
  EXPECT_EQ(Subcapitulos("C1"), (Codigos{"CAP_AUXILIAR1", "C2"}));
  EXPECT_EQ(Partidas("C1"), Codigos{});
  EXPECT_EQ(Partidas("CAP_AUXILIAR1"), (Codigos{"U1", "U3"}));
  EXPECT_EQ(Arbol("C1"), (Codigos{"CAP_AUXILIAR1", "C2"}));
  EXPECT_EQ(Arbol("CAP_AUXILIAR1"), (Codigos{"U1", "U3"}));
  EXPECT_EQ(Partidas("C2"), Codigos{"E2"});
  Retenido<UnidadDeObra> equivalente(Banco_()->BuscarUnidadDeObraPorCodigo("E2"));
  EXPECT_TRUE(equivalente);

  Retenido<CapituloPresupuesto> auxiliar(Capitulo("CAP_AUXILIAR1"));
  Partida* primera = nullptr;
  ASSERT_EQ(auxiliar->Partidas().Get(primera, 0), 0);
  Retenido<Partida> retenida(primera);
  auto* u1 = dynamic_cast<PartidaPrecio*>(primera);
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(u1->FactorGuardado(), static_cast<double>(1.1f));
  EXPECT_EQ(u1->CantidadGuardada1(), 1.1);
  Retenido<CapituloPresupuesto> padre(auxiliar->CapituloPadre());
  ASSERT_TRUE(padre);
  EXPECT_EQ(padre->ObtenerCodigo().Narrow(), "C1");
}

// Multiplier 1 of a placed chapter: factor x yield before 2007, 1 from 2007 on; multiplier 2 is 1.
TEST_F(EstructuraTest, ChapterMultipliersDependOnTheFormatYear) {
  for (const auto& [version, esperado] : {std::pair{2004, 6.0}, std::pair{2016, 1.0}}) {
    SCOPED_TRACE(version);
    version_ = version;
    Validar2(
        "~D|R##|C1#\\1\\1\\|\r\n"
        "~D|C1#|C2#\\2\\3\\|\r\n");
    Retenido<CapituloPresupuesto> c2(Capitulo("C2"));
    EXPECT_EQ(c2->FactorGuardado(), esperado);
    EXPECT_EQ(c2->RendimientoGuardado(), 1.0);
  }
}

// Budget lines and items of every kind: a budget's own items, an item budget and a lump-sum budget
// as items of a chapter; a loose root line that names nothing still makes the auxiliary chapter.
TEST_F(EstructuraTest, ItemsOfEveryKindInChaptersAndBudgets) {
  const std::string informe = Validar2(
      "~D|R##|NADA\\1\\1\\C1#\\1\\1\\|\r\n"
      "~D|C1#|P1\\2\\3\\PA1\\1\\1\\|\r\n"
      "~D|P1|U1\\1\\2\\%CI\\1\\0.05\\|\r\n",
      "~C|PA1|ud|alzada|0|010116|PA|\r\n");
  EXPECT_EQ(Mensajes(informe), Codigos{"El c\xC3\xB3"
                                       "digo NADA no existe."});
  EXPECT_EQ(CapitulosMaterial(), (Codigos{"PREEJEMAT1", "C1"}));
  EXPECT_EQ(Partidas("PREEJEMAT1"), Codigos{});
  EXPECT_EQ(Partidas("C1"), (Codigos{"P1", "PA1"}));

  Retenido<CapituloPresupuesto> c1(Capitulo("C1"));
  Partida* primera = nullptr;
  ASSERT_EQ(c1->Partidas().Get(primera, 0), 0);
  Retenido<Partida> retenida(primera);
  auto* referida = dynamic_cast<PartidaPresupuesto*>(primera);
  ASSERT_NE(referida, nullptr);
  EXPECT_EQ(referida->FactorGuardado(), 2.0);
  EXPECT_EQ(referida->CantidadGuardada1(), 3.0);
  Partida* segunda = nullptr;
  ASSERT_EQ(c1->Partidas().Get(segunda, 1), 0);
  Retenido<Partida> retenida2(segunda);
  EXPECT_NE(dynamic_cast<PartidaAlzadaAJustificar*>(segunda), nullptr);
  Retenido<Presupuesto> alzado(
      dynamic_cast<Presupuesto*>(Banco_()->BuscarPresupuestoPorCodigo(PtString("PA1"))));
  ASSERT_TRUE(alzado);
  EXPECT_EQ(alzado->AlzadaAJustificar(), 1);

  Retenido<Presupuesto> p1(ventana_->BuscarPresupuestoObra("P1"));
  ASSERT_TRUE(p1);
  EXPECT_EQ(CodigosDe(p1->Partidas()).size(), 2U);
  Partida* propia = nullptr;
  ASSERT_EQ(p1->Partidas().Get(propia, 0), 0);
  Retenido<Partida> retenida3(propia);
  auto* precio = dynamic_cast<PartidaPrecio*>(propia);
  ASSERT_NE(precio, nullptr);
  EXPECT_EQ(precio->ObtenerCodigo().Narrow(), "U1");
  EXPECT_EQ(precio->CantidadGuardada1(), 2.0);
}

// A budget lists each chapter its decomposition names once, in the order first named: a chapter
// named again (the budget's own, or the copy it took of another budget's chapter) changes nothing.
// A lump-sum budget among a budget's lines is an item of it, as of a chapter: in the root's
// auxiliary chapter, or in another budget, marked as to be justified.
TEST_F(EstructuraTest, ABudgetListsEachChapterOnceAndTakesLumpSumsAsItems) {
  const std::string informe = Validar2(
      "~D|C3#|U3\\1\\1\\|\r\n"
      "~D|P1|C3#\\1\\1\\PA1\\1\\2\\|\r\n"
      "~D|R##|C1#\\1\\1\\C2#\\1\\1\\C1#\\1\\1\\C3#\\1\\1\\PA1\\1\\3\\C3#\\1\\1\\C2#\\1\\1\\|\r\n",
      "~C|PA1|ud|alzada|0|010116|PA|\r\n");
  EXPECT_EQ(Mensajes(informe), Codigos{});
  EXPECT_EQ(CapitulosMaterial(), (Codigos{"C1", "C2", "C3", "PREEJEMAT1"}));
  EXPECT_EQ(Partidas("C3"), Codigos{"U3"});
  EXPECT_EQ(Partidas("PREEJEMAT1"), Codigos{"PA1"});
  Retenido<Presupuesto> p1(ventana_->BuscarPresupuestoObra("P1"));
  ASSERT_TRUE(p1);
  EXPECT_EQ(CodigosDe(p1->CapitulosPrimerNivel()), Codigos{});
  EXPECT_EQ(CodigosDe(p1->Partidas()), Codigos{"PA1"});
  Retenido<CapituloPresupuesto> auxiliar(Capitulo("PREEJEMAT1"));
  ASSERT_TRUE(auxiliar);
  for (Partida* partida : {Primera(auxiliar->Partidas()), Primera(p1->Partidas())}) {
    Retenido<Partida> retenida(partida);
    ASSERT_NE(dynamic_cast<PartidaAlzadaAJustificar*>(partida), nullptr);
  }
  Retenido<Presupuesto> alzado(
      dynamic_cast<Presupuesto*>(Banco_()->BuscarPresupuestoPorCodigo(PtString("PA1"))));
  ASSERT_TRUE(alzado);
  EXPECT_EQ(alzado->AlzadaAJustificar(), 1);
}

// The refusals, each with its message; the refused line changes nothing.
TEST_F(EstructuraTest, StructureRefusals) {
  const std::string informe = Validar2(
      "~D|R##|C1#\\1\\1\\|\r\n"
      "~D|C1#|C1#\\1\\1\\C2#\\1\\1\\C2#\\1\\1\\|\r\n"
      "~D|C2#|C1#\\1\\1\\|\r\n"
      "~D|C3#|C2#\\1\\1\\U2\\1\\1\\|\r\n");
  EXPECT_EQ(Mensajes(informe),
            (Codigos{"Un capitulo no puede ser su subcapitulo", "Un capitulo no puede ser su subcapitulo",
                     "Un capitulo no puede ser subcapitulo de dos capitulos."}));
  EXPECT_EQ(Subcapitulos("C1"), Codigos{"C2"});
  EXPECT_EQ(Subcapitulos("C2"), Codigos{});
  EXPECT_EQ(Partidas("C3"), Codigos{"U2"});
  EXPECT_EQ(Arbol("C3"), Codigos{"U2"});  // the removed line is not shown
}

// A chapter line of the budget of execution by materials whose code is also a unit's stops the
// budget's lines; here the unit shares the code of the auxiliary chapter a chapter got.
TEST_F(EstructuraTest, ABudgetsChapterLineThatIsAUnitsCodeStopsTheLines) {
  const std::string informe = Validar2(
      "~D|C1#|U1\\1\\1\\C2#\\1\\1\\|\r\n"
      "~D|R##|C1#\\1\\1\\CAP_AUXILIAR1\\1\\1\\C3#\\1\\1\\|\r\n",
      "~C|CAP_AUXILIAR1|ud|unidad|1|010116|0|\r\n~D|CAP_AUXILIAR1|E1\\1\\1\\|\r\n");
  EXPECT_EQ(Mensajes(informe), Codigos{"No se puede utilizar el mismo c\xC3\xB3"
                                       "digo para un presupuesto y una unidad"});
  EXPECT_EQ(CapitulosMaterial(), Codigos{"C1"});
}

// A chapter already in another budget is copied into the budget of execution by materials and the
// first one deleted: no list names it afterwards and every walk passes.
TEST_F(EstructuraTest, AChapterOfAnotherBudgetIsCopiedAndTheFirstDeleted) {
  Validar2(
      "~D|C1#|C2#\\1\\1\\|\r\n"
      "~D|C2#|U1\\1\\1\\|\r\n"
      "~D|P1|C1#\\1\\1\\|\r\n"
      "~D|R##|C1#\\1\\1\\|\r\n");
  EXPECT_EQ(CapitulosMaterial(), Codigos{"C1"});
  Retenido<Presupuesto> p1(ventana_->BuscarPresupuestoObra("P1"));
  ASSERT_TRUE(p1);
  EXPECT_EQ(CodigosDe(p1->CapitulosPrimerNivel()), Codigos{});
  Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
  PtObjectSet lista(ventana_->BaseLocal()->ObtenerBase());
  material->ListarCapitulos(lista);
  EXPECT_EQ(CodigosDe(lista), (Codigos{"C1", "C2"}));
  p1->ListarCapitulos(lista);
  EXPECT_EQ(lista.GetNum(), 0);
  CapituloPresupuestoAllSet todos(ventana_->BaseLocal()->ObtenerBase());
  int c1 = 0;
  for (const std::string& codigo : CodigosDe(todos)) c1 += codigo == "C1";
  EXPECT_EQ(c1, 1);
}

// The same for a chapter that hangs under another chapter: the parent no longer lists it.
TEST_F(EstructuraTest, AChapterUnderAnotherChapterIsCopiedAndLeavesItsParent) {
  Validar2(
      "~D|C1#|C3#\\1\\1\\|\r\n"
      "~D|C3#|U1\\1\\1\\|\r\n"
      "~D|R##|C1#\\1\\1\\C3#\\1\\1\\|\r\n");
  EXPECT_EQ(CapitulosMaterial(), (Codigos{"C1", "C3"}));
  EXPECT_EQ(Subcapitulos("C1"), Codigos{});
  EXPECT_EQ(Partidas("C3"), Codigos{"U1"});
  Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
  PtObjectSet lista(ventana_->BaseLocal()->ObtenerBase());
  material->ListarCapitulos(lista);
  EXPECT_EQ(CodigosDe(lista), (Codigos{"C1", "C3"}));
  PtObjectSet partidas(ventana_->BaseLocal()->ObtenerBase());
  material->ReunirPartidas(partidas);
  EXPECT_EQ(CodigosDe(partidas), Codigos{"U1"});
  // The chapter placed under C1 and then copied is gone from the database, not written back.
  CapituloPresupuestoAllSet todos(ventana_->BaseLocal()->ObtenerBase());
  int c3 = 0;
  for (const std::string& codigo : CodigosDe(todos)) c3 += codigo == "C3";
  EXPECT_EQ(c3, 1);
}

// A percentage line whose yield is not the named percentage's value uses the next code's.
TEST_F(EstructuraTest, APercentageLineOfAnotherValueUsesADerivedPercentage) {
  Validar2(
      "~D|R##|C1#\\1\\1\\|\r\n"
      "~D|C1#|U1\\1\\1\\%CI\\1\\0.06\\|\r\n");
  Retenido<CapituloPresupuesto> c1(Capitulo("C1"));
  ASSERT_EQ(c1->Partidas().GetNum(), 2);
  Partida* segunda = nullptr;
  ASSERT_EQ(c1->Partidas().Get(segunda, 1), 0);
  Retenido<Partida> retenida(segunda);
  auto* porcentaje = dynamic_cast<PartidaPorcentaje*>(segunda);
  ASSERT_NE(porcentaje, nullptr);
  Porcentaje* usado = nullptr;
  ASSERT_EQ(porcentaje->ReferenciaPorcentaje().Get(usado), 0);
  Retenido<Porcentaje> retenido(usado);
  EXPECT_EQ(usado->ObtenerCodigo().Narrow(), "%CJ");
  EXPECT_EQ(usado->Valor(0), 6.0);
}

// A chapter's items, the unit an element of a line becomes and the percentage a line derives take
// their identities in the order the lines make them.
TEST_F(EstructuraTest, AChaptersItemsTakeTheirIdentitiesInTheOrderTheLinesMakeThem) {
  Validar2(
      "~D|R##|C1#\\1\\1\\|\r\n"
      "~D|C1#|U1\\1\\1\\E2\\1\\1\\U2\\1\\1\\%CI\\1\\0.06\\U3\\1\\1\\|\r\n");
  auto secuencia = [](const PtObject& objeto) { return objeto.GetObjId().Value() & PtObjId::kMaxSequence; };
  Retenido<CapituloPresupuesto> c1(Capitulo("C1"));
  ASSERT_EQ(c1->Partidas().GetNum(), 5);
  std::vector<Retenido<Partida>> partidas(5);
  for (int k = 0; k < 5; ++k) ASSERT_EQ(c1->Partidas().Get(partidas[k].Recibir(), k), 0);
  Retenido<UnidadDeObra> e2(Banco_()->BuscarUnidadDeObraPorCodigo(PtString("E2")));
  Retenido<Porcentaje> cj(Banco_()->BuscarPorcentajePorCodigo(PtString("%CJ")));
  ASSERT_TRUE(e2);
  ASSERT_TRUE(cj);
  const std::vector<const PtObject*> hechos = {partidas[0].get(), e2.get(), partidas[1].get(),
                                               partidas[2].get(), cj.get(), partidas[3].get(),
                                               partidas[4].get()};
  for (std::size_t k = 1; k < hechos.size(); ++k)
    EXPECT_LT(secuencia(*hechos[k - 1]), secuencia(*hechos[k])) << k;
}

// Chapters naming each other and a chain 2 000 chapters deep end without a hang or a crash.
TEST_F(EstructuraTest, LoopsAndDeepChainsOfChaptersEnd) {
  std::string conceptos;
  std::string registros = "~D|R##|K0#\\1\\1\\|\r\n";
  constexpr int kProfundidad = 2000;
  for (int k = 0; k < kProfundidad; ++k) {
    conceptos += "~C|K" + std::to_string(k) + "#||k|0|010116|0|\r\n";
    if (k + 1 < kProfundidad)
      registros += "~D|K" + std::to_string(k) + "#|K" + std::to_string(k + 1) + "#\\1\\1\\|\r\n";
  }
  registros += "~D|K" + std::to_string(kProfundidad - 1) + "#|K0#\\1\\1\\U1\\1\\1\\|\r\n";
  const std::string informe = Validar2(registros, conceptos);
  EXPECT_EQ(Mensajes(informe), Codigos{"Un capitulo no puede ser su subcapitulo"});
  EXPECT_EQ(Subcapitulos("K1998"), Codigos{"K1999"});
  EXPECT_EQ(Partidas("K1999"), Codigos{"U1"});
  Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
  PtObjectSet lista(ventana_->BaseLocal()->ObtenerBase());
  material->ListarCapitulos(lista);
  EXPECT_EQ(lista.GetNum(), kProfundidad);
}

}  // namespace

namespace {

// The stated total of each ~M record of the file, by "chapter\\item" (chapter marks dropped).
std::map<std::string, double> TotalesDeclarados(const std::string& ruta) {
  std::map<std::string, double> totales;
  for (const std::string& registro : Registros(ruta)) {
    if (registro.rfind("~M|", 0) != 0) continue;
    const std::vector<std::string> campos = Partir(registro, '|');
    std::vector<std::string> codigos = Partir(campos[1], '\\');
    while (codigos[0].ends_with("#")) codigos[0].pop_back();
    totales[codigos[0] + "\\" + codigos[1]] = std::stod(campos[3]);
  }
  return totales;
}

// The items whose quantity is not the stated total of their record, as "chapter\\item: quantity".
std::vector<std::string> CantidadesDistintasDelTotal(PtObjectSet& partidas,
                                                     const std::map<std::string, double>& totales) {
  std::vector<std::string> distintas;
  for (int k = 0; k < partidas.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (partidas.Get(objeto, k) != 0 || !objeto) continue;
    Retenido<PtObject> retenido(objeto);
    auto* partida = dynamic_cast<Partida*>(objeto);
    if (!partida) continue;
    std::string codigo = partida->ObtenerCodigo().Narrow();
    if (codigo.empty()) codigo = partida->Codigo().Narrow();
    const std::string clave = partida->CodigoCapituloPadre().Narrow() + "\\" + codigo;
    const auto total = totales.find(clave);
    if (total == totales.end() || partida->Cantidad1() != total->second)
      distintas.push_back(clave + ": " + std::to_string(partida->Cantidad1()));
  }
  return distintas;
}

// The real file: the root's 14 chapters in file order, each of its chapters where the one ~D that
// names it puts it, its items with the quantity their ~M record states, no auxiliary chapter; the
// report as the earlier passes left it.
TEST_F(EstructuraTest, TheRealBudgetFileBuildsItsWholeStructure) {
  constexpr const char* kFichero = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";
  const std::map<std::string, double> totales = TotalesDeclarados(kFichero);
  ASSERT_EQ(totales.size(), 4349U);  // one record for each item
  ventana_->ValidarFichero(kFichero);
  const std::string informe = LeerBytes(kInforme);
  EXPECT_EQ(informe.substr(informe.find('\n') + 1),
            LeerBytes(KALVIO_SOURCE_DIR "/tests/validator/golden/corpus_pasadas.err"));
  for (bool reabierta : {false, true}) {
    SCOPED_TRACE(reabierta);
    if (reabierta) {
      ventana_->BaseLocal()->Cerrar();
      ventana_->AbrirBaseLocal(false);
    }
    EXPECT_EQ(CapitulosMaterial(),
              (Codigos{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14"}));
    Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
    PtObjectSet capitulos(ventana_->BaseLocal()->ObtenerBase());
    material->ListarCapitulos(capitulos);
    EXPECT_EQ(capitulos.GetNum(), 834);
    CapituloPresupuestoAllSet todos(ventana_->BaseLocal()->ObtenerBase());
    EXPECT_EQ(todos.GetNum(), 834);
    for (const std::string& codigo : CodigosDe(todos))
      EXPECT_TRUE(codigo.rfind("PREEJEMAT", 0) != 0 && codigo.rfind("CAP_AUXILIAR", 0) != 0) << codigo;
    PtObjectSet partidas(ventana_->BaseLocal()->ObtenerBase());
    material->ReunirPartidas(partidas);
    EXPECT_EQ(partidas.GetNum(), 4349);
    int deElementos = 0;
    for (const std::string& codigo : CodigosDe(partidas))
      deElementos += !ventana_->Ejecucion().EstaDescompuesto(codigo);
    EXPECT_EQ(deElementos, 94);
    EXPECT_EQ(CantidadesDistintasDelTotal(partidas, totales), std::vector<std::string>{});
  }
}

}  // namespace
