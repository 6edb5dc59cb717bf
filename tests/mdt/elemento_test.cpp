// Materials: code normalisation, soil-class tables, use lookups and the catalogue row.
#include "mdt/elemento.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

#include "ayudas_prueba.h"
#include "mdt/proyecto.h"

namespace {

// The six-argument constructor rewrites the code, and in this case the underscore becomes a hyphen
// and the space is dropped, while the name keeps the text as given. The three-argument constructor
// stores the code unchanged, and its bool is what EstaMarcado reports.
TEST(MdtElemento, MainConstructorNormalisesTheCodeAndKeepsTheName) {
  const mdt::Elemento e("Tierra_A 1", "Tierra adecuada", "m3", 1, 43008, nullptr);
  EXPECT_EQ(e.GetCodigo(), "Tierra-A1");
  EXPECT_EQ(e.GetNombre(), "Tierra_A 1");
  const mdt::Elemento sinNormalizar("Tierra_A 1", nullptr, true);
  EXPECT_EQ(sinNormalizar.GetCodigo(), "Tierra_A 1");
  EXPECT_TRUE(sinNormalizar.EstaMarcado());
}

// A conversion factor divides the quantities carried out: a value that is not above 0, or not
// finite, is refused where it is set, for every factor of the material, and the factor keeps its
// value. So is one the text model's reader would refuse once written (below 1e-15, above 1e15);
// the bounds themselves are factors.
TEST(MdtElemento, ConversionFactorsRefuseValuesNotAboveZeroAndNonFiniteValues) {
  using Poner = void (mdt::Elemento::*)(double);
  using Leer = double (mdt::Elemento::*)() const;
  // Each setter is paired with its getter as member-function pointers, so one loop body checks all
  // six factors in the same way.
  const std::vector<std::pair<Poner, Leer>> factores{
      {&mdt::Elemento::SetFactor1, &mdt::Elemento::GetFactor1},
      {&mdt::Elemento::SetFactor2, &mdt::Elemento::GetFactor2},
      {&mdt::Elemento::SetFactor3, &mdt::Elemento::GetFactor3},
      {&mdt::Elemento::SetFactor4, &mdt::Elemento::GetFactor4},
      {&mdt::Elemento::SetFactor5, &mdt::Elemento::GetFactor5},
      {&mdt::Elemento::SetFactor6, &mdt::Elemento::GetFactor6}};
  for (std::size_t i = 0; i < factores.size(); ++i) {
    // The trace numbers the factor from 1 to 6, so a failure names the factor as its setter does.
    SCOPED_TRACE(i + 1);
    const auto [poner, leer] = factores[i];
    // Each factor gets a fresh material set to 1.25, so a value wrongly kept by one factor cannot
    // show up in the next.
    mdt::Elemento e("M", nullptr, false);
    (e.*poner)(1.25);
    // The refused values cover zero of either sign, negatives down to the smallest subnormal, both
    // infinities, NaN, a positive subnormal, and values just past the lower 1e-15 and upper 1e15
    // bounds.
    for (const double malo :
         {0.0, -0.0, -1.6, -1e-300, -std::numeric_limits<double>::denorm_min(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan(""),
          1e-310, 0.99e-15, 1.01e15}) {
      // A refusal is seen as a message, not as an exception, and the expected text ends by naming
      // the source file.
      EXPECT_EQ(TextoHastaLinea([&] { (e.*poner)(malo); }),
                "Factor de conversi\xF3n no v\xE1lido. Archivo: elemento.cpp");
      // The getter still reads 1.25 after every refused value, so a refusal neither clamps nor
      // zeroes the factor.
      EXPECT_EQ((e.*leer)(), 1.25);
    }
    (e.*poner)(0.8);
    EXPECT_EQ((e.*leer)(), 0.8);
    // Both bounds are accepted exactly, and so is a value between them.
    for (const double limite : {1e-15, 1e-7, 1e15}) {
      (e.*poner)(limite);
      EXPECT_EQ((e.*leer)(), limite);
    }
  }
}

// The default material's row is fixed text: reals with six decimals and the final number with no
// grouping.
TEST(MdtElemento, DefaultRowIsTheSameBytesWhateverTheLocale) {
  const std::string esperado = "||1|1|1.000000|1.000000|1.000000|1.000000|0.000000|0.000000|43008\n";
  std::ostringstream salida;
  mdt::Elemento().EscribirFila(salida);
  EXPECT_EQ(salida.str(), esperado);
  // A stream imbued with a locale that groups thousands and writes a decimal comma.
  struct Coma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::ostringstream local;
  // The locale takes the new facet and deletes it when the last locale using it goes, as
  // std::locale does with a facet built with a reference count of 0.
  local.imbue(std::locale(std::locale::classic(), new Coma));
  mdt::Elemento().EscribirFila(local);
  EXPECT_EQ(local.str(), esperado);
}

// One row of expectations for one soil class: the type text, the five category tests, four price
// codes, and how many codes CodigosPrecio appends.
struct FilaClase {
  int clase;
  const char* texto;
  bool vegetal, tierra, transito, roca, grupoA;
  const char* precio;
  const char* alternativo;
  const char* segundo;
  const char* otro;
  std::size_t codigos;
};

TEST(MdtElemento, SoilClassTables) {
  // Classes 10 and 11 are past the named ones: both read "Tierra", class 10 counts as rock and
  // class 11 as none of the categories.
  const FilaClase filas[] = {
      {0, "Tierra vegetal", true, false, false, false, false, "ABB993a", "ABB993a", "ABB993f", "", 1},
      {1, "Tierra", false, true, false, false, false, "ABB996fa", "ABB996fa", "ABC993a", "ABC010", 2},
      {2, "Tr\xE1nsito", false, false, true, false, false, "ABB996ea", "ABB996ea", "ABC993b", "ABC020", 1},
      {3, "Roca", false, false, false, true, false, "ABB996g", "ABB996fa", "ABC993c", "", 0},
      {4, "Roca blanda con precorte", false, false, false, true, true, "ABB996aa", "ABB996aa", "ABC993c",
       "ABC030", 3},
      {5, "Roca blanda sin precorte", false, false, false, true, false, "ABB996aa", "ABB996aa", "ABC993c",
       "ABC030", 1},
      {6, "Roca media con precorte", false, false, false, true, true, "ABB996ba", "ABB996ba", "ABC993c",
       "ABC030", 3},
      {7, "Roca media sin precorte", false, false, false, true, false, "ABB996ba", "ABB996ba", "ABC993c",
       "ABC030", 1},
      {8, "Roca dura", false, false, false, true, true, "ABB996ca", "ABB996ca", "ABC993c", "ABC030", 3},
      {9, "Roca muy dura", false, false, false, true, true, "ABB996da", "ABB996da", "ABC993c", "ABC030", 3},
      {10, "Tierra", false, false, false, true, false, "ABB996g", "ABB996fa", "ABC993c", "", 0},
      {11, "Tierra", false, false, false, false, false, "ABB996g", "ABB996fa", "ABC993c", "", 0},
  };
  for (const FilaClase& f : filas) {
    SCOPED_TRACE(f.clase);
    mdt::Elemento e;
    e.SetClaseSuelo(f.clase);
    EXPECT_EQ(e.GetTextoTipo(), f.texto);
    EXPECT_EQ(e.EsTierraVegetal(), f.vegetal);
    EXPECT_EQ(e.EsTierra(), f.tierra);
    EXPECT_EQ(e.EsTransito(), f.transito);
    EXPECT_EQ(e.EsRoca(), f.roca);
    EXPECT_EQ(e.EnGrupoA(), f.grupoA);
    std::string codigo;
    // Each code call overwrites the same string, so it is checked right after each call. The false
    // argument asks for the ordinary code, not the alternative one.
    e.CodigoPrecio(codigo, false);
    EXPECT_EQ(codigo, f.precio);
    e.CodigoPrecioAlternativo(codigo, false);
    EXPECT_EQ(codigo, f.alternativo);
    e.SegundoCodigoPrecio(codigo);
    EXPECT_EQ(codigo, f.segundo);
    e.OtroCodigoPrecio(codigo);
    EXPECT_EQ(codigo, f.otro);
    e.OtrosCodigosPrecio(codigo);
    // OtrosCodigosPrecio gives nothing for classes 0, 3 and 10 or more. For every other class it
    // gives the same code as SegundoCodigoPrecio.
    EXPECT_EQ(codigo, f.clase == 0 || f.clase == 3 || f.clase >= 10 ? std::string() : f.segundo);
    // CodigosPrecio appends to the vector: "previo" must stay first, and the size grows by the
    // row's count, which is 0 for classes 3, 10 and 11.
    std::vector<std::string> codigos{"previo"};
    e.CodigosPrecio(codigos, false);
    EXPECT_EQ(codigos.size(), f.codigos + 1);
    EXPECT_EQ(codigos.front(), "previo");
  }
}

// With the alternative flag, a default material gets ABB996i and a list of two codes. Class 4 gets
// ABB996aa, the same code its table row gives without the flag.
TEST(MdtElemento, AlternativeCodesChangeClassesOneAndTwoOnly) {
  mdt::Elemento e;
  std::string codigo;
  std::vector<std::string> codigos;
  e.CodigoPrecio(codigo, true);
  EXPECT_EQ(codigo, "ABB996i");
  e.CodigosPrecio(codigos, true);
  EXPECT_EQ(codigos, (std::vector<std::string>{"ABB996i", "ABB994h"}));
  e.SetClaseSuelo(4);
  e.CodigoPrecio(codigo, true);
  EXPECT_EQ(codigo, "ABB996aa");
}

TEST(MdtElemento, TextConversions) {
  // The class lookup depends on case: "roca dura" gives 1, while "Roca dura" and "Roca Dura" both
  // give 8.
  EXPECT_EQ(ClaseSueloSegunTexto("roca dura"), 1);
  EXPECT_EQ(ClaseSueloSegunTexto("Roca dura"), 8);
  EXPECT_EQ(ClaseSueloSegunTexto("Roca Dura"), 8);
  EXPECT_EQ(ClaseSueloSegunTexto("Terr. escarificable"), 2);
  EXPECT_EQ(ClaseSueloSegunTexto("Despalme"), 0);
  EXPECT_EQ(NumeroSegunTextoTipo("Tierra vegetal"), 43008U);
  EXPECT_EQ(NumeroSegunTextoTipo("Tr\xE1nsito"), 11010216U);
  EXPECT_EQ(NumeroSegunTextoTipo("Rocas sueltas"), 7368816U);
  // A type text with no entry ("Arcilla") gets the same number as "Tierra vegetal".
  EXPECT_EQ(NumeroSegunTextoTipo("Arcilla"), 43008U);
  EXPECT_EQ(NormalizarTextoTipo("Tr\xE1nsito"), "Transito");
  EXPECT_EQ(NormalizarTextoTipo("Roca"), "Roca");
  EXPECT_EQ(TipoUsoSegunTexto("Zampeado de manposteria"), 22);
  EXPECT_EQ(TipoUsoSegunTexto("Nucleo"), 18);
  EXPECT_EQ(TipoUsoSegunTexto("Sub-base"), 5);
  // A use text with no entry gives type 23, and use types 5 and 14 both read back as "Otros".
  EXPECT_EQ(TipoUsoSegunTexto("cualquiera"), 23);
  EXPECT_EQ(mdt::Uso("M", "", 5).TextoTipo(), "Otros");
  EXPECT_EQ(mdt::Uso("M", "", 14).TextoTipo(), "Otros");
  mdt::Elemento e;
  e.SetFactor2(2.0);
  e.SetFactor3(3.0);
  e.SetFactor4(4.0);
  e.SetFactor6(6.0);
  // The lookup takes a pointer and a length. "Sedesperdicia" selects factor 6, "Terraplen" factor
  // 2, "Explanada1" factor 4 and "Explanada3" factor 3. The spaced "Se desperdicia" matches none
  // of them and gives 1.0.
  const auto factor = [&](const std::string& t) { return FactorSegunUso(t.data(), t.size(), e); };
  EXPECT_EQ(factor("Sedesperdicia"), 6.0);
  EXPECT_EQ(factor("Terraplen"), 2.0);
  EXPECT_EQ(factor("Explanada1"), 4.0);
  EXPECT_EQ(factor("Explanada3"), 3.0);
  EXPECT_EQ(factor("Se desperdicia"), 1.0);
}

TEST(MdtElemento, ClassEightSelectionTakesAnyRock) {
  ListaElementos lista;
  for (int clase : {1, 5, 8}) {
    auto e = std::make_shared<mdt::Elemento>();
    e->SetClaseSuelo(clase);
    e->SetFactor2(10.0 + clase);
    lista.push_back(e);
  }
  // A class-8 query returns 15, which is class 5's factor (10 + 5), not class 8's 18: class 5, a
  // rock, comes first in the list.
  EXPECT_EQ(Factor2DeClase(8, lista), 15.0);
  EXPECT_EQ(Factor2DeClase(1, lista), 11.0);
  // With no class-2 material, Factor3DeClase still gives 1.0 and ClaseNoInadecuadaEnLista still
  // gives true. An empty list gives 1.0 for a factor and false for the unused-material check.
  EXPECT_EQ(Factor3DeClase(2, lista), 1.0);
  EXPECT_TRUE(ClaseNoInadecuadaEnLista(2, lista));
  EXPECT_EQ(Factor4DeClase(8, {}), 1.0);
  EXPECT_FALSE(MaterialSinUsoPorCodigo("X", {}));
}

TEST(MdtElemento, UsesComeFromTheProject) {
  mdt::Proyecto proyecto;
  const mdt::Elemento sinProyecto("Arcilla", nullptr, false);
  // With no project, a material has no use to consult, its use type reads 1, and BuscarUsos finds
  // nothing.
  EXPECT_FALSE(sinProyecto.ConsultarUso());
  EXPECT_EQ(sinProyecto.TipoUso(), 1);
  std::vector<std::shared_ptr<mdt::Uso>> usos;
  EXPECT_FALSE(sinProyecto.BuscarUsos(usos));

  const mdt::Elemento arcilla("Arcilla", "", "m3", 1, 43008, &proyecto);
  EXPECT_FALSE(arcilla.ConsultarUso());
  // A use whose text is not empty sets TipoUso to 18 but does not make ConsultarUso true. Only the
  // later use with empty text does.
  proyecto.AgregarUso(mdt::Uso("Arcilla", "otro texto", 18));
  EXPECT_FALSE(arcilla.ConsultarUso());
  EXPECT_EQ(arcilla.TipoUso(), 18);
  proyecto.AgregarUso(mdt::Uso("Arcilla", "", 1));
  EXPECT_TRUE(arcilla.ConsultarUso());
  // The unused-material check is false both for a list without the code and for a list holding a
  // copy of the material that has uses.
  EXPECT_TRUE(MaterialSinUsoPorCodigo("Arcilla",
                                      {std::make_shared<mdt::Elemento>("Otra", &proyecto, false)}) == false);
  EXPECT_FALSE(MaterialSinUsoPorCodigo("Arcilla", {std::make_shared<mdt::Elemento>(arcilla)}));
  // BuscarUsos collects both uses added for the code.
  EXPECT_TRUE(arcilla.BuscarUsos(usos));
  EXPECT_EQ(usos.size(), 2U);
}

}  // namespace
