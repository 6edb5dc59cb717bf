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

// The storage's status after a step failed; a failure that set none is a refused write.
int EstadoDeFallo(int estado) { return estado != ZAF_ERROR_NONE ? estado : ZAF_ERROR_WRITE; }

// Opens the file, makes the section, and stores what `escribir` writes into the key object when it
// reports a complete write. Answers 0 when stored, else the status of the step that failed (the
// storage's, the key object's, or ZAF_ERROR_WRITE); nothing is stored then.
template <class Escritor>
int Escribir(const std::wstring& ruta, std::wstring_view seccion, std::wstring_view clave,
             Escritor escribir) {
  ZafStorage s(ruta, ZAF_FILE_READWRITE);
  if (s.Estado() != ZAF_ERROR_NONE) return s.Estado();
  if (!EntrarCreando(s, seccion)) return EstadoDeFallo(s.Estado());
  ZafStorageFile* objeto = s.AbrirObjeto(clave, ZAF_FILE_OPENCREATE | ZAF_FILE_READWRITE, clave);
  if (!objeto) return EstadoDeFallo(s.Estado());
  if (!escribir(*objeto)) return EstadoDeFallo(objeto->Estado());
  s.CerrarObjeto(objeto);
  // The storage's status also keeps the misses of the section lookups above; a failed save is one
  // that sets a status of its own.
  const int antes = s.Estado();
  const int guardado = s.Guardar(0);
  if (guardado > 0) return guardado;
  return guardado < 0 && s.Estado() != antes ? s.Estado() : ZAF_ERROR_NONE;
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

bool LeerTextoGuardado(ZafFile& objeto, std::string& texto) {
  std::wstring ancho;
  objeto.LeerTexto(ancho);
  if (ancho.empty() || objeto.Estado() != ZAF_ERROR_NONE) return false;
  texto = Estrecho(ancho);
  return true;
}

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
  std::string texto;
  if (!objeto || !configuracion::LeerTextoGuardado(*objeto, texto)) return defecto;
  return texto;
}

int FicheroConfiguracion::EscribirEntero(std::wstring_view seccion, std::wstring_view clave,
                                         int valor) const {
  return Escribir(Ruta(), seccion, clave, [valor](ZafFile& f) { return f.EscribirEntero(valor) == 4; });
}

int FicheroConfiguracion::EscribirReal(std::wstring_view seccion, std::wstring_view clave,
                                       double valor) const {
  return Escribir(Ruta(), seccion, clave, [valor](ZafFile& f) { return f.EscribirReal(valor) == 8; });
}

int FicheroConfiguracion::EscribirLogico(std::wstring_view seccion, std::wstring_view clave,
                                         bool valor) const {
  return EscribirEntero(seccion, clave, valor ? 1 : 0);
}

int FicheroConfiguracion::EscribirTexto(std::wstring_view seccion, std::wstring_view clave,
                                        const std::string& valor) const {
  // Characters 0x80-0x9F widen beyond U+00FF (the euro sign to U+20AC): the storage then keeps the
  // text in its 16-bit form, which reads back to the same bytes.
  const std::wstring ancho = Ancho(valor);
  if (Estrecho(ancho) != valor) return ZAF_ERROR_WRITE;
  return Escribir(Ruta(), seccion, clave, [&](ZafFile& f) {
    const int escritos = f.EscribirTexto(ancho);
    return f.Estado() == ZAF_ERROR_NONE && escritos > 0;
  });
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
