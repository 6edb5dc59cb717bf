// PartidaPrecio: the copy into another priced item, normally of another database, with the unit
// of the same code found or made there and its specification articles.
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/obras.h"

void PartidaPrecio::CopiarEn(Partida* destino) {
  auto* otra = dynamic_cast<PartidaPrecio*>(destino);
  if (!otra) throw error_datos(BuscarLiteral("M_COPIAPRESUP_3") + PtStringATexto(ObtenerCodigo()), 0);
  otra->PonerCantidad1(Cantidad1());
  otra->PonerCantidad2(Cantidad2());
  otra->PonerCantidadCongelada(CantidadCongelada());
  otra->PonerCantidad3(Cantidad3());
  // The factor takes part in every amount: a copy without it would price differently.
  otra->PonerFactor(FactorGuardado());
  Retenido<UnidadDeObra> unidad(static_cast<UnidadDeObra*>(ConceptoPrecio()));
  if (!unidad) return;
  bool otraUnidad = false;
  {
    Retenido<UnidadDeObra> enDestino(unidad->CopiarABase(otra->GetBase(), true));
    otra->PonerUnidad(enDestino.get());
    otraUnidad = enDestino.get() != unidad.get();
  }
  // Into another database the unit's specification articles go too, whether the unit was made
  // there now or was there already.
  if (otraUnidad) unidad->CopiarArticulosPliegoABase(otra->GetBase());
  unidad.Soltar();
  CopiarMedicionesEn(otra);
  CopiarMedicionesCertificacionEn(otra);
  otra->AsignarCadena1(ObtenerCadena1Generica());
  otra->AsignarCadena2(ObtenerCadena2());
  otra->AsignarCadena4(ObtenerCadena4());
  otra->Comprobar(otra->Store(0));
}
