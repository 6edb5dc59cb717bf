// Obra: declaration, construction, activation with its extents, texts and title file, the two
// lists of three strings and the plain settings.
#include "works/obra.h"

#include <cassert>
#include <string>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/concepto_asociado.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/fichero_titulo.h"
#include "specs/capitulo_conceptos.h"
#include "works/clases_obras.h"
#include "works/obras.h"

KALVIO_CLASE(Obra, Turno);

namespace {

// One extent of activation: how it is built (null while its class is not in the program) and the
// index that sorts it (null: the database's own order).
struct FilaExtension {
  // Builds the extent for the database. Activate skips a row whose pointer is null.
  std::unique_ptr<PtAllSet> (*crear)(PtBase* base);
  // The name of the index Activate sorts the extent by; null leaves the database's own order.
  const char* indice;
};

template <class T>
std::unique_ptr<PtAllSet> Crear(PtBase* base) {
  return std::make_unique<PtAllSetOf<T>>(base);
}

// The rows follow the kExtension constants in order, because Activate and the accessors index by
// the same number.
constexpr FilaExtension kExtensiones[Obra::kNumeroExtensiones] = {
    {&Crear<Elemento>, "codigoElementoIX_"},                    // elements
    {&Crear<UnidadDeObra>, "codigoUnidadIX_"},                  // units of work
    {&Crear<Porcentaje>, "codigoPorcentajeIX_"},                // percentage concepts
    {&Crear<CapituloUnidades>, "codigoCapituloUnidadesIX_"},    // unit chapters
    {&Crear<CapituloElementos>, "codigoCapituloElementosIX_"},  // element chapters
    {&Crear<CapituloConceptos>, nullptr},                       // concept chapters
    {&Crear<ConceptoAsociado>, nullptr},                        // associated concepts (sorted when fetched)
    {&Crear<PartidaAlzada>, nullptr},                           // lump-sum items
};

// Associated concepts are sorted each time they are fetched, not at activation.
constexpr const char* kIndiceAsociados = "codigoAsociadoIX_";
}  // namespace

Obra::Obra() = default;

Obra::Obra(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

Obra::~Obra() = default;

void Obra::Activate() {
  Turno::Activate();
  PtBase* base = GetBase();
  // Without a database no extent is built.
  if (!base) return;
  for (int k = 0; k < kNumeroExtensiones; ++k) {
    const FilaExtension& fila = kExtensiones[k];
    // An extent that already exists is kept, so a repeated Activate builds nothing twice.
    if (!fila.crear || extensiones_[k]) continue;
    auto extension = fila.crear(base);
    if (fila.indice) Comprobar(extension->SortByIndex(fila.indice));
    extensiones_[k] = std::move(extension);
  }
}

PtAllSetOf<Elemento>* Obra::Elementos() const {
  // Each accessor answers null until Activate has built its extent.
  return static_cast<PtAllSetOf<Elemento>*>(extensiones_[kExtensionElementos].get());
}

PtAllSetOf<UnidadDeObra>* Obra::UnidadesDeObra() const {
  return static_cast<PtAllSetOf<UnidadDeObra>*>(extensiones_[kExtensionUnidades].get());
}

PtAllSetOf<Porcentaje>* Obra::Porcentajes() const {
  return static_cast<PtAllSetOf<Porcentaje>*>(extensiones_[kExtensionPorcentajes].get());
}

PtAllSetOf<CapituloUnidades>* Obra::CapitulosUnidades() const {
  return static_cast<PtAllSetOf<CapituloUnidades>*>(extensiones_[kExtensionCapitulosUnidades].get());
}

PtAllSetOf<CapituloElementos>* Obra::CapitulosElementos() const {
  return static_cast<PtAllSetOf<CapituloElementos>*>(extensiones_[kExtensionCapitulosElementos].get());
}

PtAllSetOf<CapituloConceptos>* Obra::CapitulosConceptos() const {
  return static_cast<PtAllSetOf<CapituloConceptos>*>(extensiones_[kExtensionCapitulosConceptos].get());
}

PtAllSetOf<ConceptoAsociado>* Obra::ConceptosAsociados() {
  auto* extension =
      static_cast<PtAllSetOf<ConceptoAsociado>*>(extensiones_[kExtensionConceptosAsociados].get());
  if (extension) extension->SortByIndex(kIndiceAsociados);
  return extension;
}

void Obra::AsignarTitulo(const PtString& titulo) {
  titulo_ = titulo;
  // The title is also written to the database's title file.
  EscribirFicheroTitulo(GetBase(), titulo);
}

PtString Obra::NombreBaseTrasBlanco() const {
  // Answers the text after the first blank. For example, "12 Norte" gives "Norte"; a name without
  // a blank is answered whole.
  const std::string& nombre = nombreBase_.Narrow();
  const size_t blanco = nombre.find(' ');
  if (blanco == std::string::npos) return nombreBase_;
  return PtString(nombre.substr(blanco + 1));
}

void Obra::AsegurarTres(PtStringLSet& lista) {
  // The list is kept at exactly kCadenasLista entries. Any other count empties it and refills it
  // with empty strings, so its earlier contents are lost.
  if (lista.GetNum() == kCadenasLista) return;
  lista.Clear();
  for (int k = 0; k < kCadenasLista; ++k) lista.Append(PtString());
}

PtString Obra::LeerCadena(PtStringLSet& lista, int posicion) {
  AsegurarTres(lista);
  // A position outside the list answers an empty string, after the list has been brought to its
  // size.
  if (posicion < 0 || posicion >= kCadenasLista) return PtString();
  return lista.Items()[static_cast<size_t>(posicion)];
}

void Obra::EscribirCadena(PtStringLSet& lista, int posicion, const PtString& cadena) {
  AsegurarTres(lista);
  // A write to a position outside the list is ignored.
  if (posicion < 0 || posicion >= kCadenasLista) return;
  lista.Items()[static_cast<size_t>(posicion)] = cadena;
}

PtString Obra::CadenaLista1(int posicion) { return LeerCadena(ObtenerPrimeraLista(), posicion); }

void Obra::AsignarCadenaLista1(int posicion, const PtString& cadena) {
  EscribirCadena(ObtenerPrimeraLista(), posicion, cadena);
}

PtString Obra::CadenaLista2(int posicion) { return LeerCadena(lista2_, posicion); }

void Obra::AsignarCadenaLista2(int posicion, const PtString& cadena) {
  EscribirCadena(lista2_, posicion, cadena);
}

void Obra::PrepararLista1() {
  // Clear followed by AsegurarTres leaves the list at its size with every string empty.
  ObtenerPrimeraLista().Clear();
  AsegurarTres(ObtenerPrimeraLista());
}

void Obra::PrepararLista2() {
  lista2_.Clear();
  AsegurarTres(lista2_);
}

int Obra::PonerValorGrupo1(int indice, int32_t valor) {
  // at() throws std::out_of_range for an index outside the group. Otherwise the index is answered.
  grupo1_.at(static_cast<size_t>(indice)) = valor;
  return indice;
}

int Obra::PonerValorGrupo2(int indice, int32_t valor) {
  grupo2_.at(static_cast<size_t>(indice)) = valor;
  return indice;
}

// A stored value of 2 is answered as 0; any other value is answered as stored.
int32_t Obra::TercerValorGrupo2() const { return grupo2_[2] == 2 ? 0 : grupo2_[2]; }

SerieObra& Obra::Serie(int n) {
  // Maps n from 0 to kSeries - 1 onto the five fields in order. The assert checks the range only
  // in builds where assert is active.
  SerieObra* const series[kSeries] = {&serie20_, &serie21_, &serie22_, &serie23_, &serie24_};
  assert(n >= 0 && n < kSeries);
  return *series[static_cast<size_t>(n)];
}

double Obra::Real(int n) const {
  // The values are copied into a local array, so the answer is a copy of the field.
  const double reales[kReales] = {real25_, real26_, real27_, real28_, real29_};
  assert(n >= 0 && n < kReales);
  return reales[static_cast<size_t>(n)];
}

void Obra::PonerReal(int n, double valor) {
  double* const reales[kReales] = {&real25_, &real26_, &real27_, &real28_, &real29_};
  assert(n >= 0 && n < kReales);
  *reales[static_cast<size_t>(n)] = valor;
}
