// Presupuesto: declaration, code, activation, the additional amounts and the list appends.
#include "works/presupuesto.h"

#include "persistence/cadenas_persistentes.h"
#include "works/clases_obras.h"

KALVIO_CLASE(Presupuesto, Turno);

// Turno's activation runs first. The old working range is then given up, so a reactivated budget
// keeps no chapters from before, and the cache list is rebuilt on this object's database.
void Presupuesto::Activate() {
  Turno::Activate();
  SoltarRango();
  cacheRango_ = CapituloPresupuestoOnDemandLSet(GetBase());
}

// Only the leading run is changed. For example, "__A1" is stored as "!!A1", while "A_1" stays as
// it is.
void Presupuesto::PonerCodigo(const PtString& codigo) {
  codigo_ = codigo;
  ReemplazarCaracteresIniciales('_', '!', codigo_);
}

// Converts back for reading, so "!!A1" reads as "__A1". A stored code that truly begins with "!"
// also reads with "_".
PtString Presupuesto::Codigo() const {
  PtString codigo = codigo_;
  ReemplazarCaracteresIniciales('!', '_', codigo);
  return codigo;
}

// Positions 0 to 3 map to members 21 to 24; any other position answers a default Dinero.
Dinero Presupuesto::ImporteAdicional(int posicion) const {
  switch (posicion) {
    case 0:
      return importe21_;
    case 1:
      return importe22_;
    case 2:
      return importe23_;
    case 3:
      return importe24_;
    default:
      return Dinero();
  }
}

// Positions outside 0 to 3 change nothing.
void Presupuesto::PonerImporteAdicional(int posicion, const Dinero& importe) {
  switch (posicion) {
    case 0:
      CopiarDinero(importe21_, importe);
      break;
    case 1:
      CopiarDinero(importe22_, importe);
      break;
    case 2:
      CopiarDinero(importe23_, importe);
      break;
    case 3:
      CopiarDinero(importe24_, importe);
      break;
    default:
      break;
  }
}

void Presupuesto::AnadirSubpresupuesto(Presupuesto* presupuesto) {
  Comprobar(subpresupuestos_.Append(presupuesto));
}

void Presupuesto::AnadirCapitulo(CapituloPresupuesto* capitulo) { Comprobar(capitulos_.Append(capitulo)); }
