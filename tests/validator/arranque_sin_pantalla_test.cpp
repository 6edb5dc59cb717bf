// The program started where no desktop display can be reached: it ends by itself with code 1 and
// says, in the user's language, what it needs and how to reach it, instead of letting Qt abort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/literales.h"
#include "platform/os/codepage.h"
#include "tests/support/directorio_temporal.h"
#include "tests/validator/ventana_prueba.h"

namespace {

struct Caso {
  const char* lang;  // the environment's language
  const char* idioma;
  const char* pais;
  const char* palabra;  // a word of that language's text
};

TEST(ArranqueSinPantallaTest, WithoutDisplayItEndsWithOneAndSaysHowToReachOneInTheUsersLanguage) {
  DirectorioTemporal directorio;
  const Caso casos[] = {{"C", "es", "ES", "pantalla"},
                        {"es_ES.UTF-8", "es", "ES", "pantalla"},
                        {"es_MX.UTF-8", "es", "MX", "pantalla"},
                        {"en_GB.UTF-8", "en", "GB", "display"},
                        {"pt_PT.UTF-8", "pt", "PT", "ecr"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lang);
    // Every variable through which Qt could find a platform is taken away; the shell tells an end
    // by a signal as 128 and more.
    const std::string orden = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL ") +
                              "-u LC_MESSAGES LANG=" + c.lang +
                              " '" KALVIO_PROGRAM "' >salida.txt 2>error.txt; " + "echo $? >codigo.txt";
    ASSERT_EQ(std::system(orden.c_str()), 0);
    EXPECT_EQ(LeerTexto("codigo.txt"), "1\n");
    CargarLiterales(c.idioma, c.pais);
    const std::string esperado = os::Windows1252ToUtf8(BuscarLiteral("L_VALIDADOR_28")) + "\n";
    EXPECT_EQ(LeerTexto("error.txt"), esperado);
    EXPECT_NE(esperado.find(c.palabra), std::string::npos);
    for (const char* medio : {"QT_QPA_PLATFORM=vnc", "5900", "ssh -X"})
      EXPECT_NE(esperado.find(medio), std::string::npos) << medio;
    EXPECT_EQ(LeerTexto("salida.txt"), "");
  }
  VaciarLiterales();
}

}  // namespace
