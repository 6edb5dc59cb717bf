// A material layer of the plain-record earthworks text model: a quantity of one material that a
// movement record carries or that a cut row holds, with its haulage figures and its price codes.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "mdt/modelo_texto_registros.h"

class IndiceCatalogoMT;

class MovimientoMT;
class ModeloTextoMT;
class Obra;
class PtString;
class PtStringLSet;

// Process-wide tuning coefficients of the adjusted volume, 1.0 until set (not kept anywhere).
double GetCoeficienteTierraDirecta();
void SetCoeficienteTierraDirecta(double coeficiente);
double GetCoeficienteTransito();
void SetCoeficienteTransito(double coeficiente);
double GetCoeficienteRoca();
void SetCoeficienteRoca(double coeficiente);

class CapaMT {
 public:
  // A standalone layer (the layers of a cut row): both flags clear, no movement.
  CapaMT() = default;
  // A layer of `movimiento`, taking its borrow-pit and direct flags.
  explicit CapaMT(MovimientoMT* movimiento);

  const MaterialMT& GetMaterial() const { return material_; }
  void SetMaterial(const MaterialMT& material) { material_ = material; }
  // The movement record that carries the layer (null for a layer of a cut row).
  MovimientoMT* GetMovimiento() const { return movimiento_; }
  void SetMovimiento(MovimientoMT* movimiento) { movimiento_ = movimiento; }
  // The volume as read (m3).
  double GetVolumen() const { return volumen_; }
  void SetVolumen(double volumen) { volumen_ = volumen; }
  // Haul distance in km.
  double GetDistancia() const { return distancia_; }
  void SetDistancia(double distancia) { distancia_ = distancia; }
  double GetCuotaTierra() const { return cuotaTierra_; }
  void SetCuotaTierra(double cuota) { cuotaTierra_ = cuota; }
  double GetCuotaRocaPrecorte() const { return cuotaRocaPrecorte_; }
  void SetCuotaRocaPrecorte(double cuota) { cuotaRocaPrecorte_ = cuota; }
  bool GetDePrestamo() const { return dePrestamo_; }
  void SetDePrestamo(bool dePrestamo) { dePrestamo_ = dePrestamo; }
  bool GetDirecto() const { return directo_; }
  void SetDirecto(bool directo) { directo_ = directo; }
  const std::string& GetTexto() const { return texto_; }
  void SetTexto(std::string texto) { texto_ = std::move(texto); }
  // Two spare values, carried.
  double GetValor1() const { return valor1_; }
  void SetValor1(double valor) { valor1_ = valor; }
  double GetValor2() const { return valor2_; }
  void SetValor2(double valor) { valor2_ = valor; }

  bool EsTierraVegetal() const { return material_.GetClase() == 0; }
  // Soil classes 3, 5, 7 and 8.
  bool EsRocaPrecorte() const;
  // Ordered by soil class.
  bool operator<(const CapaMT& otra) const { return material_.GetClase() < otra.material_.GetClase(); }

  // The volume divided by the material's fourth coefficient, times the tuning coefficient of its
  // class (earth only when moved directly).
  double VolumenAjustado() const;
  // Stores the volume whose adjusted volume is `ajustado` (the volume itself when the divisor or the
  // tuning coefficient is 0, which no volume would turn into it).
  void SetVolumenAjustado(double ajustado);
  double Toneladas() const;
  // Truck loads of 15 m3 (0 unless the adjusted volume is positive).
  int NumeroCargas() const;
  // km/h by distance.
  double Velocidad() const;
  // Hours per load.
  double TiempoFijo() const;
  // Hours: loads × (fixed time + both trips); 0 for a direct layer of a record without volume period.
  double TiempoAcarreo() const;
  double DistanciaMedia() const;
  double VolumenRocaPrecorte() const;

  // The shares of the adjusted volume in the model's earth and precut-rock totals (0 when the
  // total is 0, and the precut-rock share 0 for any other class).
  double CuotaTierra(const ModeloTextoMT& modelo) const;
  double CuotaRocaPrecorte(const ModeloTextoMT& modelo) const;
  // The same against totals already computed.
  double CuotaTierra(double volumenTierra) const;
  double CuotaRocaPrecorte(double volumenRocaPrecorte) const;

  // Cost quantities from the work's parameters (a missing parameter, or no work, counts as
  // missing). They read the work, so they are built with the costing (mdt/costeo/, in the models
  // library): this library declares them only.
  // The rate per earth m3 times the earth share.
  double CantidadMTCD(Obra* obra) const;
  // The precutting figure times the precut-rock share (0 without it), and half of it.
  double CantidadMTSTRT(Obra* obra) const;
  double MitadMTSTRT(Obra* obra) const;
  // 5 % of the rate per precut m3 times CantidadMTSTRT over the precutting figure (0 without either).
  double CantidadMTCDRT(Obra* obra) const;
  // The adjusted volume less half of CantidadMTSTRT and less CantidadMTCDRT.
  double VolumenRocaNeto(Obra* obra) const;
  // The quantity of the measurement line of that exact price code (0 for any code not listed).
  double CantidadMedicion(const PtString& codigo, Obra* obra) const;

  // Price codes of the bank by soil class.
  void CodigoExcavacion(PtString& codigo) const;
  PtString& PonerCodigoExcavacion(PtString& codigo) const;
  void CodigosMedicion(PtStringLSet& codigos) const;
  void CodigoTerraplen(PtString& codigo) const;
  PtString& PonerCodigoTerraplen(PtString& codigo) const;
  void OtroCodigoTerraplen(PtString& codigo) const;

 private:
  bool dePrestamo_ = false;
  bool directo_ = false;
  MaterialMT material_;
  double volumen_ = -1.0;
  MovimientoMT* movimiento_ = nullptr;
  double valor1_ = -1.0;
  double valor2_ = -1.0;
  double distancia_ = 0.0;
  double cuotaTierra_ = 0.0;
  double cuotaRocaPrecorte_ = 0.0;
  std::string texto_;
};

// Reads a layer row (material code, volume) into `capa`, leaving its other members. The material is
// a copy of the first material of the code in `catalogo`, or the default material.
std::istream& LeerCapaMT(std::istream& ist, CapaMT& capa, const std::vector<MaterialMT>& catalogo);
// The same through an index of the catalogue (a reader of many rows keeps one).
std::istream& LeerCapaMT(std::istream& ist, CapaMT& capa, const IndiceCatalogoMT& catalogo);
// The same against the current catalogue (ModeloTextoMT::CatalogoActual).
std::istream& LeerCapaMT(std::istream& ist, CapaMT& capa);
namespace mdt {
// A layer just read from `ist` whose adjusted volume is not finite (its material's fourth
// coefficient is 0) raises ErrorValorModeloMT naming the line and the material: it made the model's
// totals infinite or not a number, and its movement wrote a volume no reading takes back.
void ComprobarVolumenAjustadoMT(std::istream& ist, const CapaMT& capa);
}  // namespace mdt
// Writes "|", the material code, "|", the volume (as read, so that a row written and read back holds
// what it held), a newline, and flushes.
std::ostream& EscribirCapaMT(std::ostream& ost, const CapaMT& capa);

// The adjusted volume of the layers of a material code.
double SumarVolumenMaterial(const std::vector<CapaMT>& capas, const std::string& codigo);
