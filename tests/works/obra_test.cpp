// The work root: defaults, a round trip of its members, the lists of three strings, the extents
// built on loading, the database name after its first blank and the title file.
#include "works/obra.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "persistence/base_gbd.h"
#include "specs/capitulo_conceptos.h"
#include "tests/bank/banco_prueba.h"
#include "works/obras.h"

namespace {

using ObraTest = BancoTest;

// Stores a new work in the base and gives it up.
void GuardarObra(PtBase* base, void (*preparar)(Obra&)) {
  // The preparer runs between Assign and Store, so everything it sets is written by the single
  // Store. Forget then gives up the in-memory object, and a later PrimeraObra has to load the work
  // again from the base.
  auto* obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  preparar(*obra);
  ASSERT_EQ(obra->Store(0), 0);
  obra->Forget();
}

// The first work of the base (loaded, hence activated), held by the caller.
Obra* PrimeraObra(PtBase* base) {
  ObraAllSet obras(base);
  Obra* obra = nullptr;
  // EXPECT rather than ASSERT, because ASSERT can only return from a void function. If Get fails,
  // the caller receives null.
  EXPECT_EQ(obras.Get(obra, 0), 0);
  return obra;
}

void GuardarElemento(PtBase* base, const char* codigo) {
  auto* elemento = new Elemento();
  elemento->AsignarCodigo(codigo);
  // The element is assigned after its code is set, so the code is already in place for the one
  // Store.
  ASSERT_EQ(elemento->Assign(base), 0);
  ASSERT_EQ(elemento->Store(0), 0);
  elemento->Forget();
}

std::vector<std::string> Codigos(PtObjectSet& conjunto) {
  std::vector<std::string> codigos;
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    EXPECT_EQ(conjunto.Get(objeto, i), 0);
    // Each entry is read through a static cast to Turno for its code, so every set passed here
    // must hold Turno-derived objects.
    codigos.push_back(static_cast<Turno*>(objeto)->ObtenerCodigo().Narrow());
    // Unget hands each entry back to the set right after its code is read, so the loop ends
    // holding no loaded object.
    conjunto.Unget(objeto);
  }
  return codigos;
}

}  // namespace

TEST_F(ObraTest, ANewWorkHasTheDefaults) {
  Obra obra;
  // Nothing here needs a base. A default-constructed work has null extents, while the loading
  // tests below find them built once the work is read from a base.
  EXPECT_EQ(obra.Grupo1(), (GrupoObra{3, 2, 2, 3}));
  EXPECT_EQ(obra.Grupo2(), (GrupoObra{3, 2, 0, 0}));
  EXPECT_EQ(obra.PrecioActual(), 1);
  EXPECT_EQ(obra.Indice2(), 1);
  EXPECT_EQ(obra.ModoOrden(), 'c');
  EXPECT_TRUE(obra.ConservarOrdenUnidades());
  EXPECT_FALSE(obra.OrdenarUnidadesAlNumerar());
  EXPECT_EQ(obra.Factor(), 1.0);
  EXPECT_EQ(obra.TercerValorGrupo2(), 0);
  EXPECT_EQ(obra.ValorListado(), 0.0);
  EXPECT_TRUE(obra.Fecha().IsEmpty());
  for (int n = 0; n < Obra::kSeries; ++n) EXPECT_EQ(obra.Serie(n), SerieObra{});
  EXPECT_EQ(obra.Elementos(), nullptr);
  EXPECT_EQ(obra.UnidadesDeObra(), nullptr);
  EXPECT_EQ(obra.Porcentajes(), nullptr);
  EXPECT_EQ(obra.PartidasAlzadas(), nullptr);
  EXPECT_EQ(obra.GetClassIdentifier().GetLocalClassId(), 153);
  EXPECT_EQ(obra.GetClassIdentifier().GetVersion(), 14);
}

TEST_F(ObraTest, EveryMemberComesBackAfterReopening) {
  PtBase* base = CrearBase("db");
  GuardarObra(base, [](Obra& o) {
    o.AsignarNombreBase("BASE");
    o.AsignarTexto("texto");
    o.PonerGrupo1({1, 2, 3, 4});
    o.PonerGrupo2({5, 6, 7, 8});
    o.PonerIndice2(9);
    o.PonerModoOrdenN();
    o.PonerEntero14(14);
    o.PonerFactor(1.5);
    // PtDate takes day, month, year: ToInt below reads this back as 20240302.
    o.PonerFecha(PtDate(2, 3, 2024));
    o.AsignarTextoAuxiliar("auxiliar");
    o.AsignarCadenaLista1(0, "a");
    o.AsignarCadenaLista2(2, "z");
    o.Precios().Append(Precio(Dinero(1.234, 3), PtDate(1, 1, 2020)));
    o.Precios().Append(Precio(Dinero(5.678, 3), PtDate(2, 1, 2020)));
    // Only index 11 of each series is set, so the check compares that single slot per series.
    for (int n = 0; n < Obra::kSeries; ++n) o.Serie(n)[11] = n + 0.5;
    for (int n = 0; n < Obra::kReales; ++n) o.PonerReal(n, n + 0.25);
    o.PonerValorListado(30.5);
  });
  Reabrir(base);
  Obra* o = PrimeraObra(base);
  EXPECT_EQ(o->NombreBase().Narrow(), "BASE");
  EXPECT_EQ(o->ObtenerTexto().Narrow(), "texto");
  EXPECT_EQ(o->Grupo1(), (GrupoObra{1, 2, 3, 4}));
  EXPECT_EQ(o->Grupo2(), (GrupoObra{5, 6, 7, 8}));
  EXPECT_EQ(o->Indice2(), 9);
  // The order mode set by PonerModoOrdenN is read back through OrdenarUnidadesAlNumerar.
  EXPECT_TRUE(o->OrdenarUnidadesAlNumerar());
  EXPECT_EQ(o->Entero14(), 14);
  EXPECT_EQ(o->Factor(), 1.5);
  EXPECT_EQ(o->Fecha().ToInt(), 20240302);
  EXPECT_EQ(o->TextoAuxiliar().Narrow(), "auxiliar");
  EXPECT_EQ(o->CadenaLista1(0).Narrow(), "a");
  EXPECT_EQ(o->CadenaLista2(2).Narrow(), "z");
  ASSERT_EQ(o->Precios().GetNum(), 2);
  // The second price keeps both its value and its three decimals through the store.
  EXPECT_EQ(o->Precios().Items()[1].Importe().Valor(), 5.678);
  EXPECT_EQ(o->Precios().Items()[1].Importe().Decimales(), 3);
  for (int n = 0; n < Obra::kSeries; ++n) EXPECT_EQ(o->Serie(n)[11], n + 0.5);
  for (int n = 0; n < Obra::kReales; ++n) EXPECT_EQ(o->Real(n), n + 0.25);
  EXPECT_EQ(o->ValorListado(), 30.5);
  o->Forget();
  CerrarBase(base);
}

TEST_F(ObraTest, TheStringListsHoldExactlyThreeStrings) {
  struct Caso {
    std::vector<const char*> guardadas;
    std::vector<std::string> leidas;
  };
  // Only exactly three appended strings are read back as given. Two, four or none all read as
  // three empty strings.
  for (const Caso& caso : {Caso{{"a", "b"}, {"", "", ""}}, Caso{{"a", "b", "c", "d"}, {"", "", ""}},
                           Caso{{"a", "b", "c"}, {"a", "b", "c"}}, Caso{{}, {"", "", ""}}}) {
    Obra obra;
    for (const char* c : caso.guardadas) {
      obra.AnadirCadenaPrimeraLista(c);
      obra.Lista2().Append(PtString(c));
    }
    std::vector<std::string> primera, segunda;
    for (int p = 0; p < 3; ++p) {
      primera.push_back(obra.CadenaLista1(p).Narrow());
      segunda.push_back(obra.CadenaLista2(p).Narrow());
    }
    EXPECT_EQ(primera, caso.leidas);
    EXPECT_EQ(segunda, caso.leidas);
    // Position 3 lies past the three slots: setting it has no effect, and reading it gives an
    // empty string.
    obra.AsignarCadenaLista1(3, "x");
    obra.AsignarCadenaLista2(3, "x");
    EXPECT_EQ(obra.CadenaLista1(3).Narrow(), "");
    EXPECT_EQ(obra.CadenaLista2(3).Narrow(), "");
    // After the reads and the out-of-range sets, each list holds exactly three entries in every
    // case, including the four-string one.
    EXPECT_EQ(obra.ObtenerPrimeraLista().GetNum(), 3);
    EXPECT_EQ(obra.Lista2().GetNum(), 3);
  }
}

TEST_F(ObraTest, LoadingBuildsTheElementExtentInCodeOrderAndItStaysLive) {
  PtBase* base = CrearBase("db");
  GuardarElemento(base, "M2");
  GuardarElemento(base, "A1");
  GuardarObra(base, [](Obra&) {});
  Reabrir(base);
  Obra* obra = PrimeraObra(base);
  // The work was stored with no extents, but reading it back fills in all four.
  ASSERT_NE(obra->Elementos(), nullptr);
  ASSERT_NE(obra->UnidadesDeObra(), nullptr);
  ASSERT_NE(obra->Porcentajes(), nullptr);
  ASSERT_NE(obra->ConceptosAsociados(), nullptr);
  // B5 is stored after the work was loaded and still shows up between A1 and M2. The extent is
  // therefore kept in code order and follows the base, not a snapshot taken at loading.
  GuardarElemento(base, "B5");
  EXPECT_EQ(Codigos(*obra->Elementos()), (std::vector<std::string>{"A1", "B5", "M2"}));
  obra->Forget();
  CerrarBase(base);
}

// Stores a chapter of any class C under the code, then gives it up, as GuardarElemento does for
// elements.
template <class C>
void GuardarCapitulo(PtBase* base, const char* codigo) {
  auto* capitulo = new C();
  capitulo->AsignarCodigo(codigo);
  ASSERT_EQ(capitulo->Assign(base), 0);
  ASSERT_EQ(capitulo->Store(0), 0);
  capitulo->Forget();
}

TEST_F(ObraTest, LoadingBuildsTheChapterExtentsUnitAndElementChaptersInCodeOrder) {
  PtBase* base = CrearBase("db");
  for (const char* codigo : {"02", "01"}) GuardarCapitulo<CapituloUnidades>(base, codigo);
  for (const char* codigo : {"E9", "E1"}) GuardarCapitulo<CapituloElementos>(base, codigo);
  GuardarCapitulo<CapituloConceptos>(base, "CC");
  GuardarObra(base, [](Obra&) {});
  Reabrir(base);
  Obra* obra = PrimeraObra(base);
  ASSERT_NE(obra->CapitulosUnidades(), nullptr);
  ASSERT_NE(obra->CapitulosElementos(), nullptr);
  ASSERT_NE(obra->CapitulosConceptos(), nullptr);
  // The order is by string: "015" falls between "01" and "02" because its third character is
  // compared only after "01" matches.
  GuardarCapitulo<CapituloUnidades>(base, "015");
  EXPECT_EQ(Codigos(*obra->CapitulosUnidades()), (std::vector<std::string>{"01", "015", "02"}));
  EXPECT_EQ(Codigos(*obra->CapitulosElementos()), (std::vector<std::string>{"E1", "E9"}));
  EXPECT_EQ(Codigos(*obra->CapitulosConceptos()), (std::vector<std::string>{"CC"}));
  obra->Forget();
  CerrarBase(base);
}

TEST_F(ObraTest, TheNameAfterTheFirstBlank) {
  for (const auto& [nombre, tras] : std::vector<std::pair<const char*, const char*>>{
           {"OBRA NUEVA DOS", "NUEVA DOS"}, {"OBRA", "OBRA"}, {"OBRA ", ""}, {"", ""}}) {
    Obra obra;
    obra.AsignarNombreBase(nombre);
    EXPECT_EQ(obra.NombreBaseTrasBlanco().Narrow(), tras) << nombre;
  }
}

TEST_F(ObraTest, TheTitleIsWrittenToTheTitleFileAsUtf8AndReadBack) {
  PtBase* base = CrearBase("db");
  auto* obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  obra->AsignarTitulo("A\xF1o \xF1");  // "Año ñ" in Windows-1252
  std::ifstream fichero("db/titulo.txt", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(fichero), {}};
  // Each 0xF1 becomes the two UTF-8 bytes C3 B1, and a newline ends the written line.
  EXPECT_EQ(bytes, "A\xC3\xB1o \xC3\xB1\n");
  BaseGBD lector("", "db", "LOCAL");
  EXPECT_EQ(lector.LeerTitulo().Narrow(), "A\xF1o \xF1\n");  // the line as read, with its end

  std::filesystem::remove("db/titulo.txt");
  // A directory at the file's path makes the title file impossible to open for writing.
  std::filesystem::create_directory("db/titulo.txt");  // a file that cannot be written
  // The failed write raises nothing, and the title is still kept in the work itself.
  EXPECT_NO_THROW(obra->AsignarTitulo("otro"));
  EXPECT_EQ(obra->ObtenerTitulo().Narrow(), "otro");
  obra->Forget();
  CerrarBase(base);
}

TEST_F(ObraTest, BudgetListsKeepTheirAddAndRemoveRules) {
  PtBase* base = CrearBase("db");
  auto* obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  // A freshly assigned work reads factor 1 and an empty date before either is set.
  EXPECT_EQ(obra->FactorPresupuestoMaterial(), 1.0);
  EXPECT_TRUE(obra->FechaPresupuestoMaterial().IsEmpty());
  auto* b = new Presupuesto();
  b->PonerCodigo("B");
  ASSERT_EQ(b->Assign(base), 0);
  auto* a = new Presupuesto();
  a->PonerCodigo("A");
  ASSERT_EQ(a->Assign(base), 0);
  // Each list is offered b twice. The counts show Presupuestos keeps the duplicate (2).
  // Subpresupuestos, then given a, reaches 2, so b went in once; the lump-sum and certification
  // lists take b once.
  for (int vez = 0; vez < 2; ++vez) {
    obra->AnadirPresupuesto(b);
    obra->AnadirSubpresupuesto(b);
    obra->AnadirPresupuestoAlzado(b);
    obra->AnadirPresupuestoCertificacion(b);
  }
  obra->AnadirSubpresupuesto(a);
  EXPECT_EQ(obra->Presupuestos().GetNum(), 2);
  EXPECT_EQ(obra->Subpresupuestos().GetNum(), 2);
  EXPECT_EQ(obra->PresupuestosAlzados().GetNum(), 1);
  EXPECT_EQ(obra->PresupuestosCertificacion().GetNum(), 1);

  // Removing a budget the list does not hold answers kNoObjectThere and leaves the list as it was.
  EXPECT_EQ(obra->QuitarPresupuestoAlzado(a), pt::kNoObjectThere);
  EXPECT_EQ(obra->QuitarPresupuestoCertificacion(a), pt::kNoObjectThere);
  EXPECT_EQ(obra->PresupuestosAlzados().GetNum(), 1);
  obra->PonerPresupuestoEjecucionMaterial(b);
  obra->PonerFactorPresupuestoMaterial(0.75);
  ASSERT_EQ(obra->Store(0), 0);
  a->Forget();
  b->Forget();
  obra->Forget();
  Reabrir(base);

  obra = PrimeraObra(base);
  // After reopening, the ordered list gives A before B, though b was added first.
  EXPECT_EQ(Codigos(obra->PresupuestosLista1Ordenados()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(obra->FactorPresupuestoMaterial(), 0.75);
  // The duplicate b entries survive the store and the reopening.
  EXPECT_EQ(Codigos(obra->Presupuestos()), (std::vector<std::string>{"B", "B"}));
  Presupuesto* material = obra->PresupuestoEjecucionMaterial();
  // Removing the material budget takes out one of the two b entries, so one is left.
  EXPECT_EQ(obra->QuitarPresupuesto(material), 0);
  EXPECT_EQ(obra->Presupuestos().GetNum(), 1);
  material->Forget();
  obra->Forget();
  CerrarBase(base);
}
