// Haul links between two areas, and the nodes of the haul network (an area code and a station).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "mdt/declaraciones.h"
#include "mdt/grafo_acarreo.h"

namespace mdt {

class Nodo {
 public:
  Nodo() = default;
  // Refuses an empty code and a station an axis cannot hold; so do the setters.
  Nodo(std::string codigo, int estacion);

  std::string GetCodigo() const { return codigo_; }
  void SetCodigo(const std::string& codigo);
  int GetEstacion() const { return estacion_; }
  void SetEstacion(int estacion);

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  int estacion_ = 0;
};

bool MismoNodo(const Nodo& a, const Nodo& b);
bool MismoNodo(std::shared_ptr<Nodo> a, std::shared_ptr<Nodo> b);
// b's code not smaller than a's and a's station smaller than b's (not a total order).
bool NodoMenor(const Nodo& a, const Nodo& b);
bool NodoMenor(std::shared_ptr<Nodo> a, std::shared_ptr<Nodo> b);

class Conexion {
 public:
  // A default connection carries the text "pruebas".
  Conexion() = default;
  // Refuses a distance that is negative or not a number and a station an axis cannot hold; so do
  // the setters.
  Conexion(std::weak_ptr<Area> areaOrigen, std::weak_ptr<Area> areaDestino, const std::string& codigo,
           const std::string& texto, double estacionOrigen, double estacionDestino, double distancia,
           bool indicador);
  Conexion(std::weak_ptr<Area> areaOrigen, std::weak_ptr<Area> areaDestino, const char* codigo,
           const char* texto, double estacionOrigen, double estacionDestino, double distancia,
           bool indicador);

  std::string GetCodigo() const { return codigo_; }
  void SetCodigo(const std::string& codigo) { codigo_ = codigo; }
  std::string GetTexto() const { return texto_; }
  void SetTexto(const std::string& texto) { texto_ = texto; }
  std::weak_ptr<Area>& GetAreaOrigen() { return areaOrigen_; }
  const std::weak_ptr<Area>& GetAreaOrigen() const { return areaOrigen_; }
  std::weak_ptr<Area>& GetAreaDestino() { return areaDestino_; }
  const std::weak_ptr<Area>& GetAreaDestino() const { return areaDestino_; }
  double GetPrimeraEstacion() const { return estacionOrigen_; }
  void SetPrimeraEstacion(double e);
  double GetSegundaEstacion() const { return estacionDestino_; }
  void SetSegundaEstacion(double e);
  double GetDistancia() const { return distancia_; }
  void SetDistancia(double d);
  bool GetIndicador() const { return indicador_; }
  void SetIndicador(bool v) { indicador_ = v; }
  bool EstaProcesada() const { return procesada_; }
  void SetIndicadorProcesada(bool v) { procesada_ = v; }

  // The `nombre` of the area at that end; empty when it is gone.
  std::string GetNombreAreaOrigen() const;
  std::string GetNombreAreaDestino() const;
  bool OrigenEsPrestamo() const;
  bool DestinoIndicador4() const;
  bool DestinoIndicador5() const;
  // The end's area code and station truncated; the code is empty when the area is gone.
  Nodo GetNodoOrigen() const;
  Nodo GetNodoDestino() const;
  int GetDistanciaEntera() const;
  double GetDistanciaPorFactor() const { return distancia_ / 1000.0 * 1.865; }
  double GetPosicionRelativa() const;
  // The two end vertices and the edges between them (red_acarreo_construccion.cpp).
  void AgregarARed(GrafoAcarreo& grafo, Proyecto& proyecto) const;
  // The row under "**CONEXIONES" (no line end).
  void EscribirFila(std::ostream& salida) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string texto_ = "pruebas";
  std::weak_ptr<Area> areaOrigen_;
  std::weak_ptr<Area> areaDestino_;
  double estacionOrigen_ = 0.0;
  double estacionDestino_ = 0.0;
  double distancia_ = 0.0;
  bool indicador_ = false;
  bool procesada_ = false;
};

// Same end names and stations; code, text and distance do not count.
bool MismaConexion(const Conexion& a, const Conexion& b);
bool MismaConexion(std::shared_ptr<Conexion> a, std::shared_ptr<Conexion> b);

}  // namespace mdt
