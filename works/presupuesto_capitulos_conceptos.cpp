// Presupuesto: the element and unit chapters of the concepts a budget uses, each with its
// ancestors.
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

namespace {

// For each concept of the list: its chapter and then its ancestors, appended until one the set
// already holds or the root.
template <class Concepto, class Capitulo>
void AnadirCapitulosDe(Turno& turno, PtObjectSet& conceptos, PtObjectSet& capitulos) {
  for (int i = 0; i < conceptos.GetNum(); ++i) {
    Retenido<Concepto> concepto(CargarDe<Concepto>(turno, conceptos, i));
    Retenido<Capitulo> capitulo(concepto->BuscarCapitulo());
    while (capitulo && capitulos.Find(capitulo.get()) != 0) {
      turno.Comprobar(capitulos.Append(capitulo.get()));
      capitulo.Recibir() = capitulo->Padre();
    }
  }
}

}  // namespace

void Presupuesto::ReunirCapitulosElementos(PtObjectSet& capitulos) {
  ElementoOnDemandLSet elementos(GetBase());
  ReunirElementos(elementos);
  AnadirCapitulosDe<Elemento, CapituloElementos>(*this, elementos, capitulos);
}

void Presupuesto::ReunirCapitulosUnidades(PtObjectSet& capitulos) {
  UnidadDeObraOnDemandLSet unidades(GetBase());
  ReunirUnidades(unidades);
  ReunirDePartidas(unidades);
  AnadirCapitulosDe<UnidadDeObra, CapituloUnidades>(*this, unidades, capitulos);
}
