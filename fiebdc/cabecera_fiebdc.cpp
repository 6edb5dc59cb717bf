// The check of the header record ~V.
#include "fiebdc/cabecera_fiebdc.h"

#include <array>

namespace {

// A text searched for in the version field, and the year it stands for.
struct TextoVersion {
  std::string_view texto;
  int32_t ano;
};

// Searched in this order; the first one held anywhere in the version text gives the year.
constexpr std::array<TextoVersion, 8> kVersiones{{
    {"95", 1995},
    {"98", 1998},
    {"2002", 2002},
    {"2004", 2004},
    {"2007", 2007},
    {"2012", 2012},
    {"2016", 2016},
    {"2020", 2020},
}};

// These are the version years from which the header holds the comment, then the information type
// with its certification fields, then the base address. An unrecognised version leaves the year at
// 0 and reads none of these fields.
constexpr int32_t kVersionComentario = 2004;
constexpr int32_t kVersionTipoInformacion = 2007;
constexpr int32_t kVersionDireccionBase = 2012;

void LeerVersion(std::string_view texto, CabeceraFiebdc& cabecera, ListaAcotada<std::string>& errores) {
  // Empty and unrecognised texts give different messages. Both leave version unchanged, which is 0
  // after Reiniciar.
  if (texto.empty()) {
    errores.Anadir("No se especifica la versi\xF3n del formato.");  // versión
    return;
  }
  const int ano = AnoVersionFormato(texto);
  if (ano == 0) {
    errores.Anadir("Versi\xF3n del formato incorrecta.");  // Versión
    return;
  }
  cabecera.version = ano;
}

// ANSI makes the reader take bytes as they are, while 850, 437 or an empty field turn DOS
// conversion on. Any other text only adds a message and keeps the reader's setting.
void LeerJuegoCaracteres(const std::string& juego, LectorFiebdc& lector, ListaAcotada<std::string>& errores) {
  if (juego == "ANSI") {
    lector.PonerAnsi(true);
  } else if (juego == "850" || juego == "437" || juego.empty()) {
    lector.PonerAnsi(false);
  } else {
    errores.Anadir(
        "Juego de Car\xE1"
        "cteres incorrecto.");  // Carácteres
  }
}

void LeerTipoInformacion(const std::string& tipo, CabeceraFiebdc& cabecera,
                         ListaAcotada<std::string>& errores) {
  // Types 1 and 4 are a data bank, and 2 and 3 a budget. An empty type leaves the type as it was,
  // with no message.
  if (tipo == "1" || tipo == "4") {
    cabecera.tipoInformacion = InformacionBancoDatos;
  } else if (tipo == "2" || tipo == "3") {
    cabecera.tipoInformacion = InformacionPresupuesto;
  } else if (!tipo.empty()) {
    errores.Anadir("Tipo de Informacion incorrecto " + tipo);
  }
  // The subtype copies the type, except that "3" gives type InformacionPresupuesto with subtype
  // InformacionCertificacion. An unknown type adds a message and copies the unchanged type.
  cabecera.subtipoInformacion = tipo == "3" ? InformacionCertificacion : cabecera.tipoInformacion;
}

}  // namespace

int AnoVersionFormato(std::string_view texto) {
  for (const TextoVersion& version : kVersiones) {
    // Each text is found as a substring, in table order. "FIEBDC-3/2007" matches none of "95",
    // "98", "2002" or "2004" before "2007", so it gives 2007.
    if (texto.find(version.texto) == std::string_view::npos) continue;
    // Only a 2020 match looks for "v2": "FIEBDC-3/2020 v2" gives 2021, and without "v2" it gives
    // 2020.
    if (version.ano == 2020 && texto.find("v2") != std::string_view::npos) return 2021;
    return version.ano;
  }
  return 0;
}

void CabeceraFiebdc::ComprobarRegistroV(LectorFiebdc& lector, ListaAcotada<std::string>& errores) {
  // Each read stops on the separator that ended the field, which CaracterActual then shows; the
  // next lines rely on this.
  propietario = lector.LeerCampo("|", RecorteAmbos);

  const std::string textoVersion = lector.LeerCampo("\\|", RecorteAmbos);
  LeerVersion(textoVersion, *this, errores);
  if (lector.CaracterActual() == '\\') lector.LeerCampo("|", RecorteAmbos);  // the version's date

  programaEmisor = lector.LeerCampo("|", RecorteAmbos);

  lector.LeerCampo("\\|", RecorteAmbos);  // the header, then its labels
  while (lector.CaracterActual() == '\\') lector.LeerCampo("\\|", RecorteAmbos);

  juegoCaracteres = lector.LeerCampo("|", RecorteAmbos);
  // The set is applied before the later fields are read, so those fields are already read with its
  // conversion.
  LeerJuegoCaracteres(juegoCaracteres, lector, errores);

  if (version >= kVersionComentario) lector.LeerCampo("|", RecorteAmbos);
  if (version >= kVersionTipoInformacion) {
    LeerTipoInformacion(lector.LeerCampo("|", RecorteAmbos), *this, errores);
    lector.LeerCampo("|", RecorteAmbos);  // certification number
    lector.LeerCampo("|", RecorteAmbos);  // certification date
  }
  if (version >= kVersionDireccionBase) lector.LeerCampo("|", RecorteAmbos);
}
