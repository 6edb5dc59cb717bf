// The database manager's copy, reindexing, reorganising and title file.
#include "persistence/base_gbd.h"

#include <cstdio>
#include <string>

#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace {

constexpr std::size_t kLargoTitulo = 255;
constexpr std::size_t kLargoLineaLeida = 65536;  // bytes of the first line looked at

// Closes a C file when leaving scope.
struct Fichero {
  std::FILE* f;
  ~Fichero() {
    if (f) std::fclose(f);
  }
};

}  // namespace

bool BaseGBD::Copiar(std::string destino, const std::string& nombreDestino) {
  const std::string origen = Ruta();
  const std::string copia = RutaBaseDatos(QuitarSeparadoresFinales(std::move(destino)), nombreDestino);
  if (!base_) {
    estado_ = PtBase::POET()->GetBase(servidor_.c_str(), origen.c_str(), base_, 2);
    if (!base_) MensajeEstado();  // the copy needs the data base: a failed get raises
  }
  const int modo = base_->GetOpenMode();
  Comprobar(base_->Close());
  // The closed base's hold goes too, so that the reopening below takes the only one of this
  // manager.
  PtBase* cerrada = base_;
  base_ = nullptr;
  Liberar(cerrada);
  PtBase fresca;
  Comprobar(fresca.Copy(origen.c_str(), copia.c_str()));
  return Abrir(static_cast<std::uint16_t>(modo));
}

void BaseGBD::Mantener(const std::string& ruta, OperacionMantenimiento operacion, bool cerrarAntes) {
  PtBase fresca;
  Comprobar(fresca.Connect("LOCAL"));
  if (cerrarAntes && EstaAbierta()) Cerrar();
  Comprobar((fresca.*operacion)(ruta.c_str(), 1, nullptr));
}

void BaseGBD::Reindexar() { Mantener(Ruta(), &PtBase::ReIndex, true); }

void BaseGBD::Reorganizar() { Mantener(Ruta(), &PtBase::Reorg, true); }

void BaseGBD::ReorganizarMmnts() { Mantener(RutaMmnts(), &PtBase::Reorg, true); }

// The opening's reorganisation of a damaged second base: the second base did not open, and the
// data base just opened stays open.
void BaseGBD::ReorganizarSoloMmnts() { Mantener(RutaMmnts(), &PtBase::Reorg, false); }

PtString BaseGBD::LeerTitulo() {
  if (!base_ && NombreBaseDatosValido(nombre_)) LeerFicheroTitulo(Ruta(), titulo_);
  return titulo_;
}

void BaseGBD::LeerFicheroTitulo(const std::string& ruta, PtString& titulo) {
  Fichero fichero{os::OpenFile(ruta + "/titulo.txt", "rb")};
  if (!fichero.f) return;
  // The first line with its line end, read as text: "\r\n" counts as one line end.
  std::string linea;
  for (int c; linea.size() < kLargoLineaLeida && (c = std::fgetc(fichero.f)) != EOF;) {
    linea += static_cast<char>(c);
    if (c == '\n') break;
  }
  if (linea.size() >= 2 && linea[linea.size() - 2] == '\r' && linea.back() == '\n')
    linea.erase(linea.size() - 2, 1);
  // The file is UTF-8; an older file in Windows-1252 is taken as it is.
  std::string texto = os::Utf8ToWindows1252(linea).value_or(linea);
  if (texto.size() > kLargoTitulo) texto.resize(kLargoTitulo);
  titulo = PtString(texto);
}
