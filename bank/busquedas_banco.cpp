// Banco: finds of elements, units of work and percentages by code, and the views of the extents
// of the concepts, waste, entities and certifications.
#include <memory>

#include "bank/banco.h"
#include "bank/capitulo_residuos.h"
#include "bank/companeros_residuos.h"
#include "bank/concepto_asociado.h"
#include "bank/elemento.h"
#include "bank/entidad.h"
#include "bank/porcentaje.h"
#include "bank/residuo.h"
#include "bank/unidad_de_obra.h"
#include "works/certificacion.h"

namespace {

constexpr int kConjuntoSinBase = -10000;
constexpr const char* kPorcentajesEstandar[] = {"%BI", "%CC", "%CI", "%GG", "%IVA"};

// The found object of a typed cursor over the extent, held for the caller.
template <class Cursor, class T>
T* BuscarEn(PtAllSet* extension, const PtString& codigo) {
  if (!extension) return nullptr;
  Cursor cursor(extension);
  T* encontrado = dynamic_cast<T*>(cursor.Buscar(codigo));
  if (encontrado) encontrado->Remember();  // the cursor gives its hold up when it goes
  return encontrado;
}

// Every object of the extent into the set, sorted ascending by the member.
void Copia(PtAllSet* extension, PtObjectSet& resultado, const pt::ClassDef& clase, int miembro) {
  if (!extension) return;
  const PtClassIdentifier clase_id = clase.Identifier();
  PtQuery todos(resultado.GetBase(), &clase_id);
  ComprobarEstadoBase(
      todos.PutSortMember(clase_id, miembro, clase.members[static_cast<size_t>(miembro)].type_code, 1, 0));
  const int estado = extension->Query(&todos, &resultado);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}

// The same once the set is known to belong to a database; otherwise error_poet -10000 and nothing
// queried.
void CopiaVerificada(PtAllSet* extension, PtObjectSet& resultado, const pt::ClassDef& clase, int codigo) {
  if (!resultado.GetBase())
    throw error_poet("En una consulta el conjunto resultado no esta asignado.", kConjuntoSinBase);
  Copia(extension, resultado, clase, codigo);
}

}  // namespace

PtAllSet* Banco::Elementos() { return ObtenerExtension(kExtensionElementos); }
PtAllSet* Banco::UnidadesDeObra() { return ObtenerExtension(kExtensionUnidades); }
PtAllSet* Banco::Porcentajes() { return ObtenerExtension(kExtensionPorcentajes); }

Elemento* Banco::BuscarElementoPorCodigo(const PtString& codigo) {
  return BuscarEn<IteradorElemento, Elemento>(Elementos(), codigo);
}
UnidadDeObra* Banco::BuscarUnidadDeObraPorCodigo(const PtString& codigo) {
  return BuscarEn<IteradorUnidadDeObra, UnidadDeObra>(UnidadesDeObra(), codigo);
}
Porcentaje* Banco::BuscarPorcentajePorCodigo(const PtString& codigo) {
  return BuscarEn<IteradorPorcentaje, Porcentaje>(Porcentajes(), codigo);
}

void Banco::ElementosPorCodigo(PtObjectSet& resultado) {
  CopiaVerificada(Elementos(), resultado, Elemento::PtClass(), Elemento::kCodigo);
}
void Banco::UnidadesDeObraPorCodigo(PtObjectSet& resultado) {
  CopiaVerificada(UnidadesDeObra(), resultado, UnidadDeObra::PtClass(), UnidadDeObra::kCodigo);
}
void Banco::PorcentajesPorCodigo(PtObjectSet& resultado) {
  CopiaVerificada(Porcentajes(), resultado, Porcentaje::PtClass(), Porcentaje::kCodigo);
}

void Banco::PorcentajesNoEstandar(PtObjectSet& resultado) {
  PtAllSet* extension = Porcentajes();
  if (!extension) return;
  PorcentajeQuery noEstandar(GetBase());
  for (const char* codigo : kPorcentajesEstandar)
    noEstandar.Filtrar(Porcentaje::kCodigo, pt::Value(codigo), 6);
  const int estado = extension->Query(&noEstandar, &resultado);
  if (estado != pt::kNothingFound) Comprobar(estado);
}

PtAllSet* Banco::ConceptosAsociados() {
  PtAllSet* extension = ObtenerExtension(kExtensionConceptosAsociados);
  if (extension) Comprobar(extension->SortByIndex("codigoAsociadoIX_"));
  return extension;
}
PtAllSet* Banco::Residuos() { return ObtenerExtension(kExtensionResiduos); }
PtAllSet* Banco::CapitulosResiduos() { return ObtenerExtension(kExtensionCapitulosResiduos); }
PtAllSet* Banco::Entidades() { return ObtenerExtension(kExtensionEntidades); }
PtAllSet* Banco::Certificaciones() { return ObtenerExtension(kExtensionCertificaciones); }

void Banco::ConceptosAsociadosPorCodigo(PtObjectSet& resultado) {
  // Checked before the extent is sorted: nothing is touched for a set without database.
  if (!resultado.GetBase())
    throw error_poet("En una consulta el conjunto resultado no esta asignado.", kConjuntoSinBase);
  CopiaVerificada(ConceptosAsociados(), resultado, ConceptoAsociado::PtClass(), ConceptoAsociado::kCodigo);
}
void Banco::ResiduosPorCodigo(PtObjectSet& resultado) {
  CopiaVerificada(Residuos(), resultado, Residuo::PtClass(), Residuo::kCodigo);
}
void Banco::CapitulosResiduosPorCodigo(PtObjectSet& resultado) {
  Copia(CapitulosResiduos(), resultado, CapituloResiduos::PtClass(), CapituloResiduos::kCodigo);
}
void Banco::EntidadesPorCodigo(PtObjectSet& resultado) {
  Copia(Entidades(), resultado, Entidad::PtClass(), Entidad::kCodigo);
}
void Banco::CertificacionesPorNumero(PtObjectSet& resultado) {
  Copia(Certificaciones(), resultado, Certificacion::PtClass(), Certificacion::kNumero);
}
