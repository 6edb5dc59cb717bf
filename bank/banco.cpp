// Banco: declaration, activation, title file and the instance operations.
#include "bank/banco.h"

#include <string>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/clases_banco.h"
#include "bank/companeros_residuos.h"
#include "bank/concepto_asociado.h"
#include "bank/decimales_banco.h"
#include "bank/elemento.h"
#include "bank/entidad.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/fichero_titulo.h"
#include "specs/capitulo_conceptos.h"
#include "specs/concepto_parametrico.h"
#include "works/certificacion.h"

KALVIO_CLASE(Banco, Turno);

namespace {

// One transient extent: the declaration of its class (null while the program does not have the
// class: it joins here with it) and the code index that sorts it (null: unsorted).
struct FilaExtension {
  const pt::ClassDef& (*clase)();
  const char* indice;
};

// In the order of Banco::Extension, which is the order activation builds them.
constexpr FilaExtension kExtensiones[Banco::kNumeroExtensiones] = {
    {&Elemento::PtClass, "codigoElementoIX_"},                    // Elemento
    {&UnidadDeObra::PtClass, "codigoUnidadIX_"},                  // UnidadDeObra
    {&Porcentaje::PtClass, "codigoPorcentajeIX_"},                // Porcentaje
    {&ConceptoAsociado::PtClass, nullptr},                        // ConceptoAsociado (sorted on demand)
    {&ConceptoParametrico::PtClass, nullptr},                     // ConceptoParametrico (sorted on demand)
    {&CapituloUnidades::PtClass, "codigoCapituloUnidadesIX_"},    // CapituloUnidades
    {&CapituloElementos::PtClass, "codigoCapituloElementosIX_"},  // CapituloElementos
    {&CapituloConceptos::PtClass, nullptr},                       // CapituloConceptos
    {&Entidad::PtClass, nullptr},                                 // Entidad
    {&Certificacion::PtClass, nullptr},                           // Certificacion
    {&Residuo::PtClass, nullptr},                                 // Residuo
    {&CapituloResiduos::PtClass, nullptr},                        // CapituloResiduos
};

}  // namespace

Banco::~Banco() = default;

// Builds only the slots that are still empty and whose row names a class, so a second call fills
// in missing extents and leaves the built ones in place. A missing database builds nothing.
void Banco::CrearExtensiones() {
  PtBase* base = GetBase();
  if (!base) return;
  for (int k = 0; k < kNumeroExtensiones; ++k) {
    const FilaExtension& fila = kExtensiones[k];
    if (!fila.clase || extensiones_[k]) continue;
    auto extension = std::make_unique<PtAllSet>(base, fila.clase().Identifier());
    // A row without an index leaves its extent in build order; a failing sort status goes through
    // Comprobar.
    if (fila.indice) Comprobar(extension->SortByIndex(fila.indice));
    extensiones_[k] = std::move(extension);
  }
}

// Runs in this order: Turno's activation, the extents, then the legacy amount decimals fix-up.
// Only after that are the decimals settings rebuilt from the bank.
void Banco::Activate() {
  Turno::Activate();
  CrearExtensiones();
  // A stored 0 is read as 4, which is the constructor default.
  if (decimalesAntiguosImporte_ == 0) decimalesAntiguosImporte_ = 4;
  // Assigned in place: whoever holds the settings keeps reading the live ones.
  decimales_ = DecimalesDeBanco(*this);
  // When a ~K text is stored, the settings parse it. Otherwise the settings' own text becomes the
  // stored one and is parsed back, so after activation the member and the settings agree either
  // way.
  if (!registroK_.IsEmpty()) {
    decimales_.AsignarRegistroK(PtStringATexto(registroK_));
  } else {
    const std::string propio = decimales_.CopiarPtString();
    registroK_ = PtString(propio);
    decimales_.AsignarRegistroK(propio);
  }
  activado_ = true;
}

// Cuts at the first blank only: "ABC 12 X" gives "ABC", and a code starting with a blank gives an
// empty text.
PtString Banco::CodigoCorto() const {
  const std::string codigo = PtStringATexto(codigo_);
  const size_t blanco = codigo.find(' ');
  if (blanco == std::string::npos) return codigo_;
  return PtString(codigo.substr(0, blanco));
}

void Banco::AsignarTitulo(const PtString& titulo) {
  titulo_ = titulo;
  // The member is set before the file is written, so the title holds even when the write fails.
  EscribirFicheroTitulo(GetBase(), titulo);
}

bool Banco::EsMonedaEuro() const {
  return tipoMoneda_ == kMonedaEuro || tipoMoneda_ == kMonedaEuroValidacion || tipoMoneda_ == kMonedaEuroEur;
}

void Banco::AsignarRegistroK(const PtString& texto) {
  registroK_ = texto;
  // Updates the stored text and the live settings together, so they stay in step.
  decimales_.AsignarRegistroK(PtStringATexto(texto));
}

void Banco::AsignarVariante(int variante) {
  variante_ = variante;
  // Marks are only ever set here; assigning another variant keeps them as they were.
  if (variante == kVariantePrimeraMarca) primeraMarca_ = true;
  if (variante == kVarianteSegundaMarca) segundaMarca_ = true;
  if (variante == kVariantePrimeraMarca || variante == kVarianteSegundaMarca)
    decimales_.PonerModificado(true);
}

void Banco::AnadirArticulo(PtObject* articulo) {
  // A repeated article is ignored, so each article appears at most once in the list.
  if (articulos_.Find(articulo) >= 0) return;
  Comprobar(articulos_.Append(articulo));
}

void Banco::QuitarArticulo(PtObject* articulo) {
  if (articulos_.Find(articulo) < 0) return;
  // Delete takes no position and acts on the current entry, so it depends on the Find just before
  // it. BorrarTexto uses Seek for the same reason.
  Comprobar(articulos_.Delete());
}

void Banco::BorrarTexto(int posicion) {
  if (posicion < 0 || posicion >= textos_.GetNum()) return;
  Comprobar(textos_.Seek(posicion, 0));
  Comprobar(textos_.Delete());
}

PtString Banco::TextoSeleccionado() const {
  const auto& textos = textos_.Items();
  // The selected index is an 8-bit value; an index at or past the list's end gives an empty text,
  // not an error.
  return textoSeleccionado_ < textos.size() ? textos[textoSeleccionado_] : PtString();
}

int Banco::AsignarEnBloque(Bloque& bloque, int indice, int32_t valor) {
  // Answers the index even when nothing was written: index 4 changes nothing and still returns 4.
  if (indice >= 0 && indice < kBloque) bloque[static_cast<size_t>(indice)] = valor;
  return indice;
}

int32_t Banco::LeerDeBloque(const Bloque& bloque, int indice) {
  // An out-of-range read answers 0, which cannot be told apart from a stored 0.
  return indice >= 0 && indice < kBloque ? bloque[static_cast<size_t>(indice)] : 0;
}
