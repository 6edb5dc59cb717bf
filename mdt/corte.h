// Cuts of the haul network on an axis (a station closed during a time span) and the coordinate
// records of an axis.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "mdt/declaraciones.h"
#include "mdt/grafo_acarreo.h"
#include "platform/toolkit/date_data.h"

namespace mdt {

class Corte {
 public:
  Corte() = default;
  // Refuses station 0 and a station an axis cannot hold, then a start after the end.
  Corte(std::string codigo, std::string texto, std::weak_ptr<Eje> eje, int estacion, ZafDateData inicio,
        ZafDateData fin);

  std::string GetCodigo() const { return codigo_; }
  void SetCodigo(const std::string& codigo) { codigo_ = codigo; }
  std::string GetTexto() const { return texto_; }
  void SetTexto(const std::string& texto) { texto_ = texto; }
  int GetEstacion() const { return estacion_; }
  // Refuses 0 and a station an axis cannot hold.
  void SetEstacion(int estacion);
  ZafDateData GetInicio() const { return inicio_; }
  void SetInicio(ZafDateData fecha) { inicio_ = fecha; }
  ZafDateData GetFin() const { return fin_; }
  void SetFin(ZafDateData fecha) { fin_ = fecha; }
  bool GetIndicador() const { return indicador_; }
  void SetIndicador(bool v) { indicador_ = v; }
  // The axis, or null when it is gone; not to be kept.
  Eje* GetEje() const;
  // Removes the road between the axis's two junctions that enclose the station; whether it did.
  bool AplicarARed(GrafoAcarreo& grafo) const;
  // The row under "**CORTES" (no line end).
  void EscribirFila(std::ostream& salida) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string texto_;
  std::weak_ptr<Eje> eje_;
  int estacion_ = 0;
  ZafDateData inicio_;
  ZafDateData fin_;
  bool indicador_ = false;
};

bool MayorOIgualEstacion(const Corte& a, const Corte& b);
bool MayorOIgualEstacion(std::shared_ptr<Corte> a, std::shared_ptr<Corte> b);
bool MenorCodigo(const Corte& a, const Corte& b);
bool MenorCodigo(std::shared_ptr<Corte> a, std::shared_ptr<Corte> b);

}  // namespace mdt

class Coordenada {
 public:
  Coordenada() = default;
  // Refuses a negative station.
  Coordenada(int estacion, double x, double y, float valor1, float valor2);

  int GetEstacion() const { return estacion_; }
  void SetEstacion(int e) { estacion_ = e; }
  double GetX() const { return x_; }
  void SetX(double x) { x_ = x; }
  double GetY() const { return y_; }
  void SetY(double y) { y_ = y; }
  double GetValor1() const { return valor1_; }
  void SetValor1(float v) { valor1_ = v; }
  double GetValor2() const { return valor2_; }
  void SetValor2(float v) { valor2_ = v; }

 private:
  int estacion_ = 0;
  double x_ = 0.0;
  double y_ = 0.0;
  float valor1_ = 0.0F;
  float valor2_ = 0.0F;
};

// Coordinates compare by station.
bool operator<(const Coordenada& a, const Coordenada& b);
bool operator==(const Coordenada& a, const Coordenada& b);
bool CoordenadaMenor(std::shared_ptr<Coordenada> a, std::shared_ptr<Coordenada> b);
bool CoordenadaIgual(std::shared_ptr<Coordenada> a, std::shared_ptr<Coordenada> b);
