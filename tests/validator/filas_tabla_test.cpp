// The comparison table's rows after a run: what each kind of row shows and in which colour, the
// percentage rows' base, rows that name no concept or no line, the pop-up menu and the two viewers.
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/table.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/item_fieb.h"
#include "validator/dialogs/editor_medicion.h"
#include "validator/dialogs/editor_unidad.h"

namespace {

// Root R, chapter C1 with the units U1 (measured as its line says), U2 (measured 3 where its line
// says 2), U0 (price 0) and the percentages %P1 (3) and %P2 (2), each line's yield the percentage
// as a fraction; U1 decomposes into the element E1, the percentage %M (6) and the unit U3 (one
// line); U2 and U0 are elements; chapter C2 is empty.
const std::string kPresupuestoFilas = std::string(kCabecera) + kRegistroK +
                                      "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                      "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                      "~C|C2#||Capitulo vacio|0|010116|0|\r\n"
                                      "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                      "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                      "~C|U0|m2|Unidad cero|0|010116|0|\r\n"
                                      "~C|E1|h|Peon|1|010116|1|\r\n"
                                      "~C|U3|m2|Unidad tres|1|010116|0|\r\n"
                                      "~C|%M|%|Medios auxiliares|6|010116|0|\r\n"
                                      "~C|%P1|%|Primer porcentaje|3|010116|0|\r\n"
                                      "~C|%P2|%|Segundo porcentaje|2|010116|0|\r\n"
                                      "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"
                                      "~D|C1#|U1\\1\\2\\U2\\1\\2\\U0\\1\\1\\%P1\\1\\0.03\\%P2\\1\\0.02\\|\r\n"
                                      "~D|U1|E1\\1\\2\\%M\\1\\0.06\\U3\\1\\1\\|\r\n"
                                      "~D|U3|E1\\1\\1\\|\r\n"
                                      "~M|C1#\\U1|1\\1|2|\\Primera\\2\\\\\\\\1\\Segunda\\0\\\\\\\\|\r\n"
                                      "~M|C1#\\U2|1\\2|3||\r\n"
                                      "~M|C1#\\U0|1\\3|1||\r\n";

struct Celda {
  std::wstring texto;
  ZafLogicalColor color;
};

class FilasTablaTest : public VentanaPrueba {
 protected:
  ValidarFiebdc* Validar(const std::string& contenido, bool banco = false) {
    EscribirFichero("obra.bc3", contenido);
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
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
  static void Elegir(ItemFieb& nodo) {
    nodo.SetSelected(true);
    zafEventManager->Put(ZafEventStruct(ItemFieb::kEventoTexto, nodo.RootWindow()));
    Bucle();
  }
  // Fills row `fila` and answers the cell of that column.
  static Celda Fila(ValidarFiebdc& ventana, int fila, const wchar_t* columna) {
    ventana.MostrarFila(ventana.Tabla()->Record(), fila);
    ZafWindowObject* campo = ventana.Tabla()->Record()->GetObject(columna);
    if (!campo) return {L"<none>", 0};
    return {campo->Text() ? campo->Text() : L"", campo->TextColor()};
  }
  // One cell of a filled row: its text and colour.
  struct CasoCelda {
    int fila;
    const wchar_t* columna;
    const wchar_t* texto;
    ZafLogicalColor color;
  };
  static void ComprobarCeldas(ValidarFiebdc& ventana, const std::vector<CasoCelda>& casos) {
    for (const CasoCelda& c : casos) {
      const Celda celda = Fila(ventana, c.fila, c.columna);
      EXPECT_EQ(celda.texto, c.texto) << c.fila << " " << std::wstring(c.columna);
      EXPECT_EQ(celda.color, c.color) << c.fila << " " << std::wstring(c.columna);
    }
  }
  ItemFieb* C1(ValidarFiebdc& ventana) {
    ItemFieb* c1 = Nodo(*Nodo(*ventana.Arbol(), 0), 0);
    Elegir(*c1);
    return c1;
  }

  VisorFalso visor_;
};

constexpr ZafLogicalColor kNegro = ZAF_CLR_BLACK;
constexpr ZafLogicalColor kRojo = ZAF_CLR_LIGHTRED;

TEST_F(FilasTablaTest, ItemRowsCompareTheFileWithTheWorkingDatabase) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  // The file's side of U0 is given a calculated price: it is the one compared and shown.
  ventana->Conceptos()[ventana->IndiceConcepto("U0")].PonerPrecioCalculado(5.0);
  C1(*ventana);
  ComprobarCeldas(*ventana,
                  {
                      // U0: the quantity agrees, the price does not; a zero price shows its decimals.
                      {2, L"CODIGO", L"U0", kRojo},
                      {2, L"RESUMEN", L"Unidad cero", kRojo},
                      {2, L"MEDICION", L"1,00", kNegro},
                      {2, L"MEDICION_CALCULADA", L"1,00", kNegro},
                      {2, L"PRECIO", L"5,00", kRojo},
                      {2, L"PRECIO_CALCULADO", L"0,00", kRojo},
                      {2, L"PARCIAL", L"5,00", kRojo},
                      {2, L"PARCIAL_CALCULADO", L"0,00", kRojo},
                      // U2: the price agrees, the quantity does not.
                      {1, L"MEDICION", L"2,00", kRojo},
                      {1, L"MEDICION_CALCULADA", L"3,00", kRojo},
                      {1, L"PRECIO", L"3,00", kNegro},
                      {1, L"PRECIO_CALCULADO", L"3,00", kNegro},
                      {1, L"PARCIAL", L"6,00", kRojo},
                      {1, L"CODIGO", L"U2", kRojo},
                  });
  EXPECT_EQ(Fila(*ventana, 1, L"FACTOR").texto, L"1,00");
  // A row past the children is empty.
  EXPECT_EQ(Fila(*ventana, 7, L"CODIGO").texto, L"");
}

// The percentage rows of C1: the file's base of %P1 is 4 + 6 + 0 (the lines above as the file
// gives them), that of %P2 adds %P1's partial; the working database's base is its own items'
// amounts. Each row's colour follows its price alone.
TEST_F(FilasTablaTest, PercentageRowsSumThePartialsAbove) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  // The file's side of %P2 is given a calculated price: its row turns red.
  ventana->Conceptos()[ventana->IndiceConcepto("%P2")].PonerPrecioCalculado(2.5);
  ItemFieb* c1 = C1(*ventana);
  ConceptoFiebdc& capitulo = ventana->Conceptos()[static_cast<int>(c1->Identifier())];
  ASSERT_EQ(capitulo.Lineas().Numero(), 5);
  ASSERT_EQ(c1->Count(), 5);
  // No row drawn yet: %P2's row comes first and works out the lines above it.
  for (int k = 0; k < 5; ++k) capitulo.Lineas()[k].PonerParcialCalculado(kParcialSinCalcular);
  EXPECT_EQ(Fila(*ventana, 4, L"PARCIAL").texto, L"0,26");  // 2,50 x 10,30 / 100
  const double escritos[] = {4.0, 6.0, 0.0, 0.30, 0.26};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(capitulo.Lineas()[k].ParcialCalculado(), escritos[k], 1e-9) << k;

  for (const wchar_t* vacia : {L"FACTOR", L"MEDICION", L"MEDICION_CALCULADA"})
    EXPECT_EQ(Fila(*ventana, 3, vacia).texto, L"") << std::wstring(vacia);
  ComprobarCeldas(*ventana, {
                                {3, L"CODIGO", L"%P1", kNegro},
                                {3, L"PRECIO", L"3,00", kNegro},
                                {3, L"PRECIO_CALCULADO", L"3,00", kNegro},
                                {3, L"PARCIAL", L"0,30", kNegro},
                                {3, L"PARCIAL_CALCULADO", L"0,46", kNegro},  // 3 x (6,24 + 9 + 0) / 100
                                {4, L"CODIGO", L"%P2", kRojo},
                                {4, L"RESUMEN", L"Segundo porcentaje", kRojo},
                                {4, L"PRECIO", L"2,50", kRojo},
                                {4, L"PRECIO_CALCULADO", L"2,00", kRojo},
                                {4, L"PARCIAL", L"0,26", kRojo},
                                {4, L"PARCIAL_CALCULADO", L"0,31", kRojo},  // 2 x (15,24 + 0,46) / 100
                            });
}

TEST_F(FilasTablaTest, ChapterRowsShowBothAmounts) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  Elegir(*Nodo(*ventana->Arbol(), 0));
  ASSERT_EQ(ventana->DisposicionTabla(), 10002);
  EXPECT_EQ(Fila(*ventana, 0, L"CODIGO").texto, L"C1");
  EXPECT_EQ(Fila(*ventana, 0, L"RESUMEN").texto, L"Capitulo uno");
  const Celda fichero = Fila(*ventana, 0, L"PARCIAL");
  const Celda calculado = Fila(*ventana, 0, L"PARCIAL_CALCULADO");
  EXPECT_EQ(fichero.texto, L"10,00");
  EXPECT_FALSE(calculado.texto.empty());
  EXPECT_EQ(fichero.color, calculado.texto == fichero.texto ? kNegro : kRojo);
  EXPECT_EQ(calculado.color, fichero.color);
  // The empty chapter agrees with its file.
  EXPECT_EQ(Fila(*ventana, 1, L"PARCIAL").texto, L"0,00");
  EXPECT_EQ(Fila(*ventana, 1, L"PARCIAL_CALCULADO").texto, L"0,00");
  EXPECT_EQ(Fila(*ventana, 1, L"CODIGO").color, kNegro);
}

// A chapter whose decomposition outnumbers its item nodes (a ~Y naming a code the file never
// defines): each row shows the line its node was made from, the row without a node is empty.
TEST_F(FilasTablaTest, RowsKeepTheLineOfTheirNode) {
  const std::string fichero = std::string(kCabecera) + kRegistroK +
                              "~C|R##||Obra|0|010116|0|\r\n~C|C1#||Capitulo|0|010116|0|\r\n"
                              "~C|U1|m2|Unidad uno|2|010116|0|\r\n~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                              "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|UX\\1\\9\\U1\\1\\2\\U2\\1\\4\\|\r\n";
  ValidarFiebdc* ventana = Validar(fichero);
  ItemFieb* c1 = C1(*ventana);
  ASSERT_EQ(c1->Count(), 2);
  EXPECT_EQ(Fila(*ventana, 0, L"CODIGO").texto, L"U1");
  EXPECT_EQ(Fila(*ventana, 0, L"MEDICION").texto, L"2,00");
  EXPECT_EQ(Fila(*ventana, 1, L"CODIGO").texto, L"U2");
  EXPECT_EQ(Fila(*ventana, 1, L"MEDICION").texto, L"4,00");
  // Its amount is worked out though no percentage row below asked for it.
  EXPECT_EQ(Fila(*ventana, 1, L"PARCIAL_CALCULADO").texto, L"12,00");
  EXPECT_EQ(Fila(*ventana, 2, L"CODIGO").texto, L"");
}

TEST_F(FilasTablaTest, PriceBankRowsCompareThePriceOnly) {
  const std::string fichero = std::string(kCabecera) + kRegistroK +
                              "~C|R##||Banco|0|010116|0|\r\n~C|B1#||Capitulo|0|010116|0|\r\n"
                              "~C|B1A|m|Primera|2|010116|0|\r\n~C|B1B|m|Segunda|3|010116|0|\r\n"
                              "~D|R##|B1#\\1\\1\\|\r\n~D|B1#|B1A\\1\\1\\B1B\\1\\1\\|\r\n";
  ValidarFiebdc* ventana = Validar(fichero, true);
  ventana->Conceptos()[ventana->IndiceConcepto("B1B")].PonerPrecioFichero(7.0);
  Elegir(*Nodo(*Nodo(*ventana->Arbol(), 0), 0));
  ASSERT_EQ(ventana->Tabla()->LastRecord(), 1);
  EXPECT_EQ(Fila(*ventana, 0, L"FACTOR").texto, L"<none>");
  EXPECT_EQ(Fila(*ventana, 0, L"PARCIAL").texto, L"<none>");
  EXPECT_EQ(Fila(*ventana, 0, L"PRECIO").color, kNegro);
  const Celda codigo = Fila(*ventana, 1, L"CODIGO");
  EXPECT_EQ(codigo.texto, L"B1B");
  EXPECT_EQ(codigo.color, kNegro);
  EXPECT_EQ(Fila(*ventana, 1, L"RESUMEN").color, kNegro);
  EXPECT_EQ(Fila(*ventana, 1, L"PRECIO").texto, L"7,00");
  EXPECT_EQ(Fila(*ventana, 1, L"PRECIO").color, kRojo);
  EXPECT_EQ(Fila(*ventana, 1, L"PRECIO_CALCULADO").texto, L"3,00");
  EXPECT_EQ(Fila(*ventana, 1, L"PRECIO_CALCULADO").color, kRojo);
}

// The texts of the pop-up menu the window manager shows in front, and its place.
std::vector<std::pair<std::wstring, ZafEventType>> MenuEmergenteAbierto(ZafRegionStruct* region = nullptr) {
  std::vector<std::pair<std::wstring, ZafEventType>> opciones;
  auto* menu = dynamic_cast<ZafPopUpMenu*>(zafWindowManager->First());
  if (!menu) return opciones;
  if (region) *region = menu->Region();
  for (int i = 0; i < menu->Count(); ++i)
    if (auto* item = dynamic_cast<ZafPopUpItem*>(menu->Get(i)))
      opciones.emplace_back(item->Text(), item->Value());
  zafWindowManager->Subtract(menu);
  delete menu;
  return opciones;
}

TEST_F(FilasTablaTest, ThePopUpMenuOffersWhatTheRowHas) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  Elegir(*Nodo(*ventana->Arbol(), 0));
  ventana->Tabla()->SetCurrentRecord(0);
  ventana->MostrarFila(ventana->Tabla()->Record(), 0);
  ventana->MenuContextual({40, 70});
  EXPECT_TRUE(MenuEmergenteAbierto().empty());  // a chapter row: no unit, no item

  C1(*ventana);
  ventana->Tabla()->SetCurrentRecord(1);
  EXPECT_TRUE(ventana->Tabla()->Record()->Selected());
  ventana->MostrarFila(ventana->Tabla()->Record(), 1);
  ventana->MenuContextual({40, 70});
  ZafRegionStruct region;
  const auto opciones = MenuEmergenteAbierto(&region);
  EXPECT_EQ(opciones, (std::vector<std::pair<std::wstring, ZafEventType>>{{L"Ver descompuesto...", 10001},
                                                                          {L"Ver mediciones...", 10002}}));
  EXPECT_EQ(region.coordinateType, ZafCoordinate::Pixel);
  EXPECT_EQ(region.left, 40);
  EXPECT_EQ(region.top, 70);
}

// The table fills its one record template for every row it draws, the current one or not: the
// pop-up menu and the unit viewer go by the current row, whichever row was filled last.
TEST_F(FilasTablaTest, ThePopUpMenuAndTheUnitViewerFollowTheCurrentRowNotTheRowFilledLast) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  C1(*ventana);
  struct Caso {
    int actual;
    int llenada;  // the row filled after the current one
    std::vector<std::pair<std::wstring, ZafEventType>> menu;
    std::vector<std::wstring> visor;  // the code the unit viewer shows, none when it opens none
  };
  const std::vector<std::pair<std::wstring, ZafEventType>> ambas = {{L"Ver descompuesto...", 10001},
                                                                    {L"Ver mediciones...", 10002}};
  const Caso casos[] = {
      {0, 4, ambas, {L"U1"}},                       // a unit, the percentage %P2 filled last
      {1, 0, ambas, {L"U2"}},                       // a unit, another unit filled last
      {3, 0, {{L"Ver mediciones...", 10002}}, {}},  // the percentage %P1, a unit filled last
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.actual);
    ventana->Tabla()->SetCurrentRecord(c.actual);
    ventana->MostrarFila(ventana->Tabla()->Record(), c.actual);
    ventana->MostrarFila(ventana->Tabla()->Record(), c.llenada);
    ventana->MenuContextual({40, 70});
    EXPECT_EQ(MenuEmergenteAbierto(), c.menu);
    std::vector<std::wstring> vistos;
    G().dialogo = [&vistos](ZafDialogWindow& dialogo) {
      vistos.emplace_back(dialogo.GetObject(L"CODIGO")->Text());
      zafEventManager->Put(ZafEventStruct(L_CANCEL, &dialogo));
    };
    zafEventManager->Put(ZafEventStruct(10001, ventana));
    Bucle();
    EXPECT_EQ(vistos, c.visor);
  }
}

TEST_F(FilasTablaTest, TheUnitViewerAndItsNestedViewer) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  C1(*ventana);
  ventana->Tabla()->SetCurrentRecord(0);
  ventana->MostrarFila(ventana->Tabla()->Record(), 0);
  std::vector<std::wstring> vistos;
  EditorUnidad* primero = nullptr;
  G().dialogo = [&vistos, &primero](ZafDialogWindow& dialogo) {
    auto* editor = dynamic_cast<EditorUnidad*>(&dialogo);
    ASSERT_NE(editor, nullptr);
    vistos.emplace_back(editor->GetObject(L"CODIGO")->Text());
    TablaFiebdc* tabla = editor->Tabla();
    ZafTableRecord* registro = tabla->Record();
    if (vistos.size() == 1) {
      EXPECT_EQ(tabla->LastRecord(), 2);
      editor->MostrarLineas(registro, 0);
      EXPECT_EQ(std::wstring(registro->GetObject(L"CODIGO")->Text()), L"E1");
      EXPECT_EQ(std::wstring(registro->GetObject(L"RENDIMIENTO")->Text()), L"2,0000");
      editor->MostrarLineas(registro, 1);  // the percentage %M of 6
      EXPECT_EQ(std::wstring(registro->GetObject(L"CODIGO")->Text()), L"%M");
      EXPECT_EQ(std::wstring(registro->GetObject(L"RENDIMIENTO")->Text()), L"0,0600");
      tabla->SetCurrentRecord(0);
      editor->VerDescompuesto();  // an element opens nothing
      EXPECT_EQ(vistos.size(), 1U);
      tabla->SetCurrentRecord(2);  // the unit U3
      primero = editor;
      zafEventManager->Put(ZafEventStruct(10000, editor));
      return;
    }
    // U3 and its one line; Escape closes it and then the first viewer.
    EXPECT_EQ(tabla->LastRecord(), 0);
    EXPECT_EQ(std::wstring(editor->GetObject(L"RESUMEN")->Text()), L"Unidad tres");
    zafEventManager->Put(ZafEventStruct(L_CANCEL, editor));
    zafEventManager->Put(ZafEventStruct(L_CANCEL, primero));
  };
  zafEventManager->Put(ZafEventStruct(10001, ventana));
  Bucle();
  EXPECT_EQ(vistos, (std::vector<std::wstring>{L"U1", L"U3"}));
}

TEST_F(FilasTablaTest, TheMeasurementViewer) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  C1(*ventana);
  ventana->Tabla()->SetCurrentRecord(0);
  int vistos = 0;
  G().dialogo = [&vistos](ZafDialogWindow& dialogo) {
    auto* editor = dynamic_cast<EditorMedicion*>(&dialogo);
    ASSERT_NE(editor, nullptr);
    ++vistos;
    EXPECT_EQ(std::wstring(editor->Text()), L"Líneas de Medición");
    EXPECT_EQ(std::wstring(editor->GetObject(L"ETIQUETA_PRECIO")->Text()), L"Total:");
    EXPECT_EQ(std::wstring(editor->GetObject(L"CODIGO")->Text()), L"U1");
    TablaFiebdc* tabla = editor->Tabla();
    ZafTableRecord* registro = tabla->Record();
    ASSERT_GE(tabla->LastRecord(), 1);
    editor->MostrarLineas(registro, 0);
    EXPECT_EQ(std::wstring(registro->GetObject(L"TIPO")->Text()), L"");
    EXPECT_EQ(std::wstring(registro->GetObject(L"TEXTO")->Text()), L"Primera");
    EXPECT_EQ(std::wstring(registro->GetObject(L"LARGO")->Text()), L"");
    editor->MostrarLineas(registro, 1);
    EXPECT_EQ(std::wstring(registro->GetObject(L"TIPO")->Text()), L"1");
    EXPECT_EQ(std::wstring(registro->GetObject(L"UNIDADES")->Text()), L"");
    EXPECT_EQ(std::wstring(registro->GetObject(L"PARCIAL")->Text()), L"0,000");  // DSP 3
    zafEventManager->Put(ZafEventStruct(L_CANCEL, editor));
  };
  zafEventManager->Put(ZafEventStruct(10002, ventana));
  Bucle();
  EXPECT_EQ(vistos, 1);
}

// "Ver mediciones..." on every kind of item row shows the item's unit of measure: a unit's, a
// percentage's "%", a lump sum's and a budget's own, and nothing for a concept the file gives none.
TEST_F(FilasTablaTest, TheMeasurementViewerShowsTheUnitOfEveryKindOfItem) {
  const std::string fichero =
      std::string(kCabecera) + kRegistroK +
      "~C|R##||Obra|0|010116|0|\r\n~C|C1#||Capitulo|0|010116|0|\r\n"
      "~C|U1|m2|Unidad uno|2|010116|0|\r\n~C|U2||Unidad sin unidad|1|010116|0|\r\n"
      "~C|E1|h|Peon|1|010116|1|\r\n~C|%P|%|Porcentaje|3|010116|0|\r\n"
      "~C|PA1|pa|Partida alzada|10|010116|PA|\r\n~C|PU1|m3|Precio unitario|5|010116|PU|\r\n"
      "~C|EF1|ud|Presupuesto|5|010116|EF|\r\n"
      "~D|R##|C1#\\1\\1\\|\r\n"
      "~D|C1#|U1\\1\\2\\U2\\1\\1\\PA1\\1\\1\\PU1\\1\\1\\EF1\\1\\1\\%P\\1\\0.03\\|\r\n"
      "~D|U1|E1\\1\\2\\|\r\n~D|U2|E1\\1\\1\\|\r\n";
  ValidarFiebdc* ventana = Validar(fichero);
  C1(*ventana);
  const std::vector<std::pair<std::wstring, std::wstring>> esperados = {
      {L"U1", L"m2"}, {L"U2", L""}, {L"PA1", L"pa"}, {L"PU1", L"m3"}, {L"EF1", L"ud"}, {L"%P", L"%"}};
  std::vector<std::pair<std::wstring, std::wstring>> vistos;
  G().dialogo = [&vistos](ZafDialogWindow& dialogo) {
    auto* editor = dynamic_cast<EditorMedicion*>(&dialogo);
    ASSERT_NE(editor, nullptr);
    vistos.emplace_back(editor->GetObject(L"CODIGO")->Text(), editor->GetObject(L"UM")->Text());
    zafEventManager->Put(ZafEventStruct(L_CANCEL, editor));
  };
  for (int fila = 0; fila < static_cast<int>(esperados.size()); ++fila) {
    ventana->Tabla()->SetCurrentRecord(fila);
    zafEventManager->Put(ZafEventStruct(10002, ventana));
    Bucle();
  }
  EXPECT_EQ(vistos, esperados);
}

// The viewer reads the item's lines from the file again: once the file has gone or changed, a
// notice names it and no viewer opens.
TEST_F(FilasTablaTest, TheMeasurementViewerAfterTheFileWentOrChanged) {
  ValidarFiebdc* ventana = Validar(kPresupuestoFilas);
  C1(*ventana);
  ventana->Tabla()->SetCurrentRecord(0);
  std::string cambiado = kPresupuestoFilas;
  cambiado.replace(cambiado.find("Primera"), 7, "Primero");
  const std::wstring apertura = L"Error de apertura en fichero <obra.bc3>";
  const std::wstring distinto =
      L"Las mediciones no pueden leerse de nuevo: el fichero ha cambiado desde la validación en fichero "
      L"<obra.bc3>";
  for (const bool quitado : {true, false}) {
    if (quitado)
      std::filesystem::remove("obra.bc3");
    else
      EscribirFichero("obra.bc3", cambiado);
    G().dialogos.clear();
    zafEventManager->Put(ZafEventStruct(10002, ventana));
    Bucle();
    EXPECT_EQ(G().dialogos, std::vector<std::wstring>{quitado ? apertura : distinto});
  }
}

// What the rows of every node of a run show: how many rows filled, the codes of the item rows whose
// price is red, and the node of one chapter.
struct Recorrido {
  int filas = 0;
  std::set<std::wstring> preciosRojos;
  ItemFieb* capitulo = nullptr;
};

// The real file's path, or a copy of it in the working directory with its ~K record's indirect
// costs given.
const std::string kFicheroReal = KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

class FilasRealesTest : public FilasTablaTest {
 protected:
  ValidarFiebdc* ValidarReal(const std::string& ruta) {
    G().elegir = [ruta](const ZafFileRequest&) { return Eleccion(std::wstring(ruta.begin(), ruta.end())); };
    ValidarFiebdc* ventana = Abrir();
    Bucle();
    return ventana;
  }
  static Recorrido Recorrer(ValidarFiebdc& ventana, const wchar_t* buscado) {
    Recorrido r;
    std::vector<ItemFieb*> pendientes{Nodo(*ventana.Arbol(), 0)};
    while (!pendientes.empty()) {
      ItemFieb* nodo = pendientes.back();
      pendientes.pop_back();
      Elegir(*nodo);
      const bool partidas = ventana.DisposicionTabla() == 10003;
      for (int fila = 0; fila <= ventana.Tabla()->LastRecord(); ++fila, ++r.filas) {
        ventana.MostrarFila(ventana.Tabla()->Record(), fila);
        ZafWindowObject* precio = ventana.Tabla()->Record()->GetObject(L"PRECIO");
        if (partidas && precio && precio->TextColor() == kRojo)
          r.preciosRojos.insert(ventana.Tabla()->Record()->GetObject(L"CODIGO")->Text());
      }
      if (std::wstring(nodo->Text()) == buscado) r.capitulo = nodo;
      for (int i = 0; i < nodo->Count(); ++i)
        if (ItemFieb* hijo = Nodo(*nodo, i);
            hijo && ventana.Conceptos()[static_cast<int>(hijo->Identifier())].Tipo() == ConceptoCapitulo)
          pendientes.push_back(hijo);
    }
    return r;
  }
};

// The real file: every row of every chapter fills, and only OHA040bcdc's price is red; in "04.03"
// the row of OHA040bcdc shows the file's price, and its measurement viewer the lines of its ~M
// record with their types.
TEST_F(FilasRealesTest, TheRealFilesRows) {
  ValidarFiebdc* ventana = ValidarReal(kFicheroReal);
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  const Recorrido recorrido = Recorrer(*ventana, L"04.03");
  const int filas = recorrido.filas;
  ItemFieb* capitulo = recorrido.capitulo;
  EXPECT_EQ(recorrido.preciosRojos, std::set<std::wstring>{L"OHA040bcdc"});
  EXPECT_GT(filas, 1000);
  ASSERT_NE(capitulo, nullptr);
  Elegir(*capitulo);
  // OHA040bcdc states 3,96 where its decomposition (whose third line's empty yield counts as 1)
  // gives 38,92; the row above agrees with its decomposition; a yield of 12575,865 shows as the
  // comparison rounds it.
  ComprobarCeldas(*ventana, {
                                {6, L"CODIGO", L"OHA040bcdc", kRojo},
                                {6, L"MEDICION", L"12.634,40", kNegro},
                                {6, L"MEDICION_CALCULADA", L"12.634,40", kNegro},
                                {6, L"PRECIO", L"3,96", kRojo},
                                {6, L"PRECIO_CALCULADO", L"38,92", kRojo},
                                {6, L"PARCIAL", L"50.032,22", kRojo},
                                {6, L"PARCIAL_CALCULADO", L"491.730,85", kRojo},
                                {5, L"CODIGO", L"ODF010adc", kNegro},
                                {5, L"PRECIO", L"832,47", kNegro},
                                {5, L"PRECIO_CALCULADO", L"832,47", kNegro},
                                {5, L"PARCIAL", L"70.759,95", kNegro},
                                {5, L"PARCIAL_CALCULADO", L"70.759,95", kNegro},
                                {2, L"MEDICION", L"12.575,87", kNegro},
                                {2, L"MEDICION_CALCULADA", L"12.575,87", kNegro},
                            });

  ventana->Tabla()->SetCurrentRecord(6);
  std::vector<std::wstring> tipos;
  std::wstring texto;
  G().dialogo = [&](ZafDialogWindow& dialogo) {
    auto* editor = dynamic_cast<EditorMedicion*>(&dialogo);
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < editor->Tipos().Numero(); ++i) tipos.push_back(editor->Tipos()[i]);
    editor->MostrarLineas(editor->Tabla()->Record(), 0);
    texto = editor->Tabla()->Record()->GetObject(L"LARGO")->Text();
    zafEventManager->Put(ZafEventStruct(L_CANCEL, editor));
  };
  zafEventManager->Put(ZafEventStruct(10002, ventana));
  Bucle();
  ASSERT_GE(tipos.size(), 3U);
  EXPECT_EQ(tipos[0], L"");
  EXPECT_EQ(tipos[2], L"1");
  EXPECT_EQ(texto, L"12.575,870");
}

// The real file with indirect costs of 6 % in its ~K record: the prices the indirect costs raise are
// raised on the file's side too, so the same prices are red as without them (OHA040bcdc alone).
TEST_F(FilasRealesTest, TheRealFileWithIndirectCostsRedsTheSamePrices) {
  std::string texto = LeerTexto(kFicheroReal);
  const std::size_t k = texto.find("~K|");
  ASSERT_NE(k, std::string::npos);
  const std::size_t inicio = texto.find('|', k + 3) + 1;
  ASSERT_EQ(texto.substr(inicio, 2), "0\\");  // the file declares no indirect costs
  texto.replace(inicio, 1, "6");
  EscribirFichero("costes6.bc3", texto);
  ValidarFiebdc* ventana = ValidarReal("costes6.bc3");
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  EXPECT_EQ(Recorrer(*ventana, L"").preciosRojos, std::set<std::wstring>{L"OHA040bcdc"});
}

}  // namespace
