// The error manager and its process-wide state: the main path, the count of live managers and
// the handlers the main manager replaced.
//
// Entry of the error log (UTF-8, every line ended by LF; CR LF inside a text becomes LF):
//   "######## ERROR ########"
//   date and time in the running locale's format
//   (empty line)
//   the text, one or more lines
//   "######## ###### ########"
//   (empty line)
//   (empty line)
#include "core/gestor_errores.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/literales.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/error_system.h"
#include "platform/toolkit/i18n.h"

namespace {

constexpr const char* kFicheroErrores = "error.err";
constexpr const char* kModulo = "GESTERRO";

struct EstadoGestores {
  std::optional<std::string> rutaPrincipal;
  int instancias = 0;
  std::terminate_handler manejadorAnterior = nullptr;
  ZafErrorSystem* sistemaAnterior = nullptr;
  ZafErrorSystem* sistemaPropio = nullptr;
};

EstadoGestores& Estado() {
  static EstadoGestores estado;
  return estado;
}

std::wstring Ensanchar(const std::string& texto) { return zafCodeSet.ToWide(texto); }

// The current date and time in the running locale's format, as narrow text.
std::string FechaHora() {
  ZafIChar buffer[128];
  ZafFormatCurrentTime(buffer, 128);
  return zafCodeSet.ToNarrow(buffer);
}

std::string SinRetornos(const std::string& texto) {
  std::string salida;
  salida.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
    salida += texto[i];
  }
  return salida;
}

// Text of an entry that carries its place in this module.
std::string Localizado(const std::string& texto, int linea) {
  return texto + "\n" + FechaHora() + "\nLinea: " + std::to_string(linea) + "\nFichero: " + kModulo;
}

}  // namespace

GestorErrores::GestorErrores(const std::string& fichero) {
  const std::optional<std::string> actual = os::CurrentDirectory();
  // The whole path, whatever its length; a working directory that cannot be named leaves the
  // relative name, which still means the working directory.
  ruta_ = actual ? *actual + (actual->back() == '/' ? "" : "/") + fichero : fichero;
  EstadoGestores& e = Estado();
  if (!e.rutaPrincipal) {
    e.rutaPrincipal = ruta_;
    e.manejadorAnterior = std::set_terminate(&ManejarExcepcionNoEsperada);
    e.sistemaAnterior = zafErrorSystem;
    e.sistemaPropio = new ZafErrorSystem();
    zafErrorSystem = e.sistemaPropio;
  }
  ++e.instancias;
}

GestorErrores::GestorErrores() : ruta_(kFicheroErrores) {
  EstadoGestores& e = Estado();
  if (!e.rutaPrincipal) {
    GuardaSistemaErrores guarda;
    guarda.Poner(new ZafErrorSystem());
    Escribir(BuscarLiteral("L_GESTERRO_1"));
    Notificar(BuscarLiteral("L_GESTERRO_2"));
    std::exit(1);
  }
  ruta_ = *e.rutaPrincipal;
  ++e.instancias;
}

GestorErrores::~GestorErrores() {
  EstadoGestores& e = Estado();
  if (--e.instancias > 0) return;
  e.rutaPrincipal.reset();
  std::set_terminate(e.manejadorAnterior);
  e.manejadorAnterior = nullptr;
  if (zafErrorSystem == e.sistemaPropio) zafErrorSystem = e.sistemaAnterior;
  delete e.sistemaPropio;
  e.sistemaPropio = nullptr;
  e.sistemaAnterior = nullptr;
}

bool GestorErrores::Escribir(const std::string& texto) const {
  const std::string entrada = "######## ERROR ########\n" + FechaHora() + "\n\n" + SinRetornos(texto) +
                              "\n######## ###### ########\n\n\n";
  std::FILE* f = os::OpenFile(ruta_, "ab");
  if (!f) return false;
  const std::string utf8 = os::Windows1252ToUtf8(entrada);
  const bool escrito = std::fwrite(utf8.data(), 1, utf8.size(), f) == utf8.size();
  return std::fclose(f) == 0 && escrito;
}

bool GestorErrores::EscribirExcepcion(const std::exception& excepcion) const {
  return Escribir(excepcion.what());
}

bool GestorErrores::EscribirExcepcionLocalizada(const std::exception& excepcion) const {
  return Escribir(Localizado(excepcion.what(), __LINE__));
}

bool GestorErrores::EscribirExcepcionNoEsperada() const {
  return Escribir(Localizado(BuscarLiteral("L_GESTERRO_6") + "\n", __LINE__));
}

void GestorErrores::Notificar(const std::string& texto) const {
  if (!zafErrorSystem) return;
  zafErrorSystem->ReportError(nullptr, Ensanchar(BuscarLiteral("L_GESTERRO_3")).c_str(),
                              Ensanchar(texto).c_str());
}

bool HayGestorErroresPrincipal() { return Estado().rutaPrincipal.has_value(); }

std::unique_ptr<GestorErrores> CrearGestorErroresPrincipal() {
  return std::make_unique<GestorErrores>(kFicheroErrores);
}

void ManejarExcepcionNoEsperada() {
  if (!HayGestorErroresPrincipal()) {
    GuardaSistemaErrores guarda;
    guarda.Poner(new ZafErrorSystem());
    zafErrorSystem->ReportError(nullptr, Ensanchar(BuscarLiteral("L_GESTERRO_4")).c_str(),
                                Ensanchar(BuscarLiteral("L_GESTERRO_5")).c_str());
    std::exit(1);
  }
  GestorErrores gestor;
  gestor.EscribirExcepcionNoEsperada();
  gestor.Notificar(BuscarLiteral("L_GESTERRO_2"));
  std::exit(1);
}

GuardaSistemaErrores::GuardaSistemaErrores() { zafErrorSystem = nullptr; }

GuardaSistemaErrores::~GuardaSistemaErrores() {
  if (zafErrorSystem == instalado_) zafErrorSystem = nullptr;
  delete instalado_;
}

void GuardaSistemaErrores::Poner(ZafErrorSystem* sistema) {
  delete instalado_;
  instalado_ = sistema;
  zafErrorSystem = sistema;
}
