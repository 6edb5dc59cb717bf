// Banco: copying the prices that differ from the same-coded elements and units of another
// database.
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/recorridos_banco.h"
#include "bank/unidad_de_obra.h"

namespace {

// The object of T in the base whose stored code is the code (the code condition as a filter of
// the base's extent), held; null when none.
template <class T, class Consulta>
T* Pareja(Banco& banco, PtBase* base, const PtString& codigoGuardado) {
  PtAllSetOf<T> extension(base);
  Consulta consulta(base);
  banco.Comprobar(consulta.Filtrar(T::kCodigo, pt::Value(codigoGuardado), 1));
  PtObjectSetOf<T> encontrados(base);
  const int estado = extension.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound || encontrados.GetNum() == 0) return nullptr;
  banco.Comprobar(estado);
  T* pareja = nullptr;
  if (encontrados.Get(pareja, 0) < 0) return nullptr;
  return pareja;
}

}  // namespace

void Banco::SincronizarPreciosElementos(PtObject* origen) {
  if (!origen || !origen->GetBase()) return;
  PtBase* fuente = origen->GetBase();
  RecorrerObjetos<Elemento>(*this, nullptr, [&](Elemento& elemento, int) {
    Retenido<Elemento> pareja(Pareja<Elemento, ElementoQuery>(*this, fuente, elemento.CodigoGuardado()));
    if (!pareja) return;
    bool cambiado = false;
    for (int k = 0; k < 3; ++k) {
      // A column either element lacks is skipped: reading it would be a database error.
      if (k >= elemento.Precios().GetNum() || k >= pareja->Precios().GetNum()) continue;
      const Precio nuevo = pareja->ObtenerPrecio(k);
      if (!nuevo.Importe().Distinto(elemento.ObtenerPrecio(k).Importe())) continue;
      elemento.AsignarPrecioRecalculando(k, nuevo, true, true);
      cambiado = true;
    }
    if (cambiado) Comprobar(elemento.Store(3));
  });
}

void Banco::SincronizarPreciosUnidades(PtObject* origen) {
  if (!origen || !origen->GetBase()) return;
  PtBase* fuente = origen->GetBase();
  const int columnaFuente = ObtenerPrecioActual(fuente) - 1;
  const int procesoFuente = ObtenerProcesoActual(fuente) - 1;
  RecorrerObjetos<UnidadDeObra>(*this, nullptr, [&](UnidadDeObra& unidad, int) {
    // A unit priced by its own lines takes no price from elsewhere.
    if (!unidad.SinDescomposicion()) return;
    Retenido<UnidadDeObra> pareja(
        Pareja<UnidadDeObra, UnidadDeObraQuery>(*this, fuente, unidad.CodigoGuardado()));
    if (!pareja) return;
    // The other unit's current price is the one its lines give now, not one kept from before a
    // change that only marked it.
    pareja->PonerPrecioAlDia(columnaFuente, procesoFuente);
    bool cambiado = false;
    for (int k = 0; k < 6; ++k) {
      const Precio nuevo = pareja->PrecioGuardado(k);
      if (!nuevo.Importe().Distinto(unidad.PrecioGuardado(k).Importe())) continue;
      unidad.AsignarPrecioGuardado(k, nuevo);
      cambiado = true;
    }
    if (cambiado) Comprobar(unidad.Store(3));
  });
}
