// Concepts built from the stored description of a parametric family: units with their lines,
// elements with their values, the percentage and auxiliary-means choices, the five values, the
// price table's trial builds and the refusal of descriptions that lead back to themselves.
#include "specs/generador_parametrico.h"

#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "tests/specs/parametrico_prueba.h"

namespace {

template <class T, class Cursor>
T* Buscar(PtBase* base, const std::string& codigo) {
  PtAllSetOf<T> todos(base);
  Cursor cursor(&todos);
  T* objeto = dynamic_cast<T*>(cursor.BuscarCodigo(PtString(codigo.c_str())));
  if (objeto) objeto->Remember();
  return objeto;
}

template <class T>
int CuentaGenerados(PtBase* base) {
  PtAllSetOf<T> todos(base);
  return todos.GetNum();
}

// Component code and yield of each line of the unit's current process.
std::vector<std::pair<std::string, double>> LineasGeneradas(UnidadDeObra& unidad) {
  std::vector<std::pair<std::string, double>> lineas;
  Retenido<Proceso> proceso(unidad.ProcesoActual());
  if (!proceso) return lineas;
  for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
    Consumo* c = nullptr;
    if (proceso->Consumos().Get(c, k) < 0 || !c) continue;
    lineas.emplace_back(c->ObtenerCodigo().Narrow(), c->Rendimiento());
    c->Forget();
  }
  return lineas;
}

// The amount of each line of the unit's current process.
std::vector<double> ImportesGenerados(UnidadDeObra& unidad) {
  std::vector<double> importes;
  Retenido<Proceso> proceso(unidad.ProcesoActual());
  if (!proceso) return importes;
  for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
    Consumo* c = nullptr;
    if (proceso->Consumos().Get(c, k) < 0 || !c) continue;
    importes.push_back(c->PrecioElemento(1.0).Valor());
    c->Forget();
  }
  return importes;
}

}  // namespace

class GeneradorTest : public ParametricoTest {
 protected:
  void SetUp() override {
    ParametricoTest::SetUp();
    base_ = CrearBase("generador");
    GuardarBanco(base_, [](Banco&) {});
    Elemento("ELEM01", 10.0, [](::Elemento& e) {
      e.AsignarMasa(2.0);
      e.AsignarEnergia(5.0);
    });
    Porcentaje("%CI", 3.0);
    // A unit family of three parameters: an element line, a zero line, a percentage matched as
    // it is named and a "%%" line compared as a percentage, and auxiliary means.
    Guardar("MUROAA$", [](ConceptoParametrico& c) {
      c.AsignarUnidad("m2");
      c.AsignarResumen("Muro $A");
      c.AsignarTextoParametrico("Muro de $A, $B, $C");
      for (const char* p : {"ESPESOR", "ACABADO", "ALTURA"}) c.AnadirParametro(p);
      c.AnadirOpciones("Fino\\Grueso\\");
      c.AnadirOpciones("Visto\\Revestido\\");
      c.AnadirOpciones("Bajo\\Alto\\");
      c.AnadirLineaDescomposicion("ELEM01:2*%A");
      c.AnadirLineaDescomposicion("AUX001:0");
      c.AnadirLineaDescomposicion("%CI:3");
      c.AnadirLineaDescomposicion("%%CI:0.03");
      c.AsignarLineaPorcentaje("%:1.5");
    });
    // An element family: its "::" line is the price.
    Guardar("BLOQUE$", [](ConceptoParametrico& c) {
      c.AsignarUnidad("u");
      c.AsignarResumen("Bloque $A");
      c.AnadirParametro("TAMANO");
      c.AnadirOpciones("Chico\\Grande\\");
      c.AsignarLineaDosPuntos("12.5*%A");
      c.AsignarExpresionCe("2");
      c.AsignarExpresionM("3*%A");
      c.AsignarExpresionV("0.5");
      c.AsignarExpresionD("7");
    });
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    ParametricoTest::TearDown();
  }

  template <class Llenar>
  void Guardar(const char* codigo, Llenar llenar) {
    ConceptoParametrico* c = NuevoConcepto(base_, codigo, llenar);
    EXPECT_EQ(c->Store(0), 0);
    c->Forget();
  }
  template <class Llenar>
  void Elemento(const char* codigo, double precio, Llenar llenar) {
    auto* e = new ::Elemento();
    EXPECT_EQ(e->Assign(base_), 0);
    e->AsignarCodigo(codigo);
    e->AnadirPrecio(Precio(Dinero(precio, 2)));
    llenar(*e);
    EXPECT_EQ(e->Store(0), 0);
    e->Forget();
  }
  void Porcentaje(const char* codigo, double valor) {
    auto* p = new ::Porcentaje();
    EXPECT_EQ(p->Assign(base_), 0);
    p->AsignarCodigo(codigo);
    p->AnadirValor(valor);
    EXPECT_EQ(p->Store(0), 0);
    p->Forget();
  }
  // Codes and counts of every concept extent.
  std::vector<int> Extensiones() {
    return {CuentaGenerados<::Elemento>(base_), CuentaGenerados<UnidadDeObra>(base_),
            CuentaGenerados<::Porcentaje>(base_), CuentaGenerados<Proceso>(base_),
            CuentaGenerados<Consumo>(base_)};
  }

  PtBase* base_ = nullptr;
};

TEST_F(GeneradorTest, OnlyCodesOfTheFamilysLengthBuildAnything) {
  struct Caso {
    const char* codigo;
    bool construye;
  };
  for (const Caso& caso : {Caso{"MUROAAbab", true}, Caso{"MUROAAbabb", false}, Caso{"MUROAAba", false},
                           Caso{"NADAAAaaa", false}}) {
    SCOPED_TRACE(caso.codigo);
    GeneradorParametrico generador(base_, base_);
    const int antes = CuentaGenerados<UnidadDeObra>(base_);
    generador.ConstruirConcepto(caso.codigo, nullptr);
    EXPECT_EQ(CuentaGenerados<UnidadDeObra>(base_) - antes, caso.construye ? 1 : 0);
    if (!caso.construye) {
      EXPECT_EQ(generador.CalcularValor(caso.codigo, "m", nullptr), 0.0);
    }
  }
}

TEST_F(GeneradorTest, AUnitGetsItsLinesPercentagesAndAuxiliaryMeans) {
  GeneradorParametrico generador(base_, base_);
  generador.Generar("MUROAAbab");
  Reabrir(base_);
  Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(base_, "MUROAAbab"));
  ASSERT_TRUE(unidad);
  EXPECT_EQ(unidad->ObtenerUnidad().Narrow(), "m2");
  EXPECT_EQ(unidad->ObtenerResumen().Narrow(), "Muro Grueso");
  // The zero line is left out; both percentage lines take "%CI" (3 and 0.03 as 3 %); the
  // auxiliary means are a new "MEDAUX00".
  const std::vector<std::pair<std::string, double>> esperadas = {
      {"ELEM01", 4.0}, {"%CI", 0.0}, {"%CI", 0.0}, {"MEDAUX00", 1.5}};
  EXPECT_EQ(LineasGeneradas(*unidad), esperadas);
  // Priced by hand, each percentage line over every line before it (percentage lines included):
  // a stored description names no percentages per line, so its lines carry no marks and no line
  // is left out of a base, the second "%CI" line included (not 41.82, as if it added nothing).
  // 4 x 10.00; 3 % of 40.00; 3 % of 41.20; 1.5 % of 42.436. The bank's price is their sum
  // rounded; the generator's price slot adds each line's amount rounded to 2 decimals.
  const std::vector<double> importes = {40.0, 1.2, 1.236, 0.6365};
  const std::vector<double> generados = ImportesGenerados(*unidad);
  ASSERT_EQ(generados.size(), importes.size());
  for (std::size_t k = 0; k < importes.size(); ++k) EXPECT_NEAR(generados[k], importes[k], 1e-9) << k;
  Dinero precio;
  unidad->CalcularPrecio(precio, 0, 0, 1);
  EXPECT_NEAR(precio.Valor(), 43.07, 1e-9);
  Dinero total;
  GeneradorParametrico(base_, base_).ConstruirConcepto("MUROAAbab", &total);
  EXPECT_NEAR(total.Valor(), 43.08, 1e-9);
  Retenido<::Porcentaje> medios(Buscar<::Porcentaje, IteradorPorcentaje>(base_, "MEDAUX00"));
  ASSERT_TRUE(medios);
  EXPECT_EQ(medios->ObtenerTexto().Narrow(), "Medios auxiliares 1.5");
  EXPECT_EQ(medios->Valor(0), 1.5);
  EXPECT_EQ(CuentaGenerados<::Porcentaje>(base_), 2);
}

TEST_F(GeneradorTest, ObtenerUnidadAnswersOnlyAStoredUnitOfTheExactCode) {
  GeneradorParametrico generador(base_, base_);
  const int antes = CuentaGenerados<UnidadDeObra>(base_);
  UnidadDeObra* unidad = nullptr;
  // Not yet built: the unit made to price it is deleted again, and nothing is answered.
  EXPECT_FALSE(generador.ObtenerUnidad("MUROAAbab", &unidad));
  EXPECT_EQ(unidad, nullptr);
  EXPECT_EQ(CuentaGenerados<UnidadDeObra>(base_), antes);
  // A code of another length derives from no concept.
  EXPECT_FALSE(generador.ObtenerUnidad("MUROAAbabb", &unidad));
  EXPECT_FALSE(generador.ObtenerUnidad("MUROAAbab", nullptr));

  generador.Generar("MUROAAbab");
  ASSERT_TRUE(generador.ObtenerUnidad("MUROAAbab", &unidad));
  Retenido<UnidadDeObra> hallada(unidad);
  EXPECT_EQ(hallada->ObtenerCodigo().Narrow(), "MUROAAbab");
  EXPECT_TRUE(hallada->IsStored());
  EXPECT_EQ(CuentaGenerados<UnidadDeObra>(base_), antes + 1);
}

TEST_F(GeneradorTest, APercentageThatDoesNotMatchGetsTheNextFreeVariant) {
  Porcentaje("%GG", 13.0);
  Porcentaje("%GH", 4.0);
  Guardar("PCTAAA$", [](ConceptoParametrico& c) {
    c.AnadirParametro("P");
    c.AnadirOpciones("a\\");
    c.AnadirLineaDescomposicion("ELEM01:1");
    c.AnadirLineaDescomposicion("%GG:5");
  });
  GeneradorParametrico generador(base_, base_);
  generador.ConstruirConcepto("PCTAAAa", nullptr);
  Retenido<::Porcentaje> nuevo(Buscar<::Porcentaje, IteradorPorcentaje>(base_, "%GI"));
  ASSERT_TRUE(nuevo);
  EXPECT_EQ(nuevo->Valor(0), 5.0);
  Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(base_, "PCTAAAa"));
  ASSERT_TRUE(unidad);
  EXPECT_EQ(LineasGeneradas(*unidad)[1].first, "%GI");
}

TEST_F(GeneradorTest, AuxiliaryMeansReuseAMedauxPercentageOrCreateAFreeMedauxCode) {
  struct Caso {
    double medaux00;
    const char* usado;
    int nuevos;
  };
  for (const Caso& caso : {Caso{1.5, "MEDAUX00", 0}, Caso{2.0, "MEDAUX101", 1}}) {
    SCOPED_TRACE(caso.usado);
    CerrarBase(base_);
    base_ = CrearBase(std::string("medios") + caso.usado);
    GuardarBanco(base_, [](Banco&) {});
    Porcentaje("MEDAUX00", caso.medaux00);
    // Another percentage after the MEDAUX ones is never taken, whatever its value.
    Porcentaje("%IVA", 1.5);
    Guardar("MEDIOS$", [](ConceptoParametrico& c) {
      c.AnadirParametro("P");
      c.AnadirOpciones("a\\");
      c.AsignarLineaPorcentaje("%:1.5");
    });
    const int antes = CuentaGenerados<::Porcentaje>(base_);
    GeneradorParametrico(base_, base_).ConstruirConcepto("MEDIOSa", nullptr);
    Retenido<UnidadDeObra> unidad(Buscar<UnidadDeObra, IteradorUnidadDeObra>(base_, "MEDIOSa"));
    ASSERT_TRUE(unidad);
    const auto lineas = LineasGeneradas(*unidad);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].first, caso.usado);
    EXPECT_EQ(CuentaGenerados<::Porcentaje>(base_) - antes, caso.nuevos);
  }
}

TEST_F(GeneradorTest, AnElementGetsItsPriceAndValues) {
  GeneradorParametrico generador(base_, base_);
  generador.Generar("BLOQUEb");
  Retenido<::Elemento> e(Buscar<::Elemento, IteradorElemento>(base_, "BLOQUEb"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Tipo(), 2);
  EXPECT_EQ(e->ObtenerResumen().Narrow(), "Bloque Grande");
  EXPECT_EQ(e->Precio1().Valor(), 25.0);
  EXPECT_EQ(e->Precio2().Valor(), 0.0);
  EXPECT_EQ(e->Energia(), 2.0);
  EXPECT_EQ(e->Masa(), 6.0);
  EXPECT_EQ(e->Volumen(), 0.5);
  EXPECT_TRUE(generador.EsElemento("BLOQUEb"));
  EXPECT_FALSE(generador.EsUnidad("BLOQUEb"));
  EXPECT_TRUE(generador.EsUnidad("MUROAAaaa"));
}

TEST_F(GeneradorTest, ValuesOfElementsAndSumsOverUnitsLeaveNoTemporaryUnit) {
  Guardar("PARED1$", [](ConceptoParametrico& c) {
    c.AnadirParametro("P");
    c.AnadirOpciones("a\\");
    c.AnadirLineaDescomposicion("ELEM01:3");
    c.AnadirLineaDescomposicion("BLOQUEa:2");
  });
  GeneradorParametrico generador(base_, base_);
  const ListaAcotada<double> elemento = generador.Valores("BLOQUEa", nullptr, false);
  ASSERT_EQ(elemento.Numero(), 5);
  EXPECT_EQ(elemento[0], 2.0);  // ce
  EXPECT_EQ(elemento[2], 3.0);  // m
  EXPECT_EQ(elemento[3], 0.5);  // v
  EXPECT_EQ(elemento[4], 7.0);  // d
  const std::vector<int> antes = Extensiones();
  const ListaAcotada<double> unidad = generador.Valores("PARED1a", nullptr, false);
  // m: 3 x 2 (ELEM01) + 2 x 3 (BLOQUEa); d: only the family element has one: 2 x 7.
  EXPECT_EQ(unidad[0], 3 * 5.0 + 2 * 2.0);
  EXPECT_EQ(unidad[2], 3 * 2.0 + 2 * 3.0);
  EXPECT_EQ(unidad[4], 2 * 7.0);
  EXPECT_EQ(CuentaGenerados<UnidadDeObra>(base_), antes[1]);
  Retenido<UnidadDeObra> temporal(Buscar<UnidadDeObra, IteradorUnidadDeObra>(base_, "PARED1a"));
  EXPECT_FALSE(temporal);
}

TEST_F(GeneradorTest, TheGroupPricesLeaveTheStoreAsItWas) {
  Retenido<ConceptoParametrico> muro(
      Buscar<ConceptoParametrico, IteradorConceptoParametrico>(base_, "MUROAA$"));
  ASSERT_TRUE(muro);
  const std::vector<PtString> combinaciones = {"aaa", "aab", "aba", "abb", "baa", "bab", "bba"};
  const std::vector<int> antes = Extensiones();
  std::vector<PtString> precios;
  EXPECT_EQ(muro->PreciosGrupoDeCinco(combinaciones, 0, precios).Narrow(), "aa?");
  ASSERT_EQ(precios.size(), 5u);
  // 2 x 10 for option a, with 3 % twice and 1.5 % of auxiliary means on the line.
  EXPECT_GT(precios[0].ToDouble(), 20.0);
  EXPECT_GT(precios[4].ToDouble(), precios[0].ToDouble());
  EXPECT_EQ(Extensiones(), antes);
  // The last group is shorter; a group past the list gives nothing.
  EXPECT_EQ(muro->PreciosGrupoDeCinco(combinaciones, 1, precios).Narrow(), "ba?");
  EXPECT_EQ(precios.size(), 2u);
  EXPECT_EQ(muro->PreciosGrupoDeCinco(combinaciones, 2, precios).Narrow(), "");
  EXPECT_TRUE(precios.empty());
  EXPECT_EQ(Extensiones(), antes);
}

TEST_F(GeneradorTest, ADescriptionLeadingBackToItselfStopsWithAnErrorNamingTheCode) {
  Guardar("CICLOA$", [](ConceptoParametrico& c) {
    c.AnadirParametro("P");
    c.AnadirOpciones("a\\");
    c.AnadirLineaDescomposicion("ELEM01:1");
    c.AnadirLineaDescomposicion("CICLOBa:1");
  });
  Guardar("CICLOB$", [](ConceptoParametrico& c) {
    c.AnadirParametro("P");
    c.AnadirOpciones("a\\");
    c.AnadirLineaDescomposicion("CICLOAa:1");
  });
  const std::vector<int> antes = Extensiones();
  GeneradorParametrico generador(base_, base_);
  try {
    generador.Generar("CICLOAa");
    FAIL() << "no error";
  } catch (const error_datos& e) {
    EXPECT_NE(std::string(e.what()).find("CICLOAa"), std::string::npos) << e.what();
    EXPECT_EQ(e.ObtenerCodigo(), kErrorDescomposicionCiclica);
  }
  Reabrir(base_);
  EXPECT_EQ(Extensiones(), antes);
}
