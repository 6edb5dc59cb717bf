// Partida: the copy into another item that the kinds without a copy of their own answer, the
// copies of the measurements of the three columns, and a new item of the same class.
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/obras.h"

void Partida::CopiarEn(Partida* /*destino*/) {
  // A silent empty copy would lose the item's figures: the kinds copy themselves.
  throw error_datos(BuscarLiteral("M_COPIAPRESUP_3") + PtStringATexto(ObtenerCodigo()), 0);
}

void Partida::CopiarMedicionesEn(Partida* destino) {
  MedicionOnDemandLSet* origen = Mediciones();
  MedicionOnDemandLSet* lista = destino->Mediciones();
  if (!origen || !lista) return;
  for (int i = 0; i < origen->GetNum(); ++i) {
    Retenido<Medicion> medicion;
    const int estado = origen->Get(medicion.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    Retenido<Medicion> nueva(NuevoEnBaseComprobado<Medicion>(*this, destino->GetBase()));
    medicion->CopiarEn(nueva.get());
    destino->Comprobar(lista->Append(nueva.get()));
    nueva->PonerPartida(destino);
    nueva->Comprobar(nueva->Store(0));
  }
}

void Partida::CopiarMedicionesCertificacionEn(Partida* destino) {
  MedicionCertificacionOnDemandLSet* origen = MedicionesCertificacion();
  MedicionCertificacionOnDemandLSet* lista = destino->MedicionesCertificacion();
  if (!origen || !lista) return;
  for (int i = 0; i < origen->GetNum(); ++i) {
    Retenido<MedicionCertificacion> medicion;
    const int estado = origen->Get(medicion.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    Retenido<MedicionCertificacion> nueva(
        NuevoEnBaseComprobado<MedicionCertificacion>(*this, destino->GetBase()));
    // A measurement whose entry lost its object is passed over: the rest of the item still goes.
    // The certified measurement keeps its number, as the copy with all members does.
    nueva->PonerNumero(medicion->Numero());
    medicion->CopiarEnPartida(nueva.get(), destino);
    destino->Comprobar(lista->Append(nueva.get()));
  }
}

Partida* Partida::NuevaDeSuClase() const {
  if (dynamic_cast<const PartidaPrecio*>(this)) return new PartidaPrecio();
  if (dynamic_cast<const PartidaAlzada*>(this)) return new PartidaAlzada();
  if (dynamic_cast<const PartidaAlzadaAJustificar*>(this)) return new PartidaAlzadaAJustificar();
  if (dynamic_cast<const PartidaPresupuesto*>(this)) return new PartidaPresupuesto();
  if (dynamic_cast<const PartidaPorcentaje*>(this)) return new PartidaPorcentaje();
  return nullptr;
}
