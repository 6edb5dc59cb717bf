// The program started where no desktop display can be reached: it ends by itself with code 1 and
// says, in the user's language, what it needs and how to reach it, instead of letting Qt abort.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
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

// Runs the program without a display but what `entorno` names (the variables set, and after "--"
// the program's arguments), in the language `lang`, with `antes` written before it: its output
// goes into salida.txt and error.txt, its exit code into codigo.txt. No server of the machine's
// own is found by chance: the runtime folder is an empty one.
void EjecutarSinPantalla(const std::string& entorno, const char* lang, const char* antes = "") {
  const std::size_t corte = entorno.find("--");
  const std::string variables = entorno.substr(0, corte);
  const std::string argumentos = corte == std::string::npos ? "" : entorno.substr(corte + 2);
  const std::string orden =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES "
      "XDG_RUNTIME_DIR=\"$PWD\" LANG=" +
      std::string(lang) + " " + variables + " " + antes + "'" KALVIO_PROGRAM "' " + argumentos +
      " >salida.txt 2>error.txt; echo $? >codigo.txt";
  ASSERT_EQ(std::system(orden.c_str()), 0);
}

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

// A port of this machine taken by a listening socket while it lives.
class PuertoOcupado {
 public:
  PuertoOcupado() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t largo = sizeof direccion;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&direccion), largo) != 0 ||
        ::listen(socket_, 1) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&direccion), &largo) != 0)
      return;
    puerto_ = ntohs(direccion.sin_port);
  }
  ~PuertoOcupado() {
    if (socket_ >= 0) ::close(socket_);
  }
  PuertoOcupado(const PuertoOcupado&) = delete;
  PuertoOcupado& operator=(const PuertoOcupado&) = delete;
  int Puerto() const { return puerto_; }

 private:
  int socket_;
  int puerto_ = 0;
};

// A display named but not reachable, whatever the cause: no server answers at the display, the
// platform is misspelt or has no screen, the VNC port is taken. The program ends with 1 (never a
// signal), says what named the display in the user's language and how to reach the program, and
// none of Qt's own start-up messages reaches the user.
TEST(ArranqueSinPantallaTest, ADisplayThatCannotBeReachedEndsWithOneAndSaysWhatNamedIt) {
  DirectorioTemporal directorio;
  PuertoOcupado ocupado;
  ASSERT_GT(ocupado.Puerto(), 0);
  const std::string vnc = "QT_QPA_PLATFORM=vnc:port=" + std::to_string(ocupado.Puerto());
  struct Fallo {
    std::string entorno;   // the variables set, and after "--" the program's arguments
    std::string nombrada;  // what the message names
  };
  const Fallo fallos[] = {
      {"DISPLAY=:99", "DISPLAY=:99"},
      {"DISPLAY=localhost:10.0", "DISPLAY=localhost:10.0"},
      {"QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=xcb"},
      {"WAYLAND_DISPLAY=wayland-99", "WAYLAND_DISPLAY=wayland-99"},
      {"QT_QPA_PLATFORM=vnx", "QT_QPA_PLATFORM=vnx"},
      {"QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-99",
       "QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=wayland-99"},
      {"QT_QPA_PLATFORM=linuxfb:fb=/dev/ninguno", "QT_QPA_PLATFORM=linuxfb:fb=/dev/ninguno"},
      {vnc, vnc},
      {"-- -platform vnx", "-platform vnx"},
      {"DISPLAY=:99 -- --display :98", "DISPLAY=:99, --display :98"},
  };
  const Caso idiomas[] = {{"es_ES.UTF-8", "es", "ES", "pantalla"},
                          {"en_GB.UTF-8", "en", "GB", "display"},
                          {"pt_PT.UTF-8", "pt", "PT", "ecr"}};
  // Each failure in one of the languages, in turn.
  for (std::size_t i = 0; i < std::size(fallos); ++i) {
    const Fallo& f = fallos[i];
    const Caso& c = idiomas[i % std::size(idiomas)];
    SCOPED_TRACE(f.entorno + " " + c.lang);
    EjecutarSinPantalla(f.entorno, c.lang);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(LeerTexto("codigo.txt"), "1\n");
    CargarLiterales(c.idioma, c.pais);
    std::string esperado = os::Windows1252ToUtf8(BuscarLiteral("L_VALIDADOR_29"));
    ASSERT_NE(esperado.find("%s"), std::string::npos);
    esperado.replace(esperado.find("%s"), 2, f.nombrada);
    EXPECT_EQ(LeerTexto("error.txt"), esperado + "\n");
    EXPECT_NE(esperado.find(c.palabra), std::string::npos);
    for (const char* medio : {"QT_QPA_PLATFORM=vnc", "5900", "ssh -X", "ssh -L"})
      EXPECT_NE(esperado.find(medio), std::string::npos) << medio;
    EXPECT_EQ(LeerTexto("salida.txt"), "");
  }
  VaciarLiterales();
}

// A platform setting with a number its platform cannot use (Qt would cut the port to 16 bits and
// listen elsewhere, or skip the value): the program ends with 1 before Qt starts anything, naming
// the setting and the option, in the user's language.
TEST(ArranqueSinPantallaTest, AnUnusableNumberInThePlatformSettingEndsWithOneAndNamesIt) {
  DirectorioTemporal directorio;
  struct Fallo {
    std::string entorno;   // the variables set, and after "--" the program's arguments
    std::string nombrada;  // what the message names
    std::string opcion;
  };
  const Fallo fallos[] = {
      {"QT_QPA_PLATFORM=vnc:port=99999", "QT_QPA_PLATFORM=vnc:port=99999", "port=99999"},
      {"QT_QPA_PLATFORM=vnc:size=1024x768:port=-5", "QT_QPA_PLATFORM=vnc:size=1024x768:port=-5", "port=-5"},
      {"-- -platform vnc:size=0x0", "-platform vnc:size=0x0", "size=0x0"},
      {"QT_QPA_PLATFORM=linuxfb:offset=ax0", "QT_QPA_PLATFORM=linuxfb:offset=ax0", "offset=ax0"},
      // VNC's screen has no offset, but one written wrong is refused all the same.
      {"QT_QPA_PLATFORM=vnc:port=0:offset=10", "QT_QPA_PLATFORM=vnc:port=0:offset=10", "offset=10"},
  };
  const Caso idiomas[] = {{"es_ES.UTF-8", "es", "ES", "pantalla"},
                          {"en_GB.UTF-8", "en", "GB", "display"},
                          {"pt_PT.UTF-8", "pt", "PT", "ecr"},
                          {"es_MX.UTF-8", "es", "MX", "pantalla"}};
  for (std::size_t i = 0; i < std::size(fallos); ++i) {
    const Fallo& f = fallos[i];
    const Caso& c = idiomas[i % std::size(idiomas)];
    SCOPED_TRACE(f.entorno + " " + c.lang);
    // A program that started a server instead would wait for a viewer: the time limit ends it.
    EjecutarSinPantalla(f.entorno, c.lang, "timeout 60 ");
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(LeerTexto("codigo.txt"), "1\n");
    CargarLiterales(c.idioma, c.pais);
    std::string esperado = os::Windows1252ToUtf8(BuscarLiteral("L_VALIDADOR_33"));
    for (const std::string* parte : {&f.nombrada, &f.opcion}) {
      const std::size_t marca = esperado.find("%s");
      ASSERT_NE(marca, std::string::npos);
      esperado.replace(marca, 2, *parte);
    }
    EXPECT_EQ(LeerTexto("error.txt"), esperado + "\n");
    EXPECT_NE(esperado.find(c.palabra), std::string::npos);
    EXPECT_EQ(LeerTexto("salida.txt"), "");
  }
  VaciarLiterales();
}

}  // namespace
