// Concepts built through a bank's parametric library: a unit with its decomposition, waste,
// documents and specification articles; elements from the kind and property answers; the
// components a line names; the trial builds rolled back; the specification texts; the generator's
// library route and the refusal of a library that decomposes a code into itself.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "bank/companeros_banco.h"
#include "bank/companeros_residuos.h"
#include "bank/consumo.h"
#include "bank/detalle_residuo.h"
#include "bank/documento.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/residuo.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "specs/articulo_pliego.h"
#include "specs/capitulo_conceptos.h"
#include "specs/faceta_pliego.h"
#include "specs/generador_parametrico.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/parrafo_pliego.h"
#include "specs/pliego.h"
#include "specs/sesion_parametrica.h"
#include "tests/specs/dll_prueba.h"

namespace {

template <class T>
T* PorCodigo(PtBase* base, const std::string& codigo) {
  PtAllSetOf<T> todos(base);
  for (int k = 0; k < todos.GetNum(); ++k) {
    T* objeto = nullptr;
    if (todos.Get(objeto, k, 0) < 0 || !objeto) continue;
    if (objeto->ObtenerCodigo().Narrow() == codigo) return objeto;
    objeto->Forget();
  }
  return nullptr;
}

template <class T>
int Cuenta(PtBase* base) {
  PtAllSetOf<T> todos(base);
  return todos.GetNum();
}

struct Linea {
  std::string codigo;
  double rendimiento;
  double importe;
};

std::vector<Linea> LineasDe(UnidadDeObra& unidad) {
  std::vector<Linea> lineas;
  Retenido<Proceso> proceso(unidad.ProcesoActual());
  if (!proceso) return lineas;
  for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
    Consumo* c = nullptr;
    if (proceso->Consumos().Get(c, k) < 0 || !c) continue;
    lineas.push_back({c->ObtenerCodigo().Narrow(), c->Rendimiento(), c->PrecioElemento(1.0).Valor()});
    c->Forget();
  }
  return lineas;
}

std::vector<std::string> Codigos(const std::vector<Linea>& lineas) {
  std::vector<std::string> codigos;
  for (const Linea& l : lineas) codigos.push_back(l.codigo);
  return codigos;
}

ArticuloPliego* ArticuloTitulado(PtBase* base, const std::string& titulo) {
  PtAllSetOf<ArticuloPliego> todos(base);
  for (int k = 0; k < todos.GetNum(); ++k) {
    ArticuloPliego* a = nullptr;
    if (todos.Get(a, k, 0) < 0 || !a) continue;
    if (a->ObtenerTitulo().Narrow() == titulo) return a;
    a->Forget();
  }
  return nullptr;
}

std::vector<std::string> Parrafos(ArticuloPliego& articulo) {
  std::vector<std::string> codigos;
  for (int k = 0; k < articulo.Parrafos().GetNum(); ++k) {
    ParrafoPliego* p = nullptr;
    if (articulo.Parrafos().Get(p, k) < 0 || !p) continue;
    codigos.push_back(p->ObtenerCodigo().Narrow());
    p->Forget();
  }
  return codigos;
}

}  // namespace

class ConstruccionTest : public DllPruebaTest {
 protected:
  void SetUp() override {
    DllPruebaTest::SetUp();
    Instalar("completa.dll");
    Instalar("parrafos.dll");
    banco_ = Banco("libreria", "completa.dll", true);
  }
  void TearDown() override {
    for (::Banco* b : bancos_) b->Forget();
    DllPruebaTest::TearDown();
  }

  // A bank naming the library, with its specification document and, when `conceptos`, the
  // concepts the library's decompositions name, the family "UNIDAD$" with a document and its
  // concept chapter.
  ::Banco* Banco(const std::string& nombre, const std::string& fichero, bool conceptos) {
    ::Banco* banco = BancoConDll(nombre, "C:\\DLL\\" + fichero, fichero);
    bancos_.push_back(banco);
    banco->PonerTipoMoneda(kMonedaEuro);
    EXPECT_EQ(banco->Store(0), 0);
    PtBase* base = banco->GetBase();
    Guardar(base, new Pliego());
    if (!conceptos) return banco;
    auto* elemento = new Elemento();
    elemento->AsignarCodigo("ELEM01");
    Guardar(base, elemento,
            [](Turno& t) { static_cast<Elemento&>(t).AnadirPrecio(Precio(Dinero(10.0, 2))); });
    auto* auxiliar = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base);
    auxiliar->AsignarCodigo("AUX001");
    auxiliar->AsignarPrecioGuardado(0, Precio(Dinero(8.0, 2)));
    Guardar(base, auxiliar);
    auto* ci = new Porcentaje();
    ci->AsignarCodigo("%CI");
    Guardar(base, ci, [](Turno& t) { static_cast<Porcentaje&>(t).AnadirValor(3.0); });
    auto* residuo = new Residuo();
    residuo->AsignarCodigo("RES01");
    Guardar(base, residuo);
    auto* familia = new ConceptoParametrico("UNIDAD$");
    familia->AsignarResumenConcepto("Familia unidad");
    familia->AsignarCadena1("Nota de la familia");
    Guardar(base, familia, [&](Turno& t) {
      auto* documento = new Documento();
      EXPECT_EQ(documento->Assign(base), 0);
      documento->PonerTipo(2);
      documento->PonerCodigo("plano.pdf");
      documento->PonerDescripcion("Plano");
      EXPECT_EQ(documento->Store(0), 0);
      t.AnadirDocumento(documento);
      documento->Forget();
    });
    auto* capitulo = new CapituloConceptos();
    capitulo->AsignarCodigo("CAPPAR");
    capitulo->AsignarTitulo("Capitulo parametrico");
    Guardar(base, capitulo, [&](Turno& t) {
      Retenido<ConceptoParametrico> f(PorCodigo<ConceptoParametrico>(base, "UNIDAD$"));
      static_cast<CapituloConceptos&>(t).AnadirConceptoParametrico(f.get());
    });
    return banco;
  }
  static void Guardar(PtBase* base, Turno* objeto, const std::function<void(Turno&)>& llenar = {}) {
    if (!objeto->GetBase()) {
      EXPECT_EQ(objeto->Assign(base), 0);
    }
    if (llenar) llenar(*objeto);
    EXPECT_EQ(objeto->Store(0), 0);
    objeto->Forget();
  }
  PtBase* Base() const { return banco_->GetBase(); }
  // Codes and counts of every extent a build writes.
  std::vector<int> Extensiones(PtBase* base) {
    return {Cuenta<Elemento>(base),         Cuenta<UnidadDeObra>(base), Cuenta<Porcentaje>(base),
            Cuenta<Proceso>(base),          Cuenta<Consumo>(base),      Cuenta<ArticuloPliego>(base),
            Cuenta<ParrafoPliego>(base),    Cuenta<FacetaPliego>(base), Cuenta<DetalleResiduo>(base),
            Cuenta<CapituloUnidades>(base), Cuenta<Documento>(base)};
  }
  UnidadDeObra* Crear(const std::string& codigo, ::Banco* origen, ::Banco* destino) {
    SesionParametrica sesion(origen);
    EXPECT_TRUE(sesion.AbrirConcepto(PtString(codigo.c_str())));
    return sesion.CrearConcepto(origen, destino);
  }

  ::Banco* banco_ = nullptr;
  std::vector<::Banco*> bancos_;
};

TEST_F(ConstruccionTest, AUnitFromTheLibraryWithItsLinesWasteDocumentsAndArticles) {
  if (UnidadDeObra* u = Crear("UNIDADaa", banco_, banco_)) u->Forget();
  PtBase* base = Base();
  Reabrir(base);
  Retenido<UnidadDeObra> unidad(PorCodigo<UnidadDeObra>(base, "UNIDADaa"));
  ASSERT_TRUE(unidad);
  EXPECT_EQ(unidad->ObtenerUnidad().Narrow(), "m3");
  EXPECT_EQ(unidad->ObtenerResumen().Narrow(), "Resumen UNIDADaa");
  EXPECT_EQ(unidad->ObtenerCadena1Generica().Narrow(), "Nota de la familia");
  EXPECT_EQ(unidad->ObtenerDocumentos().GetNum(), 1);
  // One line per code: "%CI" matched at 3 %, "%" made as "%0", the parametric component built, the
  // unknown code an undefined element; yields factor x yield.
  const std::vector<Linea> lineas = LineasDe(*unidad);
  EXPECT_EQ(Codigos(lineas),
            (std::vector<std::string>{"ELEM01", "AUX001", "%CI", "%0", "ELEMENb", "DESCONOCIDO"}));
  ASSERT_EQ(lineas.size(), 6u);
  EXPECT_EQ(lineas[0].rendimiento, 2.0);
  EXPECT_EQ(lineas[1].rendimiento, 0.5);
  double suma = 0.0;
  for (const Linea& l : lineas) suma += l.importe;
  EXPECT_NEAR(unidad->PrecioGuardado(0).Importe().Valor(), suma, 0.005);
  Retenido<Elemento> indefinido(PorCodigo<Elemento>(base, "DESCONOCIDO"));
  ASSERT_TRUE(indefinido);
  EXPECT_EQ(indefinido->ObtenerResumen().Narrow(), "ELEMENTO NO DEFINIDO");
  Retenido<Porcentaje> cero(PorCodigo<Porcentaje>(base, "%0"));
  ASSERT_TRUE(cero);
  EXPECT_EQ(cero->Valor(0), 2.0);
  // Waste: "r" is the quantity of the waste detail, "rp" that of the element's.
  {
    Retenido<Proceso> proceso(unidad->ProcesoActual());
    ASSERT_EQ(proceso->DetallesResiduo().GetNum(), 2);
    DetalleResiduo* residuo = nullptr;
    ASSERT_GE(proceso->DetallesResiduo().Get(residuo, 0), 0);
    Retenido<DetalleResiduo> r(residuo);
    EXPECT_EQ(r->Cantidad(), 2.5);
    EXPECT_EQ(r->Tipo(), 0);
    DetalleResiduo* otro = nullptr;
    ASSERT_GE(proceso->DetallesResiduo().Get(otro, 1), 0);
    Retenido<DetalleResiduo> e(otro);
    auto* deElemento = dynamic_cast<DetalleResiduoElemento*>(otro);
    ASSERT_NE(deElemento, nullptr);
    EXPECT_EQ(deElemento->ValorRp(), 0.4);
  }
  // Articles: the derived concept's, the family's and the chapter's, each level's paragraphs in
  // scope "GE", the kind-3 text with CR LF, the kind-1 text as given; the facets shared.
  Retenido<ArticuloPliego> derivado(ArticuloTitulado(base, "Texto UNIDADaa"));
  ASSERT_TRUE(derivado);
  EXPECT_EQ(Parrafos(*derivado), (std::vector<std::string>{"UNIDADaa_F1", "UNIDADaa_F2"}));
  EXPECT_EQ(derivado->Unidades().GetNum(), 1);
  Retenido<ParrafoPliego> f1(PorCodigo<ParrafoPliego>(base, "UNIDADaa_F1"));
  ASSERT_TRUE(f1);
  EXPECT_EQ(f1->Texto().Narrow(), "Linea 1\r\nLinea 2 UNIDADaa");
  EXPECT_EQ(f1->Texto2().Narrow(), "Corto UNIDADaa");
  EXPECT_EQ(f1->AmbitosGeograficos().GetNum(), 1);
  Retenido<ArticuloPliego> familia(ArticuloTitulado(base, "Familia unidad"));
  ASSERT_TRUE(familia);
  EXPECT_EQ(Parrafos(*familia), (std::vector<std::string>{"UNIDAD$_F1", "UNIDAD$_F2"}));
  EXPECT_EQ(familia->CapitulosUnidades().GetNum(), 1);
  Retenido<ArticuloPliego> capitulo(ArticuloTitulado(base, "Capitulo parametrico"));
  ASSERT_TRUE(capitulo);
  EXPECT_EQ(Parrafos(*capitulo), (std::vector<std::string>{"CAPPAR_F1"}));
  Retenido<CapituloUnidades> capituloBanco(PorCodigo<CapituloUnidades>(base, "CAPPAR"));
  EXPECT_TRUE(capituloBanco);
  EXPECT_EQ(Cuenta<FacetaPliego>(base), 2);

  // Built again: the unit comes back untouched and no article is added.
  const std::vector<int> antes = Extensiones(base);
  {
    ::Banco* reabierto = nullptr;
    PtAllSetOf<::Banco> bancos(base);
    ASSERT_GE(bancos.Get(reabierto, 0), 0);
    Retenido<::Banco> b(reabierto);
    Retenido<UnidadDeObra> otra(Crear("UNIDADaa", b.get(), b.get()));
    ASSERT_TRUE(otra);
    EXPECT_EQ(otra->ObtenerCodigo().Narrow(), "UNIDADaa");
  }
  EXPECT_EQ(Extensiones(base), antes);
}

// Articles made by several sessions, with the database closed and opened again between them: the
// document lists each article once, in the order made, numbered in that order, and nothing else.
TEST_F(ConstruccionTest, TheDocumentListsTheArticlesOfEverySessionAfterReopening) {
  PtBase* base = Base();
  const std::vector<std::string> codigos = {"UNIDADaa", "UNIDADab", "UNIDADba", "UNIDADbb"};
  for (std::size_t k = 0; k < codigos.size(); ++k) {
    if (UnidadDeObra* u = Crear(codigos[k], banco_, banco_)) u->Forget();
    if (k % 2 == 1) {
      for (::Banco* b : bancos_) b->Forget();
      bancos_.clear();
      Reabrir(base);
      PtAllSetOf<::Banco> bancos(base);
      ASSERT_EQ(bancos.Get(banco_, 0), 0);
      bancos_.push_back(banco_);
    }
  }
  // The same concept again adds nothing.
  if (UnidadDeObra* u = Crear("UNIDADab", banco_, banco_)) u->Forget();
  Reabrir(base);
  PliegoAllSet pliegos(base);
  ASSERT_EQ(pliegos.GetNum(), 1);
  Retenido<Pliego> pliego;
  ASSERT_EQ(pliegos.Get(pliego.Recibir(), 0), 0);
  std::vector<std::string> titulos;
  std::vector<int> ordenes;
  for (int k = 0; k < pliego->Articulos().GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    ASSERT_EQ(pliego->Articulos().Get(articulo.Recibir(), k), 0);
    titulos.push_back(articulo->ObtenerTitulo().Narrow());
    ordenes.push_back(articulo->Orden());
  }
  // The component "ELEMENb" the first unit is built with comes first.
  EXPECT_EQ(titulos, (std::vector<std::string>{"Texto ELEMENb", "Familia unidad", "Texto UNIDADaa",
                                               "Capitulo parametrico", "Texto UNIDADab", "Texto UNIDADba",
                                               "Texto UNIDADbb"}));
  EXPECT_EQ(ordenes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Cuenta<ArticuloPliego>(base), 7);
}

TEST_F(ConstruccionTest, ElementsTakeTheirKindPricesAndProperties) {
  struct Caso {
    const char* codigo;
    int tipo;
  };
  for (const Caso& caso : std::vector<Caso>{{"ELEMENa", 1}, {"ELEMENb", 3}, {"ELEMENc", 2}, {"ELEMENd", 4}}) {
    SCOPED_TRACE(caso.codigo);
    EXPECT_EQ(Crear(caso.codigo, banco_, banco_), nullptr);
    Retenido<Elemento> e(PorCodigo<Elemento>(Base(), caso.codigo));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Tipo(), caso.tipo);
    EXPECT_EQ(e->Precio1().Valor(), 12.5);
    EXPECT_EQ(e->Precio2().Valor(), 0.0);
    EXPECT_EQ(e->Precio3().Valor(), 0.0);
    EXPECT_EQ(e->CodigoLER().Narrow(), "17 01 01");
    EXPECT_EQ(e->Masa(), 2.5);
    EXPECT_EQ(e->Volumen(), 0.1);
    EXPECT_EQ(e->EmisionCO2(), 3.5);  // "ECO2" is another name
    EXPECT_EQ(e->Energia(), 4.5);
    EXPECT_EQ(e->DetallesResiduo().GetNum(), 2);
  }
  // In a bank of pesetas the library's price is converted.
  ::Banco* pesetas = Banco("pesetas", "completa.dll", true);
  pesetas->PonerTipoMoneda(kMonedaPeseta);
  ASSERT_EQ(pesetas->Store(0), 0);
  EXPECT_EQ(Crear("ELEMENa", pesetas, pesetas), nullptr);
  Retenido<Elemento> e(PorCodigo<Elemento>(pesetas->GetBase(), "ELEMENa"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->PrecioSinConvertir(0).Importe().Valor(), 2080.0);
}

// Both units priced by hand, line by line: the element 2 x 10.00, the unit 2 x 0.25 x 8.00, the
// 3 % over the lines before it (UNIDADaa) or over the first line only where only that line names
// it (UNIDADab), the 2 % over the lines before it where no line names percentages, the
// parametric element at 12.50 and the undefined one at nothing; the price is their sum.
TEST_F(ConstruccionTest, UnitsArePricedLineByLineAsByHand) {
  struct Caso {
    const char* codigo;
    std::vector<double> importes;
    double precio;
  };
  const std::vector<Caso> casos = {{"UNIDADaa", {20.00, 4.00, 0.72, 0.49, 12.50, 0.00}, 37.71},
                                   {"UNIDADab", {20.00, 4.00, 0.60, 0.00, 12.50, 0.00}, 37.10}};
  for (const Caso& caso : casos) {
    if (UnidadDeObra* u = Crear(caso.codigo, banco_, banco_)) u->Forget();
  }
  PtBase* base = Base();
  Reabrir(base);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    Retenido<UnidadDeObra> unidad(PorCodigo<UnidadDeObra>(base, caso.codigo));
    ASSERT_TRUE(unidad);
    const std::vector<Linea> lineas = LineasDe(*unidad);
    ASSERT_EQ(lineas.size(), caso.importes.size());
    for (std::size_t k = 0; k < lineas.size(); ++k)
      EXPECT_NEAR(lineas[k].importe, caso.importes[k], 0.005) << lineas[k].codigo;
    EXPECT_NEAR(unidad->PrecioGuardado(0).Importe().Valor(), caso.precio, 0.005);
  }
}

TEST_F(ConstruccionTest, PercentagesMatchByValueAndNamedLinesTakeOnlyTheirPercentage) {
  Retenido<UnidadDeObra> todas(Crear("UNIDADaa", banco_, banco_));
  Retenido<UnidadDeObra> primera(Crear("UNIDADab", banco_, banco_));
  ASSERT_TRUE(todas && primera);
  const std::vector<Linea> a = LineasDe(*todas);
  const std::vector<Linea> b = LineasDe(*primera);
  ASSERT_EQ(b.size(), 6u);
  // Unnamed, 3 % of the lines before it; named for the first line only, 3 % of that line.
  EXPECT_NEAR(a[2].importe, 0.03 * (a[0].importe + a[1].importe), 0.005);
  EXPECT_NEAR(b[2].importe, 0.03 * b[0].importe, 0.005);
  EXPECT_NE(a[2].importe, b[2].importe);

  // A bank whose "%CI" is 5 gets the next variant at 3.
  ::Banco* otro = Banco("otro", "completa.dll", true);
  {
    Retenido<Porcentaje> ci(PorCodigo<Porcentaje>(otro->GetBase(), "%CI"));
    ci->AsignarValor(0, 5.0);
    ASSERT_EQ(ci->Store(0), 0);
  }
  Retenido<UnidadDeObra> variante(Crear("UNIDADaa", otro, otro));
  ASSERT_TRUE(variante);
  EXPECT_EQ(LineasDe(*variante)[2].codigo, "%CJ");
  Retenido<Porcentaje> cj(PorCodigo<Porcentaje>(otro->GetBase(), "%CJ"));
  ASSERT_TRUE(cj);
  EXPECT_EQ(cj->Valor(0), 3.0);
}

TEST_F(ConstruccionTest, WithTwoStoresMissingComponentsComeFromTheSource) {
  {
    // The source's auxiliary unit has a specification article.
    auto* articulo = new ArticuloPliego();
    articulo->AsignarTitulo("Articulo auxiliar");
    Guardar(Base(), articulo, [&](Turno& t) {
      Retenido<UnidadDeObra> auxiliar(PorCodigo<UnidadDeObra>(Base(), "AUX001"));
      static_cast<ArticuloPliego&>(t).AsociarUnidad(auxiliar.get());
      PliegoAllSet pliegos(Base());
      Pliego* pliego = nullptr;
      ASSERT_GE(pliegos.Get(pliego, 0, 0), 0);
      Retenido<Pliego> documento(pliego);
      EXPECT_EQ(t.Store(0), 0);
      documento->AnadirArticulo(static_cast<ArticuloPliego*>(&t));
      EXPECT_EQ(documento->Store(0), 0);
    });
  }
  ::Banco* vacio = Banco("vacio", "completa.dll", false);
  Retenido<UnidadDeObra> unidad(Crear("UNIDADaa", banco_, vacio));
  ASSERT_TRUE(unidad);
  EXPECT_EQ(Codigos(LineasDe(*unidad)),
            (std::vector<std::string>{"ELEM01", "AUX001", "%CI", "%0", "ELEMENb", "DESCONOCIDO"}));
  Retenido<Porcentaje> ci(PorCodigo<Porcentaje>(vacio->GetBase(), "%CI"));
  ASSERT_TRUE(ci);
  EXPECT_EQ(ci->Valor(0), 3.0);
  Retenido<Residuo> residuo(PorCodigo<Residuo>(vacio->GetBase(), "RES01"));
  EXPECT_TRUE(residuo);
  // The unit copied brings its article, tied to the copy.
  Retenido<ArticuloPliego> articulo(ArticuloTitulado(vacio->GetBase(), "Articulo auxiliar"));
  ASSERT_TRUE(articulo);
  EXPECT_EQ(articulo->Unidades().GetNum(), 1);
}

TEST_F(ConstruccionTest, TrialBuildsLeaveEveryExtentAsItWas) {
  PtBase* base = Base();
  const std::vector<int> antes = Extensiones(base);
  SesionParametrica sesion(banco_);
  ASSERT_TRUE(sesion.AbrirConcepto("UNIDADaa"));
  EXPECT_GT(sesion.PrecioConcepto(banco_, banco_), 20.0);
  EXPECT_EQ(Extensiones(base), antes);
  ListaAcotada<LineaDescomposicionParametrica*> lineas = sesion.LineasDescomposicion(banco_, banco_);
  ASSERT_EQ(lineas.Numero(), 6);
  EXPECT_EQ(lineas[0]->codigo.Narrow(), "ELEM01");
  EXPECT_EQ(lineas[0]->precio.Valor(), 10.0);
  EXPECT_EQ(lineas[2]->tipo, 3);
  EXPECT_EQ(lineas[1]->tipo, 0);
  for (int k = 0; k < lineas.Numero(); ++k) delete lineas[k];
  EXPECT_EQ(Extensiones(base), antes);

  // The lines of a unit that exists already report no price.
  if (UnidadDeObra* u = sesion.CrearConcepto(banco_, banco_)) u->Forget();
  lineas = sesion.LineasDescomposicion(banco_, banco_);
  ASSERT_EQ(lineas.Numero(), 6);
  for (int k = 0; k < lineas.Numero(); ++k) {
    EXPECT_EQ(lineas[k]->precio.Valor(), 0.0);
    delete lineas[k];
  }
}

TEST_F(ConstruccionTest, AFailureMidBuildLeavesNothing) {
  PtBase* base = Base();
  const std::vector<int> antes = Extensiones(base);
  SesionParametrica sesion(banco_);
  ASSERT_TRUE(sesion.AbrirConcepto("UNIDADaa"));
  // The commit of the build fails: nothing of it stays.
  pt::testing::InjectWriteFailures(1);
  EXPECT_ANY_THROW(sesion.CrearConcepto(banco_, banco_));
  pt::testing::InjectWriteFailures(0);
  EXPECT_EQ(Extensiones(base), antes);
  Reabrir(base);
  EXPECT_EQ(Extensiones(base), antes);
}

TEST_F(ConstruccionTest, ALibraryDecomposingACodeIntoItselfStopsNamingIt) {
  PtBase* base = Base();
  const std::vector<int> antes = Extensiones(base);
  try {
    Crear("CICLOSa", banco_, banco_);
    FAIL() << "no error";
  } catch (const error_datos& e) {
    EXPECT_NE(std::string(e.what()).find("CICLOSa"), std::string::npos) << e.what();
  }
  Reabrir(base);
  EXPECT_EQ(Extensiones(base), antes);
}

TEST_F(ConstruccionTest, CombinationsCountedByTheLibraryAreStillBuiltOneByOne) {
  SesionParametrica sesion(banco_);
  ASSERT_TRUE(sesion.Abrir("ELEMEN$"));
  sesion.CombinacionesValidas(true);
  EXPECT_EQ(sesion.CrearConceptosCombinaciones(banco_, banco_), 0);
  for (const char* codigo : {"ELEMENa", "ELEMENb", "ELEMENc", "ELEMENd"}) {
    Retenido<Elemento> e(PorCodigo<Elemento>(Base(), codigo));
    EXPECT_TRUE(e) << codigo;
  }
}

TEST_F(ConstruccionTest, SpecificationTextsByFacetsAndByParagraphs) {
  {
    SesionParametrica sesion(banco_);
    ASSERT_TRUE(sesion.AbrirConcepto("UNIDADaa"));
    InterfazDllParametrica& dll = *sesion.Interfaz();
    const int abiertos = Abiertos(dll);
    ListaAcotada<PtString> textos = sesion.TextosPliego();
    std::vector<std::string> t;
    for (int k = 0; k < textos.Numero(); ++k) t.push_back(textos[k].Narrow());
    // Derived level, family level, chapter level; a heading without a stored facet text keeps its
    // separators.
    const std::vector<std::string> esperados = {
        "\r\n\r\n",      "Corto UNIDADaa", "\r\n\r\n\r\n", "Ya\r\nbien",   "\r\n\r\n\r\n",
        "Corto UNIDAD$", "\r\n\r\n\r\n",   "Ya\r\nbien",   "\r\n\r\n\r\n", "Corto CAPPAR"};
    EXPECT_EQ(t, esperados);
    EXPECT_EQ(Abiertos(dll), abiertos);
  }
  ::Banco* parrafos = Banco("parrafos", "parrafos.dll", true);
  SesionParametrica sesion(parrafos);
  ASSERT_TRUE(sesion.AbrirConcepto("UNIDADaa"));
  InterfazDllParametrica& dll = *sesion.Interfaz();
  const int abiertos = Abiertos(dll);
  VaciarRegistro(dll);
  ListaAcotada<PtString> textos = sesion.TextosPliego();
  std::vector<std::string> t;
  for (int k = 0; k < textos.Numero(); ++k) t.push_back(textos[k].Narrow());
  // The family level and the chapter level have no paragraph codes: one call each all the same.
  EXPECT_EQ(t, (std::vector<std::string>{"Parrafo ", "Parrafo P1", "Parrafo P2", "Parrafo "}));
  EXPECT_EQ(Llamadas(dll, "BdcTexParrafo"), 4);
  EXPECT_EQ(Abiertos(dll), abiertos);
}

TEST_F(ConstruccionTest, TheGeneratorBuildsThroughTheLibraryOfTheFolderOnly) {
  GeneradorParametrico generador(Base(), Base());
  generador.Generar("ELEMENb");
  Retenido<Elemento> e(PorCodigo<Elemento>(Base(), "ELEMENb"));
  EXPECT_TRUE(e);
  EXPECT_TRUE(generador.EsElemento("ELEMENa"));
  EXPECT_TRUE(generador.EsUnidad("UNIDADaa"));

  // A record naming a library outside the folder loads nothing of it.
  const std::string fuera = (directorio_.Ruta() / "fuera" / "marca.dll").string();
  Copiar("marca.dll", fuera);
  ::Banco* ajeno = BancoConDll("ajeno", fuera, fuera);
  bancos_.push_back(ajeno);
  GeneradorParametrico otro(ajeno->GetBase(), ajeno->GetBase());
  EXPECT_NO_THROW(otro.Generar("ELEMENb"));
  EXPECT_FALSE(std::filesystem::exists("marca_biblioteca"));
  Retenido<Elemento> ninguno(PorCodigo<Elemento>(ajeno->GetBase(), "ELEMENb"));
  EXPECT_FALSE(ninguno);

  // A database without a bank builds nothing and raises nothing.
  PtBase* sinBanco = CrearBase("sinbanco");
  ConceptoParametrico* dll = NuevoConcepto(sinBanco, "DLLDLL$", [](ConceptoParametrico& c) {
    c.AsignarComentario("C:\\DLL\\completa.dll");
    c.AsignarTextoParametrico("completa.dll");
  });
  EXPECT_EQ(dll->Store(0), 0);
  dll->Forget();
  GeneradorParametrico sin(sinBanco, sinBanco);
  EXPECT_NO_THROW(sin.Generar("ELEMENb"));
  EXPECT_EQ(Cuenta<Elemento>(sinBanco), 0);
  CerrarBase(sinBanco);
}
