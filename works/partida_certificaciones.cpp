// Partida across certifications: the item's certification number, its counterpart in the previous
// certification, the partial figures of quantities 2 and 3, and quantity 2 in any certification.
// The same item of another certification is the item whose code (member 3) is this item's code,
// under a chapter of the same code as this item's parent chapter.
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The items whose parent chapter is `capitulo` (through the reference index), in store order.
void PartidasDeCapitulo(Turno& duenio, CapituloPresupuesto* capitulo, PtOnDemandSet& partidas) {
  PartidaAllSet extension(duenio.GetBase());
  PartidaQuery consulta;
  consulta.CondicionCapituloPadre(capitulo);
  const int estado = extension.Query(&consulta, &partidas);
  if (estado != pt::kNothingFound) duenio.Comprobar(estado);
}

// The item of certification n that is `partida` there, held by the caller; null when none. Every
// candidate whose member 3 is empty gets it filled (and is stored) on the way.
Partida* PartidaEnCertificacion(Partida& partida, int n) {
  const PtString codigo = partida.ObtenerCodigo();
  PtOnDemandSet capitulos(partida.GetBase());
  CapitulosDeCodigo(partida, partida.CodigoCapituloPadre(), capitulos);
  for (int c = 0; c < capitulos.GetNum(); ++c) {
    PtObject* objeto = nullptr;
    partida.Comprobar(capitulos.Get(objeto, c));
    Retenido<CapituloPresupuesto> capitulo(static_cast<CapituloPresupuesto*>(objeto));
    PtOnDemandSetOf<Partida> partidas(partida.GetBase());
    PartidasDeCapitulo(partida, capitulo.get(), partidas);
    for (int i = 0; i < partidas.GetNum(); ++i) {
      Retenido<Partida> otra;
      if (partidas.Get(otra.Recibir(), i) < 0) continue;
      if (otra->CodigoParaCertificaciones() != codigo) continue;
      if (otra->NumeroCertificacion() == n) return otra.Liberar();
    }
  }
  return nullptr;
}

// The number of certification budgets of the work; 0 without work.
int NumeroCertificaciones(PtBase* base) {
  Retenido<Obra> obra(ObraDeLaBase(base));
  return obra ? obra->PresupuestosCertificacion().GetNum() : 0;
}

}  // namespace

int Partida::NumeroCertificacion() {
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  return capitulo ? capitulo->NumeroCertificacion() : -1;
}

PtString Partida::CodigoParaCertificaciones() {
  if (codigoPartida_.IsEmpty()) {
    codigoPartida_ = ObtenerCodigo();
    if (GetBase()) Comprobar(Store(0));
  }
  return codigoPartida_;
}

Partida* Partida::PartidaCertificacionAnterior() {
  if (anterior_ != nullptr) return anterior_;
  const PtString codigo = ObtenerCodigo();
  CodigoParaCertificaciones();
  Retenido<CapituloPresupuesto> capitulo(CargarCapituloPadre());
  if (!capitulo) return nullptr;
  CapituloPresupuesto* previo = capitulo->CapituloCertificacionAnterior();  // held by `capitulo`
  if (!previo) return nullptr;
  PartidaOnDemandLSet& partidas = previo->Partidas();
  for (int i = 0; i < partidas.GetNum(); ++i) {
    Retenido<Partida> otra;
    if (partidas.Get(otra.Recibir(), i) < 0) continue;
    // A counterpart never used for matching still has its member 3 empty: it is filled as ours.
    if (otra->CodigoParaCertificaciones() == codigo) {
      anterior_ = otra.Liberar();
      return anterior_;
    }
  }
  return nullptr;
}

double Partida::Cantidad2Parcial() {
  Partida* anterior = PartidaCertificacionAnterior();
  return anterior ? Cantidad2() - anterior->Cantidad2() : Cantidad2();
}

double Partida::Cantidad3Parcial() {
  Partida* anterior = PartidaCertificacionAnterior();
  return anterior ? Cantidad3() - anterior->Cantidad3() : Cantidad3();
}

Dinero Partida::ImporteParcial2() {
  const double diferencia = Cantidad2Parcial();
  if (diferencia == 0.0) return Dinero(0.0, 2);
  Dinero importe = PrecioActual();
  importe.Multiplicar(diferencia);
  return importe;
}

Dinero Partida::ImporteParcial3() {
  const double diferencia = Cantidad3Parcial();
  if (diferencia == 0.0) return Dinero(0.0, 2);
  Dinero importe = PrecioActual();
  importe.Multiplicar(diferencia);
  return importe;
}

Dinero Partida::ImporteParcial2Precio() {
  Dinero importe = PrecioActual();
  importe.Multiplicar(Cantidad2Parcial());
  return importe;
}

Dinero Partida::Importe2ConPrecioActual() {
  Dinero importe = PrecioActual();
  importe.Multiplicar(Cantidad2());
  return importe;
}

Dinero Partida::ImporteEntreCertificaciones(int primera, int ultima) {
  Dinero importe = PrecioActual();
  importe.Multiplicar(Cantidad2EnCertificacion(ultima) - Cantidad2EnCertificacion(primera - 1));
  return importe;
}

double Partida::Cantidad2EnCertificacion(int n) {
  CodigoParaCertificaciones();
  if (n == NumeroCertificacion()) return Cantidad2();
  {
    Retenido<Obra> obra(ObraDeLaBase(GetBase()));
    if (!obra || obra->ContarCertificacionesNumero(n) == 0) return 0.0;
  }
  Retenido<Partida> otra(PartidaEnCertificacion(*this, n));
  return otra ? otra->Cantidad2() : 0.0;
}

void Partida::IncrementosCertificaciones(std::vector<double>& incrementos) {
  const int certificaciones = NumeroCertificaciones(GetBase());
  for (int i = 1; i <= certificaciones; ++i) {
    incrementos.push_back(Cantidad2EnCertificacion(i) - Cantidad2EnCertificacion(i - 1));
  }
}

void Partida::RecogerCertificaciones(PtObjectSet& partidas) {
  const int certificaciones = NumeroCertificaciones(GetBase());
  for (int c = 1; c <= certificaciones; ++c) {
    {
      Retenido<Obra> obra(ObraDeLaBase(GetBase()));
      if (!obra || obra->ExisteCertificacion(c) == 0) continue;
    }
    Retenido<Partida> otra(PartidaEnCertificacion(*this, c));
    if (otra) Comprobar(partidas.Append(otra.get()));
  }
}
