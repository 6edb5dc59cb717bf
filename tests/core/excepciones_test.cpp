/*
 * Checks the program's exceptions, each of which builds its message from the loaded language's
 * texts with its arguments inserted. The text is fixed at construction, so a copy made while
 * English was loaded keeps its English message after Spanish is loaded again. The tests also check
 * which standard classes each exception derives from.
 */
#include "core/excepciones.h"

#include <gtest/gtest.h>

#include "core/literales.h"

namespace {

TEST(ExcepcionesTest, TextsInSpanishAndEnglish) {
  CargarLiterales("es", "ES");
  const error_fichero_apertura apertura("datos.bc3");
  EXPECT_STREQ(apertura.what(), "Error de apertura en fichero <datos.bc3>");
  EXPECT_EQ(apertura.Fichero(), "datos.bc3");
  EXPECT_STREQ(zinc_cast_imposible("ACEPTAR", "ZafString", "ZafButton").what(),
               "No se pudo convertir el recurso ACEPTAR\r\nZafString->ZafButton>.");
  EXPECT_STREQ(zinc_recurso_ventana_nula("BARRA").what(),
               "No se pudo obtener el recurso de una ventana nula BARRA");
  EXPECT_STREQ(zinc_recurso_inexistente("BARRA", "ESTADO").what(),
               "No se pudo obtener el recurso BARRA[ESTADO]");

  CargarLiterales("en", "GB");
  EXPECT_STREQ(error_fichero_apertura("x").what(), "Opening error en fichero <x>");
  // Copying the derived exception into a zinc_error keeps its message.
  const zinc_error copia = zinc_recurso_inexistente("A", "B");
  CargarLiterales("es", "ES");
  EXPECT_STREQ(copia.what(), "It is not possible to obtain the resource A[B]");
}

TEST(ExcepcionesTest, Hierarchy) {
  EXPECT_THROW(throw error_fichero_apertura("f"), std::runtime_error);
  EXPECT_THROW(throw zinc_cast_imposible("a", "b", "c"), zinc_error);
  EXPECT_THROW(throw zinc_recurso_inexistente("a", "b"), std::logic_error);
  EXPECT_THROW(throw interrupcion_proceso("x"), std::runtime_error);
}

}  // namespace
