// The work's free-standing standard budgets, its price column and currency with the recomputation
// of its execution budget, and the switch of the execution budget to another certification.
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "persistence/retenido.h"
#include "works/camino_copias.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The budget of the code, found in the database or created with the title and stored; held by
// the caller.
Presupuesto* BuscarOCrear(Obra& obra, const char* codigo, const char* titulo) {
  PresupuestoAllSet extension(obra.GetBase());
  {
    IteradorPresupuesto cursor(&extension);
    if (auto* hallado = static_cast<Presupuesto*>(cursor.Buscar(PtString(codigo)))) {
      hallado->Remember();  // outlives the cursor
      return hallado;
    }
  }
  auto* nuevo = new Presupuesto();
  try {
    obra.Comprobar(nuevo->Assign(obra.GetBase()));
    nuevo->AsignarCodigo(PtString(codigo));
    nuevo->AsignarTitulo(PtString(titulo));
    nuevo->Store(0);
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}

}  // namespace

Presupuesto* Obra::PresupuestoContrataPrincipal() {
  return BuscarOCrear(*this, "PRECONPR", "Presupuesto de Contrata Princiapal");
}

Presupuesto* Obra::PresupuestoContrataComplementaria() {
  return BuscarOCrear(*this, "PRECONCO", "Presupuesto de Contrata Complementaria");
}

Presupuesto* Obra::PresupuestoGestionDirecta() {
  return BuscarOCrear(*this, "PREGESDI", "Presupuesto de Gesti\xF3n directa");
}

void Obra::AsignarPrecioActual(int columna) {
  if (columna == precioActual_) return;
  const int anterior = precioActual_;
  precioActual_ = columna;
  // The bank reprices its units and the work's budgets in the column; a change it refuses or
  // cannot finish leaves the work in its former column, as it leaves the bank.
  if (Banco* banco = BancoEnCache(GetBase())) {
    try {
      banco->AsignarPrecioActual(columna);
    } catch (...) {
      precioActual_ = anterior;
      throw;
    }
  }
  Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
  if (!pem) return;
  // Every figure afresh in the new column: the percentage bases kept were summed in the former one.
  pem->RecalcularImporte();
  if (TieneUltimaCertificacion() != 0) {
    pem->CalcularSegundoImporte();
    pem->CalcularTercerImporte();
  }
}

int Obra::TipoMoneda() {
  Banco* banco = BancoEnCache(GetBase());
  return banco ? banco->TipoMoneda() : 0;
}

void Obra::AsignarTipoMoneda(int tipo) {
  if (Banco* banco = BancoEnCache(GetBase())) banco->AsignarTipoMoneda(tipo);
  // The budgets of the two lists read their prices in the new currency as well, as a change of
  // column recomputes them: a kept amount would stay in the former one.
  for (PtOnDemandSetOf<Presupuesto>* lista : {&PresupuestosLista1Ordenados(), &PresupuestosLista2Ordenados()})
    ParaCadaDe<Presupuesto>(*this, *lista, true,
                            [](Presupuesto& presupuesto) { presupuesto.ImporteActual(); });
  Retenido<Presupuesto> pem(PresupuestoEjecucionMaterial());
  if (!pem) return;
  // Every figure afresh for the current column and process: the kept amounts and percentage
  // bases may stand on quantities changed since, and the prices now read in the new currency. The
  // third amount too, or it would stay in the former currency beside the other two.
  pem->ImporteActual();
  pem->CalcularSegundoImporte();
  pem->CalcularTercerImporte();
}

void IncluirEnContrata(Obra& obra, Presupuesto& presupuesto) {
  Retenido<Presupuesto> contrata(obra.PresupuestoEjecucionContrata());
  if (!contrata || contrata->Subpresupuestos().Find(&presupuesto) == 0) return;
  contrata->AnadirSubpresupuesto(&presupuesto);
  obra.Comprobar(contrata->Store(0));
}

int Obra::TieneUltimaCertificacion() { return CertificacionActualEsUltima() ? 1 : 0; }

void Obra::CambiarCertificacion(int n) {
  // A number no archived budget holds changes nothing (and leaves the caller's transaction alone).
  if (ContarCertificacionesNumero(n) == 0) return;
  PtTransaction grupo(GetBase());
  Retenido<Presupuesto> actual(PresupuestoEjecucionMaterial());
  if (actual && ExisteCertificacion(NumeroCertificacionVigente(actual.get())) == 0) {
    AnadirPresupuestoCertificacion(actual.get());
    Comprobar(Store(0));
  }
  Retenido<Presupuesto> archivado;
  PresupuestoDeCertificacion(n, archivado.Recibir());
  if (archivado) {
    PonerPresupuestoEjecucionMaterial(archivado.get());
    Retenido<Presupuesto> contrata(PresupuestoEjecucionContrata());
    IncluirEnContrata(*this, *archivado);
    Comprobar(Store(0));
  }
  Comprobar(grupo.Commit());
}
