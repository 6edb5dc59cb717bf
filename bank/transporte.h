// Transporte: an element that also names the concept it transports (an element, a unit of work or
// a waste) and carries three more figures; the decomposition lines read values B and C.
#pragma once

#include "bank/companeros_banco.h"
#include "bank/companeros_residuos.h"

class Transporte;
KALVIO_COMPANEROS_TURNO(Transporte);

// Persistent members after Elemento's, in schema order. Type codes: 3 double, 0 reference.
#define PT_MEMBERS_Transporte(X)     \
  X(kValorA, valorA_, 3)             \
  X(kTransportado, transportado_, 0) \
  X(kValorB, valorB_, 3)             \
  X(kValorC, valorC_, 3)

class Transporte : public Elemento {
  PT_CLASS(Transporte)
 public:
  // The default element, value A 1.0, no transported concept; values B and C 0.0.
  Transporte() = default;
  // The element of code, summary and text (kind 14), value A 1.0, no transported concept.
  Transporte(const PtString& codigo, const PtString& resumen, const PtString& texto)
      : Elemento(codigo, resumen, texto) {}
  Transporte(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Elemento(base, id, tupla) {}

  void AsignarValorA(double x) { valorA_ = x; }
  double ValorA() const { return valorA_; }
  void AsignarValorB(double x) { valorB_ = x; }
  double ValorB() const { return valorB_; }
  void AsignarValorC(double x) { valorC_ = x; }
  double ValorC() const { return valorC_; }

  // Point the reference at the concept (null clears it).
  void AsignarElementoTransportado(Elemento* elemento);
  void AsignarUnidadTransportada(::UnidadDeObra* unidad);
  void AsignarResiduoTransportado(Residuo* residuo);
  // The transported concept when it is of the asked class, else null (held by the caller).
  Elemento* ElementoTransportado();
  ::UnidadDeObra* UnidadTransportada();
  Residuo* ResiduoTransportado();
  // Any class: the concept itself (held by the caller), null when none.
  Turno* Transportado();

  // What the element answers for the transport.
  Dinero PrecioTransporteDeColumna(int posicion) const { return PrecioDeColumna(posicion); }
  Dinero PrecioTransporte() const { return ObtenerPrecio(); }
  Dinero PrecioGuardadoTransporteDeColumna(int posicion) { return PrecioGuardadoDeColumna(posicion); }
  Dinero PrecioGuardadoTransporte() { return PrecioGuardadoActual(); }

  // Inside a transaction of its own: the element's deletion (its lines in every user go too).
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  // The element's copy, then value A and the transported concept; into another database the
  // concept is the one of that database with the same code (copied there when absent).
  void CopiarAtributos(Transporte& destino, bool conCapitulo);
  Transporte& operator=(const Transporte& otro);
  // The element of the base with this stored code; when absent, a new transport made there by
  // CopiarAtributos. Held by the caller.
  Elemento* CopiarABase(PtBase* base, bool conCapitulo);

 protected:
  // The journal's copies of a transport leave its stored prices out.
  bool DiarioConPreciosGuardados() const override { return false; }

 private:
  double valorA_ = 1.0;
  TurnoOnDemand transportado_;
  double valorB_ = 0.0;
  double valorC_ = 0.0;
};
