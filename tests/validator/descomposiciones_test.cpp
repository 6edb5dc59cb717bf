// The ~D and ~Y records: their reading, the concept tree, repeats, and the lines, factors, yields
// and marks of the units' processes, read from the working database after closing and reopening it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "fiebdc/busqueda_registro.h"
#include "tests/validator/validacion_prueba.h"
#include "validator/registro_descomposicion.h"
#include "works/obra_gbd.h"

namespace {

constexpr const char* kConceptos =
    "~C|R##||Obra|0|010116|0|\r\n"
    "~C|C1#||Capitulo|0|010116|0|\r\n"
    "~C|U1|m2|unidad uno|10|010116|0|\r\n"
    "~C|U2|m2|unidad dos|10|010116|0|\r\n"
    "~C|E1|h|uno|1|010116|1|\r\n"
    "~C|E2|h|dos|2|010116|1|\r\n"
    "~C|MOA|h|mano a|2|010116|1|\r\n"
    "~C|MAB|h|material b|2|010116|1|\r\n"
    "~C|%CI||indirectos|5|010116|%|\r\n"
    "~C|%GG||generales|9|010116|%|\r\n"
    "~C|X||equis|1|010116|0|\r\n"
    "~C|MO%||mano de obra|10|010116|%|\r\n";

struct Linea {
  std::string codigo;
  double factor;
  double rendimiento;
  int marcas;
  bool operator==(const Linea&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Linea& l) {
  return os << "(" << l.codigo << ", " << l.factor << ", " << l.rendimiento << ", 0x" << std::hex << l.marcas
            << std::dec << ")";
}

class DescomposicionesTest : public ValidacionPrueba {
 protected:
  // Validates the file made of the header, the coefficients, the concepts and `registros`, closes
  // and reopens the working database.
  std::string Validar2(const std::string& registros) {
    const std::string informe = Validar(std::string(kCabecera) + kRegistroK + kConceptos + registros);
    // The run went to its end: a report, or the notice that there is none.
    const std::vector<std::wstring> avisos = Textos();
    EXPECT_TRUE(avisos.empty() || avisos == std::vector<std::wstring>{L"No se han encontrado errores"});
    ventana_->BaseLocal()->Cerrar();
    ventana_->AbrirBaseLocal(false);
    return informe;
  }
  Banco* Banco_() { return dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco()); }

  // The lines of the unit's current process.
  std::vector<Linea> Lineas(const char* unidad) {
    std::vector<Linea> lineas;
    UnidadDeObra* u = Banco_()->BuscarUnidadDeObraPorCodigo(unidad);
    EXPECT_NE(u, nullptr) << unidad;
    if (!u) return lineas;
    Proceso* proceso = u->ProcesoActual();
    u->Forget();
    if (!proceso) return lineas;
    for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
      Consumo* c = nullptr;
      EXPECT_EQ(proceso->Consumos().Get(c, k), 0);
      if (!c) continue;
      lineas.push_back({c->ObtenerCodigo().Narrow(), c->Factor(), c->Rendimiento(), c->Marcas()});
      c->Forget();
    }
    proceso->Forget();
    return lineas;
  }

  // The tree lines of a concept: code, factor and yield.
  std::vector<std::string> Arbol(const std::string& codigo) const {
    std::vector<std::string> lineas;
    const ListaConceptosFiebdc& lista = ventana_->Conceptos();
    const int i = lista.Buscar(codigo);
    if (i == ListaConceptosFiebdc::kNoEncontrado) return lineas;
    for (int k = 0; k < lista[i].Lineas().Numero(); ++k) {
      const LineaDescompuestoFiebdc& l = lista[i].Lineas()[k];
      char texto[128];
      std::snprintf(texto, sizeof texto, "%s %g %g", l.CodigoComponente().c_str(), l.Factor(),
                    l.Rendimiento());
      lineas.emplace_back(texto);
    }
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

struct CasoLectura {
  const char* registro;
  std::vector<std::string> codigos;
  std::vector<std::string> factores;
  std::vector<std::string> rendimientos;
  std::vector<std::string> porcentajes;
  bool valido;
};

TEST_F(DescomposicionesTest, ReadingBothLayouts) {
  const CasoLectura casos[] = {
      {"~D|U1|E1\\2\\3\\E2\\\\\\|\r\n", {"E1", "E2"}, {"2", ""}, {"3", ""}, {}, true},
      {"~D|U1|E1\\1\\1\\|E2\\2\\2\\%CI\\|\r\n", {"E2"}, {"2"}, {"2"}, {"%CI"}, true},
      {"~D|U1|\\1\\1\\|\r\n", {}, {}, {}, {}, false},
      {"~D|U1|E1\\1\\1\\|\\2\\2\\%CI\\E2\\1\\1\\\\|\r\n", {"E1"}, {"1"}, {"1"}, {}, true},
      {"~D|U1|E1\\3000000000\\-3000000000\\E2\\2147483647\\1\\|\r\n",
       {"E1", "E2"},
       {"1", "2147483647"},
       {"1", "1"},
       {},
       true},
      // Short texts with an exponent, in either case, are read for their value.
      {"~D|U1|E1\\3e9\\-1E10\\E2\\2e1\\5E-1\\|\r\n", {"E1", "E2"}, {"1", "2e1"}, {"1", "5E-1"}, {}, true},
      // The file's last record without its bar: a line whose yield ends where the bar should be
      // is whole, as with the bar; one cut inside it is not (last case).
      {"~D|U1|E1\\1\\1", {"E1"}, {"1"}, {"1"}, {}, true},
      // A "|" inside a part that ends only at "\\" (a factor; a yield of the later layout) is kept in
      // it; a yield ended by "|" is followed by the next code.
      {"~D|U1|E1\\2|x\\3\\|\r\n", {"E1"}, {"2|x"}, {"3"}, {}, true},
      {"~D|U1|E1\\2\\3|E2\\4\\5\\|\r\n", {"E1", "E2"}, {"2", "4"}, {"3", "5"}, {}, true},
      {"~D|U1||E1\\2\\3|x\\%A\\|\r\n", {"E1"}, {"2"}, {"3|x"}, {"%A"}, true},
      {"~D|U1||E1\\ 2 \\3\r\n\\%A\\E2\\1\\1\\\\|\r\n",
       {"E1", "E2"},
       {"2", "1"},
       {"3", "1"},
       {"%A", ""},
       true},
      {"~D|U1||E1\\2", {"E1"}, {"2"}, {""}, {""}, false},
  };
  // The records are read one after another as the run reads them, each borrowing the lists the
  // one before it left.
  ReservaListas reserva;
  for (const CasoLectura& caso : casos) {
    SCOPED_TRACE(caso.registro);
    EscribirBytes("d.bc3", caso.registro);
    LectorFiebdc lector(true);
    ASSERT_TRUE(AbrirEnPrimerRegistro(lector, "d.bc3"));
    ListaAcotada<std::string> errores;
    RegistroDescomposicion registro(nullptr);
    const PrestamoListas prestamo(registro, reserva);
    registro.Leer(lector, errores);
    EXPECT_EQ(registro.CodigoPadre(), "U1");
    EXPECT_EQ(Valores(registro.Codigos()), caso.codigos);
    EXPECT_EQ(Valores(registro.Factores()), caso.factores);
    EXPECT_EQ(Valores(registro.Rendimientos()), caso.rendimientos);
    EXPECT_EQ(Valores(registro.Porcentajes()), caso.porcentajes);
    EXPECT_EQ(registro.Valido(), caso.valido);
    lector.Cerrar();
  }
}

TEST_F(DescomposicionesTest, SiguienteCodigo) {
  const std::pair<const char*, const char*> casos[] = {{"%CI", "%CJ"}, {"C9", "CA"},  {"Cz", "D0"},
                                                       {"%z", "%z0"},  {"zz", "zz0"}, {"CZ", "Ca"},
                                                       {"A-", "B-"},   {"-", "-0"}};
  for (const auto& [codigo, siguiente] : casos)
    EXPECT_EQ(RegistroDescomposicion::SiguienteCodigo(codigo), siguiente) << codigo;
}

// The tree: empty factors and yields read 1, "%" toggled to find a child, chapter children take
// yield 1, unknown children are reported and left out. In the working database a code that names
// no element, unit or percentage as written becomes an undefined element.
TEST_F(DescomposicionesTest, LinesHangInTheConceptTree) {
  const std::string informe = Validar2(
      "~D|R##|C1#\\1\\7\\|\r\n"
      "~D|U1|E1\\2\\3\\E2\\\\\\CI\\1\\0.05\\|\r\n"
      "~D|U2|%X\\1\\1\\NADA\\1\\1\\E1\\1\\1\\|\r\n");
  EXPECT_EQ(Arbol("R"), (std::vector<std::string>{"C1 1 1"}));
  EXPECT_EQ(Arbol("U1"), (std::vector<std::string>{"E1 2 3", "E2 1 1", "%CI 1 0.05"}));
  EXPECT_EQ(Arbol("U2"), (std::vector<std::string>{"X 1 1", "E1 1 1"}));
  const std::string creado = "Se ha creado el elemento ";
  const std::string resto =
      " que no est\xC3\xA1 definido con un registro de tipo Concepto, pero que est\xC3\xA1 en el "
      "descompuesto de la unidad ";
  EXPECT_EQ(Mensajes(informe),
            (std::vector<std::string>{creado + "CI" + resto + "U1", creado + "%X" + resto + "U2",
                                      creado + "NADA" + resto + "U2",
                                      "El c\xC3\xB3"
                                      "digo NADA no existe."}));
}

// Repeats: only the last copy of a ~D is applied; a ~Y before a ~D is skipped, after it applied.
TEST_F(DescomposicionesTest, RepeatedDecompositions) {
  std::string informe = Validar2(
      "~D|U1|E1\\1\\1\\|\r\n"
      "~D|U1|E2\\1\\1\\|\r\n"
      "~D|U1|MOA\\1\\1\\|\r\n");
  EXPECT_EQ(Mensajes(informe), (std::vector<std::string>{"La descomposici\xC3\xB3n esta repetida.",
                                                         "La descomposici\xC3\xB3n esta repetida."}));
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"MOA", 1, 1, 0}}));

  informe = Validar2("~Y|U1|E1\\1\\1\\|\r\n~D|U1|E2\\1\\1\\|\r\n");
  EXPECT_EQ(Mensajes(informe), std::vector<std::string>{"La descomposici\xC3\xB3n esta repetida."});
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"E2", 1, 1, 0}}));

  informe = Validar2("~D|U1|E1\\1\\1\\|\r\n~Y|U1|E2\\1\\1\\|\r\n");
  EXPECT_EQ(informe, "");
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"E2", 1, 1, 0}}));
}

// Factors in single precision rounded to DFS, yields to DRS, percentage lines with yield 0 and
// their marks: the highest free bit first, prefixes and "%" codes mark earlier lines.
TEST_F(DescomposicionesTest, FactorsYieldsAndMarksOfUnitLines) {
  const std::string informe = Validar2(
      "~D|U1|E1\\1.1\\1.23456\\MAB\\1\\1\\MOA\\1\\1\\MO%\\1\\0.1\\%CI\\1\\0.05\\|\r\n"
      "~D|U2|U1\\1\\2\\E1\\1\\1\\|\r\n");
  EXPECT_EQ(informe, "");
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"E1", 1.1, 1.2346, 0x4000},
                                              {"MAB", 1, 1, 0x4000},
                                              {"MOA", 1, 1, 0xC000},
                                              {"MO%", 1, 0, 0xC000},
                                              {"%CI", 1, 0, 0x4000}}));
  EXPECT_EQ(Lineas("U2"), (std::vector<Linea>{{"U1", 1, 2, 0}, {"E1", 1, 1, 0}}));
}

// An element named on several lines of a unit's decomposition lists the unit's process once, an
// element the run makes for a code without a concept too, and a second unit's process beside it.
TEST_F(DescomposicionesTest, AnElementOnSeveralLinesListsTheProcessOnce) {
  Validar2(
      "~D|U1|E1\\1\\1\\E2\\1\\1\\E1\\1\\2\\NX\\1\\1\\NX\\1\\3\\|\r\n"
      "~D|U2|E1\\1\\1\\NX\\1\\1\\E1\\1\\1\\|\r\n");
  EXPECT_EQ(Lineas("U1").size(), 5u);
  EXPECT_EQ(Lineas("U2").size(), 3u);
  for (const auto& [codigo, usuarios] : {std::pair{"E1", 2}, std::pair{"E2", 1}, std::pair{"NX", 2}}) {
    Elemento* elemento = Banco_()->BuscarElementoPorCodigo(codigo);
    ASSERT_NE(elemento, nullptr) << codigo;
    EXPECT_EQ(elemento->ListaProcesos().GetNum(), usuarios) << codigo;
    elemento->Forget();
  }
}

// A yield that differs from the percentage's value uses the next code with that value, created
// when missing; the later layout's lists follow the lines that produced each process line.
TEST_F(DescomposicionesTest, DerivedPercentagesAndTheLaterLayout) {
  const std::string informe = Validar2(
      "~D|U1||E1\\1\\1\\%CI;%GG\\E2\\1\\1\\CI;GG\\C1\\1\\1\\\\MOA\\1\\1\\%CI\\%CI\\1\\0.06\\\\%GG\\1\\0."
      "09\\\\|\r\n");
  EXPECT_EQ(Mensajes(informe),
            std::vector<std::string>{"Un capitulo no puede estar en el descompuesto de una unidad."});
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"E1", 1, 1, 0xC000},
                                              {"E2", 1, 1, 0},
                                              {"MOA", 1, 1, 0x8000},
                                              {"%CJ", 1, 0, 0x8000},
                                              {"%GG", 1, 0, 0x4000}}));
  Porcentaje* derivado = Banco_()->BuscarPorcentajePorCodigo("%CJ");
  ASSERT_NE(derivado, nullptr);
  EXPECT_EQ(derivado->Valor(0), 6);
  EXPECT_EQ(derivado->Valor(1), 0);
  EXPECT_EQ(derivado->Valor(2), 0);
  EXPECT_EQ(derivado->ObtenerResumen().Narrow(), "indirectos");
  derivado->Forget();
}

// A unit's decomposition applied at pass 2 is refused at pass 3 when a percentage derived later in
// pass 2 took the unit's code: pass 3 still reads it and reports it.
TEST_F(DescomposicionesTest, AUnitWhoseCodeADerivedPercentageTakesIsRefusedAtTheNextPass) {
  const std::string informe = Validar2(
      "~C|PC||pct|5|010116|%|\r\n"
      "~C|PD|m2|unidad|10|010116|0|\r\n"
      "~D|PD|E1\\1\\1\\|\r\n"
      "~D|U1|E1\\1\\1\\PC\\1\\0.07\\|\r\n");
  EXPECT_EQ(Mensajes(informe), std::vector<std::string>{"Se intenta a\xC3\xB1"
                                                        "adir descompuestos a un porcentaje."});
  EXPECT_EQ(Lineas("PD"), (std::vector<Linea>{{"E1", 1, 1, 0}}));
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"E1", 1, 1, 0}, {"PD", 1, 0, 0x8000}}));
}

// The search for a derived percentage stops at the first following code whose value is the
// yield's: an existing "%CJ" at 6 is used; one at 7 sends the search on to "%CK", created.
TEST_F(DescomposicionesTest, TheSearchOfADerivedPercentage) {
  const std::pair<const char*, const char*> casos[] = {{"6", "%CJ"}, {"7", "%CK"}};
  for (const auto& [valor, usado] : casos) {
    SCOPED_TRACE(valor);
    Validar2(std::string("~C|%CJ||otro|") + valor + "|010116|%|\r\n~D|U1|E1\\1\\1\\%CI\\1\\0.06\\|\r\n");
    const std::vector<Linea> lineas = Lineas("U1");
    ASSERT_EQ(lineas.size(), 2U);
    EXPECT_EQ(lineas[1].codigo, usado);
    Porcentaje* porcentaje = Banco_()->BuscarPorcentajePorCodigo(usado);
    ASSERT_NE(porcentaje, nullptr);
    EXPECT_EQ(porcentaje->Valor(0), 6);
    porcentaje->Forget();
  }
}

// Lines that match nothing, circular units, percentage-only decompositions and percentage parents.
// The undefined element made for U1's own line is an element of code U1 from then on, so U2's line
// U1 uses it and nothing loops.
TEST_F(DescomposicionesTest, UnresolvedAndRefusedLines) {
  const std::string informe = Validar2(
      "~D|U1|NADA\\1\\1\\U1\\1\\1\\U2\\1\\1\\|\r\n"
      "~D|U2|U1\\1\\1\\|\r\n"
      "~D|X|%CI\\1\\0.05\\|\r\n"
      "~D|%GG|E1\\1\\1\\|\r\n");
  const std::string creado = "Se ha creado el elemento ";
  const std::string resto =
      " que no est\xC3\xA1 definido con un registro de tipo Concepto, pero que est\xC3\xA1 en el "
      "descompuesto de la unidad ";
  EXPECT_EQ(Mensajes(informe), (std::vector<std::string>{
                                   creado + "NADA" + resto + "U1",
                                   creado + "U1" + resto + "U1",
                                   // U1's own line: the circle named beside its undefined element.
                                   "Descomposici\xC3\xB3n circular: la unidad U1 est\xC3\xA1 en su propio "
                                   "descompuesto (U1 -> U1)",
                                   "El c\xC3\xB3"
                                   "digo NADA no existe.",
                                   "El descompuesto solo tiene porcentajes",
                                   "Se intenta a\xC3\xB1"
                                   "adir descompuestos a un porcentaje.",
                                   "Se intenta a\xC3\xB1"
                                   "adir descompuestos a un porcentaje.",
                               }));
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"NADA", 1, 1, 0}, {"U1", 1, 1, 0}, {"U2", 1, 1, 0}}));
  EXPECT_EQ(Lineas("U2"), (std::vector<Linea>{{"U1", 1, 1, 0}}));
  EXPECT_EQ(Lineas("X"), std::vector<Linea>{});
  Elemento* indefinido = Banco_()->BuscarElementoPorCodigo("NADA");
  ASSERT_NE(indefinido, nullptr);
  EXPECT_EQ(indefinido->ObtenerResumen().Narrow(), "ELEMENTO NO DEFINIDO");
  indefinido->Forget();
}

// A budget without basic elements gets no unit lines; a price bank gets them.
TEST_F(DescomposicionesTest, UnitLinesNeedBasicElementsInABudget) {
  const std::string sinElementos =
      std::string(kCabecera) + kRegistroK +
      "~C|R##||Obra|0|010116|0|\r\n~C|U1||u|1|010116|0|\r\n~C|U2||u|1|010116|0|\r\n"
      "~D|U1|U2\\1\\1\\|\r\n~D|U2|U3\\1\\1\\|\r\n~C|U3||u|1|010116|0|\r\n~D|U3|U4\\1\\1\\|\r\n";
  Validar(sinElementos);
  ventana_->BaseLocal()->Cerrar();
  ventana_->AbrirBaseLocal(false);
  EXPECT_EQ(Lineas("U1"), std::vector<Linea>{});
  tipo_ = 10001;
  Validar(sinElementos);
  ventana_->BaseLocal()->Cerrar();
  ventana_->AbrirBaseLocal(false);
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"U2", 1, 1, 0}}));
}

}  // namespace

namespace {

// An element made for a line becomes a unit when a decomposition of its code follows: the unit
// takes the element's place in the line that made it, and no element of that code is left.
TEST_F(DescomposicionesTest, AnElementThatGetsADecompositionBecomesAUnit) {
  Validar2("~D|U1|NADA\\1\\1\\E2\\1\\1\\|\r\n~D|NADA|E1\\1\\2\\|\r\n");
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"NADA", 1, 1, 0}, {"E2", 1, 1, 0}}));
  EXPECT_EQ(Lineas("NADA"), (std::vector<Linea>{{"E1", 1, 2, 0}}));
  EXPECT_EQ(Banco_()->BuscarElementoPorCodigo("NADA"), nullptr);
  UnidadDeObra* nada = Banco_()->BuscarUnidadDeObraPorCodigo("NADA");
  ASSERT_NE(nada, nullptr);
  EXPECT_EQ(nada->ObtenerResumen().Narrow(), "ELEMENTO NO DEFINIDO");
  EXPECT_EQ(nada->Usuarios().GetNum(), 1);
  nada->Forget();
}

}  // namespace

namespace {

// A file's bare "DLLDLL$" concept names no library: a line whose code the database lacks loads
// nothing and no notice names an empty library; the line still makes its element.
TEST_F(DescomposicionesTest, ABareLibraryRecordLoadsNothingAndSaysNothing) {
  Validar2("~C|DLLDLL$||Libreria|0|010116|0|\r\n~D|U1|NADA12\\1\\1\\|\r\n");
  EXPECT_EQ(Lineas("U1"), (std::vector<Linea>{{"NADA12", 1, 1, 0}}));
}

}  // namespace
