// The colours of data fields: the table colours and their configuration keys, the object-colour
// settings text and a button's colours taken from it.
#include <gtest/gtest.h>

#include <string>

#include "core/fichero_configuracion.h"
#include "tests/support/directorio_temporal.h"
#include "validator/controls/boton_derivado.h"
#include "validator/controls/colores_objetos.h"
#include "validator/controls/colores_tablas.h"

namespace {

// Each test starts from the colours 2, 253, 4 and 253, because TearDown sets them back and frees
// the configuration, so one test's changes never reach the next.
class ColoresTablasTest : public ::testing::Test {
 protected:
  void TearDown() override {
    PonerColorTextoNormal(2);
    PonerColorFondoNormal(253);
    PonerColorTextoLectura(4);
    PonerColorFondoLectura(253);
    LiberarConfiguracion();
  }
  DirectorioTemporal directorio_;
};

TEST_F(ColoresTablasTest, TextColoursAreTheConfigurationsKind8Defaults) {
  EXPECT_EQ(ColorTextoNormal(), 2);
  EXPECT_EQ(ColorFondoNormal(), 253);
  EXPECT_EQ(ColorTextoLectura(), 4);
  EXPECT_EQ(ColorFondoLectura(), 253);
  FicheroConfiguracion& c = *ObtenerConfiguracion();
  // Kind 8 with 0x20 follows the normal text colour and with 0x10 the read-only one; the setters
  // below change what ColorTabla returns.
  EXPECT_EQ(c.ColorTabla(8, 0x20), 2);
  EXPECT_EQ(c.ColorTabla(8, 0x10), 4);
  PonerColorTextoNormal(9);
  PonerColorTextoLectura(11);
  EXPECT_EQ(c.ColorTabla(8, 0x20), 9);
  EXPECT_EQ(c.ColorTabla(8, 0x10), 11);
}

TEST_F(ColoresTablasTest, SavedColoursLoadBackUnderTheirKeys) {
  PonerColorTextoNormal(1);
  PonerColorFondoNormal(7);
  PonerColorTextoLectura(3);
  PonerColorFondoLectura(15);
  GuardarColoresTablas();
  FicheroConfiguracion& c = *ObtenerConfiguracion();
  // In these keys, 00000008 marks a text colour and 00000002 a background colour, while 000000E4
  // marks normal fields and 000000D4 read-only ones.
  EXPECT_EQ(c.LeerEntero(L"COLOR_TABLAS", L"00000008 000000E4", 0), 1);
  EXPECT_EQ(c.LeerEntero(L"COLOR_TABLAS", L"00000002 000000E4", 0), 7);
  EXPECT_EQ(c.LeerEntero(L"COLOR_TABLAS", L"00000008 000000D4", 0), 3);
  EXPECT_EQ(c.LeerEntero(L"COLOR_TABLAS", L"00000002 000000D4", 0), 15);

  // The colours go back to the defaults first, so the values 1, 7 and 3 below can only come from
  // the load.
  PonerColorTextoNormal(2);
  PonerColorFondoNormal(253);
  PonerColorTextoLectura(4);
  PonerColorFondoLectura(253);
  // A stored number beyond a byte is held at 255 rather than wrapped.
  c.EscribirEntero(L"COLOR_TABLAS", L"00000002 000000D4", 300);
  CargarColoresTablas();
  EXPECT_EQ(ColorTextoNormal(), 1);
  EXPECT_EQ(ColorFondoNormal(), 7);
  EXPECT_EQ(ColorTextoLectura(), 3);
  EXPECT_EQ(ColorFondoLectura(), 255);
}

TEST(ColoresObjetos, SettingsTextReadsEntriesClosedByABar) {
  ColoresObjetos colores;
  // Each entry ends with a bar, so "||" gives an entry with an empty name and the last "C", which
  // has no bar, is not read. A missing colour is 0 for text and 15 for background, and a text
  // number too big for int32 is held at 2147483647.
  colores.Leer("A\\COLOR_TEXTO=3;COLOR_FONDO=9;|B\\COLOR_FONDO=1;||D|E\\COLOR_TEXTO=99999999999;|C");
  ASSERT_EQ(colores.Entradas().Numero(), 5);
  struct Caso {
    const char* nombre;
    int32_t texto, fondo;
  } casos[] = {{"A", 3, 9}, {"B", 0, 1}, {"", 0, 15}, {"D", 0, 15}, {"E", 2147483647, 15}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(colores.Entradas()[i].nombre, casos[i].nombre);
    EXPECT_EQ(colores.Entradas()[i].colorTexto, casos[i].texto) << casos[i].nombre;
    EXPECT_EQ(colores.Entradas()[i].colorFondo, casos[i].fondo) << casos[i].nombre;
  }
  EXPECT_FALSE(colores.Existe("C"));
  // When no entry has that name, Buscar still gives one under it, with the colours 0 and 15.
  const ColorObjeto ausente = colores.Buscar("C");
  EXPECT_EQ(ausente.nombre, "C");
  EXPECT_EQ(ausente.colorTexto, 0);
  EXPECT_EQ(ausente.colorFondo, 15);
}

TEST(ColoresObjetos, OnlyEntriesWithAColourOfTheirOwnAreWritten) {
  EXPECT_EQ((ColorObjeto{"X", 253, 254}.Escribir()), "");
  EXPECT_EQ((ColorObjeto{"X", 254, 253}.Escribir()), "");
  EXPECT_EQ((ColorObjeto{"X", 253, 7}.Escribir()), "X\\COLOR_TEXTO=253;COLOR_FONDO=7;|");
  ColoresObjetos colores;
  colores.Leer("A\\COLOR_TEXTO=3;COLOR_FONDO=9;|");
  // B's pair 253/254 writes nothing, A is replaced where it stood and C is added after it.
  colores.Reemplazar("B", 253, 254);
  colores.Reemplazar("A", -1, 12);
  colores.Reemplazar("C", 1, 2);
  EXPECT_EQ(colores.Escribir(), "A\\COLOR_TEXTO=-1;COLOR_FONDO=12;|C\\COLOR_TEXTO=1;COLOR_FONDO=2;|");
}

TEST(BotonDerivadoColores, ColoursComeFromItsEntryOrTheObjectsOne) {
  struct Caso {
    const char* que;
    std::string ajustes;
    int texto, fondo;
  } casos[] = {
      {"empty settings", "", 254, 252},
      {"its own entry", "OBJETO\\COLOR_TEXTO=1;COLOR_FONDO=2;|TIPO\\COLOR_TEXTO=5;COLOR_FONDO=260;|", 5, 4},
      {"only OBJETO", "OBJETO\\COLOR_TEXTO=1;COLOR_FONDO=2;|", 1, 2},
      {"neither: unchanged", "OTRO\\COLOR_TEXTO=1;COLOR_FONDO=2;|", 6, 7},
  };
  for (const Caso& c : casos) {
    // A new button for each case, named TIPO and set to 6/7, lets the last case show that the
    // colours stay unchanged.
    BotonDerivado boton(0, 0, 3, 1, L"");
    boton.SetStringID(L"TIPO");
    boton.SetTextColor(6);
    boton.SetBackgroundColor(7);
    boton.AplicarColores(c.ajustes);
    EXPECT_EQ(boton.TextColor(), c.texto) << c.que;
    EXPECT_EQ(boton.BackgroundColor(), c.fondo) << c.que;
  }
}

}  // namespace
