// Banco: finds of elements, units of work and percentages by code, and the views of their extents.
#include <memory>

#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"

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

void CopiaVerificada(PtAllSet* extension, PtObjectSet& resultado, const pt::ClassDef& clase, int codigo) {
  if (!resultado.GetBase())
    throw error_poet("En una consulta el conjunto resultado no esta asignado.", kConjuntoSinBase);
  if (!extension) return;
  const PtClassIdentifier clase_id = clase.Identifier();
  PtQuery todos(resultado.GetBase(), &clase_id);
  const PtClassIdentifier identificador = clase.Identifier();
  ComprobarEstadoBase(
      todos.PutSortMember(identificador, codigo, clase.members[static_cast<size_t>(codigo)].type_code, 1, 0));
  const int estado = extension->Query(&todos, &resultado);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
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
