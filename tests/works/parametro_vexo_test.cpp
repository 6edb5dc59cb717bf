// Work parameters: values and kinds, lookups by name through the work, the family copy into
// another database, and the delete that leaves its family in one transaction.
#include "works/parametro_vexo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/testhooks.h"
#include "tests/bank/banco_prueba.h"
#include "works/obra.h"

namespace {

using ParametroVexoTest = BancoTest;

// std::stod reads by the C locale. The families are built while the locale is unchanged, so the
// rows' point-decimal strings parse as written.
double DecimalInicialPrueba(const char* texto) { return std::stod(texto); }

// Stores a family with one parameter per (name, second name, value) and the family's set.
FamiliaParametrosVexo* GuardarFamilia(PtBase* base, const std::vector<std::vector<const char*>>& filas) {
  // Each parameter is stored and added before the family's own Store, so the stored family set
  // lists them in row order. The family is returned still held.
  auto* familia = new FamiliaParametrosVexo("FAM", "Familia");
  EXPECT_EQ(familia->Assign(base), 0);
  for (const auto& fila : filas) {
    auto* parametro = new ParametroVexo(fila[0], fila[1], DecimalInicialPrueba(fila[2]), familia);
    EXPECT_EQ(parametro->Assign(base), 0);
    EXPECT_EQ(parametro->Store(0), 0);
    familia->AnadirParametro(parametro);
    parametro->Forget();
  }
  EXPECT_EQ(familia->Store(0), 0);
  return familia;
}

struct Leido {
  std::string nombre, nombre2, valor;
  int tipo;
  std::string familia;
  bool operator==(const Leido&) const = default;
};

std::vector<Leido> Leer(FamiliaParametrosVexo& familia) {
  std::vector<Leido> leidos;
  for (int i = 0; i < familia.Parametros().GetNum(); ++i) {
    ParametroVexo* p = nullptr;
    EXPECT_EQ(familia.Parametros().Get(p, i), 0);
    // Familia hands back a held pointer, released below when not null. "esta" means the parameter
    // points at the very object being read, not just an equal one.
    FamiliaParametrosVexo* suya = p->Familia();
    leidos.push_back({p->ObtenerCodigo().Narrow(), p->ObtenerTexto().Narrow(), p->ValorTexto().Narrow(),
                      p->Tipo(), suya == &familia ? "esta" : "otra"});
    if (suya) suya->Forget();
    familia.Parametros().Unget(p);
  }
  return leidos;
}

// Counts every stored parameter of the base, so a parameter outside any family still counts.
int Contar(PtBase* base) { return ParametroVexoAllSet(base).GetNum(); }

}  // namespace

TEST_F(ParametroVexoTest, ValuesKeepTheirKindAndReadBackUnderAnyLocale) {
  const ParametroVexo numero("A", "B", 2.5, nullptr);
  const ParametroVexo texto("A", "B", PtString("algo"), nullptr);
  const ParametroVexo nuevo;
  EXPECT_EQ(numero.Tipo(), ParametroVexo::kTipoNumero);
  EXPECT_EQ(numero.ValorTexto().Narrow(), "2.5");
  EXPECT_EQ(texto.Tipo(), ParametroVexo::kTipoTexto);
  EXPECT_EQ(texto.ValorTexto().Narrow(), "algo");
  EXPECT_EQ(nuevo.Tipo(), ParametroVexo::kTipoNumero);
  // A default parameter is a number with value 0.
  EXPECT_EQ(nuevo.ValorReal(), 0.0);

  // The current locale is saved so it can be put back once the two readings under the
  // comma-decimal locale are taken.
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "es_ES.UTF-8")) GTEST_SKIP() << "locale es_ES.UTF-8 not installed";
  ParametroVexo bajoComa("A", "B", 2.5, nullptr);
  const double leido = bajoComa.ValorReal();
  const std::string escrito = bajoComa.ValorTexto().Narrow();
  // Restored before the checks, so no later test runs under the comma locale.
  std::setlocale(LC_ALL, anterior.c_str());
  EXPECT_EQ(escrito, "2.5");
  EXPECT_EQ(leido, 2.5);
}

TEST_F(ParametroVexoTest, TheWorkReadsAndSetsAParameterByExactNameOrSecondName) {
  PtBase* base = CrearBase("db");
  GuardarFamilia(base, {{"ALTURA", "H", "2.5"}, {"H", "OTRO", "7"}, {"A*", "X", "1"}, {"AB", "Y", "2"}})
      ->Forget();
  auto* obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);

  struct Caso {
    const char* nombre;
    int porNombre2;
    bool encontrado;
    double valor;
  };
  // Lookups are exact. "A" finds neither "A*" nor "AB", and "A*" matches only its literal name.
  // With porNombre2 1, "H" finds ALTURA by its second name, while "ALTURA" as a second name finds
  // nothing. A miss leaves valor at -1.
  for (const Caso& caso : {Caso{"ALTURA", 0, true, 2.5}, Caso{"H", 1, true, 2.5}, Caso{"H", 0, true, 7.0},
                           Caso{"A*", 0, true, 1.0}, Caso{"AB", 0, true, 2.0}, Caso{"NADA", 0, false, -1.0},
                           Caso{"ALTURA", 1, false, -1.0}, Caso{"A", 0, false, -1.0}}) {
    double valor = -1.0;
    EXPECT_EQ(obra->ValorParametroVexo(caso.nombre, &valor, caso.porNombre2), caso.encontrado) << caso.nombre;
    EXPECT_EQ(valor, caso.valor) << caso.nombre << " " << caso.porNombre2;
  }

  EXPECT_FALSE(obra->PonerValorParametroVexo("NADA", 3.0, 0));
  // The failed set created no parameter: the four stored ones remain.
  EXPECT_EQ(Contar(base), 4);
  // "OTRO" is the second name of parameter H, so the reopened work reads 0.1 under H.
  EXPECT_TRUE(obra->PonerValorParametroVexo("OTRO", 0.1, 1));
  obra->Forget();
  Reabrir(base);
  obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  double valor = 0.0;
  EXPECT_TRUE(obra->ValorParametroVexo("H", &valor, 0));
  EXPECT_EQ(valor, 0.1);
  obra->Forget();
  CerrarBase(base);
}

TEST_F(ParametroVexoTest, AFamilyCopiedIntoAnotherDatabaseKeepsOrderNamesValuesAndKinds) {
  PtBase* origen = CrearBase("origen");
  PtBase* destino = CrearBase("destino");
  FamiliaParametrosVexo* familia =
      GuardarFamilia(origen, {{"C", "c", "3"}, {"A", "a", "1.25"}, {"B", "b", "-2"}});
  auto* texto = new ParametroVexo("T", "t", PtString("texto"), familia);
  ASSERT_EQ(texto->Assign(origen), 0);
  ASSERT_EQ(texto->Store(0), 0);
  // InsertarParametro answers 99 for position 1 and 4 for position 4. The family read back has T
  // second, after C.
  EXPECT_EQ(familia->InsertarParametro(texto, 1), 99);
  EXPECT_EQ(familia->InsertarParametro(texto, 4), 4);
  ASSERT_EQ(familia->Store(0), 0);
  texto->Forget();

  FamiliaParametrosVexo* copia = familia->CopiarABase(destino);
  // The copy belongs to the destination base, not to the source.
  EXPECT_EQ(copia->GetBase(), destino);
  copia->Forget();
  familia->Forget();
  Reabrir(destino);

  FamiliaParametrosVexoAllSet familias(destino);
  ASSERT_EQ(familias.GetNum(), 1);
  FamiliaParametrosVexo* leida = nullptr;
  ASSERT_EQ(familias.Get(leida, 0), 0);
  EXPECT_EQ(leida->ObtenerCodigo().Narrow(), "FAM");
  EXPECT_EQ(leida->ObtenerTexto().Narrow(), "Familia");
  // A text value is carried through a double, as the copy does; its kind stays.
  const std::vector<Leido> esperado = {{"C", "c", "3", 1, "esta"},
                                       {"T", "t", "0", 2, "esta"},
                                       {"A", "a", "1.25", 1, "esta"},
                                       {"B", "b", "-2", 1, "esta"}};
  EXPECT_EQ(Leer(*leida), esperado);
  // The destination holds only the four copied parameters, with no duplicates left by the copy.
  EXPECT_EQ(Contar(destino), 4);
  leida->Forget();
  CerrarBase(origen);
  CerrarBase(destino);
}

TEST_F(ParametroVexoTest, DeletingLeavesTheFamilyInOneTransactionAndAFailedCommitChangesNothing) {
  PtBase* base = CrearBase("db");
  GuardarFamilia(base, {{"A", "a", "1"}, {"B", "b", "2"}, {"C", "c", "3"}})->Forget();
  Reabrir(base);

  auto borrar = [&](int fallos) {
    FamiliaParametrosVexoAllSet familias(base);
    FamiliaParametrosVexo* familia = nullptr;
    EXPECT_EQ(familias.Get(familia, 0), 0);
    ParametroVexo* b = nullptr;
    // Index 1 of the family's set is B, the parameter deleted.
    EXPECT_EQ(familia->Parametros().Get(b, 1), 0);
    // With one write failure injected, the delete throws error_poet. The reopened base then still
    // shows ABC and three parameters, so neither the family nor the extent changed.
    pt::testing::InjectWriteFailures(fallos);
    bool fallo = false;
    try {
      b->Delete(0);
    } catch (const error_poet&) {
      fallo = true;
    }
    // Reset whatever happened, so the reopening and the later stores write normally.
    pt::testing::InjectWriteFailures(0);
    familia->Parametros().Unget(b);
    familia->Forget();
    return fallo;
  };
  auto nombres = [&] {
    Reabrir(base);
    FamiliaParametrosVexoAllSet familias(base);
    FamiliaParametrosVexo* familia = nullptr;
    EXPECT_EQ(familias.Get(familia, 0), 0);
    std::string todos;
    for (const Leido& l : Leer(*familia)) todos += l.nombre;
    familia->Forget();
    return todos + "/" + std::to_string(Contar(base));
  };

  EXPECT_TRUE(borrar(1));
  EXPECT_EQ(nombres(), "ABC/3");
  EXPECT_FALSE(borrar(0));
  // Without a failure, B leaves both the family's set and the extent.
  EXPECT_EQ(nombres(), "AC/2");
  CerrarBase(base);
}
