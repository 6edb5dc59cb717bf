// The binding to a parametric library: the entry table, the arguments each wrapper passes, the
// defaults of absent entries, unloading and the BdcCierra patch question.
#include "specs/interfaz_dll_parametrica.h"

#include <functional>

#include "platform/toolkit/message_window.h"
#include "tests/specs/dll_prueba.h"

using Interfaz = InterfazDllParametrica;

// Each case makes one wrapper call; the test library logs every call it receives, and Registro
// reads that log back, so the text shows exactly which arguments reached the library.
TEST_F(DllPruebaTest, EveryWrapperPassesExactlyTheTableArguments) {
  Interfaz dll;
  ASSERT_TRUE(dll.Cargar(Instalar("completa.dll")));
  // The full test library exports every entry in the table; kNombres names the entry whose check
  // failed.
  for (int i = 0; i < Interfaz::kNumeroFunciones; ++i)
    EXPECT_TRUE(dll.Exporta(static_cast<Interfaz::Funcion>(i))) << Interfaz::kNombres[i];
  // With no entry absent, the notice is empty.
  EXPECT_EQ(dll.AvisoAusentes(), "");

  const int h = dll.BdcLee("ABCDEF$");
  ASSERT_EQ(h, 1);
  // One BdcLee call produces two log entries: BdcLee with the code, then BdcCodigo on the handle 1
  // it returned.
  EXPECT_EQ(Registro(dll), "BdcLee(\"ABCDEF$\")\nBdcCodigo(1)\n");
  // The two options go in with the count 2, and the log shows them as the list [0,1].
  const int32_t opciones[2] = {0, 1};
  // The slot is passed by address, so the log records "slot" rather than a value.
  intptr_t ranura = 0;
  double valor = 0;
  // Each text starts as "x", so the checks after the loop show what the out-arguments hold after
  // the calls.
  PtString a = "x", b = "x", c = "x";
  struct Caso {
    std::function<void()> llamada;
    const char* registro;
  };
  // Counts and out-pointers are not always passed on. BdcValidos(7,8,2) logs only 7 and 8, and
  // BdcFactor logs only the handle and 3. Out-texts are logged as "out null" or "outs null".
  const Caso casos[] = {
      {[&] { dll.BdcValida(h, opciones, 2); }, "BdcValida(1,[0,1])\n"},
      {[&] { dll.BdcCalcula(h, opciones, 2); }, "BdcCalcula(1,[0,1])\n"},
      {[&] { dll.BdcInvalidos(h, &ranura, 2); }, "BdcInvalidos(1,slot)\n"},
      {[&] { dll.BdcValidos(7, 8, 2); }, "BdcValidos(7,8)\n"},
      {[&] { dll.BdcGloCalcula(opciones, 2); }, "BdcGloCalcula([0,1])\n"},
      {[&] { dll.BdcOpcRotulo(h, 1, 2); }, "BdcOpcRotulo(1,1,2)\n"},
      {[&] { dll.BdcFactor(h, 3, &valor); }, "BdcFactor(1,3)\n"},
      {[&] { dll.BdcPliego(h, 1, 0, "F1", nullptr); }, "BdcPliego(1,1,0,\"F1\",null)\n"},
      {[&] { dll.BdcCodParrafo(h, 1, 0, ""); }, "BdcCodParrafo(1,1,0,\"\")\n"},
      {[&] { dll.BdcTexParrafo(3, "P1"); }, "BdcTexParrafo(3,\"P1\")\n"},
      {[&] { dll.BdcComercCodigo(1, 2, 3, 4, 5); }, "BdcComercCodigo(1,2,3,4,5)\n"},
      {[&] { dll.BdcUsos(1, 2, 3); }, "BdcUsos(1,2,3)\n"},
      {[&] { dll.BdcDocCodigo(h, 0, a, b, c); }, "BdcDocCodigo(1,0,outs null)\n"},
      {[&] { dll.BdcPropValString(h, 0, 0, a, b, c); }, "BdcPropValString(1,0,0,outs null)\n"},
      {[&] { dll.BdcCodigoComponente(h, 1, 0, a); }, "BdcCodigoComponente(1,1,0,out null)\n"},
      {[&] { dll.BdcComponentePropValString(h, 1, 0, 2, a, b, c); },
       "BdcComponentePropValString(1,1,0,2,outs null)\n"},
      {[&] { dll.BdcTipoDescripcion(9); }, "BdcTipoDescripcion(9)\n"},
  };
  for (const Caso& caso : casos) {
    // The log is cleared first, so it holds only this case's call.
    VaciarRegistro(dll);
    caso.llamada();
    EXPECT_EQ(Registro(dll), caso.registro);
  }
  // The texts are copies: a text out the library leaves unwritten reads empty.
  EXPECT_EQ(a.Narrow(), "Peso");
  EXPECT_EQ(c.Narrow(), "kg");
  // A second BdcDocCodigo call writes "doc.pdf" into a and leaves c empty, so the "kg" from the
  // earlier call does not survive.
  dll.BdcDocCodigo(h, 0, a, b, c);
  EXPECT_EQ(a.Narrow(), "doc.pdf");
  EXPECT_EQ(c.Narrow(), "");
}

// A library that exports nothing still loads, and each wrapper answers its default without calling
// into it.
TEST_F(DllPruebaTest, ALibraryWithoutEntryPointsLoadsAndAnswersEveryDefault) {
  Interfaz dll;
  const std::string ruta = Instalar("ninguna.dll");
  ASSERT_TRUE(dll.Cargar(ruta));
  EXPECT_EQ(dll.Ruta().Narrow(), ruta);
  for (int i = 0; i < Interfaz::kNumeroFunciones; ++i)
    EXPECT_FALSE(dll.Exporta(static_cast<Interfaz::Funcion>(i))) << Interfaz::kNombres[i];
  EXPECT_EQ(dll.BdcCodificacion(), 0);
  // Starting at 7 shows that the wrappers write zero into the out-values even when the entry is
  // absent.
  double factor = 7, rendimiento = 7, precio = 7;
  // With the entry absent, these three wrappers return 1.
  EXPECT_EQ(dll.BdcFactor(1, 0, &factor), 1);
  EXPECT_EQ(dll.BdcRendimiento(1, 0, &rendimiento), 1);
  EXPECT_EQ(dll.BdcPrecio(1, &precio), 1);
  EXPECT_EQ(factor, 0.0);
  EXPECT_EQ(rendimiento, 0.0);
  EXPECT_EQ(precio, 0.0);
  EXPECT_EQ(dll.BdcLee("ABCDEF$"), 0);
  EXPECT_EQ(dll.BdcParNumero(1), 0);
  EXPECT_EQ(dll.BdcResumen(1).Narrow(), "");
  PtString a = "x", b = "x", c = "x";
  EXPECT_EQ(dll.BdcPropValString(1, 0, 0, a, b, c), 0);
  EXPECT_EQ(a.Narrow() + b.Narrow() + c.Narrow(), "");
  // The notice names every absent entry, five to a line; only 38 absent adds the warning.
  const std::string& aviso = dll.AvisoAusentes();
  // The notice names the library's path, and after every fifth name it breaks the line.
  EXPECT_NE(aviso.find(ruta), std::string::npos);
  EXPECT_NE(aviso.find("\nBdcCodificacion, BdcTipoPliego"), std::string::npos);
  EXPECT_NE(aviso.find("BdcGloOpcNumero, \nBdcGloParRotulo, BdcGloOpcRotulo"), std::string::npos);
  // With every entry absent, the "not a database" warning is not added.
  EXPECT_EQ(aviso.find("no parece"), std::string::npos);
}

TEST_F(DllPruebaTest, TwelveNamesComposeTheNotADatabaseNotice) {
  Interfaz dll;
  ASSERT_TRUE(dll.Cargar(Instalar("doce.dll")));
  int exportadas = 0;
  for (int i = 0; i < Interfaz::kNumeroFunciones; ++i)
    exportadas += dll.Exporta(static_cast<Interfaz::Funcion>(i));
  EXPECT_EQ(exportadas, 12);
  // Exporting twelve of the table's entries makes the notice carry both warning sentences.
  EXPECT_NE(dll.AvisoAusentes().find("Esta DLL no parece una base de datos FIEBDC-3/2002."),
            std::string::npos);
  EXPECT_NE(dll.AvisoAusentes().find("se mostrar\xE1 el aviso correspondiente."), std::string::npos);
  EXPECT_TRUE(Mensajes().empty());  // composed, never shown
}

// After Liberar, the wrappers answer their absent-entry defaults again.
TEST_F(DllPruebaTest, CallsAfterLiberarAnswerDefaults) {
  Interfaz dll;
  ASSERT_TRUE(dll.Cargar(Instalar("completa.dll")));
  ASSERT_EQ(dll.BdcLee("ABCDEF$"), 1);
  EXPECT_TRUE(dll.Liberar());
  EXPECT_FALSE(dll.Cargada());
  EXPECT_EQ(dll.Ruta().Narrow(), "");
  // Nothing jumps into the freed library.
  EXPECT_EQ(dll.BdcLee("ABCDEF$"), 0);
  EXPECT_EQ(dll.BdcResumen(1).Narrow(), "");
  double precio = 7;
  // BdcPrecio still returns 1 and zeroes the price, the same as an absent entry.
  EXPECT_EQ(dll.BdcPrecio(1, &precio), 1);
  EXPECT_EQ(precio, 0.0);
  // Nothing is loaded now, so a second Liberar returns false.
  EXPECT_FALSE(dll.Liberar());
}

// The same library is copied under three names. Names that match LAC_2002.DLL in any letter case
// ask the question once at load; the ".dllx" name does not ask.
TEST_F(DllPruebaTest, ALac2002LibraryAsksOnceWhetherToPatchBdcCierra) {
  struct Caso {
    const char* nombre;
    int respuesta;
    bool pregunta;
    bool cierra;
  };
  const Caso casos[] = {
      {"si/LAC_2002.DLL", ZAF_DIALOG_YES, true, false},
      {"no/Lac_2002.dll", ZAF_DIALOG_NO, true, true},
      {"otra/lac_2002.dllx", ZAF_DIALOG_YES, false, true},
  };
  for (const Caso& caso : casos) {
    Mensajes().clear();
    Respuesta() = caso.respuesta;
    const std::string ruta = Carpeta() + "/" + caso.nombre;
    // The file is the same in every case, so only the name and the answer decide the outcome.
    Copiar("LAC_2002.DLL", ruta);
    Interfaz dll;
    ASSERT_TRUE(dll.Cargar(ruta)) << caso.nombre;
    ASSERT_EQ(Mensajes().size(), caso.pregunta ? 1U : 0U) << caso.nombre;
    if (caso.pregunta) {
      EXPECT_EQ(Mensajes()[0].titulo, "Aviso");
      // rfind with position 0 checks that the text begins with this prefix.
      EXPECT_EQ(Mensajes()[0].texto.rfind("La DLL:\n\n" + ruta + "\n\nTiene un error conocido", 0), 0U);
    }
    const int h = dll.BdcLee("ABCDEF$");
    // BdcCierra is called twice. After a yes, neither call reaches the library and the absent
    // counter reads 3. Otherwise both calls reach the library.
    dll.BdcCierra(h);
    dll.BdcCierra(h);
    EXPECT_EQ(Llamadas(dll, "BdcCierra"), caso.cierra ? 2 : 0) << caso.nombre;
    EXPECT_EQ(dll.ContadorAusente(Interfaz::kBdcCierra), caso.cierra ? 0 : 3) << caso.nombre;
  }
}
