// Elemento::CrearUnidadEquivalente: a unit of work takes the element's place.
#include "bank/acceso_banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

void Elemento::CrearUnidadEquivalente(::UnidadDeObra** creada) {
  PtBase* base = GetBase();
  PtTransaction transaccion(base);
  auto* unidad = new ::UnidadDeObra(::UnidadDeObra::kPreciosNuevos, ::UnidadDeObra::kProcesosNuevos, base);
  const Retenido<::UnidadDeObra> soltar(unidad);
  unidad->AsignarCodigo(ObtenerCodigo());
  unidad->AsignarResumen(ObtenerResumen());
  unidad->AsignarTexto(ObtenerTexto());
  unidad->AsignarUnidad(ObtenerUnidad());
  // The current column's amount alone, without its date; an element without a price there (one
  // made for a line of an undefined code) gives 0.
  if (precios_.GetNum() >= ObtenerPrecioActual(base))
    unidad->AsignarPrecioGuardado(0, Precio(CopiarDinero(ObtenerPrecio())));
  Comprobar(unidad->Store(0));

  // Every line on this element moves, not only the first of each user: the deletion below would
  // otherwise take the others with the element.
  ProcesoOnDemandLSet usuarios(base);
  ReunirProcesos(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    for (int n = 0; n < lineas.GetNum(); ++n) {
      Consumo* linea = nullptr;
      const int leida = lineas.Get(linea, n);
      if (leida == pt::kNoSuchObject) continue;
      Comprobar(leida);
      if (!linea) continue;
      if (linea->ReferenciaElemento().Refers(this)) {
        linea->AsignarUnidadDeObra(unidad);
        Comprobar(linea->Store(0));
      }
      lineas.Unget(linea);
    }
    Comprobar(proceso->Store(0));
    usuarios.Unget(proceso);
  }

  Comprobar(unidad->Store(0));
  Delete(0);
  Comprobar(transaccion.Commit());
  if (creada) {
    unidad->Remember();
    *creada = unidad;
  }
}
