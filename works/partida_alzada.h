// PartidaAlzada: a lump-sum budget item: its own code, summary and text, one price and two
// quantities. Its amounts are the price times a quantity, computed on request and never kept; the
// price columns and processes the amount operations take are not used (there is one price).
#pragma once

#include "works/partida.h"

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 19 amount, 0 list, 3 double.
#define PT_MEMBERS_PartidaAlzada(X)                        \
  X(kCodigo, codigo_, 11)                                  \
  X(kResumen, resumen_, 11)                                \
  X(kTexto, texto_, 11)                                    \
  X(kPrecio, precio_, 19)                                  \
  X(kMedicionesCertificacion, medicionesCertificacion_, 0) \
  X(kCantidad1, cantidad1_, 3)                             \
  X(kCantidad2, cantidad2_, 3)

class PartidaAlzada : public Partida {
  PT_CLASS(PartidaAlzada)
 public:
  PartidaAlzada() = default;
  explicit PartidaAlzada(CapituloPresupuesto* capitulo) : Partida(capitulo) {}
  explicit PartidaAlzada(Presupuesto* presupuesto) : Partida(presupuesto) {}
  PartidaAlzada(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Partida(base, id, tupla) {}

  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  PtString ObtenerUnidad() const override { return PtString("ud"); }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_; }
  PtString TextoConcepto() override { return texto_; }

  // --- the price: kept in pesetas while the item is stored in a database whose bank converts
  // euros to pesetas (the euro kind); an item not yet stored keeps it as given ---
  // The price in the bank's currency, in the kept price's decimals.
  Dinero PrecioActual() override;
  Dinero Precio1() override { return PrecioActual(); }
  Dinero Precio2() override { return PrecioActual(); }
  Dinero Precio3() override { return PrecioActual(); }
  Dinero PrecioAlzado1() { return PrecioActual(); }
  Dinero PrecioAlzado2() { return PrecioActual(); }
  // Keeps the price (converted to pesetas as above), rounded to the kept price's decimals.
  void PonerPrecio(Dinero precio);
  // The price as kept (in pesetas while converted), and its plain setter.
  Dinero PrecioGuardado() const { return precio_; }
  void PonerPrecioGuardado(const Dinero& precio) { CopiarDinero(precio_, precio); }

  // Quantities 1 and 2, unrounded; quantity 3 is 0.
  double Cantidad1() override { return cantidad1_; }
  void PonerCantidad1(double cantidad) override { cantidad1_ = cantidad; }
  double Cantidad2() override { return cantidad2_; }
  void PonerCantidad2(double cantidad) override { cantidad2_ = cantidad; }
  void AnularCantidad1() { cantidad1_ = 0.0; }
  void AnularCantidad2() { cantidad2_ = 0.0; }
  MedicionCertificacionOnDemandCSet& ConjuntoMedicionesCertificacion() { return medicionesCertificacion_; }

  // --- amounts: the price times quantity 1 or 2; nothing is kept or stored ---
  Dinero ImportePropio(int columna, int proceso) override;
  Dinero ImportePropioActual() override;
  Dinero RecalcularImporte1(int columna, int proceso) override;
  Dinero RecalcularImporte1Actual() override;
  Dinero ActualizarImporte1(int columna, int proceso) override;
  Dinero ActualizarImporte1ConPrecioActual() override;
  Dinero Importe1ConPrecioActual() override { return PorCantidad(cantidad1_); }
  Dinero RecalcularImporte2(int columna, int proceso) override;
  Dinero RecalcularImporte2Actual() override;
  Dinero Importe2Guardado() override;
  Dinero RecalcularImporte2ConPrecioActual() override;

  // --- snapshot figures: the snapshot quantity is the kept one (member 2), whatever the work ---
  double CantidadActual() override { return cantidad1_; }
  double DiferenciaCantidadCongelada() override;
  Dinero ImporteCongelado() override;
  Dinero ImporteActual() override;
  // ImporteActual less ImporteCongelado, not rounded.
  Dinero ImporteDiferenciaCongelada() override;
  double CantidadActualColumnas() override { return cantidad1_; }
  double DiferenciaCantidadColumnas() override;
  Dinero ImporteCongeladoColumna1() override;
  Dinero ImporteColumna2() override;
  // ImporteColumna2 less ImporteCongeladoColumna1 in whole units (0 decimals).
  Dinero DiferenciaColumnas() override;

  // A lump sum has no cost categories: 0 with 2 decimals.
  Dinero ImporteManoDeObra() override { return Dinero(); }
  Dinero ImporteMaquinaria() override { return Dinero(); }
  Dinero ImporteMateriales() override { return Dinero(); }
  Dinero ImporteTipo4() override { return Dinero(); }
  Dinero ImporteTipo15() override { return Dinero(); }
  Dinero ImportePorcentajes() override { return Dinero(); }
  Dinero ImporteAuxiliares() override { return Dinero(); }

  // --- copies into another lump-sum item (else error_datos); the other item is stored ---
  // Code, summary, text, quantities 1 and 2, and the price carried from this database's currency
  // to the other's (see partida_alzada_copias.cpp).
  void CopiarEn(Partida* destino) override;
  // The same within one database: the kept price as it is.
  void CopiarEnConTextos(Partida* destino) override;

 private:
  // Stored in a database (only then is the price kept converted).
  bool Guardada() const { return GetBase() != nullptr && IsStored(); }
  // The other item as a lump sum with this item's texts and quantities; error_datos otherwise.
  PartidaAlzada& Destino(Partida* destino);
  Dinero PorCantidad(double cantidad);

  PtString codigo_;
  PtString resumen_;
  PtString texto_;
  Dinero precio_;
  MedicionCertificacionOnDemandCSet medicionesCertificacion_;
  double cantidad1_ = 1.0;
  double cantidad2_ = 0.0;
};

// Query over lump-sum items: their code, summary, text and quantities.
template <class T>
class ConsultaPartidaAlzadaDe : public ConsultaPartidaDe<T> {
 public:
  using ConsultaPartidaDe<T>::ConsultaPartidaDe;
  int CondicionCodigoAlzada(const PtString& v, int comparacion = 1) {
    return Fil(PartidaAlzada::kCodigo, v, comparacion);
  }
  int CondicionResumen(const PtString& v, int comparacion = 1) {
    return Fil(PartidaAlzada::kResumen, v, comparacion);
  }
  int CondicionTexto(const PtString& v, int comparacion = 1) {
    return Fil(PartidaAlzada::kTexto, v, comparacion);
  }
  int CondicionCantidad1(double v, int comparacion = 1) {
    return Fil(PartidaAlzada::kCantidad1, v, comparacion);
  }
  int CondicionCantidad2(double v, int comparacion = 1) {
    return Fil(PartidaAlzada::kCantidad2, v, comparacion);
  }
  int OrdenarPorCodigoAlzada(int orden = 0) { return Ord(PartidaAlzada::kCodigo, orden); }
  int OrdenarPorResumen(int orden = 0) { return Ord(PartidaAlzada::kResumen, orden); }
  int OrdenarPorTexto(int orden = 0) { return Ord(PartidaAlzada::kTexto, orden); }
  int OrdenarPorCantidad1(int orden = 0) { return Ord(PartidaAlzada::kCantidad1, orden); }
  int OrdenarPorCantidad2(int orden = 0) { return Ord(PartidaAlzada::kCantidad2, orden); }

 private:
  template <class V>
  int Fil(int m, const V& v, int comparacion) {
    return MiembrosDeBase<PartidaAlzada>::Filtrar(*this, m, pt::Value(v), comparacion);
  }
  int Ord(int m, int orden) { return MiembrosDeBase<PartidaAlzada>::Ordenar(*this, m, orden); }
};

#include "works/obras.h"  // IWYU pragma: export
