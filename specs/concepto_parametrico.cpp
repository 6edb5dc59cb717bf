// ConceptoParametrico: declaration, construction, member accessors, the chapter lookup and the
// transactional delete.
#include "specs/concepto_parametrico.h"

#include <charconv>
#include <string>

#include "calculator/calculadora.h"
#include "specs/capitulo_conceptos.h"
#include "specs/clases_pliegos.h"

KALVIO_CLASE(ConceptoParametrico, Turno);

namespace {

// The leading decimal integer of a text (an optional sign and digits); 0 when there is none.
int EnteroInicial(const PtString& texto) {
  const std::string& t = texto.Narrow();
  int valor = 0;
  // When no digits begin the text, from_chars leaves valor at 0, and it does the same for a number
  // out of int range. For example, "12x" gives 12 and "abc" gives 0.
  std::from_chars(t.data(), t.data() + t.size(), valor);
  return valor;
}

}  // namespace

ConceptoParametrico::ConceptoParametrico() = default;

ConceptoParametrico::ConceptoParametrico(const char* codigo) : codigo_(codigo) {}

ConceptoParametrico::ConceptoParametrico(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla)
    : Turno(base, id, tupla) {}

ConceptoParametrico::~ConceptoParametrico() = default;

void ConceptoParametrico::Activate() {
  Turno::Activate();
  // A load drops any calculator, so the next evaluation must prepare a new one.
  calculadora_.reset();
}

PtString ConceptoParametrico::Entrada(const PtStringLSet& lista, int i) {
  const auto& entradas = lista.Items();
  // A negative or too large i gives an empty text instead of an out-of-range access.
  if (i < 0 || i >= static_cast<int>(entradas.size())) return PtString();
  return entradas[static_cast<size_t>(i)];
}

PtString ConceptoParametrico::PrimeraCombinacion() const { return Entrada(combinaciones_, 0); }

void ConceptoParametrico::PonerNumeroCombinaciones(unsigned numero) {
  // The count is kept as decimal text in member 7 (48 becomes "48") and is read back by
  // NumeroCombinaciones.
  textoPliego_ = PtString(std::to_string(numero));
}

int ConceptoParametrico::NumeroCombinaciones() const { return EnteroInicial(textoPliego_); }

void ConceptoParametrico::PonerCombinacionesValidas(int numero) {
  clavesPlantilla_ = PtString(std::to_string(numero));
}

int ConceptoParametrico::CombinacionesValidas() const { return EnteroInicial(clavesPlantilla_); }

int ConceptoParametrico::QuitarUltima(PtStringLSet& lista) {
  const int posicion = lista.Seek(0, 2);
  // An empty list fails here, and that status is answered without any deletion.
  if (posicion < 0) return posicion;
  return lista.Delete();
}

CapituloConceptos* ConceptoParametrico::Capitulo() {
  PtBase* base = GetBase();
  // A concept that has no database or is not stored has no chapter.
  if (!base || !IsStored()) return nullptr;
  CapituloConceptosAllSet capitulos(base);
  CapituloConceptosOnDemandLSet encontrados(base);
  CapituloConceptosQuery consulta;
  consulta.FiltrarObjeto(CapituloConceptos::kConceptos, 1, 0, this);
  const int estado = capitulos.Query(&consulta, &encontrados);
  // Finding nothing answers null, and any other failing status throws. Only entry 0 is fetched, so
  // among several chapters the first in the query's order is the one answered.
  if (estado == pt::kNothingFound) return nullptr;
  Comprobar(estado);
  CapituloConceptos* capitulo = nullptr;
  Comprobar(encontrados.Get(capitulo, 0, 0));
  return capitulo;
}

int ConceptoParametrico::Delete(int depth, int lock, int watch) {
  PtBase* base = GetBase();
  // A concept that is not stored gets the plain delete without a transaction.
  if (!base || !IsStored()) return PtObject::Delete(depth, lock, watch);
  PtTransaction transaccion(base);
  Comprobar(transaccion.Status());
  if (depth != 0) {
    CapituloConceptosAllSet capitulos(base);
    CapituloConceptosOnDemandLSet encontrados(base);
    CapituloConceptosQuery consulta;
    consulta.FiltrarObjeto(CapituloConceptos::kConceptos, 1, 0, this);
    const int estado = capitulos.Query(&consulta, &encontrados);
    if (estado != pt::kNothingFound) Comprobar(estado);
    // Chapters are walked from the last one. Each is stored at depth 0 once its entries are gone,
    // and Unget releases it on both the normal and the throwing path.
    for (int k = encontrados.GetNum() - 1; k >= 0; --k) {
      CapituloConceptos* capitulo = nullptr;
      Comprobar(encontrados.Get(capitulo, k, 0));
      if (!capitulo) continue;
      // A chapter may list the concept more than once: every entry goes.
      try {
        while (capitulo->Conceptos().Find(this) >= 0) capitulo->QuitarConceptoParametrico(this);
        Comprobar(capitulo->Store(0));
      } catch (...) {
        encontrados.Unget(capitulo);
        throw;
      }
      encontrados.Unget(capitulo);
    }
  }
  const int estado = PtObject::Delete(depth, lock, watch);
  // -2017 is answered before Commit, so the chapter changes made above are not committed.
  if (estado == pt::kNoSuchObject) return estado;
  Comprobar(estado);
  Comprobar(transaccion.Commit());
  // The object's status after the commit is answered, not the value that Delete returned.
  return ObtenerEstado();
}
