// The recalculated side of a run against the file's, as the views show it: a chapter's amount is
// the sum of its item rows at the prices those rows show, whatever level of auxiliary units a
// breach sits in; and indirect costs carried the same way on both sides.
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "platform/toolkit/table.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/item_fieb.h"
#include "works/obra_gbd.h"
#include "works/partida.h"
#include "works/partida_porcentaje.h"

namespace importes_recalculados {
namespace {

constexpr ZafLogicalColor kRojo = ZAF_CLR_LIGHTRED;

// A number as the views write it ("1.234,56") read back.
double Numero(std::wstring texto) {
  std::string limpio;
  for (const wchar_t c : texto) {
    if (c == L'.') continue;
    limpio += c == L',' ? '.' : static_cast<char>(c);
  }
  return limpio.empty() ? 0.0 : std::stod(limpio);
}

// What the views show of every chapter node, opened one after another.
struct Capitulo {
  bool rojo = false;
  double fichero = 0;
  double calculado = 0;  // the amount box beside the file's
  double filas = 0;      // the rows' recalculated partials summed (item layout only)
  bool dePartidas = false;
};

// An item row: the file's price and the recalculated one, and whether the row is red.
struct Fila {
  double fichero = 0;
  double calculado = 0;
  bool rojo = false;
  bool operator==(const Fila&) const = default;
};

void PrintTo(const Fila& fila, std::ostream* salida) {
  *salida << fila.fichero << " / " << fila.calculado << (fila.rojo ? " red" : " black");
}

struct Vista {
  std::map<std::wstring, Capitulo> capitulos;
  std::set<std::wstring> preciosRojos;     // item rows whose price is red
  std::map<std::wstring, double> precios;  // each item row's recalculated price
  // Each chapter's item rows by code, and its sub-chapters.
  std::map<std::wstring, std::map<std::wstring, Fila>> filas;
  std::map<std::wstring, std::vector<std::wstring>> subcapitulos;
};

class ImportesRecalculadosTest : public VentanaPrueba {
 protected:
  ValidarFiebdc* Validar(const std::string& contenido) {
    EscribirFichero("obra.bc3", contenido);
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    ValidarFiebdc* ventana = Abrir();
    Bucle();
    return ventana;
  }
  static ItemFieb* Nodo(ZafWindow& padre, int i) { return dynamic_cast<ItemFieb*>(padre.Get(i)); }
  static std::wstring Celda(ValidarFiebdc& ventana, const wchar_t* columna) {
    ZafWindowObject* campo = ventana.Tabla()->Record()->GetObject(columna);
    return campo && campo->Text() ? campo->Text() : L"";
  }
  static Vista Ver(ValidarFiebdc& ventana) {
    Vista vista;
    std::vector<ItemFieb*> pendientes{Nodo(*ventana.Arbol(), 0)};
    while (!pendientes.empty()) {
      ItemFieb* nodo = pendientes.back();
      pendientes.pop_back();
      nodo->SetSelected(true);
      zafEventManager->Put(ZafEventStruct(ItemFieb::kEventoTexto, nodo->RootWindow()));
      Bucle();
      if (nodo->Expandable() && nodo->ItemCount() == 0) ventana.ExpandirNodoActual();
      Capitulo& c = vista.capitulos[nodo->Text()];
      c.rojo = nodo->TextColor() == kRojo;
      c.fichero = Numero(ventana.GetObject(L"IMPORTE_FIEBDC")->Text());
      c.calculado = Numero(ventana.GetObject(L"IMPORTE_CALCULADO")->Text());
      c.dePartidas = ventana.DisposicionTabla() == 10003;
      for (int fila = 0; fila <= ventana.Tabla()->LastRecord(); ++fila) {
        ventana.MostrarFila(ventana.Tabla()->Record(), fila);
        if (!c.dePartidas) continue;
        const std::wstring codigo = Celda(ventana, L"CODIGO");
        c.filas += Numero(Celda(ventana, L"PARCIAL_CALCULADO"));
        vista.precios[codigo] = Numero(Celda(ventana, L"PRECIO_CALCULADO"));
        if (ventana.Tabla()->Record()->GetObject(L"PRECIO")->TextColor() == kRojo)
          vista.preciosRojos.insert(codigo);
        vista.filas[nodo->Text()][codigo] = {
            Numero(Celda(ventana, L"PRECIO")), Numero(Celda(ventana, L"PRECIO_CALCULADO")),
            ventana.Tabla()->Record()->GetObject(L"CODIGO")->TextColor() == kRojo};
      }
      for (int i = 0; i < nodo->Count(); ++i)
        if (ItemFieb* hijo = Nodo(*nodo, i);
            hijo && ventana.Conceptos()[static_cast<int>(hijo->Identifier())].Tipo() == ConceptoCapitulo) {
          pendientes.push_back(hijo);
          vista.subcapitulos[nodo->Text()].push_back(hijo->Text());
        }
    }
    return vista;
  }
};

std::set<std::wstring> Rojos(const Vista& vista) {
  std::set<std::wstring> rojos;
  for (const auto& [codigo, c] : vista.capitulos)
    if (c.rojo) rojos.insert(codigo);
  return rojos;
}

// The coefficients of the real file with indirect costs of `ci` %, `duo` decimals for the prices
// of units and `dec` for those of compound units.
std::string RegistroKCostes(const std::string& ci, int duo, int dec) {
  return "~K|0\\3\\2\\4\\2\\2\\2\\2\\|" + ci + "\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\" + std::to_string(duo) +
         "\\2\\2\\4\\3\\2\\3\\" + std::to_string(dec) + "\\EUR\\|\r\n";
}

// A price as a budget states it in a chapter under indirect costs of `ci` %: the unit's price at its
// decimals, times the factor, rounded again.
double ConCostes(double precio, const std::string& ci, int decimales) {
  return RedondearDecimales(RedondearDecimales(precio, decimales) * (1.0 + std::stod(ci) / 100.0), decimales);
}

std::string Texto(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.4f", valor);
  return texto;
}

// Every red chapter has a red item row somewhere beneath it that explains it.
void CadaCapituloRojoTieneUnaFilaRoja(const Vista& vista) {
  std::map<std::wstring, bool> debajo;  // a red item row beneath, memoised
  std::function<bool(const std::wstring&)> filaRoja = [&](const std::wstring& capitulo) {
    if (const auto hecho = debajo.find(capitulo); hecho != debajo.end()) return hecho->second;
    bool roja = false;
    if (const auto filas = vista.filas.find(capitulo); filas != vista.filas.end())
      for (const auto& [codigo, fila] : filas->second) roja = roja || fila.rojo;
    if (const auto hijos = vista.subcapitulos.find(capitulo); hijos != vista.subcapitulos.end())
      for (const std::wstring& hijo : hijos->second) roja = filaRoja(hijo) || roja;
    return debajo[capitulo] = roja;
  };
  for (const auto& [codigo, capitulo] : vista.capitulos) {
    SCOPED_TRACE(std::string(codigo.begin(), codigo.end()));
    if (capitulo.rojo) {
      EXPECT_TRUE(filaRoja(codigo)) << "a red chapter with no red row beneath it";
    }
  }
}

// Root R with chapters C1 (holding C11, whose one item is U1 twice) and C2 (U2 once). U1 is made of
// the auxiliary unit A1, A1 of the auxiliary unit A2 and the element E1, A2 of E1 (10): by their
// lines A2 20, A1 30, U1 30, U2 30, C11 and C1 60, C2 30, R 90. Each case states one price of the
// chain 1 higher, and the prices above it and the chapters as the file's own prices make them.
std::string Presupuesto(const std::string& a2, const std::string& a1, const std::string& u1,
                        const std::string& c1, const std::string& r) {
  return std::string(kCabecera) + kRegistroK + "~C|R##||Obra|" + r + "|010116|0|\r\n~C|C1#||Uno|" + c1 +
         "|010116|0|\r\n~C|C11#||Uno uno|" + c1 +
         "|010116|0|\r\n~C|C2#||Dos|30|010116|0|\r\n"
         "~C|E1|h|Peon|10|010116|1|\r\n~C|A2|m3|Auxiliar dos|" +
         a2 + "|010116|0|\r\n~C|A1|m3|Auxiliar uno|" + a1 + "|010116|0|\r\n~C|U1|m2|Unidad uno|" + u1 +
         "|010116|0|\r\n~C|U2|m2|Unidad dos|30|010116|0|\r\n"
         "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n~D|C1#|C11#\\1\\1\\|\r\n~D|C11#|U1\\1\\2\\|\r\n"
         "~D|C2#|U2\\1\\1\\|\r\n~D|U1|A1\\1\\1\\|\r\n~D|A1|A2\\1\\1\\E1\\1\\1\\|\r\n~D|A2|E1\\1\\2\\|\r\n"
         "~D|U2|E1\\1\\3\\|\r\n~M|C11#\\U1|1\\1|2||\r\n~M|C2#\\U2|1\\1|1||\r\n";
}

// A breach at the item's unit, one and two levels of auxiliary units below it: the item row shows
// U1 at 30 (what every level's lines give), its chapter, the chapter above and the root are red
// with the rows' amounts; C2 stays black. Without a breach nothing is red.
TEST_F(ImportesRecalculadosTest, ABreachAtAnyLevelBelowAnItemReachesItsChapters) {
  struct Caso {
    const char* nombre;
    std::string fichero;
    std::set<std::wstring> rojos;
  };
  const std::set<std::wstring> cadena{L"C1", L"C11", L"R"};
  const Caso casos[] = {
      {"sin diferencia", Presupuesto("20", "30", "30", "60", "90"), {}},
      {"en la unidad de la partida", Presupuesto("20", "30", "31", "62", "92"), cadena},
      {"un nivel por debajo", Presupuesto("20", "31", "31", "62", "92"), cadena},
      {"dos niveles por debajo", Presupuesto("21", "31", "31", "62", "92"), cadena},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    GuionPrueba::TearDown();
    GuionPrueba::SetUp();
    ValidarFiebdc* ventana = Validar(caso.fichero);
    ASSERT_EQ(ventana->Arbol()->Count(), 1);
    const Vista vista = Ver(*ventana);
    EXPECT_EQ(Rojos(vista), caso.rojos);
    EXPECT_EQ(vista.precios.at(L"U1"), 30.0);
    EXPECT_EQ(vista.preciosRojos.count(L"U1"), caso.rojos.empty() ? 0U : 1U);
    for (const auto& [codigo, c] : vista.capitulos) {
      SCOPED_TRACE(std::string(codigo.begin(), codigo.end()));
      if (c.dePartidas) {
        EXPECT_DOUBLE_EQ(c.calculado, c.filas);
      }
    }
    EXPECT_EQ(vista.capitulos.at(L"C11").calculado, 60.0);
    EXPECT_EQ(vista.capitulos.at(L"C1").calculado, 60.0);
    EXPECT_EQ(vista.capitulos.at(L"R").calculado, 90.0);
    CadaCapituloRojoTieneUnaFilaRoja(vista);
  }
}

// A unit's row: the price the file states for it, carrying the indirect costs as its recalculated
// price does, against the unit's own price, both at the unit's price decimals. Empty when no unit
// has the code.
std::optional<Fila> FilaUnidad(ValidarFiebdc& ventana, const std::string& codigo) {
  Banco* banco = dynamic_cast<Banco*>(ventana.BaseLocal()->ObtenerBanco());
  const Retenido<UnidadDeObra> unidad(banco->BuscarUnidadDeObraPorCodigo(PtString(codigo)));
  const int indice = ventana.IndiceConcepto(codigo);
  if (!unidad || indice < 0 || indice >= ventana.Conceptos().Numero()) return std::nullopt;
  const int d = unidad->DecimalesPrecio();
  Fila fila;
  fila.fichero = RedondearDecimales(ventana.Conceptos()[indice].PrecioFichero(), d);
  fila.calculado = RedondearDecimales(unidad->ObtenerPrecio().Valor(), d);
  fila.rojo = fila.fichero != fila.calculado;
  return fila;
}

// The units whose row is red.
std::set<std::string> UnidadesRojas(ValidarFiebdc& ventana) {
  std::set<std::string> rojas;
  for (int i = 0; i < ventana.Conceptos().Numero(); ++i) {
    const std::string codigo = ventana.Conceptos()[i].Codigo();
    if (const std::optional<Fila> fila = FilaUnidad(ventana, codigo); fila && fila->rojo)
      rojas.insert(codigo);
  }
  return rojas;
}

// The file's coefficients with indirect costs of 6 %, and with three decimals for the prices of
// compound units (DEC) when asked.
std::string RegistroKCostes6(bool tresDecimalesCompuestos) {
  std::string k = kRegistroK;
  k.replace(k.find("|0\\9\\"), 5, "|6\\9\\");
  if (tresDecimalesCompuestos) k.replace(k.find("\\3\\2\\EUR"), 8, "\\3\\3\\EUR");
  return k;
}

// With indirect costs of 6 % in ~K, whose stated prices are direct costs: the auxiliary unit A
// (65.15, as its lines give) used by UA; UB, whose lines give 8.8638 (its chapter takes
// round(8.86 x 1.06) = 9.39, not round(8.8638 x 1.06) = 9.40); UC, whose own "%CI" line makes its
// 169.60. With every stated price as its lines give, nothing is red; one price 0.05 higher reds
// that unit and the chapters above it alone.
TEST_F(ImportesRecalculadosTest, IndirectCostsAreCarriedTheSameWayOnBothSides) {
  struct Caso {
    const char* nombre;
    std::string a, ua, ub, uc;
    std::set<std::string> rojas;
    bool tresDecimalesCompuestos = false;
  };
  const Caso casos[] = {
      {"sin diferencia", "65.15", "65.15", "8.8638", "169.6", {}},
      // Components priced with three decimals (DEC): A's price as stated (two decimals) and as its
      // lines give it (three) are told apart by the adjustment, which saw a new price.
      {"componente con tres decimales", "65.15", "65.15", "8.8638", "169.6", {}, true},
      {"componente con tres decimales, distinto", "65.20", "65.15", "8.8638", "169.6", {"A"}, true},
      {"componente", "65.20", "65.15", "8.8638", "169.6", {"A"}},
      {"redondeo", "65.15", "65.15", "8.9138", "169.6", {"UB"}},
      {"linea propia", "65.15", "65.15", "8.8638", "169.65", {"UC"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    GuionPrueba::TearDown();
    GuionPrueba::SetUp();
    // The chapter states what the budget's own prices make with the indirect costs.
    auto conCostes = [](const std::string& precio) {
      return RedondearDecimales(RedondearDecimales(std::stod(precio), 2) * 1.06, 2);
    };
    const double capitulo = conCostes(caso.ua) + conCostes(caso.ub) + std::stod(caso.uc);
    const std::string importe = std::to_string(capitulo);
    ValidarFiebdc* ventana =
        Validar(std::string(kCabecera) + RegistroKCostes6(caso.tresDecimalesCompuestos) + "~C|R##||Obra|" +
                importe + "|010116|0|\r\n~C|C1#||Uno|" + importe +
                "|010116|0|\r\n~C|E1|h|Peon|10|010116|1|\r\n~C|A|m3|Mortero|" + caso.a +
                "|010116|0|\r\n~C|UA|m2|Unidad a|" + caso.ua + "|010116|0|\r\n~C|UB|m2|Unidad b|" + caso.ub +
                "|010116|0|\r\n~C|UC|m2|Unidad c|" + caso.uc +
                "|010116|0|\r\n"
                "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|UA\\1\\1\\UB\\1\\1\\UC\\1\\1\\|\r\n"
                "~D|A|E1\\1\\6.515\\|\r\n~D|UA|A\\1\\1\\|\r\n~D|UB|E1\\1\\0.88638\\|\r\n"
                "~D|UC|E1\\1\\16\\%CI\\1\\0.06\\|\r\n"
                "~M|C1#\\UA|1\\1|1||\r\n~M|C1#\\UB|1\\2|1||\r\n~M|C1#\\UC|1\\3|1||\r\n");
    ASSERT_EQ(ventana->Arbol()->Count(), 1);
    EXPECT_EQ(UnidadesRojas(*ventana), caso.rojas);
    const Vista vista = Ver(*ventana);
    const std::set<std::wstring> cadena{L"C1", L"R"};
    EXPECT_EQ(Rojos(vista), caso.rojas.empty() || caso.rojas == std::set<std::string>{"A"}
                                ? std::set<std::wstring>{}
                                : cadena);
  }
}

// The real file with indirect costs of 6 % added to its ~K record (a copy written here): every unit
// whose stated price is what its lines give stays black, components and units with a "%CI" line of
// their own included, so OHA040bcdc is the one red unit and the one red item row. (Its chapters state
// the file's totals without indirect costs, so they are red here.)
TEST_F(ImportesRecalculadosTest, TheRealFileWithIndirectCostsRedsOHA040bcdcAlone) {
  std::string texto = LeerTexto(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  const std::size_t k = texto.find("~K|");
  ASSERT_NE(k, std::string::npos);
  const std::size_t inicio = texto.find('|', k + 3) + 1;
  ASSERT_EQ(texto.substr(inicio, 2), "0\\");  // the file declares no indirect costs
  texto.replace(inicio, 1, "6");
  ValidarFiebdc* ventana = Validar(texto);
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  EXPECT_EQ(UnidadesRojas(*ventana), std::set<std::string>{"OHA040bcdc"});
  const Vista vista = Ver(*ventana);
  EXPECT_EQ(vista.preciosRojos, std::set<std::wstring>{L"OHA040bcdc"});
}

// The real file as it stands: its red chapters (04.03, 04 and the root) have OHA040bcdc's red row
// beneath them; the fixtures above and below check the same of theirs.
TEST_F(ImportesRecalculadosTest, TheRealFilesRedChaptersHaveARedRowBeneath) {
  ValidarFiebdc* ventana = Validar(LeerTexto(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3"));
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  const Vista vista = Ver(*ventana);
  EXPECT_FALSE(Rojos(vista).empty());
  CadaCapituloRojoTieneUnaFilaRoja(vista);
}

// Every row filled again, as the table fills it each time it is drawn, writes nothing into the
// working database; and each item row's recalculated partial is the amount the run kept in the item,
// which its node's colour reads: no row has to bring it up to date. Every chapter of the real file,
// and a chapter with percentage rows.
TEST_F(ImportesRecalculadosTest, RowsDrawnAgainWriteNothingAndShowTheKeptAmounts) {
  const std::string porcentajes = std::string(kCabecera) + kRegistroK +
                                  "~C|R##||Obra|10|010116|0|\r\n~C|C1#||Uno|10|010116|0|\r\n"
                                  "~C|U1|m2|Unidad uno|2|010116|0|\r\n~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                  "~C|E1|h|Peon|1|010116|1|\r\n~C|%P1|%|Primero|3|010116|0|\r\n"
                                  "~C|%P2|%|Segundo|2|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n"
                                  "~D|C1#|U1\\1\\2\\U2\\1\\2\\%P1\\1\\0.03\\%P2\\1\\0.02\\|\r\n"
                                  "~D|U1|E1\\1\\2\\|\r\n~M|C1#\\U2|1\\2|3||\r\n";
  for (const std::string& contenido :
       {LeerTexto(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3"), porcentajes}) {
    ValidarFiebdc* ventana = Validar(contenido);
    ASSERT_EQ(ventana->Arbol()->Count(), 1);
    int partidas = 0;
    std::vector<ItemFieb*> pendientes{Nodo(*ventana->Arbol(), 0)};
    while (!pendientes.empty()) {
      ItemFieb* nodo = pendientes.back();
      pendientes.pop_back();
      SCOPED_TRACE(std::string(nodo->Text(), nodo->Text() + std::wcslen(nodo->Text())));
      nodo->SetSelected(true);
      zafEventManager->Put(ZafEventStruct(ItemFieb::kEventoTexto, nodo->RootWindow()));
      Bucle();
      const size_t antes = pt::testing::RecordBytesWritten();
      for (int fila = 0; fila <= ventana->Tabla()->LastRecord(); ++fila) {
        ventana->MostrarFila(ventana->Tabla()->Record(), fila);
        auto* hijo = fila < nodo->Count() ? Nodo(*nodo, fila) : nullptr;
        auto* partida = hijo ? dynamic_cast<Partida*>(hijo->Objeto()) : nullptr;
        if (!partida || dynamic_cast<PartidaPorcentaje*>(partida)) continue;
        ++partidas;
        EXPECT_NEAR(Numero(Celda(*ventana, L"PARCIAL_CALCULADO")),
                    RedondearDecimales(partida->Importe1().Valor(), partida->DecimalesDC()), 1e-9)
            << fila;
      }
      EXPECT_EQ(pt::testing::RecordBytesWritten(), antes);
      for (int i = 0; i < nodo->Count(); ++i)
        if (ItemFieb* hijo = Nodo(*nodo, i);
            hijo && ventana->Conceptos()[static_cast<int>(hijo->Identifier())].Tipo() == ConceptoCapitulo)
          pendientes.push_back(hijo);
    }
    EXPECT_GT(partidas, 1);
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

// A price bank of 1 100 units, each made of the element E1 as its price says: its root's table has
// more rows than the ones measured when it is picked. Every row filled, the last ones as the table
// fills them when it is scrolled down and drawn, writes nothing into the working database.
TEST_F(ImportesRecalculadosTest, BankRowsDrawnPastTheFirstOnesWriteNothing) {
  std::string banco = std::string(kCabecera) + kRegistroK +
                      "~C|B##||Banco|0|010116|0|\r\n~C|C1#||Uno|0|010116|0|\r\n~C|E1|h|Peon|1|010116|1|\r\n";
  std::string lineas;
  for (int i = 0; i < 1100; ++i) {
    const std::string codigo = "U" + std::to_string(1000 + i);
    const std::string precio = std::to_string(1 + i % 7);
    banco += "~C|" + codigo + "|m2|Unidad|" + precio + "|010116|0|\r\n~D|" + codigo + "|E1\\1\\" + precio +
             "\\|\r\n";
    lineas += codigo + "\\1\\1\\";
  }
  banco += "~D|B##|C1#\\1\\1\\|\r\n~D|C1#|" + lineas + "|\r\n";
  EscribirFichero("banco.bc3", banco);
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"banco.bc3"); };
  ValidarFiebdc* ventana = Abrir();
  ventana->PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion& opciones) {
    opciones.tipoInformacion = 10001;
    return true;
  });
  Bucle();
  ASSERT_TRUE(ventana->EsBancoDeDatos());
  ASSERT_EQ(ventana->Arbol()->Count(), 1);
  ItemFieb* raiz = Nodo(*ventana->Arbol(), 0);
  raiz->SetSelected(true);
  zafEventManager->Put(ZafEventStruct(ItemFieb::kEventoTexto, ventana));
  Bucle();
  ASSERT_GT(ventana->Tabla()->LastRecord(), 1000);
  const size_t antes = pt::testing::RecordBytesWritten();
  for (int fila = 0; fila <= ventana->Tabla()->LastRecord(); ++fila)
    ventana->MostrarFila(ventana->Tabla()->Record(), fila);
  EXPECT_EQ(Celda(*ventana, L"CODIGO"), L"U2099");
  EXPECT_EQ(Celda(*ventana, L"PRECIO_CALCULADO"), L"1,00");
  EXPECT_EQ(pt::testing::RecordBytesWritten(), antes);
}

// X (12.72 by its lines) is an item of C1 and C2 and a component of UY (X + E1: 22.72), which C1
// prices too; every stated price is what its lines give and each chapter states what the budget's
// own prices make with the indirect costs. Whatever the percentage and the price decimals of the
// units (DUO: 3 keeps 13.483 on the rows; the chapters take the price at DC, 3 x 13.48) and of the
// compound units (DEC, X's before it is wrapped), every row of X reads the same raised price on
// both sides, black, as its unit row does, and nothing is red.
TEST_F(ImportesRecalculadosTest, AUnitThatIsAnItemAndAComponentReadsTheSameInEveryRow) {
  for (const int duo : {2, 3})
    for (const std::string ci : {"6", "3"})
      for (const int dec : {2, 3}) {
        SCOPED_TRACE("CI " + ci + " %, DUO " + std::to_string(duo) + ", DEC " + std::to_string(dec));
        GuionPrueba::TearDown();
        GuionPrueba::SetUp();
        const double x = ConCostes(12.72, ci, duo);
        const double uy = ConCostes(22.72, ci, duo);
        // An item's amount takes its price at the amounts' decimals (DC) first, as the budget's
        // chapters are worked out.
        const double c1 = RedondearDecimales(x, 2) + RedondearDecimales(2 * RedondearDecimales(uy, 2), 2);
        const double c2 = RedondearDecimales(3 * RedondearDecimales(x, 2), 2);
        ValidarFiebdc* ventana = Validar(
            std::string(kCabecera) + RegistroKCostes(ci, duo, dec) + "~C|R##||Obra|" + Texto(c1 + c2) +
            "|010116|0|\r\n~C|C1#||Uno|" + Texto(c1) + "|010116|0|\r\n~C|C2#||Dos|" + Texto(c2) +
            "|010116|0|\r\n~C|E1|h|Peon|10|010116|1|\r\n~C|X|m3|Mortero|12.72|010116|0|\r\n"
            "~C|UY|m2|Unidad y|22.72|010116|0|\r\n"
            "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n~D|C1#|X\\1\\1\\UY\\1\\2\\|\r\n~D|C2#|X\\1\\3\\|\r\n"
            "~D|X|E1\\1\\1.272\\|\r\n~D|UY|X\\1\\1\\E1\\1\\1\\|\r\n"
            "~M|C1#\\X|1\\1|1||\r\n~M|C1#\\UY|1\\2|2||\r\n~M|C2#\\X|1\\1|3||\r\n");
        ASSERT_EQ(ventana->Arbol()->Count(), 1);
        EXPECT_EQ(FilaUnidad(*ventana, "X"), (Fila{x, x, false}));
        EXPECT_EQ(FilaUnidad(*ventana, "UY"), (Fila{uy, uy, false}));
        EXPECT_EQ(UnidadesRojas(*ventana), std::set<std::string>{});
        const Vista vista = Ver(*ventana);
        EXPECT_EQ(vista.filas.at(L"C1").at(L"X"), (Fila{x, x, false}));
        EXPECT_EQ(vista.filas.at(L"C2").at(L"X"), (Fila{x, x, false}));
        EXPECT_EQ(vista.filas.at(L"C1").at(L"UY"), (Fila{uy, uy, false}));
        EXPECT_EQ(Rojos(vista), std::set<std::wstring>{});
        CadaCapituloRojoTieneUnaFilaRoja(vista);
      }
}

// Breaches that the chapters alone showed, with indirect costs of 3 %: V states 0.47 where its
// lines give 0.46, and 0.46 x 1.03 rounds back to 0.47; W carries a "%CI" line of its own (164.80),
// which the file's chapter raises once more (169.74), while its recalculated price is its lines'
// alone. Each red chapter now has its red row: V's unit row and its item rows read 0.48 against
// 0.47; W's unit row reads 164.80 on both sides (its stated price is what its lines give) and its
// item row 169.74 against 164.80. W is also a component of UZ (its own line kept) in one case.
TEST_F(ImportesRecalculadosTest, EveryRedChapterHasARedRowBeneathIt) {
  struct Caso {
    const char* nombre;
    std::string cuerpo;
    std::map<std::wstring, std::map<std::wstring, Fila>> filas;
    std::map<std::string, Fila> unidades;
    std::set<std::wstring> rojos;
  };
  const std::string conceptos =
      "~C|E1|h|Peon|10|010116|1|\r\n~C|V|m|Unidad v|0.47|010116|0|\r\n~C|W|m2|Unidad w|164.80|010116|0|\r\n"
      "~C|UZ|m2|Unidad z|164.80|010116|0|\r\n~D|V|E1\\1\\0.046\\|\r\n~D|W|E1\\1\\16\\%CI\\1\\0.03\\|\r\n";
  const Caso casos[] = {
      {"un precio que el redondeo escondia",
       "~C|R##||Obra|4.80|010116|0|\r\n~C|C1#||Uno|4.80|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n"
       "~D|C1#|V\\1\\10\\|\r\n~M|C1#\\V|1\\1|10||\r\n",
       {{L"C1", {{L"V", {0.48, 0.47, true}}}}},
       {{"V", {0.48, 0.47, true}}},
       {L"R", L"C1"}},
      {"una unidad con su propia linea de costes indirectos",
       "~C|R##||Obra|169.74|010116|0|\r\n~C|C1#||Uno|169.74|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n"
       "~D|C1#|W\\1\\1\\|\r\n~M|C1#\\W|1\\1|1||\r\n",
       {{L"C1", {{L"W", {169.74, 164.80, true}}}}},
       {{"W", {164.80, 164.80, false}}},
       {L"R", L"C1"}},
      {"la misma, componente de otra unidad",
       "~C|R##||Obra|339.48|010116|0|\r\n~C|C1#||Uno|169.74|010116|0|\r\n~C|C2#||Dos|169.74|010116|0|\r\n"
       "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n~D|C1#|W\\1\\1\\|\r\n~D|C2#|UZ\\1\\1\\|\r\n~D|UZ|W\\1\\1\\|\r\n"
       "~M|C1#\\W|1\\1|1||\r\n~M|C2#\\UZ|1\\1|1||\r\n",
       {{L"C1", {{L"W", {169.74, 164.80, true}}}}, {L"C2", {{L"UZ", {169.74, 169.74, false}}}}},
       {{"W", {164.80, 164.80, false}}, {"UZ", {169.74, 169.74, false}}},
       {L"R", L"C1"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    GuionPrueba::TearDown();
    GuionPrueba::SetUp();
    ValidarFiebdc* ventana =
        Validar(std::string(kCabecera) + RegistroKCostes("3", 2, 2) + conceptos + caso.cuerpo);
    ASSERT_EQ(ventana->Arbol()->Count(), 1);
    for (const auto& [codigo, fila] : caso.unidades) EXPECT_EQ(FilaUnidad(*ventana, codigo), fila) << codigo;
    const Vista vista = Ver(*ventana);
    for (const auto& [capitulo, filas] : caso.filas)
      for (const auto& [codigo, fila] : filas) {
        ASSERT_EQ(vista.filas.count(capitulo), 1U);
        ASSERT_EQ(vista.filas.at(capitulo).count(codigo), 1U);
        EXPECT_EQ(vista.filas.at(capitulo).at(codigo), fila) << std::string(codigo.begin(), codigo.end());
      }
    EXPECT_EQ(Rojos(vista), caso.rojos);
    CadaCapituloRojoTieneUnaFilaRoja(vista);
  }
}

// A budget file (a certification with `certificacion`) with the budget concept P of type `tipo`
// stated at 100 and Q (type EF) at 50, the unit U (E1 at 1, `precioU` times: what the file states
// for it) and the records of `cuerpo`.
std::string ConPresupuesto(bool certificacion, const std::string& tipo, const std::string& cuerpo,
                           const std::string& precioU) {
  return std::string(certificacion ? "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||3|1|010116||\r\n"
                                   : kCabecera) +
         kRegistroK + "~C|P|ud|Presupuesto P|100|010116|" + tipo +
         "|\r\n~C|Q|ud|Presupuesto Q|50|010116|EF|\r\n~C|E1|h|Peon|1|010116|1|\r\n~C|U|m2|Unidad|" + precioU +
         "|010116|0|\r\n~D|U|E1\\1\\" + precioU + "\\|\r\n" + cuerpo;
}

// A budget concept without a decomposition of its own keeps the price the file gives it, and one
// with a decomposition is worked out from it, whatever its type and wherever it hangs: in a
// chapter, in a sub-chapter, in two chapters, straight from the root, in a budget file or in a
// certification. Where the file is right its
// rows, chapters and root read what the file states, in black, and the report finds nothing; a
// breach in P's own decomposition (U stated 26, so that P makes 104) reds P's rows and the
// chapters above them alone.
TEST_F(ImportesRecalculadosTest, BudgetConceptsReadThePriceTheFileGivesOrTheirDecomposition) {
  struct Forma {
    const char* nombre;
    std::string cuerpo;
    std::map<std::wstring, std::map<std::wstring, Fila>> filas;  // P's rows (and Q's) by chapter
    std::map<std::wstring, double> capitulos;                    // what each chapter states
    std::set<std::wstring> sobreP;                               // the chapters that count P
  };
  const Fila bien{100, 100, false};
  const Forma formas[] = {
      {"en un capitulo",
       "~C|R##||Obra|200|010116|0|\r\n~C|C1#||Uno|200|010116|0|\r\n~D|R##|C1#\\1\\1\\|\r\n~D|C1#|P\\1\\2\\|"
       "\r\n",
       {{L"C1", {{L"P", bien}}}},
       {{L"R", 200}, {L"C1", 200}},
       {L"R", L"C1"}},
      {"en un subcapitulo",
       "~C|R##||Obra|200|010116|0|\r\n~C|C1#||Uno|200|010116|0|\r\n~C|C11#||Uno uno|200|010116|0|\r\n"
       "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|C11#\\1\\1\\|\r\n~D|C11#|P\\1\\2\\|\r\n",
       {{L"C11", {{L"P", bien}}}},
       {{L"R", 200}, {L"C1", 200}, {L"C11", 200}},
       {L"R", L"C1", L"C11"}},
      {"en dos capitulos",
       "~C|R##||Obra|300|010116|0|\r\n~C|C1#||Uno|200|010116|0|\r\n~C|C2#||Dos|100|010116|0|\r\n"
       "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n~D|C1#|P\\1\\2\\|\r\n~D|C2#|P\\1\\1\\|\r\n",
       {{L"C1", {{L"P", bien}}}, {L"C2", {{L"P", bien}}}},
       {{L"R", 300}, {L"C1", 200}, {L"C2", 100}},
       {L"R", L"C1", L"C2"}},
      // The root's loose items go to its chapter PREEJEMAT1, which states no price of its own.
      {"colgado de la raiz",
       "~C|R##||Obra|300|010116|0|\r\n~C|C1#||Uno|100|010116|0|\r\n~D|R##|C1#\\1\\1\\P\\1\\2\\|\r\n"
       "~D|C1#|Q\\1\\2\\|\r\n",
       {{L"PREEJEMAT1", {{L"P", bien}}}, {L"C1", {{L"Q", {50, 50, false}}}}},
       {{L"R", 300}, {L"C1", 100}},
       {L"R"}},
  };
  struct Descomposicion {
    const char* nombre;
    std::string registros;
    std::string precioU;
    Fila fila;  // P's rows
  };
  const Descomposicion descomposiciones[] = {
      {"sin descomposicion propia", "", "25", bien},
      {"con su descomposicion", "~D|P|U\\1\\4\\|\r\n", "25", bien},
      {"con otro presupuesto sin descomposicion", "~D|P|Q\\1\\2\\|\r\n", "25", bien},
      {"con su descomposicion, distinta", "~D|P|U\\1\\4\\|\r\n", "26", {100, 104, true}},
  };
  for (const bool certificacion : {false, true})
    for (const std::string tipo : {"PA", "EF", "PU"})
      for (const Forma& forma : formas)
        for (const Descomposicion& d : descomposiciones) {
          SCOPED_TRACE(std::string(certificacion ? "certificacion, " : "") + tipo + ", " + forma.nombre +
                       ", " + d.nombre);
          GuionPrueba::TearDown();
          GuionPrueba::SetUp();
          ValidarFiebdc* ventana =
              Validar(ConPresupuesto(certificacion, tipo, forma.cuerpo + d.registros, d.precioU));
          ASSERT_EQ(ventana->Arbol()->Count(), 1);
          const Vista vista = Ver(*ventana);
          for (const auto& [capitulo, filas] : forma.filas)
            for (const auto& [codigo, fila] : filas) {
              SCOPED_TRACE(std::string(capitulo.begin(), capitulo.end()));
              ASSERT_EQ(vista.filas.count(capitulo), 1U);
              ASSERT_EQ(vista.filas.at(capitulo).count(codigo), 1U);
              EXPECT_EQ(vista.filas.at(capitulo).at(codigo), codigo == L"P" ? d.fila : fila);
            }
          for (const auto& [capitulo, importe] : forma.capitulos) {
            SCOPED_TRACE(std::string(capitulo.begin(), capitulo.end()));
            EXPECT_EQ(vista.capitulos.at(capitulo).fichero, importe);
            if (!d.fila.rojo) {
              EXPECT_EQ(vista.capitulos.at(capitulo).calculado, importe);
            }
          }
          EXPECT_EQ(Rojos(vista), d.fila.rojo ? forma.sobreP : std::set<std::wstring>{});
          CadaCapituloRojoTieneUnaFilaRoja(vista);
          if (!d.fila.rojo) {
            ASSERT_FALSE(G().dialogos.empty());
            EXPECT_EQ(G().dialogos.back(), L"No se han encontrado errores");
            EXPECT_EQ(LeerTexto("fiebdc.err"), "");
          }
        }
}

}  // namespace
}  // namespace importes_recalculados
