// The library's answers as texts and numbers, the unit's stored fallback, the decomposition's
// codes and the successor of a generated code.
#include <functional>

#include "bank/banco.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/sesion_parametrica.h"
#include "tests/specs/dll_prueba.h"

TEST_F(DllPruebaTest, TypedCallsCopyTheLibraryAnswers) {
  Instalar("completa.dll");
  Banco* banco = BancoConDll("banco", "completa.dll", "completa.dll");
  // The stored family concept supplies "m2" and "Forjado", which the "Unidad (stored)" and
  // "TextoConcepto" cases expect where the library gives no answer of its own.
  ConceptoParametrico* familia = NuevoConcepto(banco->GetBase(), "ABCDEF$", [](ConceptoParametrico& c) {
    c.AsignarUnidad("m2");
    c.AsignarResumenConcepto("Forjado");
  });
  ASSERT_EQ(familia->Store(0), 0);
  familia->Forget();
  {
    SesionParametrica sesion(banco);
    ASSERT_TRUE(sesion.AbrirConcepto("ABCDEFab"));
    struct Caso {
      const char* que;
      std::function<std::string()> respuesta;
      std::string esperada;
    };
    // Each case calls one typed method on the open session. Numbers go through std::to_string,
    // which prints six decimals, so 12.5 reads "12.500000". The "(null)" cases and an index with
    // no document expect an empty text.
    const Caso casos[] = {
        {"Resumen", [&] { return sesion.Resumen().Narrow(); }, "Hormig\xF3n armado"},
        {"RotuloParametro", [&] { return sesion.RotuloParametro(0).Narrow(); }, "Hormig\xF3n"},
        {"RotuloOpcion", [&] { return sesion.RotuloOpcion(1, 2).Narrow(); }, "Rugoso"},
        {"RotuloParametroGlobal", [&] { return sesion.RotuloParametroGlobal(1).Narrow(); }, "Exposici\xF3n"},
        {"RotuloOpcionGlobal", [&] { return sesion.RotuloOpcionGlobal(1, 2).Narrow(); }, "Global 1.2"},
        {"Tipo (null)", [&] { return sesion.Tipo().Narrow(); }, ""},
        {"Unidad (stored)", [&] { return sesion.Unidad().Narrow(); }, "m2"},
        {"Texto", [&] { return sesion.Texto().Narrow(); }, "Texto largo"},
        {"CodigoDerivado", [&] { return sesion.CodigoDerivado().Narrow(); }, "ABCDEFab"},
        {"TextoConcepto", [&] { return sesion.TextoConcepto().Narrow(); }, "Forjado"},
        {"CodigoPorcentaje", [&] { return sesion.CodigoPorcentaje(0).Narrow(); }, "%CI"},
        {"Precio", [&] { return std::to_string(sesion.Precio()); }, "12.500000"},
        {"Rendimiento", [&] { return std::to_string(sesion.Rendimiento(1)); }, "1.000000"},
        {"NumeroDescompuestos", [&] { return std::to_string(sesion.NumeroDescompuestos()); }, "2"},
        {"NumeroComponentes", [&] { return std::to_string(sesion.NumeroComponentes(1)); }, "2"},
        {"CodigoComponente", [&] { return sesion.CodigoComponente(1, 1).Narrow(); }, "COMP1"},
        {"NombrePropiedadComponente", [&] { return sesion.NombrePropiedadComponente(1, 0, 0).Narrow(); },
         "Peso"},
        {"TerceraPropiedadComponente", [&] { return sesion.TerceraPropiedadComponente(1, 0, 0).Narrow(); },
         "kg"},
        {"ValorPropiedad", [&] { return sesion.ValorPropiedad(0, 0).Narrow(); }, "25 N/mm2"},
        {"TerceraPropiedad (null)", [&] { return sesion.TerceraPropiedad(0, 0).Narrow(); }, ""},
        {"NumeroDocumentos", [&] { return std::to_string(sesion.NumeroDocumentos()); }, "1"},
        {"NombreDocumento(0)", [&] { return sesion.NombreDocumento(0).Narrow(); }, "archivo"},
        {"NombreDocumento(1)", [&] { return sesion.NombreDocumento(1).Narrow(); }, ""},
    };
    for (const Caso& caso : casos) EXPECT_EQ(caso.respuesta(), caso.esperada) << caso.que;

    ListaAcotada<PtString> codigos;
    EXPECT_EQ(sesion.CodigosDescomposicion(codigos), 2);
    ASSERT_EQ(codigos.Numero(), 2);
    EXPECT_EQ(codigos[0].Narrow(), "MAT001");
    EXPECT_EQ(codigos[1].Narrow(), "MO001");
    // An invalid combination empties the list without computing.
    ASSERT_TRUE(sesion.ElegirOpcion(0, 2));
    ASSERT_TRUE(sesion.ElegirOpcion(1, 2));
    // The call log is cleared first, so a BdcCalcula count of 0 shows the list was emptied without
    // asking the library to compute.
    VaciarRegistro(*sesion.Interfaz());
    EXPECT_EQ(sesion.CodigosDescomposicion(codigos), 0);
    EXPECT_EQ(codigos.Numero(), 0);
    EXPECT_EQ(Llamadas(*sesion.Interfaz(), "BdcCalcula"), 0);
    // For "ABCDEFbb", only opening with decomposition succeeds.
    EXPECT_TRUE(sesion.AbrirConDescomposicion("ABCDEFbb"));
    EXPECT_FALSE(sesion.AbrirSinDescomposicion("ABCDEFbb"));
  }
  banco->Forget();
}

TEST_F(DllPruebaTest, TypedCallsAfterAFailedLoadAnswerNeutralValues) {
  // Nothing is installed, so "falta.dll" cannot load and the session has no library.
  Banco* banco = BancoConDll("banco", "falta.dll", "falta.dll");
  SesionParametrica sesion(banco);
  EXPECT_EQ(sesion.NumeroDocumentos(), 0);
  EXPECT_EQ(sesion.Precio(), 0.0);
  EXPECT_EQ(sesion.Unidad().Narrow(), "");
  ListaAcotada<PtString> codigos;
  // An entry already in the list shows the call empties it even without a library.
  codigos.Anadir("x");
  EXPECT_EQ(sesion.CodigosDescomposicion(codigos), 0);
  EXPECT_EQ(codigos.Numero(), 0);
  banco->Forget();
}

TEST(SiguienteCodigoTest, CodesCountInDigitsCapitalsAndSmallLetters) {
  // Codes count with the digits 0-9, then A-Z, then a-z: "A9" becomes "AA" and "AZ" becomes "Aa".
  // "Az" carries into "B0". An all-"z" code cannot carry, so "0" is appended ("zz" becomes "zz0").
  // Other characters such as "-" and "." are stepped over by the carry ("A-z" becomes "B-0"), and
  // an empty code gives "0".
  const std::pair<const char*, const char*> casos[] = {
      {"A1", "A2"}, {"A9", "AA"}, {"Az", "B0"},   {"zz", "zz0"}, {"A-z", "B-0"},
      {"", "0"},    {"09", "0A"}, {"A.z", "B.0"}, {"AZ", "Aa"},  {"zzz", "zzz0"},
  };
  for (const auto& [codigo, siguiente] : casos)
    EXPECT_EQ(SesionParametrica::SiguienteCodigo(codigo).Narrow(), siguiente) << codigo;
}
