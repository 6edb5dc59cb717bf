// Settings of the configuration kept outside its file: initials, dictionary folder, language and
// country.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"
#include "core/globales.h"
#include "core/literales.h"
#include "core/monedas.h"
#include "core/perfil_familia.h"
#include "platform/os/locale_name.h"

namespace {

constexpr std::size_t kSiglasMaximas = 3;

// Function-local statics hold the user's and the owner's initials for the whole process. They are
// created on the first call and returned by reference, so PonerSiglas can assign through the
// result.
std::string& Siglas(bool usuario) {
  static std::string deUsuario = "bkn";
  static std::string dePropietario = "vrn";
  return usuario ? deUsuario : dePropietario;
}

// The text with each "%s" replaced, in order, by the next argument; composed in full.
std::string Componer(const std::string& formato, const std::vector<std::string>& argumentos) {
  std::string texto;
  std::size_t siguiente = 0;
  for (std::size_t i = 0; i < formato.size(); ++i) {
    // A "%s" is replaced only while arguments remain. For example "a%sb%s" with {"X"} gives
    // "aXb%s", and a trailing '%' is copied as it is.
    if (formato[i] == '%' && i + 1 < formato.size() && formato[i + 1] == 's' &&
        siguiente < argumentos.size()) {
      texto += argumentos[siguiente++];
      // Skips the 's' so that it is not copied after the argument.
      ++i;
    } else {
      texto += formato[i];
    }
  }
  return texto;
}

// Throws when configuracion::Instancia() is truthy, so these settings can be changed only before
// that instance exists. The text "que" fills the "%s" of literal L_FICCONSI_2.
void ComprobarSinInstancia(const std::string& que) {
  if (configuracion::Instancia()) throw std::domain_error(Componer(BuscarLiteral("L_FICCONSI_2"), {que}));
}

void PonerSiglas(bool usuario, const std::string& siglas) {
  const std::string quien = usuario ? "usuario" : "propietario";
  // The length is checked before the instance, so "abcd" (4 characters, more than 3) throws
  // invalid_argument even while an instance exists. Length counts bytes, not characters.
  if (siglas.size() > kSiglasMaximas) {
    throw std::invalid_argument(Componer(BuscarLiteral("L_FICCONSI_3"), {quien, siglas}));
  }
  ComprobarSinInstancia("las siglas de " + quien);
  // Assigned only after both checks pass; a throw leaves the previous initials in place.
  Siglas(usuario) = siglas;
}

}  // namespace

std::string FicheroConfiguracion::SiglasUsuario() { return Siglas(true); }
void FicheroConfiguracion::PonerSiglasUsuario(const std::string& siglas) { PonerSiglas(true, siglas); }
std::string FicheroConfiguracion::SiglasPropietario() { return Siglas(false); }
void FicheroConfiguracion::PonerSiglasPropietario(const std::string& siglas) { PonerSiglas(false, siglas); }
std::string FicheroConfiguracion::DirectorioDiccionario() { return NombreDiccionario(); }

// Like the initials, the dictionary folder can be changed only while no instance exists.
void FicheroConfiguracion::PonerDirectorioDiccionario(const std::string& directorio) {
  ComprobarSinInstancia("el directorio del Diccionario");
  PonerNombreDiccionario(directorio);
}

// The family profile's BORKAN/IDIOMA wins whenever it is not empty. Otherwise the first two
// characters of the system locale become the default of OPCIONES/IDIOMA if they are es, pt or en,
// else "es". For example "pt_BR" gives "pt", and "fr_FR" or an empty locale gives "es".
std::string FicheroConfiguracion::Idioma() const {
  const std::string perfil = PerfilFamilia(false).LeerTexto(L"BORKAN", L"IDIOMA", "");
  if (!perfil.empty()) return perfil;
  const std::string sistema = os::SystemLocaleName().substr(0, 2);
  const bool conocido = sistema == "es" || sistema == "pt" || sistema == "en";
  return LeerTexto(L"OPCIONES", L"IDIOMA", conocido ? sistema : "es");
}

// Both places are written; the profile entry is the one Idioma reads first.
void FicheroConfiguracion::PonerIdioma(const std::string& codigo) const {
  PerfilFamilia(false).EscribirTexto(L"BORKAN", L"IDIOMA", codigo);
  EscribirTexto(L"OPCIONES", L"IDIOMA", codigo);
}

// The profile's BORKAN/PAIS wins when not empty. A locale longer than 5 characters yields its
// characters 3 and 4, as "es_ES.UTF-8" gives "ES". A locale of 5 or fewer characters, such as
// "es_ES", is compared whole.
std::string FicheroConfiguracion::Pais() const {
  const std::string perfil = PerfilFamilia(false).LeerTexto(L"BORKAN", L"PAIS", "");
  if (!perfil.empty()) return perfil;
  const std::string sistema = os::SystemLocaleName();
  const std::string pais = sistema.size() > 5 ? sistema.substr(3, 2) : sistema;
  // A country of the table of currency names, else its first row's.
  std::string defecto = TablaMonedas[0].pais;
  // Needs a non-empty table. The loop only ever sets defecto to the same matched value, so
  // scanning past a match changes nothing.
  for (const FilaMoneda& fila : TablaMonedas) {
    if (pais == fila.pais) defecto = pais;
  }
  return LeerTexto(L"OPCIONES", L"PAIS", defecto);
}

// Writes the profile and OPCIONES, as PonerIdioma does.
void FicheroConfiguracion::PonerPais(const std::string& codigo) const {
  PerfilFamilia(false).EscribirTexto(L"BORKAN", L"PAIS", codigo);
  EscribirTexto(L"OPCIONES", L"PAIS", codigo);
}
