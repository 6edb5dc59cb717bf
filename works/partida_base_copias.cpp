// PartidaBase: the copy of a referring item into an item of its kind, normally of another
// database, which finds or copies the referred budget there and lists it in that database's work.
#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

Presupuesto* PartidaBase::CopiarReferida(PartidaBase& destino) {
  Retenido<Presupuesto> referido(PresupuestoReferido());
  // The copy is the referred budget's: an item that refers to none has nothing to carry.
  if (!referido) throw error_datos(BuscarLiteral("M_COPIAPRESUP_4") + PtStringATexto(Codigo()), 0);
  destino.PonerCantidad1(Cantidad1());
  destino.PonerCantidadGuardada2(cantidad2_);
  destino.PonerCantidadCongelada(CantidadCongelada());
  destino.PonerCantidad3(Cantidad3());

  PtBase* base = destino.GetBase();
  Retenido<Presupuesto> presupuesto(Presupuesto::BuscarEnBase(base, referido->Codigo()));
  if (!presupuesto) {
    presupuesto.Recibir() = NuevoEnBase<Presupuesto>(base);
    referido->CopiarEn(presupuesto.get());
    presupuesto->ImporteActual();
    presupuesto->Comprobar(presupuesto->Store(0));
  }
  destino.PonerPresupuestoReferido(presupuesto.get());
  CopiarMedicionesEn(&destino);
  CopiarMedicionesCertificacionEn(&destino);
  destino.AsignarCadena1(ObtenerCadena1Generica());
  destino.AsignarCadena2(ObtenerCadena2());
  destino.AsignarCadena4(ObtenerCadena4());
  destino.Comprobar(destino.Store(0));
  return presupuesto.Liberar();
}

template <class T>
void PartidaBase::CopiarDeSuClase(Partida* destino, void (Obra::*anotar)(Presupuesto*)) {
  auto* otra = dynamic_cast<T*>(destino);
  if (!otra) throw error_datos(BuscarLiteral("M_COPIAPRESUP_3") + PtStringATexto(ObtenerCodigo()), 0);
  PtBase* base = otra->GetBase();
  PtTransaction grupo(base);
  Retenido<Presupuesto> presupuesto(CopiarReferida(*otra));
  ObraAllSet obras(base);
  if (obras.GetNum() > 0) {
    Retenido<Obra> obra;
    otra->Comprobar(obras.Get(obra.Recibir(), 0));
    (obra.get()->*anotar)(presupuesto.get());
    obra->Comprobar(obra->Store(3));
  }
  otra->Comprobar(grupo.Commit());
}

void PartidaPresupuesto::CopiarEn(Partida* destino) {
  CopiarDeSuClase<PartidaPresupuesto>(destino, &Obra::AnadirSubpresupuesto);
}

void PartidaAlzadaAJustificar::CopiarEn(Partida* destino) {
  CopiarDeSuClase<PartidaAlzadaAJustificar>(destino, &Obra::AnadirPresupuestoAlzado);
}
