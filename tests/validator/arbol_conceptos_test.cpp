// The concept tree and the amounts of the picked node after a run through the window: the root and
// its chapters in file order with their colours, the hidden item nodes of a chapter, the table's
// layout per node, the amount boxes in the locale's separators, and the real file's whole tree.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/toolkit/i18n.h"
#include "platform/toolkit/table.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/item_fieb.h"

namespace {

// Root R, chapter C1 (0, empty: its amounts agree whatever is recalculated), chapter C2 with two
// items: U1 measured as its line says (2 x 2), U2 measured 3 where its line says 2 (3 x 2).
const std::string kPresupuestoArbol = std::string(kCabecera) + kRegistroK +
                                      "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                      "~C|C1#||Capitulo vacio|0|010116|0|\r\n"
                                      "~C|C2#||Capitulo dos|10|010116|0|\r\n"
                                      "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                      "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                      "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"
                                      "~D|C2#|U1\\1\\2\\U2\\1\\2\\|\r\n"
                                      "~M|C2#\\U1|1\\1|2||\r\n"
                                      "~M|C2#\\U2|1\\2|3||\r\n";

std::vector<std::wstring> Codigos(const ZafWindow& nodo) {
  std::vector<std::wstring> codigos;
  for (int i = 0; i < nodo.Count(); ++i) codigos.emplace_back(nodo.Get(i)->Text());
  return codigos;
}

// Every node of the tree opened, and the codes of the root and of the chapters shown in red.
std::vector<std::wstring> Rojos(ValidarFiebdc& ventana) {
  std::vector<std::wstring> rojos;
  std::vector<ItemFieb*> pendientes;
  for (int i = 0; i < ventana.Arbol()->Count(); ++i)
    pendientes.push_back(dynamic_cast<ItemFieb*>(ventana.Arbol()->Get(i)));
  while (!pendientes.empty()) {
    ItemFieb* nodo = pendientes.back();
    pendientes.pop_back();
    if (!nodo) continue;
    if (nodo->TextColor() == ZAF_CLR_LIGHTRED) rojos.emplace_back(nodo->Text());
    if (nodo->Expandable() && nodo->ItemCount() == 0) {
      nodo->SetSelected(true);
      ventana.ExpandirNodoActual();
    }
    for (int i = 0; i < nodo->ItemCount(); ++i) {
      auto* hijo = dynamic_cast<ItemFieb*>(nodo->Item(i));
      if (hijo && ventana.Conceptos()[static_cast<int>(hijo->Identifier())].Tipo() == 10002)
        pendientes.push_back(hijo);
    }
  }
  std::sort(rojos.begin(), rojos.end());
  return rojos;
}

class ArbolConceptosTest : public VentanaPrueba {
 protected:
  // Validates the file through the window's selector and answers every dialog OK; a price bank
  // is confirmed as one.
  ValidarFiebdc* Validar(const std::string& ruta, bool banco = false) {
    G().elegir = [ruta](const ZafFileRequest&) { return Eleccion(std::wstring(ruta.begin(), ruta.end())); };
    ValidarFiebdc* ventana = Abrir();
    if (banco) {
      ventana->PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion& opciones) {
        opciones.tipoInformacion = 10001;
        return true;
      });
    }
    Bucle();
    return ventana;
  }
  static ItemFieb* Nodo(ZafWindow& padre, int i) { return dynamic_cast<ItemFieb*>(padre.Get(i)); }
  // The node is picked as a press on its text picks it.
  static void Elegir(ItemFieb& nodo) {
    nodo.SetSelected(true);
    zafEventManager->Put(ZafEventStruct(ItemFieb::kEventoTexto, nodo.RootWindow()));
    Bucle();
  }

  VisorFalso visor_;
};

// The root's decomposition without its closing bar, before the ~C of the unit it lists on the next
// line: the unit is read as its own record, and the root's amounts are the file's.
TEST_F(ArbolConceptosTest, ARootDecompositionWithoutItsBarLeavesTheRootItsAmount) {
  ZafI18nSet("es", "ES");
  EscribirFichero("obra.bc3",
                  "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n~C|R##||Raiz|6|010116|0|\r\n"
                  "~D|R##|U\\1\\3\\\r\n~C|U|m|Unidad|2|010116|0|\r\n");
  ValidarFiebdc* ventana = Validar("obra.bc3");
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  ItemFieb* raiz = Nodo(*ventana->Arbol(), 0);
  ASSERT_NE(raiz, nullptr);
  Elegir(*raiz);
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"6,00");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_CALCULADO")->Text()), L"6,00");
  EXPECT_EQ(ventana->GetObject(L"IMPORTE_CALCULADO")->TextColor(), ZAF_CLR_BLACK);
  const std::string informe = LeerTexto("fiebdc.err");
  EXPECT_NE(informe.find("~D|R##|U\\1\\3\\\n\t-Falta el terminador del registro.\n"), std::string::npos)
      << informe;
}

// A budget whose measurement total is given with the two decimals its ~K sets (1.001 x 3.501 =
// 3.504501, 3.51 at two decimals, 3.505 at the three the bank has without a ~K), and the ~K without
// its closing bar but with every field: the ~K is applied, so the item's measurement, the chapter
// and the root agree with the file, and the report holds the missing bar alone.
TEST_F(ArbolConceptosTest, ACoefficientsRecordWithoutItsBarGivesTheFilesDecimals) {
  ZafI18nSet("es", "ES");
  std::string registroK = kRegistroK;
  registroK.erase(registroK.rfind('|'), 1);
  EscribirFichero("obra.bc3",
                  std::string(kCabecera) + registroK +
                      "~C|R##||Obra|351|010116|0|\r\n~C|C1#||Capitulo uno|351|010116|0|\r\n"
                      "~C|U1|m3|Unidad uno|100|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n"
                      "~D|C1#|U1\\1\\3.51\\|\r\n~M|C1#\\U1|1\\1|3.51|\\\\1\\1.001\\3.501\\\\|\r\n");
  ValidarFiebdc* ventana = Validar("obra.bc3");
  EXPECT_EQ(Rojos(*ventana), std::vector<std::wstring>{});
  ItemFieb* raiz = Nodo(*ventana->Arbol(), 0);
  ASSERT_NE(raiz, nullptr);
  Elegir(*raiz);
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_CALCULADO")->Text()), L"351,00");
  const std::string linea = registroK.substr(0, registroK.size() - 2);
  EXPECT_EQ(LeerTexto("fiebdc.err"), "Errores encontrados en fichero obra.bc3\n\n" + linea +
                                         "\n\t-Falta el terminador del registro.\n");
}

TEST_F(ArbolConceptosTest, TheTreeShowsTheRootAndItsChaptersAndThePickedNodesAmounts) {
  ZafI18nSet("es", "ES");
  EscribirFichero("obra.bc3", kPresupuestoArbol);
  ValidarFiebdc* ventana = Validar("obra.bc3");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"FICHERO")->Text()), L"obra.bc3");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"TITULO")->Text()), L"Obra de prueba");
  ZafTreeList* arbol = ventana->Arbol();
  ASSERT_EQ(arbol->Count(), 1);
  ItemFieb* raiz = Nodo(*arbol, 0);
  ASSERT_NE(raiz, nullptr);
  EXPECT_EQ(std::wstring(raiz->Text()), L"R");
  EXPECT_EQ(raiz->Descripcion(), "Obra de prueba");
  EXPECT_TRUE(raiz->Expandable() && raiz->Expanded());
  ASSERT_EQ(Codigos(*raiz), (std::vector<std::wstring>{L"C1", L"C2"}));
  // Before anything is picked the root is current, with its chapters' table and its amounts.
  EXPECT_EQ(arbol->CurrentItem(), raiz);
  EXPECT_EQ(ventana->DisposicionTabla(), 10002);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), 1);
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"10,00");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_CALCULADO")->Text()), L"13,00");
  ItemFieb* c1 = Nodo(*raiz, 0);
  ItemFieb* c2 = Nodo(*raiz, 1);
  EXPECT_EQ(c1->TextColor(), ZAF_CLR_BLACK);
  EXPECT_FALSE(c2->Expandable());  // items only: no expander

  // A chapter of items: its item nodes are made and stay hidden, U2 red (its amount is not the
  // file's price times its line); the table takes the item layout with a row per line.
  Elegir(*c2);
  ASSERT_EQ(Codigos(*c2), (std::vector<std::wstring>{L"U1", L"U2"}));
  EXPECT_EQ(Nodo(*c2, 1)->LineaOrigen(), 1);
  EXPECT_FALSE(c2->Expanded());
  EXPECT_EQ(Nodo(*c2, 1)->TextColor(), ZAF_CLR_LIGHTRED);
  EXPECT_EQ(ventana->DisposicionTabla(), 10003);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), 1);
  EXPECT_NE(ventana->Tabla()->Record()->GetObject(L"TIPO_MEDICION"), nullptr);

  // An empty chapter: the chapter layout, no rows, its amounts agree.
  Elegir(*c1);
  EXPECT_EQ(ventana->DisposicionTabla(), 10002);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), -1);
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"0,00");
  EXPECT_EQ(ventana->GetObject(L"IMPORTE_CALCULADO")->TextColor(), ZAF_CLR_BLACK);

  // An item: nothing recalculated to show beside the file's price, in red; in English the same
  // amount reads with a decimal point.
  Elegir(*Nodo(*c2, 1));
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"3,00");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_CALCULADO")->Text()), L"0,00");
  EXPECT_EQ(ventana->GetObject(L"IMPORTE_FIEBDC")->TextColor(), ZAF_CLR_LIGHTRED);
  ZafI18nSet("en", "US");
  Elegir(*Nodo(*c2, 1));
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"3.00");
  ZafI18nSet("es", "ES");
}

// A budget whose budget of execution by materials has no chapter shows no tree but its path and
// title; a file without a root code shows its first chapter as the root node (here a price bank's).
TEST_F(ArbolConceptosTest, AnEmptyBudgetAndAFileWithoutRoot) {
  EscribirFichero("vacia.bc3",
                  std::string(kCabecera) + kRegistroK + "~C|R##||Obra sin capitulos|0|010116|0|\r\n");
  // Validated after a chapter's items were shown: the table is left as a new window has it.
  EscribirFichero("obra.bc3", kPresupuestoArbol);
  ValidarFiebdc* ventana = Validar("obra.bc3");
  Elegir(*Nodo(*Nodo(*ventana->Arbol(), 0), 1));
  ASSERT_EQ(ventana->DisposicionTabla(), 10003);
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"vacia.bc3"); };
  zafEventManager->Put(ZafEventStruct(10000, ventana));
  Bucle();
  EXPECT_EQ(ventana->Arbol()->Count(), 0);
  EXPECT_EQ(ventana->DisposicionTabla(), 10002);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), -1);
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"0,00");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"FICHERO")->Text()), L"vacia.bc3");
  EXPECT_EQ(std::wstring(ventana->GetObject(L"TITULO")->Text()), L"Obra sin capitulos");
  GuionPrueba::TearDown();
  GuionPrueba::SetUp();

  EscribirFichero("sinraiz.bc3", std::string(kCabecera) + kRegistroK +
                                     "~C|B1#||Primero|0|010116|0|\r\n~C|B2#||Segundo|0|010116|0|\r\n"
                                     "~C|U1|m2|Unidad|2|010116|0|\r\n~D|B1#|B2#\\1\\1\\U1\\1\\1\\|\r\n");
  ventana = Validar("sinraiz.bc3", true);
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  EXPECT_EQ(std::wstring(ventana->Arbol()->Get(0)->Text()), L"B1");
}

// After a second run of the same kind of file, picking a node of the layout in use builds no column.
TEST_F(ArbolConceptosTest, TheSameLayoutAfterARunOfTheSameKindKeepsItsColumns) {
  EscribirFichero("obra.bc3", kPresupuestoArbol);
  ValidarFiebdc* ventana = Validar("obra.bc3");
  zafEventManager->Put(ZafEventStruct(10000, ventana));
  Bucle();
  ItemFieb* c2 = Nodo(*Nodo(*ventana->Arbol(), 0), 1);
  ASSERT_NE(c2, nullptr);
  Elegir(*c2);
  ZafWindowObject* columna = ventana->Tabla()->Record()->GetObject(L"CODIGO");
  Elegir(*c2);
  EXPECT_EQ(ventana->Tabla()->Record()->GetObject(L"CODIGO"), columna);
}

// A chapter whose working-database children outnumber its decomposition lines (a ~Y after its ~D)
// and a child whose code the file never names get no node, and nothing reads past a list.
TEST_F(ArbolConceptosTest, ChildrenWithoutALineOrAConceptGetNoNode) {
  EscribirFichero("obra.bc3", kPresupuestoArbol + "~Y|C2#|U3\\1\\1\\|\r\n");
  ValidarFiebdc* ventana = Validar("obra.bc3");
  ItemFieb* c2 = Nodo(*Nodo(*ventana->Arbol(), 0), 1);
  ASSERT_NE(c2, nullptr);
  Elegir(*c2);
  EXPECT_EQ(Codigos(*c2), (std::vector<std::wstring>{L"U1", L"U2"}));
}

// A price bank: its root chapters under the bank's node; a chapter without units takes the chapter
// layout without amount columns and no rows, one with units the item layout with a row per unit
// (its own and those whose code begins with its code); the amount boxes are left as they were.
TEST_F(ArbolConceptosTest, APriceBanksChaptersAndTheirUnits) {
  EscribirFichero("banco.bc3", std::string(kCabecera) + kRegistroK +
                                   "~C|R##||Banco|0|010116|0|\r\n"
                                   "~C|B1#||uno|0|010116|0|\r\n"
                                   "~C|B2#||dos|0|010116|0|\r\n"
                                   "~C|B3#||tres|0|010116|0|\r\n"
                                   "~C|U1|m|unidad|1|010116|0|\r\n"
                                   "~C|B1X|m|de codigo B1|1|010116|0|\r\n"
                                   "~D|B1#|B2#\\1\\1\\U1\\1\\1\\|\r\n");
  ValidarFiebdc* ventana = Validar("banco.bc3", true);
  ASSERT_TRUE(ventana->EsBancoDeDatos());
  ZafTreeList* arbol = ventana->Arbol();
  ASSERT_EQ(arbol->Count(), 1);
  ItemFieb* raiz = Nodo(*arbol, 0);
  ASSERT_EQ(Codigos(*raiz), (std::vector<std::wstring>{L"B1", L"B3"}));
  // Before anything is picked the bank's node is current, with a row per unit of the bank.
  EXPECT_EQ(arbol->CurrentItem(), raiz);
  EXPECT_EQ(ventana->DisposicionTabla(), 10003);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), 1);
  ItemFieb* b1 = Nodo(*raiz, 0);
  EXPECT_TRUE(b1->Expandable());
  Elegir(*Nodo(*raiz, 1));
  EXPECT_EQ(ventana->DisposicionTabla(), 10002);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), -1);
  EXPECT_NE(ventana->Tabla()->Record()->GetObject(L"RESUMEN"), nullptr);
  EXPECT_EQ(ventana->Tabla()->Record()->GetObject(L"PARCIAL"), nullptr);
  Elegir(*b1);
  EXPECT_EQ(ventana->DisposicionTabla(), 10003);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), 1);
  EXPECT_EQ(ventana->Tabla()->Record()->GetObject(L"TIPO_MEDICION"), nullptr);
  EXPECT_EQ(std::wstring(ventana->GetObject(L"IMPORTE_FIEBDC")->Text()), L"");
}

// A chapter's amount is worked out from its items and sub-chapters before it is compared with the
// file's: a chapter that states what its items make is black; one that states more is red, and so
// are the chapters above it and the root, not its sibling; an empty chapter with an amount is
// black (its created unit carries the amount).
TEST_F(ArbolConceptosTest, ChaptersAreComparedWithWhatTheirItemsMake) {
  struct Caso {
    const char* nombre;
    std::string conceptos;
    std::vector<std::wstring> rojos;
  };
  const std::string unidad = "~C|U1|m2|Unidad uno|2|010116|0|\r\n";
  const Caso casos[] = {
      {"igual",
       "~C|R##||Obra|8|010116|0|\r\n~C|C1#||Uno|8|010116|0|\r\n" + unidad +
           "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\4\\|\r\n",
       {}},
      {"distinto",
       "~C|R##||Obra|14|010116|0|\r\n~C|C1#||Uno|10|010116|0|\r\n~C|C2#||Dos|10|010116|0|\r\n"
       "~C|C3#||Tres|4|010116|0|\r\n" +
           unidad +
           "~D|R##|C1#\\1\\1\\C3#\\1\\1\\|\r\n~D|C1#|C2#\\1\\1\\|\r\n"
           "~D|C2#|U1\\1\\4\\|\r\n~D|C3#|U1\\1\\2\\|\r\n",
       {L"C1", L"C2", L"R"}},
      // C1's loose item goes to an auxiliary chapter the run makes: the file states no price for
      // it, and only C1's own figure is compared.
      {"partidas y subcapitulos",
       "~C|R##||Obra|12|010116|0|\r\n~C|C1#||Uno|12|010116|0|\r\n~C|C2#||Dos|8|010116|0|\r\n" + unidad +
           "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\2\\C2#\\1\\1\\|\r\n~D|C2#|U1\\1\\4\\|\r\n",
       {}},
      // The root's loose item goes to the root's auxiliary chapter.
      {"partida suelta en la raiz",
       "~C|R##||Obra|12|010116|0|\r\n~C|C1#||Uno|8|010116|0|\r\n" + unidad +
           "~D|R##|C1#\\1\\1\\U1\\1\\2\\|\r\n~D|C1#|U1\\1\\4\\|\r\n",
       {}},
      {"vacio con importe",
       "~C|R##||Obra|250|010116|0|\r\n~C|C1#||Uno|250|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n",
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    GuionPrueba::TearDown();
    GuionPrueba::SetUp();
    EscribirFichero("obra.bc3", std::string(kCabecera) + kRegistroK + caso.conceptos);
    ValidarFiebdc* ventana = Validar("obra.bc3");
    ASSERT_EQ(ventana->Arbol()->Count(), 1);
    EXPECT_EQ(Rojos(*ventana), caso.rojos);
  }
}

// The real file: the root R_A_I_Z and its 14 chapters in order; opening every node builds the 834
// chapter nodes.
TEST_F(ArbolConceptosTest, TheRealFilesWholeTree) {
  ValidarFiebdc* ventana = Validar(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  ZafTreeList* arbol = ventana->Arbol();
  ASSERT_EQ(arbol->Count(), 1);
  ItemFieb* raiz = Nodo(*arbol, 0);
  EXPECT_EQ(std::wstring(raiz->Text()), L"R_A_I_Z");
  EXPECT_EQ(Codigos(*raiz), (std::vector<std::wstring>{L"01", L"02", L"03", L"04", L"05", L"06", L"07", L"08",
                                                       L"09", L"10", L"11", L"12", L"13", L"14"}));
  int capitulos = 0;
  std::vector<ItemFieb*> pendientes{raiz};
  while (!pendientes.empty()) {
    ItemFieb* nodo = pendientes.back();
    pendientes.pop_back();
    if (nodo->Expandable() && nodo->ItemCount() == 0) {
      nodo->SetSelected(true);
      ventana->ExpandirNodoActual();
    }
    for (int i = 0; i < nodo->ItemCount(); ++i) {
      auto* hijo = dynamic_cast<ItemFieb*>(nodo->Item(i));
      if (!hijo || ventana->Conceptos()[static_cast<int>(hijo->Identifier())].Tipo() != 10002) continue;
      ++capitulos;
      pendientes.push_back(hijo);
    }
  }
  EXPECT_EQ(capitulos, 834);
  // 04.03 states 2 971 830,44 where its items make 3 413 529,07 (OHA040bcdc's price): it, the
  // chapter above it and the root are red, and no other chapter.
  EXPECT_EQ(Rojos(*ventana), (std::vector<std::wstring>{L"04", L"04.03", L"R_A_I_Z"}));
  // "04.03" holds items: the item layout with one row per line of its decomposition.
  ItemFieb* capitulo = nullptr;
  std::vector<ZafWindow*> busqueda{raiz};
  while (!busqueda.empty() && !capitulo) {
    ZafWindow* w = busqueda.back();
    busqueda.pop_back();
    for (int i = 0; i < w->Count(); ++i) {
      if (std::wstring(w->Get(i)->Text()) == L"04.03") capitulo = Nodo(*w, i);
      if (auto* sub = dynamic_cast<ZafWindow*>(w->Get(i))) busqueda.push_back(sub);
    }
  }
  ASSERT_NE(capitulo, nullptr);
  Elegir(*capitulo);
  const int lineas = ventana->Conceptos()[ventana->IndiceConcepto("04.03")].Lineas().Numero();
  EXPECT_EQ(ventana->DisposicionTabla(), 10003);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), lineas - 1);
}

}  // namespace
