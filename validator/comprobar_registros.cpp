// The checks of pass 0 (~K, the registration of ~D and ~Y) and the shape checks of pass 1 for the
// records the run keeps nothing of.
#include <string>

#include "bank/banco.h"
#include "core/texto_numerico.h"
#include "fiebdc/barra_registro.h"
#include "fiebdc/registro_coeficientes.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_descomposicion.h"
#include "works/obra_gbd.h"

namespace {

// Prefix of the messages for a type that is not allowed in ~E and ~F. The offending type text is
// appended to it.
constexpr const char* kTipoIncorrecto = "Tipo incorrecto ";

// True when the text ends with the given ending. A shorter text returns false before compare is
// reached, so the start position never goes below zero.
bool Termina(const std::string& texto, std::string_view final) {
  return texto.size() >= final.size() && texto.compare(texto.size() - final.size(), final.size(), final) == 0;
}

}  // namespace

// The record is read with the header's version and the emitting program. Whether indirect costs
// are declared is kept for the whole run. A record that cannot be applied gives "Fin de registro
// inesperado", and one that can is applied only when there is a local base.
void EjecucionValidacion::ComprobarRegistroK() {
  RegistroCoeficientes registro;
  registro.Leer(lector_, cabecera_.version, ProgramaEmisor(), erroresRegistro_);
  CostesIndirectosDeclarados = registro.ConCostesIndirectos();
  if (registro.Aplicable()) {
    if (baseLocal_) registro.AplicarObra(*baseLocal_);
  } else {
    erroresRegistro_.Anadir("Fin de registro inesperado");
  }
}

void EjecucionValidacion::RegistrarDescomposicion(bool esY) {
  RegistroDescomposicion registro(baseLocal_ ? baseLocal_->ObtenerBase() : nullptr);
  const PrestamoListas prestamo(registro, reservaDescomposiciones_);
  ListaAcotada<std::string> propios;  // reading messages are not reported at this pass
  const PosicionFiebdc inicio = lector_.Posicion();
  // The shared error count is taken before reading, so messages that Leer adds there directly also
  // keep a chapter out of the pass-2 skip list.
  const int antes = erroresRegistro_.Numero();
  registro.Leer(lector_, propios, false);  // the lines are read at the passes that apply them
  std::string codigo = registro.CodigoPadre();
  // A chapter's decomposition read without a message is passed over at pass 2, where it applies
  // nothing.
  if (propios.Numero() == 0 && erroresRegistro_.Numero() == antes && Termina(codigo, "#") &&
      !Termina(codigo, "##"))
    saltablesPasada2_.push_back({inicio, lector_.Estado(), codigo, lector_.EsAnsi()});
  // "##" is tested before "#" because a code ending in "##" also ends in "#". For example, "C01##"
  // and "C01#" both leave "C01", where testing "#" first would turn "C01##" into "C01#".
  if (Termina(codigo, "##"))
    codigo.resize(codigo.size() - 2);
  else if (Termina(codigo, "#"))
    codigo.pop_back();
  // One find: the code joins the index unless it is there already.
  if (indiceDescompuestos_.Insertar(codigo, true).second || esY) {
    // A code seen for the first time, or any ~Y even when its code is already indexed, is only
    // listed and never reported as repeated.
    codigosDescompuestos_.Anadir(codigo);
    return;
  }
  descomposicionesRepetidas_.Anadir(codigo);
  // The counter starts at 0 for a new code and is then incremented, so the first repeat of "C01"
  // leaves 1 and the second leaves 2.
  ++*cuentaRepetidas_.Insertar(codigo, 0).first;
  erroresRegistro_.Anadir("La descomposici\xF3n esta repetida.");  // descomposición
}

void EjecucionValidacion::ComprobarRegistroA() {
  ComprobarConcepto(lector_.LeerCampo("|", RecorteAmbos));
  do {
    // A key read from the record's end on lies past its bar, which the code's read reached.
    const bool pasada = EnFinDeRegistro(lector_);
    // The field ends at "\" or "|", so the loop continues while the reader stops on "\".
    const std::string clave = lector_.LeerCampo("\\|", RecorteAmbos);
    // One message for each empty key; an empty one right before the closing bar (or where the
    // missing bar should be) passes.
    if (clave.empty() && (pasada || !EnBarra(lector_))) erroresRegistro_.Anadir("Clave vacia.");
  } while (lector_.CaracterActual() == '\\');
}

void EjecucionValidacion::ComprobarRegistroB() {
  ComprobarConcepto(lector_.LeerCampo("|", RecorteAmbos));
  // The concept's current code is checked; the new code that follows must not be empty.
  if (lector_.LeerCampoVista("|", RecorteAmbos).empty()) erroresRegistro_.Anadir("Codigo nuevo vacio.");
}

void EjecucionValidacion::ComprobarRegistroE() {
  if (lector_.LeerCampoVista("|", RecorteAmbos).empty()) erroresRegistro_.Anadir("Codigo vacio.");
  lector_.LeerCampoVista("|", RecorteAmbos);  // summary
  lector_.LeerCampoVista("|", RecorteAmbos);  // name
  std::string tipo = lector_.LeerCampo("\\|", RecorteAmbos);
  while (lector_.CaracterActual() == '\\') {
    // A type is checked only when a "\" follows it. An empty type passes, and the type that ends
    // the record is read but never checked.
    if (!tipo.empty() && tipo != "C" && tipo != "R" && tipo != "D")
      erroresRegistro_.Anadir(kTipoIncorrecto + tipo);
    // Each group has six plain fields after its type, and then three lists whose items are
    // separated by ";".
    for (int i = 0; i < 6; ++i) lector_.LeerCampo("\\", RecorteAmbos);
    for (int i = 0; i < 3; ++i) {
      do {
        lector_.LeerCampo("\\;", RecorteAmbos);
      } while (lector_.CaracterActual() == ';');
    }
    tipo = lector_.LeerCampo("\\|", RecorteAmbos);
  }
  // The three fields after the groups are read without any check; the last one may end at the
  // record's bar.
  lector_.LeerCampoVista("\\", RecorteAmbos);
  lector_.LeerCampoVista("\\", RecorteAmbos);
  lector_.LeerCampoVista("\\|", RecorteAmbos);
}

void EjecucionValidacion::ComprobarRegistroF() {
  ComprobarConcepto(lector_.LeerCampo("|", RecorteAmbos));
  std::string tipo = lector_.LeerCampo("\\|", RecorteAmbos);
  while (lector_.CaracterActual() == '\\') {
    const int valor = EnteroInicial(tipo);
    // The type must be a whole number from 0 to 13. For example, "14" gives "Tipo incorrecto 14".
    if (valor < 0 || valor > 13) erroresRegistro_.Anadir(kTipoIncorrecto + tipo);
    do {
      lector_.LeerCampo("\\;", RecorteAmbos);
    } while (lector_.CaracterActual() == ';');
    lector_.LeerCampoVista("\\", RecorteAmbos);  // description
    tipo = lector_.LeerCampo("\\|", RecorteAmbos);
  }
  // From version 2012 on, the record has one more field after the groups, which is read and not
  // checked.
  if (cabecera_.version >= 2012) lector_.LeerCampo("|", RecorteAmbos);
}

void EjecucionValidacion::ComprobarRegistroG() {
  ComprobarConcepto(lector_.LeerCampo("|", RecorteAmbos));
  do {
    // An empty file name is reported only when another "\" follows it, so an empty last field
    // before "|" passes.
    if (lector_.LeerCampoVista("\\|", RecorteAmbos).empty() && lector_.CaracterActual() == '\\')
      erroresRegistro_.Anadir("Fichero vacio.");
  } while (lector_.CaracterActual() == '\\');
  if (cabecera_.version >= 2012) lector_.LeerCampo("|", RecorteAmbos);
}

void EjecucionValidacion::ComprobarRegistroI() {
  // Unlike ~G, every file name here must be non-empty, including the last one.
  if (lector_.LeerCampoVista("\\|", RecorteAmbos).empty()) erroresRegistro_.Anadir("Fichero vacio.");
  while (lector_.CaracterActual() == '\\') {
    if (lector_.LeerCampoVista("\\|", RecorteAmbos).empty()) erroresRegistro_.Anadir("Fichero vacio.");
  }
  if (cabecera_.version < 2020)
    erroresRegistro_.Anadir("Esta versi\xF3n de FIEBDC no soporta registros de tipo I");  // versión
}

void EjecucionValidacion::ComprobarRegistroJ() {
  if (lector_.LeerCampoVista("|", RecorteAmbos).empty()) erroresRegistro_.Anadir("Codigo vacio.");
  // Only the code is checked; the four fields after it are read so the reader moves past them.
  for (int i = 0; i < 4; ++i) lector_.LeerCampo("|", RecorteAmbos);
}

void EjecucionValidacion::ComprobarRegistroL() {
  std::string codigo = lector_.LeerCampo("|", RecorteAmbos);
  if (!codigo.empty()) {
    // Only a single trailing "#" is removed before the concept check.
    if (codigo.back() == '#') codigo.pop_back();
    ComprobarConcepto(codigo);
  }
  // A record without a code has one field; with a code it has three.
  const int campos = codigo.empty() ? 1 : 3;
  for (int campo = 0; campo < campos; ++campo) {
    if (lector_.LeerCampoVista("\\|", RecorteAmbos).empty()) continue;
    // A field whose first part is empty is skipped. Otherwise its remaining parts are read two at
    // a time until no "\" follows.
    while (lector_.CaracterActual() == '\\') {
      lector_.LeerCampoVista("\\|", RecorteAmbos);
      if (lector_.CaracterActual() == '\\') lector_.LeerCampoVista("\\|", RecorteAmbos);
    }
  }
}

void EjecucionValidacion::ComprobarRegistroO() {
  const std::string primero = lector_.LeerCampo("|", RecorteAmbos);
  if (primero.empty()) erroresRegistro_.Anadir("Codigo vacio.");
  const std::size_t almohadilla = primero.find('#');
  // The code is flagged when it has no "#" or is exactly "#". For example, "ABC" and "#" are
  // flagged, "R#C" passes, and an empty field gives both messages.
  const bool vacios =
      almohadilla == std::string::npos || (almohadilla == 0 && almohadilla + 1 == primero.size());
  if (vacios) erroresRegistro_.Anadir("Codigo RAIZ o CONCEPTO vacio.");
  lector_.LeerCampoVista("|", RecorteAmbos);
  std::string archivo = lector_.LeerCampo("\\|", RecorteAmbos);
  while (lector_.CaracterActual() == '\\') {
    if (archivo.empty()) erroresRegistro_.Anadir("Codigo archivo vacio.");
    const std::string comercial = lector_.LeerCampo("\\|", RecorteAmbos);
    const std::size_t marca = comercial.find('#');
    // A commercial code must have "#" neither first nor last. For example, "E#C" passes, while
    // "#C", "E#" and "EC" are flagged.
    if (marca == std::string::npos || marca == 0 || marca + 1 == comercial.size())
      erroresRegistro_.Anadir("Codigo ENTIDAD o CONCEPTO comercial vacio.");
    archivo = lector_.LeerCampo("\\|", RecorteAmbos);
  }
}

void EjecucionValidacion::ComprobarRegistroP() {
  // The flag makes the message appear once per run, however many ~P records follow.
  if (registroParametricoVisto_) return;
  registroParametricoVisto_ = true;
  erroresRegistro_.Anadir("Una obra no admite registros param\xE9tricos.");  // paramétricos
}

void EjecucionValidacion::ComprobarRegistroQ() {
  // The leading list is read and every item is discarded.
  LeerLista([](std::string_view) {});
  lector_.LeerCampoVista("\\|", RecorteAmbos);
  while (lector_.CaracterActual() == '\\') {
    lector_.LeerCampoVista("\\", RecorteAmbos);
    do {
      lector_.LeerCampo("\\;", RecorteAmbos);
    } while (lector_.CaracterActual() == ';');
    lector_.LeerCampoVista("\\|", RecorteAmbos);
  }
}

void EjecucionValidacion::ComprobarRegistroR() {
  if (lector_.LeerCampoVista("|", RecorteAmbos).empty()) erroresRegistro_.Anadir("Codigo vacio.");
  lector_.LeerCampoVista("\\|", RecorteAmbos);
  while (lector_.CaracterActual() == '\\') {
    lector_.LeerCampoVista("\\", RecorteAmbos);  // child
    // A child, value or unit, read up to "\" alone, that reaches the record's end leaves the group
    // short, whether the record's bar stands there or is missing.
    bool corta = EnFinDeRegistro(lector_);
    lector_.LeerCampoVista("\\|", RecorteAmbos);
    while (lector_.CaracterActual() == '\\') {
      lector_.LeerCampoVista("\\", RecorteAmbos);
      lector_.LeerCampoVista("\\", RecorteAmbos);
      corta = corta || EnFinDeRegistro(lector_);
      lector_.LeerCampoVista("\\|", RecorteAmbos);
    }
    // Whether the group is reported as incomplete depends on the reader's position and on the
    // short flag gathered from the child and each value or unit.
    if (PasadaLaBarra(lector_, corta))
      erroresRegistro_.Anadir("La l\xEDnea de descompuesto no esta completa");  // línea
    lector_.LeerCampoVista("\\|", RecorteAmbos);
  }
}

void EjecucionValidacion::ComprobarRegistroT() {
  ComprobarConcepto(lector_.LeerCampo("|", RecorteAmbos));
  // The text is read with no trimming, so spaces around it are not removed.
  lector_.LeerCampoVista("|", RecorteNinguno);
}

void EjecucionValidacion::ComprobarRegistroW() {
  do {
    const std::string abreviatura = lector_.LeerCampo("\\|", RecorteAmbos);
    // An abbreviation followed by "\" has its meaning read next. An empty abbreviation is reported
    // unless the reader stands on the bar.
    if (!abreviatura.empty() && lector_.CaracterActual() == '\\') {
      lector_.LeerCampoVista("\\|", RecorteAmbos);
    } else if (abreviatura.empty() && !EnBarra(lector_)) {
      erroresRegistro_.Anadir("Abreviatura vacia.");
    }
  } while (lector_.CaracterActual() == '\\');
}

void EjecucionValidacion::ComprobarRegistroX() {
  // An empty first field means each item carries a description and one more field; otherwise each
  // item has a single field.
  const bool definiciones = lector_.LeerCampoVista("|", RecorteAmbos).empty();
  std::string item = lector_.LeerCampo("\\|", RecorteAmbos);
  while (lector_.CaracterActual() == '\\') {
    if (item.empty()) erroresRegistro_.Anadir("Codigo hijo vacio.");
    // A description, read up to "\" alone, that reaches the record's end leaves the item short,
    // whether the record's bar stands there or is missing.
    bool corta = false;
    if (definiciones) {
      lector_.LeerCampoVista("\\", RecorteAmbos);
      corta = EnFinDeRegistro(lector_);
      lector_.LeerCampoVista("\\|", RecorteAmbos);
    } else {
      lector_.LeerCampoVista("\\|", RecorteAmbos);
    }
    if (PasadaLaBarra(lector_, corta))
      erroresRegistro_.Anadir("La l\xEDnea de informaci\xF3n no esta completa.");  // línea, información
    item = lector_.LeerCampo("\\|", RecorteAmbos);
  }
}
