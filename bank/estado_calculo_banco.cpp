// Banco: setting the calculation state of every unit and budget whose unit of measure matches a
// pattern, under a progress window that the user may cancel.
#include "bank/banco.h"
#include "bank/recorridos_banco.h"
#include "bank/unidad_de_obra.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "works/presupuesto.h"

namespace {

// The objects of T whose member `unidad` matches the pattern ("*" any run) get the state, each
// stored. A cancel ends the walk at the next step with interrupcion_proceso; the objects already
// changed stay so.
template <class T, class Consulta, class Asignar>
void AsignarEstadoPorUnidad(Banco& banco, int unidad, const PtString& patron, Asignar asignar) {
  Consulta consulta(banco.GetBase());
  banco.Comprobar(consulta.Filtrar(unidad, pt::Value(patron), 1));
  PtObjectSetOf<T> lista(banco.GetBase());
  ReunirObjetos<T>(banco, &consulta, lista);
  VentanaProgreso ventana("Calculando...", lista.GetNum(), true);
  ParaCadaObjeto<T>(banco, lista, [&](T& objeto, int i) {
    asignar(objeto);
    banco.Comprobar(objeto.Store(0));
    ventana.Avanzar("Calculando: ", PtStringATexto(objeto.ObtenerCodigo()), i);
  });
}

}  // namespace

void Banco::AsignarEstadoCalculoPorCodigo(const PtString& patron, uint8_t valor) {
  AsignarEstadoCalculoUnidades(patron, valor);
  AsignarEstadoCalculoPresupuestos(patron, valor);
}

void Banco::AsignarEstadoCalculoUnidades(const PtString& patron, uint8_t valor) {
  AsignarEstadoPorUnidad<UnidadDeObra, UnidadDeObraQuery>(
      *this, UnidadDeObra::kUnidadMedida, patron,
      [valor](UnidadDeObra& u) { u.AsignarEstadoCalculo(valor); });
}

void Banco::AsignarEstadoCalculoPresupuestos(const PtString& patron, uint8_t valor) {
  AsignarEstadoPorUnidad<Presupuesto, PresupuestoQuery>(*this, Presupuesto::kUnidad, patron,
                                                        [valor](Presupuesto& p) { p.PonerDecimales(valor); });
}
