// Listing settings of the configuration: template files of the built-in listings, the user's own
// listings and the ordered lists of chosen bank and work listings.
//
//   section                          key                   type  meaning
//   "METALISTADOS"                   built-in listing name text  template file of a built-in listing
//   "METALISTADOS_USUARIO~<n>"       "FICHERO"             text  template file of user listing n
//                                    "TITULO"              text  its title; the listing exists while
//                                                                the title is not empty
//                                    "TIPO", "ESTADO", "SELECCION"  int (-1 unset)
//   "USUARIO_BANCO", "USUARIO_OBRA"  "0", "1", "2", ...    int   the chosen listings in order; the
//                                                                list ends at the first missing key
//   "USUARIO"                        built-in listing name int   older layout: position of a listing;
//                                                                while one is there, works have no
//                                                                default list
#include <climits>
#include <string>
#include <vector>

#include "core/catalogo_listados.h"
#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"
#include "platform/toolkit/storage/zaf_storage.h"

namespace {

constexpr const wchar_t* kMetalistados = L"METALISTADOS";
constexpr const wchar_t* kMetalistadosUsuario = L"METALISTADOS_USUARIO";
constexpr const wchar_t* kUsuario = L"USUARIO";
constexpr int kUltimoListadoUsuarioObra = 6998;

std::wstring SeccionUsuario(int listado) {
  return std::wstring(kMetalistadosUsuario) + L"~" + std::to_wstring(listado);
}

// The key of a built-in listing; "" for the rows without a name, which have no key.
std::wstring NombreListado(int listado) {
  const std::string_view nombre = CatalogoListados[static_cast<std::size_t>(listado)].nombre;
  return {nombre.begin(), nombre.end()};
}

// The leading decimal number of a name ("12x" is 12); 0 when it does not start with one.
int NumeroDeNombre(const std::wstring& nombre) {
  std::size_t i = 0;
  const bool negativo = i < nombre.size() && nombre[i] == L'-';
  if (negativo || (i < nombre.size() && nombre[i] == L'+')) ++i;
  long long valor = 0;
  for (; i < nombre.size() && nombre[i] >= L'0' && nombre[i] <= L'9'; ++i) {
    valor = valor * 10 + (nombre[i] - L'0');
    if (valor > INT_MAX) return negativo ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negativo ? -valor : valor);
}

const wchar_t* SeccionListados(bool banco) { return banco ? L"USUARIO_BANCO" : L"USUARIO_OBRA"; }

// Whether the "USUARIO" section holds the position of some built-in listing (the older layout).
bool HayListadosAntiguos(ZafStorage& s) {
  if (s.CambiarDirectorio(kUsuario) != 0) return false;
  ZafStorageSearch b;
  for (int r = s.BuscarPrimero(b, L"*"); r == 0; r = s.BuscarSiguiente(b)) {
    for (const FilaListado& fila : CatalogoListados) {
      if (!fila.nombre.empty() && NombreListado(fila.numero) == b.nombre) return true;
    }
  }
  return false;
}

}  // namespace

std::string FicheroConfiguracion::FicheroMetalistadoDefecto(int listado) const {
  if (!EsListadoPredefinido(listado)) return "";
  const FilaListado& fila = CatalogoListados[static_cast<std::size_t>(listado)];
  return std::string(Pais() == "MX" ? fila.ficheroMexico : fila.fichero);
}

std::string FicheroConfiguracion::FicheroMetalistado(int listado) const {
  if (!EsListadoPredefinido(listado)) return LeerTexto(SeccionUsuario(listado), L"FICHERO", "");
  const std::wstring nombre = NombreListado(listado);
  const std::string defecto = FicheroMetalistadoDefecto(listado);
  return nombre.empty() ? defecto : LeerTexto(kMetalistados, nombre, defecto);
}

// A built-in listing without a name has no key: nothing is written.
void FicheroConfiguracion::PonerFicheroMetalistado(int listado, const std::string& fichero) const {
  if (!EsListadoPredefinido(listado)) {
    EscribirTexto(SeccionUsuario(listado), L"FICHERO", fichero);
  } else if (const std::wstring nombre = NombreListado(listado); !nombre.empty()) {
    EscribirTexto(kMetalistados, nombre, fichero);
  }
}

std::string FicheroConfiguracion::TituloMetalistadoUsuario(int listado) const {
  return EsListadoPredefinido(listado) ? "" : LeerTexto(SeccionUsuario(listado), L"TITULO", "");
}

void FicheroConfiguracion::PonerTituloMetalistadoUsuario(int listado, const std::string& titulo) const {
  if (EsListadoPredefinido(listado)) return;
  if (titulo.empty()) {
    BorrarSeccion(SeccionUsuario(listado));
  } else {
    EscribirTexto(SeccionUsuario(listado), L"TITULO", titulo);
  }
}

#define ENTERO_DE_LISTADO_USUARIO(Nombre, clave)                                                \
  int FicheroConfiguracion::Nombre(int listado) const {                                         \
    return EsListadoPredefinido(listado) ? -1 : LeerEntero(SeccionUsuario(listado), clave, -1); \
  }                                                                                             \
  void FicheroConfiguracion::Poner##Nombre(int listado, int valor) const {                      \
    if (!EsListadoPredefinido(listado)) EscribirEntero(SeccionUsuario(listado), clave, valor);  \
  }
ENTERO_DE_LISTADO_USUARIO(TipoMetalistadoUsuario, L"TIPO")
ENTERO_DE_LISTADO_USUARIO(EstadoMetalistadoUsuario, L"ESTADO")
ENTERO_DE_LISTADO_USUARIO(SeleccionMetalistadoUsuario, L"SELECCION")
#undef ENTERO_DE_LISTADO_USUARIO

int FicheroConfiguracion::PrimerMetalistadoUsuarioLibre(bool desde6000) const {
  int listado = desde6000 ? kPrimerListadoUsuarioObra : kPrimerListadoUsuario;
  while (!TituloMetalistadoUsuario(listado).empty()) ++listado;
  return listado;
}

// Only even numbers are user listings here (an entry whose name is not a number counts as 0).
ListaAcotada<int> FicheroConfiguracion::MetalistadosUsuario() const {
  ListaAcotada<int> listados;
  ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
  if (s.Estado() != ZAF_ERROR_NONE || s.CambiarDirectorio(kMetalistadosUsuario) != 0) return listados;
  ZafStorageSearch b;
  for (int r = s.BuscarPrimero(b, L"*"); r == 0; r = s.BuscarSiguiente(b)) {
    const int listado = NumeroDeNombre(b.nombre);
    if (listado % 2 == 0) listados.Anadir(listado);
  }
  return listados;
}

ListaAcotada<int> FicheroConfiguracion::ListadosUsuario(bool banco) const {
  ListaAcotada<int> listados;
  {
    ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
    if (s.Estado() != ZAF_ERROR_NONE) return listados;
    if (s.CambiarDirectorio(SeccionListados(banco)) == 0) {
      for (int k = 0;; ++k) {
        const std::wstring clave = std::to_wstring(k);
        ZafStorageFile* objeto = s.AbrirObjeto(clave, ZAF_FILE_READ, clave);
        std::int32_t listado = 0;
        if (!objeto || objeto->LeerEntero(listado) != 4) break;
        s.CerrarObjeto(objeto);
        listados.Anadir(listado);
      }
      return listados;
    }
    // Banks have no default list; works have one unless the older layout chose listings in
    // "USUARIO". That section also holds other user settings ("PROPIETARIO", ...), which leave
    // the default list in place.
    if (banco || HayListadosAntiguos(s)) return listados;
  }
  // The built-in listings by default position (equal positions in number order; with no listing
  // key in "USUARIO" every position is the default one), then the user listings 6000 to 6998.
  std::vector<int> posiciones;
  for (const FilaListado& fila : CatalogoListados) {
    if (fila.posicion == -1) continue;
    std::size_t j = 0;
    while (j < posiciones.size() && posiciones[j] <= fila.posicion) ++j;
    posiciones.insert(posiciones.begin() + static_cast<std::ptrdiff_t>(j), fila.posicion);
    listados.Insertar(static_cast<int>(j), fila.numero);
  }
  const ListaAcotada<int> propios = MetalistadosUsuario();
  for (int i = 0; i < propios.Numero(); ++i) {
    if (propios[i] >= kPrimerListadoUsuarioObra && propios[i] <= kUltimoListadoUsuarioObra)
      listados.Anadir(propios[i]);
  }
  return listados;
}

void FicheroConfiguracion::PonerListadosUsuario(const ListaAcotada<int>& listados, bool banco) const {
  ZafStorage s(Ruta(), ZAF_FILE_READWRITE);
  if (s.Estado() != ZAF_ERROR_NONE) return;
  const std::wstring seccion = SeccionListados(banco);
  if (s.CambiarDirectorio(seccion) == 0) {
    s.CambiarDirectorio(L"~");
    if (s.BorrarDirectorio(seccion, true) != 0) return;
    s.Guardar(0);
  }
  if (s.CrearDirectorio(seccion) != 0 || s.CambiarDirectorio(seccion) != 0) return;
  s.Guardar(0);
  for (int k = 0; k < listados.Numero(); ++k) {
    const std::wstring clave = std::to_wstring(k);
    ZafStorageFile* objeto = s.AbrirObjeto(clave, ZAF_FILE_OPENCREATE | ZAF_FILE_READWRITE, clave);
    if (objeto && objeto->EscribirEntero(listados[k]) == 4) s.CerrarObjeto(objeto);
  }
  s.Guardar(0);
}

int FicheroConfiguracion::PosicionListado(int listado) const {
  if (!EsListadoPredefinido(listado)) return -1;
  const int defecto = CatalogoListados[static_cast<std::size_t>(listado)].posicion;
  const std::wstring nombre = NombreListado(listado);
  return nombre.empty() ? defecto : LeerEntero(kUsuario, nombre, defecto);
}
