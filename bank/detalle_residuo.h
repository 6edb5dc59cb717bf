// DetalleResiduo: how much of a waste concept a process or an element produces (kind, quantity,
// concept); DetalleResiduoElemento: the same whose subject is an element, with a second figure.
#pragma once

#include <cstdint>

#include "bank/companeros_banco.h"
#include "bank/companeros_residuos.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 7 32-bit
// integer, 3 double, 0 reference.
#define PT_MEMBERS_DetalleResiduo(X) \
  X(kTipo, tipo_, 7)                 \
  X(kCantidad, cantidad_, 3)         \
  X(kResiduo, residuo_, 0)

class DetalleResiduo : public Turno {
  PT_CLASS(DetalleResiduo)
 public:
  static constexpr int32_t kTipoPorDefecto = 3;

  // Kind 3, quantity 0.0, no concept.
  DetalleResiduo() = default;
  // The three values (the reference's status kept and checked).
  DetalleResiduo(int32_t tipo, double cantidad, ::Residuo* residuo);
  // The shared members, kind, quantity and concept of the other.
  DetalleResiduo(const DetalleResiduo& otro);
  DetalleResiduo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  DetalleResiduo& operator=(const DetalleResiduo& otro);
  ~DetalleResiduo() override = default;

  void AsignarTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t Tipo() const { return tipo_; }
  void AsignarCantidad(double cantidad) { cantidad_ = cantidad; }
  double Cantidad() const { return cantidad_; }
  // Points the reference at the concept (null clears it); status kept and checked.
  void AsignarResiduo(::Residuo* residuo);
  // The concept, held by the caller; null when unset or not loadable.
  ::Residuo* Residuo();
  const ResiduoOnDemand& ReferenciaResiduo() const { return residuo_; }
  // The concept's classification codes and additional text; empty without a concept.
  PtString CodigoTipo1();
  PtString CodigoTipo2();
  PtString TextoAdicionalResiduo();

  // The target takes kind and quantity, and designates the concept of its own database with this
  // detail's concept's code (found there, or copied there once when absent; its chapter copied too
  // when `conCapitulo` is set). A target outside any database keeps its concept reference.
  void CopiarEn(DetalleResiduo& destino, bool conCapitulo);

 private:
  int32_t tipo_ = kTipoPorDefecto;
  double cantidad_ = 0.0;
  ResiduoOnDemand residuo_;
};

// Persistent members after DetalleResiduo's, in schema order.
#define PT_MEMBERS_DetalleResiduoElemento(X) \
  X(kValorRp, valorRp_, 3)                   \
  X(kElemento, elemento_, 0)

class DetalleResiduoElemento : public DetalleResiduo {
  PT_CLASS(DetalleResiduoElemento)
 public:
  // The default detail, second figure 0.0, no element.
  DetalleResiduoElemento() = default;
  // The default detail with the second figure and the element.
  DetalleResiduoElemento(double valorRp, ::Elemento* elemento);
  DetalleResiduoElemento(const DetalleResiduoElemento& otro);
  DetalleResiduoElemento(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla)
      : DetalleResiduo(base, id, tupla) {}
  DetalleResiduoElemento& operator=(const DetalleResiduoElemento& otro);
  ~DetalleResiduoElemento() override = default;

  // Points the reference at the element (null clears it); status kept and checked.
  void AsignarElemento(::Elemento* elemento);
  // The element, held by the caller; null when unset or not loadable.
  ::Elemento* Elemento();
  void AsignarValorRp(double valor) { valorRp_ = valor; }
  double ValorRp() const { return valorRp_; }

 private:
  double valorRp_ = 0.0;
  ElementoOnDemand elemento_;
};
