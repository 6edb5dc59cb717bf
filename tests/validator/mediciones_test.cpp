// The ~M and ~N records: the item lookups, the measurement set on the item, the line checks and
// their messages, the expressions, the subtotals and the total.
#include <algorithm>
#include <bit>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "calculator/calculadora.h"
#include "calculator/error_expresion.h"
#include "calculator/texto_local.h"
#include "core/excepciones.h"
#include "tests/validator/mediciones_prueba.h"
#include "validator/informe_fiebdc.h"
#include "validator/mediciones_fichero.h"
#include "validator/registro_medicion.h"

namespace {

using Mensajes = std::vector<std::string>;

const std::string kBim = "El n\xFAmero de identificadores BIM no coincide con el valor del campo UNIDADES.";
const std::string kUnidades =
    "El valor de las unidades tiene m\xE1s decimales que los indicados en el registro K";
const std::string kLongitud =
    "El valor de la longitud tiene m\xE1s decimales que los indicados en el registro K";
const std::string kLatitud =
    "El valor de la latitud tiene m\xE1s decimales que los indicados en el registro K";
const std::string kAltura = "El valor de la altura tiene m\xE1s decimales que los indicados en el registro K";

class MedicionesTest : public MedicionesPrueba {
 protected:
  // C01: U001, U002; C02: U003 twice, U004; C03: no items, its last sub-chapter AUX_CAP_AUXILIAR
  // holds U005; the budget PB holds U006.
  void Estructura() {
    CapituloPresupuesto* c01 = Capitulo("C01");
    u001_ = Partida(c01, "U001");
    Partida(c01, "U002");
    CapituloPresupuesto* c02 = Capitulo("C02");
    u003a_ = Partida(c02, "U003");
    auto* segunda = Guardar(new PartidaPrecio(c02, Retener(Buscar("U003"))));
    c02->AnadirPartida(segunda);
    EXPECT_EQ(c02->Store(0), 0);
    u003b_ = segunda;
    u004_ = Partida(c02, "U004");
    CapituloPresupuesto* c03 = Capitulo("C03");
    Sub(c03, "S1");
    u005_ = Partida(Sub(c03, "AUX_CAP_AUXILIAR"), "U005");
    auto* pb = Retener(new Presupuesto());
    pb->PonerCodigo(PtString("PB"));
    EXPECT_EQ(pb->Assign(base_), 0);
    u006_ = Guardar(new PartidaPrecio());
    u006_->PonerUnidad(Unidad("U006"));
    pb->AnadirPartida(u006_);
    EXPECT_EQ(pb->Store(0), 0);
  }
  UnidadDeObra* Buscar(const char* codigo) {
    PtAllSetOf<UnidadDeObra> unidades(base_);
    for (int i = 0; i < unidades.GetNum(); ++i) {
      UnidadDeObra* u = nullptr;
      EXPECT_EQ(unidades.Get(u, i, 0), 0);
      if (u->ObtenerCodigo().Narrow() == codigo) return u;
      u->Forget();
    }
    return nullptr;
  }
  // The 1-based position of the budget of that code among every budget of the database.
  int PosicionPresupuesto(const char* codigo) {
    PtAllSetOf<Presupuesto> todos(base_);
    for (int i = 0; i < todos.GetNum(); ++i) {
      Presupuesto* p = nullptr;
      EXPECT_EQ(todos.Get(p, i, 0), 0);
      const bool es = p->ObtenerCodigo().Narrow() == codigo;
      p->Forget();
      if (es) return i + 1;
    }
    return 0;
  }
  template <class T>
  T* Buscar(const char* codigo) {
    PtAllSetOf<T> todos(base_);
    for (int i = 0; i < todos.GetNum(); ++i) {
      T* o = nullptr;
      EXPECT_EQ(todos.Get(o, i, 0), 0);
      if (o->ObtenerCodigo().Narrow() == codigo) return o;
      o->Forget();
    }
    return nullptr;
  }
  static int NumeroMediciones(::Partida* p) { return p->Mediciones()->GetNum(); }

  PartidaPrecio* u001_ = nullptr;
  PartidaPrecio* u003a_ = nullptr;
  PartidaPrecio* u003b_ = nullptr;
  PartidaPrecio* u004_ = nullptr;
  PartidaPrecio* u005_ = nullptr;
  PartidaPrecio* u006_ = nullptr;
};

TEST_F(MedicionesTest, TheLookupsFindTheItemByCodesThenByPositions) {
  Estructura();
  const auto mensajes = Comprobar(
      "~M|C01#\\U001|1\\1|12.5||\r\n"
      "~M|C03#\\U005||3||\r\n"
      "~M|C02#\\U003|2\\2|7||\r\n"
      "~M|X#\\Y|2\\3|4||\r\n"
      "~M|X#\\U002|1|5||\r\n"
      "~M|PB\\U006||2.5||\r\n"
      "~M|ZZ#\\QQ||9|\\\\1.555\\\\\\\\|\r\n");
  for (const Mensajes& m : mensajes) EXPECT_TRUE(m.empty());
  EXPECT_DOUBLE_EQ(u001_->Cantidad1(), 12.5);
  EXPECT_EQ(NumeroMediciones(u001_), 0);
  EXPECT_DOUBLE_EQ(u005_->Cantidad1(), 3.0);
  EXPECT_DOUBLE_EQ(u003a_->Cantidad1(), 0.0);  // the code is there twice: the positions decide
  EXPECT_DOUBLE_EQ(u003b_->Cantidad1(), 7.0);
  EXPECT_DOUBLE_EQ(u004_->Cantidad1(), 4.0);
  EXPECT_DOUBLE_EQ(u006_->Cantidad1(), 2.5);
}

// In a price bank only priced and budget items are measured, and only the budget lookups apply;
// a lump sum is found but never measured.
TEST_F(MedicionesTest, APriceBankMeasuresOnlyPricedAndBudgetItems) {
  Estructura();
  Presupuesto* pb = Retener(Buscar<Presupuesto>("PB"));
  auto* alzada = Guardar(new PartidaAlzada(pb));
  alzada->AsignarCodigo(PtString("AL1"));
  pb->AnadirPartida(alzada);
  // A fourth item: no chapter holds four, so the chapter positions find nothing.
  auto* otra = Guardar(new PartidaAlzada(pb));
  otra->AsignarCodigo(PtString("AL2"));
  pb->AnadirPartida(otra);
  const double cantidadAlzada = alzada->Cantidad1();
  auto* referido = Guardar(new Presupuesto());
  referido->PonerCodigo(PtString("PR"));
  EXPECT_EQ(referido->Store(0), 0);
  auto* justificar = Guardar(new PartidaAlzadaAJustificar(nullptr, referido));
  pb->AnadirPartida(justificar);
  EXPECT_EQ(pb->Store(0), 0);
  const std::string posicion = std::to_string(PosicionPresupuesto("PB"));
  const std::string registros =
      "~M|PB\\U006||2.5||\r\n~M|PB\\AL1||3||\r\n~M|X#\\Y|" + posicion + "\\4|4|\\\\4\\\\\\\\|\r\n";
  tipoInformacion_ = "1";
  Comprobar(registros);
  EXPECT_EQ(NumeroMediciones(justificar), 0);
  tipoInformacion_ = "2";
  Comprobar(registros);
  // (The budget items keep no quantity of their own yet: their measurement shows the record.)
  EXPECT_EQ(NumeroMediciones(justificar), 1);
  EXPECT_DOUBLE_EQ(u006_->Cantidad1(), 2.5);
  EXPECT_DOUBLE_EQ(alzada->Cantidad1(), cantidadAlzada);
}

// The record's lines hang, as read and rewritten, under the parent concept's decomposition line:
// by the child's code, by the item's position when the code is there twice, and also when no item
// is found.
TEST_F(MedicionesTest, TheLinesHangUnderTheParentConceptsDecompositionLine) {
  Estructura();
  const auto concepto = [this](const char* codigo, std::vector<const char*> hijos) {
    ConceptoFiebdc c(codigo, "", "", "0", ConceptoCapitulo);
    for (const char* h : hijos) c.AnadirLinea(LineaDescompuestoFiebdc(h, "1", "1"));
    ventana_->Conceptos().Anadir(c);
  };
  concepto("C01", {"U001", "U002"});
  concepto("C02", {"U003", "U003", "U004"});
  concepto("C09", {"U009"});
  const auto mensajes = Comprobar(
      "~M|C01#\\U001||7.5|\\muro\\2.50\\\\\\\\1\\sub\\5\\\\\\\\|\r\n"
      "~M|C02#\\U003|2\\2|3|\\\\3\\\\\\\\|\r\n"
      "~M|C09#\\U009||1|\\\\1\\\\\\\\|\r\n");
  EXPECT_EQ(mensajes, (std::vector<Mensajes>{{}, {}, {}}));
  const auto& conceptos = ventana_->Conceptos();
  const auto lineas = [&](const char* concepto, int linea) {
    return ventana_->MedicionesDeLinea(conceptos.Buscar(concepto), linea);
  };
  // The subtotal line with units gave the record's lists an entry: the lines hang as the lists read.
  const auto medidas = lineas("C01", 0);
  ASSERT_EQ(medidas.Numero(), 3);
  EXPECT_EQ(medidas[0].Comentario(), "muro");
  EXPECT_DOUBLE_EQ(medidas[0].Unidades(), 2.5);
  EXPECT_EQ(medidas[1].Tipo(), 1);
  EXPECT_EQ(medidas[1].Comentario(), "");
  EXPECT_DOUBLE_EQ(medidas[1].Unidades(), 0.0);
  EXPECT_EQ(medidas[2].Tipo(), 1);
  EXPECT_EQ(medidas[2].Comentario(), "sub");
  EXPECT_DOUBLE_EQ(medidas[2].Unidades(), 5.0);
  EXPECT_EQ(lineas("C01", 1).Numero(), 0);
  EXPECT_EQ(lineas("C02", 0).Numero(), 0);
  EXPECT_EQ(lineas("C02", 1).Numero(), 1);
  EXPECT_EQ(lineas("C09", 0).Numero(), 1);
}

// One measurement line of a record: its six sub-fields, each ended by "\\".
std::string L(const std::string& tipo, const std::string& comentario, const std::string& unidades,
              const std::string& longitud = "", const std::string& latitud = "",
              const std::string& altura = "") {
  return tipo + "\\" + comentario + "\\" + unidades + "\\" + longitud + "\\" + latitud + "\\" + altura + "\\";
}
// A record on U001 of chapter C01.
std::string M(const std::string& lineas, const std::string& total = "", char letra = 'M') {
  return std::string("~") + letra + "|C01#\\U001||" + total + "|" + lineas + "|\r\n";
}

void ExpectIguales(const ListaAcotada<LineaMedicionFiebdc>& leidas,
                   const ListaAcotada<LineaMedicionFiebdc>& hechas) {
  ASSERT_EQ(leidas.Numero(), hechas.Numero());
  for (int k = 0; k < leidas.Numero(); ++k) {
    SCOPED_TRACE(k);
    const LineaMedicionFiebdc& a = leidas[k];
    const LineaMedicionFiebdc& b = hechas[k];
    EXPECT_EQ(a.NumeroLinea(), b.NumeroLinea());
    EXPECT_EQ(a.Tipo(), b.Tipo());
    EXPECT_EQ(a.Comentario(), b.Comentario());
    EXPECT_EQ(std::bit_cast<uint64_t>(a.Unidades()), std::bit_cast<uint64_t>(b.Unidades()));
    EXPECT_EQ(std::bit_cast<uint64_t>(a.Longitud()), std::bit_cast<uint64_t>(b.Longitud()));
    EXPECT_EQ(std::bit_cast<uint64_t>(a.Anchura()), std::bit_cast<uint64_t>(b.Anchura()));
    EXPECT_EQ(std::bit_cast<uint64_t>(a.Altura()), std::bit_cast<uint64_t>(b.Altura()));
    EXPECT_EQ(a.ParcialCalculado(), b.ParcialCalculado());
  }
}

// The lines a view reads again from the file after the checks are the ones each record built as it
// was checked: processed lines (a subtotal with figures given an entry of its own, figures of every
// written form, expressions and their continuations, a wrong type), a ~N after a ~M under the same
// line, and the lines of a record whose item was not found, as read.
TEST_F(MedicionesTest, TheLinesReadAgainAreTheOnesEachRecordBuilt) {
  Estructura();
  for (const char* codigo : {"C01", "C09"}) {
    ConceptoFiebdc concepto(codigo, "", "", "0", ConceptoCapitulo);
    concepto.AnadirLinea(LineaDescompuestoFiebdc(codigo == std::string("C01") ? "U001" : "U009", "1", "1"));
    ventana_->Conceptos().Anadir(concepto);
  }
  const std::vector<std::string> registros = {
      M(L("", "muro", "2.50") + L("1", "sub", "5") + L("1", "vacio", "") + L("2", "", "", "3")),
      M(L("", "a#b#", "2", "1.000", "0.5") + L("3", "a*b", "2", "3") + L("", "", "4", "5", "", "") +
        L("2", "parcial", "", "", "", "7")),
      M(L("", " planta ", "1e2", "-0", "12,50", ".5") + L("7", "tipo", "x") + L("", "", "", "", "", "") +
        L("", "largo", "0.3333333333333333333", "123456789012345678", "1.0000001", "00012.3400")),
      M(L("", "suelta", "3"), "", 'N'),
      "~M|C09#\\U009||1|" + L("1", "sin partida", "2") + L("", "", "1.50") + "|\r\n",
  };
  std::string todos;
  for (const std::string& r : registros) todos += r;
  Comprobar(todos);
  const auto& conceptos = ventana_->Conceptos();
  const auto c01 = ventana_->MedicionesDeLinea(conceptos.Buscar("C01"), 0);
  const auto c09 = ventana_->MedicionesDeLinea(conceptos.Buscar("C09"), 0);
  // Each record checked again alone, its lines built from it as the check left it.
  LineaDescompuestoFiebdc hechas01;
  LineaDescompuestoFiebdc hechas09;
  for (std::size_t i = 0; i < registros.size(); ++i) {
    std::unique_ptr<RegistroMedicion> registro;
    Comprobar(registros[i], 2016, "PROGRAMA 1.0", &registro);
    MedicionesFichero::AnadirLineas(*registro, i + 1 < registros.size() ? hechas01 : hechas09);
  }
  EXPECT_EQ(c01.Numero(), 16);  // 13 lines and 3 subtotal entries
  ExpectIguales(c01, hechas01.Mediciones());
  ExpectIguales(c09, hechas09.Mediciones());
}

// Once the file changed or went after the checks, the lines are not read from it: an error names
// it. A change before the record's bytes leaves its lines as they were.
TEST_F(MedicionesTest, AFileChangedOrRemovedAfterTheChecksGivesAnErrorInsteadOfLines) {
  Estructura();
  ConceptoFiebdc c01("C01", "", "", "0", ConceptoCapitulo);
  c01.AnadirLinea(LineaDescompuestoFiebdc("U001", "1", "1"));
  ventana_->Conceptos().Anadir(c01);
  Comprobar(M(L("", "muro", "2.50") + L("", "pilar", "1")) + "~M|C01#\\U002||1||\r\n");
  const int posicion = ventana_->Conceptos().Buscar("C01");
  const std::string original = LeerBytes("mediciones.bc3");
  ASSERT_EQ(ventana_->MedicionesDeLinea(posicion, 0).Numero(), 2);
  const std::string cambiado =
      "Las mediciones no pueden leerse de nuevo: el fichero ha cambiado desde la validaci\xF3n en fichero "
      "<mediciones.bc3>";
  const std::string apertura = "Error de apertura en fichero <mediciones.bc3>";
  struct Caso {
    const char* nombre;
    std::string antes;  // replaced by `despues` in the file's bytes
    std::string despues;
    std::string error;  // empty: the lines are read as before
  };
  const Caso casos[] = {
      {"a byte of the record", "pilar", "pilas", cambiado},
      {"a byte before the record", "EMPRESA", "EMPRESB", ""},
      {"a byte added at the end", "|\r\n~M|C01#\\U002||1||\r\n", "|\r\n~M|C01#\\U002||1||\r\n ", cambiado},
      {"the file removed", "", "", apertura},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    if (caso.antes.empty()) {
      std::filesystem::remove("mediciones.bc3");
    } else {
      std::string bytes = original;
      const std::size_t donde = bytes.rfind(caso.antes);
      ASSERT_NE(donde, std::string::npos);
      bytes.replace(donde, caso.antes.size(), caso.despues);
      EscribirBytes("mediciones.bc3", bytes);
    }
    std::string error;
    try {
      const auto lineas = ventana_->MedicionesDeLinea(posicion, 0);
      ASSERT_EQ(lineas.Numero(), 2);
      EXPECT_EQ(lineas[1].Comentario(), "pilar");
    } catch (const error_fichero& e) {
      error = e.what();
    }
    EXPECT_EQ(error, caso.error);
    EscribirBytes("mediciones.bc3", original);
  }
  EXPECT_EQ(ventana_->MedicionesDeLinea(posicion, 0).Numero(), 2);
}

TEST_F(MedicionesTest, MReplacesTheMeasurementsAndNAddsToTheFirstOne) {
  Estructura();
  u001_->PonerCantidad1(99.0);  // what ~M keeps while it deletes is measured again from the lines
  EXPECT_EQ(u001_->Store(0), 0);
  Comprobar(M(L("", "", "2"), "2", 'N') + M(L("", "", "3"), "3", 'N'));
  EXPECT_EQ(NumeroMediciones(u001_), 1);
  EXPECT_EQ(Lineas(u001_).size(), 2u);
  EXPECT_DOUBLE_EQ(u001_->Cantidad1(), 5.0);
  Comprobar(M(L("", "", "4") + L("", "", "1.5"), "5.5"));
  EXPECT_EQ(NumeroMediciones(u001_), 1);
  EXPECT_EQ(Lineas(u001_).size(), 2u);
  EXPECT_DOUBLE_EQ(u001_->Cantidad1(), 5.5);

  // After closing and reopening the working database.
  Soltar();
  ventana_->BaseLocal()->Cerrar();
  ventana_->AbrirBaseLocal(false);
  base_ = ventana_->BaseLocal()->ObtenerBase();
  Presupuesto* material = Material();
  CapituloPresupuesto* c01 = nullptr;
  ASSERT_EQ(material->Capitulos().Get(c01, 0, 0), 0);
  Retener(c01);
  ::Partida* p = nullptr;
  ASSERT_EQ(c01->Partidas().Get(p, 0, 0), 0);
  Retener(p);
  EXPECT_DOUBLE_EQ(p->Cantidad1(), 5.5);
  EXPECT_EQ(NumeroMediciones(p), 1);
  const auto lineas = Lineas(p);
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_DOUBLE_EQ(lineas[0]->Parcial(), 4.0);
  EXPECT_DOUBLE_EQ(lineas[1]->Parcial(), 1.5);
}

TEST_F(MedicionesTest, TheDecimalsOfEveryNumericTextWithAPoint) {
  Estructura();
  struct Caso {
    const char* nombre;
    std::string linea;
    Mensajes esperados;
  };
  const Caso casos[] = {
      {"units within DN", L("", "", "1.500"), {}},
      {"units beyond DN", L("", "", "1.505"), {kUnidades}},
      {"a comma is not looked at", L("", "", "1,505"), {}},
      {"length", L("", "", "", "1.505"), {kLongitud}},
      {"width", L("", "", "", "", "2.001"), {kLatitud}},
      {"height", L("", "", "", "", "", "0.125"), {kAltura}},
      {"all four", L("", "", "1.001", "1.001", "1.001", "1.001"), {kUnidades, kLongitud, kLatitud, kAltura}},
      {"zeros past DN do not count", L("", "", "-1.50000"), {}},
      {"a negative figure beyond DN", L("", "", "-0.0001"), {kUnidades}},
      {"sixteen significant digits", L("", "", "1.234567890123456"), {kUnidades}},
      {"a sign before the figure", L("", "", "+1.5051"), {kUnidades}},
  };
  for (const Caso& c : casos) {
    const auto mensajes = Comprobar(M(c.linea, "0"));
    ASSERT_EQ(mensajes.size(), 1u) << c.nombre;
    Mensajes sinTotal;
    for (const std::string& m : mensajes[0])
      if (m.find("Valor FIEBDC") == std::string::npos) sinTotal.push_back(m);
    EXPECT_EQ(sinTotal, c.esperados) << c.nombre;
  }
}

TEST_F(MedicionesTest, OlderMenfisVersionsTakeTheDimensionDecimalsForTheUnits) {
  Estructura();
  Decimales(0, 2, 2);
  // The partial takes the settings' DN (0): the stated total is that partial.
  EXPECT_EQ(Comprobar(M(L("", "", "2.25"), "2"), 2016, "MENFIS 6.5.6"), std::vector<Mensajes>{{}});
  EXPECT_DOUBLE_EQ(Lineas(u001_)[0]->Unidades(), 2.25);
  EXPECT_EQ(Comprobar(M(L("", "", "2.25"), "2"), 2016, "MENFIS 6.5.7"), std::vector<Mensajes>{{kUnidades}});
  EXPECT_EQ(Comprobar(M(L("", "", "2.25"), "2"), 2016, "OTRO 6.5.6"), std::vector<Mensajes>{{kUnidades}});
}

TEST_F(MedicionesTest, BimIdentifiersAgainstTheUnitsFrom2016On) {
  Estructura();
  struct Caso {
    const char* nombre;
    int version;
    std::string linea;
    Mensajes esperados;
  };
  const Caso casos[] = {
      {"two for two", 2016, L("", "muro #A1 #B2", "2"), {}},
      {"three for two", 2016, L("", "#A1#B2#C3", "2"), {kBim}},
      {"one with no units", 2016, L("", "#A1", ""), {kBim}},
      {"none", 2016, L("", "muro", "2"), {}},
      {"2012 never", 2012, L("", "#A1#B2#C3", "2"), {}},
  };
  for (const Caso& c : casos) {
    const auto mensajes = Comprobar(M(c.linea, "2"), c.version);
    Mensajes sinTotal;
    for (const std::string& m : mensajes.at(0))
      if (m.find("Valor FIEBDC") == std::string::npos) sinTotal.push_back(m);
    EXPECT_EQ(sinTotal, c.esperados) << c.nombre;
  }
}

TEST_F(MedicionesTest, AnUnknownTypeIsReportedAndTheLineStillProcessed) {
  Estructura();
  const auto mensajes = Comprobar(M(L("3", "a*b", "") + L("4", "", "2", "3"), "6"));
  EXPECT_EQ(mensajes, std::vector<Mensajes>{{"Tipo incorrecto 4"}});
  const auto lineas = Lineas(u001_);
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(Formula(lineas[1]), "2*3");
  EXPECT_DOUBLE_EQ(lineas[1]->Parcial(), 6.0);
}

TEST_F(MedicionesTest, ExpressionLinesAndTheirContinuations) {
  Estructura();
  struct Caso {
    const char* nombre;
    std::string lineas;
    std::vector<double> parciales;
  };
  const Caso casos[] = {
      {"letters, pi and the next untyped line",
       L("3", "A*B+P", "2", "3") + L("", "", "4", "5"),
       {9.142, 23.142}},
      {"an empty factor is 1", L("3", "a*b*c", "2"), {2.0}},
      {"an empty term is 0", L("3", "a+b", "2"), {2.0}},
      {"a definition without values", L("3", "a*b", "") + L("", "", "4", "5"), {0.0, 20.0}},
      {"a comma is a decimal point", L("3", "a*2,5", "2"), {5.0}},
  };
  for (const Caso& c : casos) {
    const auto mensajes = Comprobar(M(c.lineas));
    ASSERT_EQ(mensajes.size(), 1u) << c.nombre;
    const auto lineas = Lineas(u001_);
    ASSERT_EQ(lineas.size(), c.parciales.size()) << c.nombre;
    for (size_t i = 0; i < lineas.size(); ++i)
      EXPECT_NEAR(lineas[i]->Parcial(), c.parciales[i], 1e-9) << c.nombre << i;
  }
  // The continuation line shows its own values; the definition line shows units 0.
  Comprobar(M(L("3", "a*b+p", "2", "3") + L("", "", "4", "5")));
  const auto lineas = Lineas(u001_);
  EXPECT_EQ(Formula(lineas[0]), "2*3+3.1415926");
  EXPECT_DOUBLE_EQ(lineas[0]->Unidades(), 0.0);
  EXPECT_EQ(Formula(lineas[1]), "4*5+3.1415926");
  EXPECT_DOUBLE_EQ(lineas[1]->Unidades(), 4.0);
  EXPECT_DOUBLE_EQ(lineas[1]->Longitud(), 5.0);
}

TEST_F(MedicionesTest, AnEmptySubFieldBecomesZeroInASumAndOneInAProduct) {
  std::unique_ptr<RegistroMedicion> registro;
  Comprobar("~M|X#\\Y||0|" + L("", "", "2.50") + "|\r\n", 2016, "PROGRAMA 1.0", &registro);
  const std::pair<const char*, const char*> casos[] = {
      {"a+b", "a+0"}, {"b*a", "1*a"},     {"(b)", "(0)"}, {"2^b", "2^1"},     {"2-b", "2-0"},
      {"b", "0"},     {"3*(b)", "3*(1)"}, {"b-1", "0-1"}, {"2/b/b", "2/1/1"}, {"bb+1", "00+1"},
  };
  for (const auto& [expresion, esperada] : casos)
    EXPECT_EQ(registro->SustituirVariable(expresion, 'b', 0, nullptr, false), esperada) << expresion;
  // A text is put in as the record holds it (no item here, so the lines were not rewritten).
  EXPECT_EQ(registro->SustituirVariable("a*a", 'a', 0, nullptr, false), "2.50*2.50");
}

TEST_F(MedicionesTest, AFaultyExpressionReportsTheCalculatorsTextAndKeepsAnEmptyFormula) {
  Estructura();
  const auto mensajes = Comprobar(M(L("3", "a*(b", "2", "3") + L("", "", "1"), "2"));
  ASSERT_EQ(mensajes.size(), 1u);
  ASSERT_EQ(mensajes[0].size(), 2u);  // the error of each line
  const std::string& texto = mensajes[0][0];
  EXPECT_EQ(texto.find("Error sint"), 0u) << texto;
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 3) << texto;
  EXPECT_NE(texto.find("2*(3"), std::string::npos) << texto;
  EXPECT_EQ(Formula(Lineas(u001_)[0]), "");
}

// An expression line without values (a definition for the lines after it) is evaluated as a
// line with empty values would evaluate it: an expression that no values make good has the
// calculator's own message, with no line after it as with one; one that holds variables is not
// refused for the neutral values put in for them.
TEST_F(MedicionesTest, ADefinitionWithoutValuesHasTheCalculatorsMessage) {
  Estructura();
  const std::string anidada = std::string(10000, '(') + "1" + std::string(10000, ')');
  const std::string abierta = std::string(10000, '(') + "1";
  struct Caso {
    std::string expresion;
    bool refusada;
  };
  const Caso casos[] = {{"1/0", true},   {"0/0", true},  {abierta, true},
                        {anidada, true}, {"a/b", false}, {"(a+b)/(c*d)", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.expresion.substr(0, 12));
    // What the calculator itself says of the expression, its variables put in as 1.
    std::string esperado;
    std::string constante = c.expresion;
    for (char& letra : constante)
      if (letra >= 'a' && letra <= 'd') letra = '1';
    try {
      Calculadora calculadora;
      calculadora.PonerComaDecimal(true);
      Calculadora().Evaluar(calculadora.ComprobarExpresion(TextoAncho(constante)));
    } catch (const error_expresion& e) {
      esperado = e.what();
      esperado.resize(std::min(esperado.size(), esperado.find('\r')));
    }
    ASSERT_EQ(!esperado.empty(), c.refusada);
    for (const std::string& lineas : {L("3", c.expresion, ""), L("3", c.expresion, "") + L("", "", "2")}) {
      const auto mensajes = Comprobar(M(lineas));
      ASSERT_EQ(mensajes.size(), 1u);
      if (c.refusada) {
        ASSERT_FALSE(mensajes[0].empty());
        EXPECT_EQ(mensajes[0][0].rfind(esperado, 0), 0u) << mensajes[0][0];
      } else {
        // At most the stated total against the lines'.
        for (const std::string& m : mensajes[0]) EXPECT_NE(m.find("Valor FIEBDC"), std::string::npos) << m;
      }
    }
  }
}

TEST_F(MedicionesTest, HugeExpressionsAreEvaluatedOrRefusedAndTheRunGoesOn) {
  Estructura();
  std::string suma = "1";
  while (suma.size() < 1000000) suma += "+1";
  const std::string anidada = std::string(100000, '(') + "1" + std::string(100000, ')');
  const auto mensajes = Comprobar(M(L("3", suma, "2")) + M(L("3", anidada, "2"), "", 'N'));
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_TRUE(mensajes[0].empty() || mensajes[0][0].find("Valor FIEBDC") != std::string::npos);
  ASSERT_FALSE(mensajes[1].empty());
  EXPECT_NE(mensajes[1][0].find(BuscarLiteral("L_EXPRESIO_22")), std::string::npos);
  const auto lineas = Lineas(u001_);
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_DOUBLE_EQ(lineas[0]->Parcial(), 500001.0);
  EXPECT_EQ(Formula(lineas[1]), "");
}

TEST_F(MedicionesTest, APlainLineWithAZeroIsAProductUnlessTheProgramIsBorkan) {
  Estructura();
  Comprobar(M(L("", "", "2", "0", "3")));
  auto lineas = Lineas(u001_);
  EXPECT_EQ(Formula(lineas[0]), "2*0*3");
  EXPECT_DOUBLE_EQ(lineas[0]->Parcial(), 0.0);
  Comprobar(M(L("", "", "2", "0", "3")), 2016, "BORKAN 2");
  lineas = Lineas(u001_);
  EXPECT_EQ(Formula(lineas[0]), "(plain)");
  EXPECT_EQ(lineas[0]->Valores().Items(), (std::vector<double>{2, 0, 3, 0}));
}

TEST_F(MedicionesTest, AProductWritesEachFigureAsItsValueReads) {
  Estructura();
  struct Caso {
    std::string unidades, longitud, latitud;
    const char* formula;
  };
  const Caso casos[] = {
      {"2.500", "0.000", "3", "2.5*0*3"},
      {"10.", "0", "0.250", "10*0*0.25"},
      {"007", "0.0", "1.0", "7*0*1"},
      {"-2.50", "0", "4", "-2.5*0*4"},
      {"0.1000000000000000000001", "0", "2", "0.1*0*2"},
      {"1e2", "0", "2", "100*0*2"},
      {"123456789012.345", "0", "2", "123456789012.345*0*2"},
      {"12345678901234567", "0", "2", "12345678901234568*0*2"},
      {"-0", "0.5000", "+2", "-0*0.5*2"},
  };
  for (const Caso& c : casos) {
    Comprobar(M(L("", "", c.unidades, c.longitud, c.latitud)));
    const auto lineas = Lineas(u001_);
    ASSERT_EQ(lineas.size(), 1u) << c.unidades;
    EXPECT_EQ(Formula(lineas[0]), c.formula) << c.unidades;
  }
}

TEST_F(MedicionesTest, SubtotalLinesAndTheRecordsListsInStep) {
  Estructura();
  std::unique_ptr<RegistroMedicion> registro;
  Comprobar(M(L("", "", "2") + L("1", "sub", "5") + L("", "", "3") + L("2", "", "")), 2016, "PROGRAMA 1.0",
            &registro);
  const auto lineas = Lineas(u001_);
  ASSERT_EQ(lineas.size(), 5u);
  ASSERT_EQ(registro->NumeroLineas(), 5);
  EXPECT_EQ(registro->Lineas()[1].tipo, "1");
  EXPECT_EQ(registro->Lineas()[2].tipo, "1");
  EXPECT_EQ(registro->Lineas()[1].comentario, "");
  EXPECT_EQ(registro->Lineas()[2].comentario, "sub");
  const std::vector<double> parciales = {2, 5, 7, 3, 10};
  for (size_t i = 0; i < lineas.size(); ++i) EXPECT_DOUBLE_EQ(lineas[i]->Parcial(), parciales[i]) << i;
  EXPECT_TRUE(lineas[2]->EsSubtotal() && lineas[2]->ExcluidaDelTotal());
  for (LineaMedicion* l : lineas) EXPECT_TRUE(l->EnSubtotal());
  EXPECT_DOUBLE_EQ(u001_->Cantidad1(), 10.0);
}

TEST_F(MedicionesTest, AnAddedRecordSubtotalsItsOwnLinesOnly) {
  Estructura();
  Comprobar(M(L("", "", "2")) +
            M(L("", "", "3") + L("1", "", "") + L("", "", "4") + L("2", "", ""), "", 'N'));
  const auto lineas = Lineas(u001_);
  ASSERT_EQ(lineas.size(), 5u);
  EXPECT_FALSE(lineas[0]->EnSubtotal());
  EXPECT_DOUBLE_EQ(lineas[2]->Parcial(), 3.0);
  EXPECT_DOUBLE_EQ(lineas[4]->Parcial(), 7.0);
  EXPECT_DOUBLE_EQ(u001_->Cantidad1(), 9.0);
}

TEST_F(MedicionesTest, TheStatedTotalAgainstTheLinesInAnyLocale) {
  Estructura();
  const std::string registro = M(L("", "", "10"), "10.004");
  EXPECT_EQ(Comprobar(registro), std::vector<Mensajes>{{}});
  Decimales(2, 2, 3);
  const std::string esperado =
      "El valor de la medici\xF3n global no coincide con el valor obtenido de calcular las l\xEDneas de "
      "medici\xF3n\r\nValor FIEBDC: 10.004000\r\nValor Calculado: 10.000000";
  EXPECT_EQ(Comprobar(registro), std::vector<Mensajes>{{esperado}});
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "es_ES.UTF-8") != nullptr) {
    EXPECT_EQ(Comprobar(registro), std::vector<Mensajes>{{esperado}});
    std::setlocale(LC_ALL, anterior.c_str());
  }
}

TEST_F(MedicionesTest, TheReportGivesEachLineOfAMessageALineWithoutTab) {
  Estructura();
  Decimales(2, 2, 3);
  const auto mensajes = Comprobar(M(L("3", "a*(b", "2", "3") + L("4", "", "1"), "10.004"));
  ListaAcotada<std::string> errores;
  for (const std::string& m : mensajes.at(0)) errores.Anadir(m);
  EscribirBloqueInforme(true, "obra.bc3", "M|C01#\\U001||10.004|3\\a*(b\\2\\3\\\\\\4\\\\1\\\\\\\\|", errores);
  EXPECT_EQ(LeerBytes(kInforme), LeerBytes(KALVIO_SOURCE_DIR "/tests/validator/golden/mediciones.err"));
}

// Every kind of line end in a message (CR LF, LF CR, CR, LF), wherever it stands (in the first
// sixteen bytes, past them, on their edge, at the very end), gives one LF; two in a row of the
// same kind give two.
TEST_F(MedicionesTest, ALineEndOfAnyKindAnywhereInAMessageIsOneLineEnd) {
  struct Caso {
    std::string mensaje;
    std::string escrito;
  };
  const Caso casos[] = {
      {"", "\n"},
      {"abc", "abc\n"},
      {"abc\r\n", "abc\n"},
      {"a\n\rb", "a\nb\n"},
      {"a\r\rb\n\nc", "a\n\nb\n\nc\n"},
      {"0123456789abcdefXYZ\r\nsegunda", "0123456789abcdefXYZ\nsegunda\n"},
      {"0123456789abcdef\n", "0123456789abcdef\n"},
      {"0123456789abcde\r0123456789abcde\n0123", "0123456789abcde\n0123456789abcde\n0123\n"},
      {"0123456789012345678901234567890123456789\rfin", "0123456789012345678901234567890123456789\nfin\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    VaciarInforme();
    ListaAcotada<std::string> errores;
    errores.Anadir(caso.mensaje);
    EscribirBloqueInforme(false, "", "R", errores);
    EXPECT_EQ(LeerBytes(kInforme), "~R\n\t-" + caso.escrito);
  }
}

// Reading a record's lines: the parts as each line's six sub-fields, whether the lines field is
// read in one go or sub-field by sub-field (a "|" inside a sub-field that ends only at "\", a
// height ended by "|", the record cut short, line ends and blanks, a DOS file), and the reader
// left where the record ends.
struct CasoLecturaMedicion {
  const char* registro;
  bool ansi;
  std::vector<std::string> tipos, comentarios, unidades, longitudes, latitudes, alturas, errores;
  char siguiente;  // the next character read after the record (0 at the end of the file)
};

using LecturaMedicionTest = ValidacionPrueba;

// One sub-field of every line the record read.
std::vector<std::string> SubCampos(const RegistroMedicion& registro,
                                   std::string_view RegistroMedicion::TextosLinea::*campo) {
  std::vector<std::string> textos;
  for (const RegistroMedicion::TextosLinea& linea : registro.Lineas()) textos.emplace_back(linea.*campo);
  return textos;
}

TEST_F(LecturaMedicionTest, TheLinesAsTheirSubFieldsRead) {
  const CasoLecturaMedicion casos[] = {
      {"~M|C01#\\U001|1\\2|10|\\c1\\2\\3\\\\\\1\\c2\\\\\\\\\\|x|\r\n~X|",
       true,
       {"", "1"},
       {"c1", "c2"},
       {"2", ""},
       {"3", ""},
       {"", ""},
       {"", ""},
       {},
       '\n'},
      {"~M|C\\U||5|\\a|b\\2\\\\\\\\|\r\n~X|", true, {""}, {"a|b"}, {"2"}, {""}, {""}, {""}, {}, 'X'},
      {"~M|C\\U||5|\\c\\1\\2\\3\\4|1\\d\\5\\\\\\\\||\r\n~X|",
       true,
       {"", "1"},
       {"c", "d"},
       {"1", "5"},
       {"2", ""},
       {"3", ""},
       {"4", ""},
       {},
       '\n'},
      {"~M|C\\U||5|7\\ c d \\ 1 \\2\r\n\\3\\4\\ 2 \\e\r\nf\\\\\\\\\\|\r\n~X|",
       true,
       {"7", "2"},
       {"c d", "e\nf"},
       {"1", ""},
       {"2", ""},
       {"3", ""},
       {"4", ""},
       {"Tipo incorrecto 7"},
       'X'},
      {"~M|C\\U||5|\\c\\1", true, {""}, {"c"}, {"1"}, {""}, {""}, {""}, {}, 0},
      {"~M|C\\U||5|\\c\\1\\2|\r\n~X|Y|", true, {""}, {"c"}, {"1"}, {"2|"}, {""}, {""}, {}, 'X'},
      {"~M|C\\U||5|\\\x82\\1\\\\\\\\|\r\n~X|", false, {""}, {"\xE9"}, {"1"}, {""}, {""}, {""}, {}, 'X'},
  };
  ReservaListas reserva;
  for (const CasoLecturaMedicion& caso : casos) {
    SCOPED_TRACE(caso.registro);
    EscribirBytes("m.bc3", caso.registro);
    LectorFiebdc lector(caso.ansi);
    ListaAcotada<std::string> errores;
    lector.PonerListaErrores(&errores);
    ASSERT_TRUE(AbrirEnPrimerRegistro(lector, "m.bc3"));
    RegistroMedicion registro(true, nullptr);
    const PrestamoListas prestamo(registro, reserva);
    registro.Leer(lector, errores);
    EXPECT_EQ(lector.LeerCaracter(), caso.siguiente);
    // The record's texts are its own: they outlive the reader's buffers and the file's bytes.
    lector.Cerrar();
    using T = RegistroMedicion::TextosLinea;
    EXPECT_EQ(SubCampos(registro, &T::tipo), caso.tipos);
    EXPECT_EQ(SubCampos(registro, &T::comentario), caso.comentarios);
    EXPECT_EQ(SubCampos(registro, &T::unidades), caso.unidades);
    EXPECT_EQ(SubCampos(registro, &T::longitud), caso.longitudes);
    EXPECT_EQ(SubCampos(registro, &T::latitud), caso.latitudes);
    EXPECT_EQ(SubCampos(registro, &T::altura), caso.alturas);
    EXPECT_EQ(Valores(errores), caso.errores);
  }
}

// The run checks each ~M and ~N once, at its last pass: a record whose item is not found reports
// only what its reading found.
using MedicionesEjecucionTest = ValidacionPrueba;

TEST_F(MedicionesEjecucionTest, TheRunChecksMeasurementsAtItsLastPass) {
  const std::string informe = Validar(
      "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n"
      "~C|OBRA##||Obra|0|010120||\r\n"
      "~M|C01#\\U001||1|4\\#A#B\\1.555\\\\\\\\|\r\n"
      "~N|C01#\\U001||1|\\\\1\\\\\\\\|\r\n");
  EXPECT_EQ(informe,
            "Errores encontrados en fichero obra.bc3\n\n"
            "~M|C01#\\U001||1|4\\#A#B\\1.555\\\\\\\\|\n"
            "\t-Tipo incorrecto 4\n");
  // A record cut in the middle of a line, at the end of the file, ends the lines there.
  const std::string cortado = Validar(
      "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n"
      "~M|C01#\\U001||1|7\\\\1");
  EXPECT_NE(cortado.find("\t-Tipo incorrecto 7\n"), std::string::npos) << cortado;
}

}  // namespace
