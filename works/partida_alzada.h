// PartidaAlzada: a lump-sum budget item: its own code, summary and text, one price and two
// quantities.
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

  // The price as stored (in pesetas while the bank works in euros).
  Dinero PrecioGuardado() const { return precio_; }
  void PonerPrecioGuardado(const Dinero& precio) { CopiarDinero(precio_, precio); }
  // Quantities 1 and 2, unrounded.
  double Cantidad1() override { return cantidad1_; }
  void PonerCantidad1(double cantidad) override { cantidad1_ = cantidad; }
  double Cantidad2() override { return cantidad2_; }
  void PonerCantidad2(double cantidad) override { cantidad2_ = cantidad; }
  void AnularCantidad1() { cantidad1_ = 0.0; }
  void AnularCantidad2() { cantidad2_ = 0.0; }
  MedicionCertificacionOnDemandCSet& ConjuntoMedicionesCertificacion() { return medicionesCertificacion_; }

  // Not computed yet by this model: 0 with 2 decimals.
  Dinero ImportePropio(int columna, int proceso) override;
  Dinero ImportePropioActual() override;
  // A lump sum has no cost categories: 0 with 2 decimals.
  Dinero ImporteManoDeObra() override { return Dinero(); }
  Dinero ImporteMaquinaria() override { return Dinero(); }
  Dinero ImporteMateriales() override { return Dinero(); }
  Dinero ImporteTipo4() override { return Dinero(); }
  Dinero ImporteTipo15() override { return Dinero(); }
  Dinero ImportePorcentajes() override { return Dinero(); }
  Dinero ImporteAuxiliares() override { return Dinero(); }

 private:
  PtString codigo_;
  PtString resumen_;
  PtString texto_;
  Dinero precio_;
  MedicionCertificacionOnDemandCSet medicionesCertificacion_;
  double cantidad1_ = 1.0;
  double cantidad2_ = 0.0;
};

#include "works/obras.h"  // IWYU pragma: export
