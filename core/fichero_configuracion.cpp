// The configuration object: its file, its lifetime and the typed access to its keys.
#include "core/fichero_configuracion.h"

#include <cstdint>

#include "core/excepciones.h"
#include "core/fichero_configuracion_interno.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "platform/os/files.h"
#include "platform/toolkit/storage/zaf_storage.h"

namespace {

constexpr std::int64_t kTamanoMaximo = 200000;

// The open key object of a section for reading, or null.
ZafStorageFile* AbrirParaLeer(ZafStorage& s, std::wstring_view seccion, std::wstring_view clave) {
  if (s.Estado() != ZAF_ERROR_NONE || s.CambiarDirectorio(seccion) != 0) return nullptr;
  return s.AbrirObjeto(clave, ZAF_FILE_READ, clave);
}

// Makes the section current, creating its missing directories (saved at once); false on failure.
bool EntrarCreando(ZafStorage& s, std::wstring_view seccion) {
  if (s.CambiarDirectorio(seccion) == 0) return true;
  std::size_t inicio = 0;
  while (inicio <= seccion.size()) {
    std::size_t fin = seccion.find(L'~', inicio);
    if (fin == std::wstring_view::npos) fin = seccion.size();
    const std::wstring_view parte = seccion.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (s.CambiarDirectorio(parte) == 0) continue;
    if (s.CrearDirectorio(parte) != 0 || s.CambiarDirectorio(parte) != 0) return false;
  }
  s.Guardar(0);
  return true;
}

// Opens the file, makes the section, and stores what `escribir` writes into the key object when it
// reports a complete write.
template <class Escritor>
void Escribir(const std::wstring& ruta, std::wstring_view seccion, std::wstring_view clave,
              Escritor escribir) {
  ZafStorage s(ruta, ZAF_FILE_READWRITE);
  if (s.Estado() != ZAF_ERROR_NONE || !EntrarCreando(s, seccion)) return;
  ZafStorageFile* objeto = s.AbrirObjeto(clave, ZAF_FILE_OPENCREATE | ZAF_FILE_READWRITE, clave);
  if (!objeto || !escribir(*objeto)) return;
  s.CerrarObjeto(objeto);
  s.Guardar(0);
}

}  // namespace

namespace configuracion {

FicheroConfiguracion*& Instancia() {
  static FicheroConfiguracion* instancia = nullptr;
  return instancia;
}

std::wstring Ancho(const std::string& texto) { return zafCodeSet.ToWide(texto); }

std::string Estrecho(const std::wstring& texto) { return zafCodeSet.ToNarrow(texto.c_str()); }

std::wstring EnDirectorioDeTrabajo(const std::string& nombre) {
  const std::wstring ancho = Ancho(nombre);
  return nombre.find('/') == std::string::npos ? L"./" + ancho : ancho;
}

std::string DirectorioDeTrabajo() { return os::CurrentDirectory().value_or("."); }

std::wstring Subseccion(std::wstring_view a, std::wstring_view b) {
  std::wstring seccion(a);
  seccion += L'~';
  seccion += b;
  return seccion;
}

}  // namespace configuracion

using configuracion::Ancho;
using configuracion::Estrecho;
using configuracion::Instancia;

FicheroConfiguracion::FicheroConfiguracion() : nombre_("config." + SiglasUsuario()) { Instalar(); }

FicheroConfiguracion::FicheroConfiguracion(const std::string& nombreFichero) : nombre_(nombreFichero) {
  Instalar();
}

std::wstring FicheroConfiguracion::Ruta() const { return configuracion::EnDirectorioDeTrabajo(nombre_); }

void FicheroConfiguracion::Instalar() {
  if (ExisteFichero(Ruta(), false)) ComprobarTamano();
  {
    ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
    // A file that does not read as a storage file would keep every setting at its default and
    // refuse every write: it is replaced by an empty one.
    const int estado = s.Estado();
    if (estado == ZAF_ERROR_FORMAT || estado == ZAF_ERROR_READ || estado == ZAF_ERROR_SEEK)
      os::RemoveFile(nombre_);
  }
  if (!ExisteFichero(Ruta(), false)) {
    ZafStorage nuevo(Ruta(), ZAF_FILE_CREATE | ZAF_FILE_READWRITE);
    if (nuevo.Estado() != ZAF_ERROR_NONE || nuevo.Guardar(0) != 0) throw error_fichero_apertura(nombre_);
  }
}

void FicheroConfiguracion::ComprobarTamano() {
  const auto tamano = os::FileSize(nombre_);
  if (!tamano || (*tamano > 0 && *tamano <= kTamanoMaximo)) return;
  os::RemoveFile(nombre_);
  FicheroConfiguracion*& instancia = Instancia();
  if (instancia && instancia->nombre_ == nombre_) {
    FicheroConfiguracion* anterior = instancia;
    instancia = nullptr;
    delete anterior;  // possibly this object: nothing of it is used below
  }
}

int FicheroConfiguracion::LeerEntero(std::wstring_view seccion, std::wstring_view clave, int defecto) const {
  ZafStorage s(Ruta(), ZAF_FILE_READ);
  ZafStorageFile* objeto = AbrirParaLeer(s, seccion, clave);
  if (!objeto) return defecto;
  std::int32_t valor = 0;
  return objeto->LeerEntero(valor) == 4 ? valor : defecto;
}

double FicheroConfiguracion::LeerReal(std::wstring_view seccion, std::wstring_view clave,
                                      double defecto) const {
  ZafStorage s(Ruta(), ZAF_FILE_READ);
  ZafStorageFile* objeto = AbrirParaLeer(s, seccion, clave);
  if (!objeto) return defecto;
  double valor = 0;
  return objeto->LeerReal(valor) == 8 ? valor : defecto;
}

bool FicheroConfiguracion::LeerLogico(std::wstring_view seccion, std::wstring_view clave,
                                      bool defecto) const {
  return LeerEntero(seccion, clave, defecto ? 1 : 0) != 0;
}

std::string FicheroConfiguracion::LeerTexto(std::wstring_view seccion, std::wstring_view clave,
                                            const std::string& defecto) const {
  ZafStorage s(Ruta(), ZAF_FILE_READ);
  ZafStorageFile* objeto = AbrirParaLeer(s, seccion, clave);
  if (!objeto) return defecto;
  std::wstring texto;
  const int bytes = objeto->LeerTexto(texto);
  if (texto.empty() || bytes != static_cast<int>(texto.size()) + 2) return defecto;
  return Estrecho(texto);
}

void FicheroConfiguracion::EscribirEntero(std::wstring_view seccion, std::wstring_view clave,
                                          int valor) const {
  Escribir(Ruta(), seccion, clave, [valor](ZafFile& f) { return f.EscribirEntero(valor) == 4; });
}

void FicheroConfiguracion::EscribirReal(std::wstring_view seccion, std::wstring_view clave,
                                        double valor) const {
  Escribir(Ruta(), seccion, clave, [valor](ZafFile& f) { return f.EscribirReal(valor) == 8; });
}

void FicheroConfiguracion::EscribirLogico(std::wstring_view seccion, std::wstring_view clave,
                                          bool valor) const {
  EscribirEntero(seccion, clave, valor ? 1 : 0);
}

void FicheroConfiguracion::EscribirTexto(std::wstring_view seccion, std::wstring_view clave,
                                         const std::string& valor) const {
  const std::wstring ancho = Ancho(valor);
  Escribir(Ruta(), seccion, clave,
           [&](ZafFile& f) { return f.EscribirTexto(ancho) == static_cast<int>(valor.size()) + 2; });
}

FicheroConfiguracion* ObtenerConfiguracion() {
  FicheroConfiguracion*& instancia = Instancia();
  if (instancia) instancia->ComprobarTamano();
  if (!instancia) {
    try {
      instancia = new FicheroConfiguracion();
    } catch (const error_fichero& e) {
      const GestorErrores gestor;
      gestor.EscribirExcepcion(e);
      gestor.Notificar(e.what());
      throw std::runtime_error(BuscarLiteral("L_FICCONSI_1"));
    }
  }
  return instancia;
}

void LiberarConfiguracion() {
  FicheroConfiguracion*& instancia = Instancia();
  delete instancia;
  instancia = nullptr;
}
