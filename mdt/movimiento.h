// Earth movements: one haul from an origin task to a destination task, named by texts, along a
// path of haul-network nodes.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "mdt/declaraciones.h"

namespace mdt {

class Movimiento {
 public:
  // For the archive loader: empty texts, no project.
  Movimiento() = default;
  Movimiento(const std::string& origen, const std::string& destino, Proyecto* proyecto);
  // The copy shares the path's nodes.
  Movimiento(const Movimiento&) = default;
  Movimiento& operator=(const Movimiento&) = default;
  ~Movimiento();

  std::string GetOrigen() const { return origen_; }
  std::string GetDestino() const { return destino_; }
  std::list<std::shared_ptr<Nodo>>& GetCamino() { return camino_; }
  const std::list<std::shared_ptr<Nodo>>& GetCamino() const { return camino_; }
  double GetCantidad() const { return cantidad_; }
  void SetCantidad(double c) { cantidad_ = c; }
  int GetDistancia() const { return distancia_; }
  void SetDistancia(int d) { distancia_ = d; }
  double GetSegundoValor() const { return segundoValor_; }
  void SetSegundoValor(double v) { segundoValor_ = v; }
  bool GetIndicadorDestinoDirecto() const { return destinoDirecto_; }
  void SetIndicadorDestinoDirecto(bool v) { destinoDirecto_ = v; }
  bool GetSegundoIndicador() const { return acarreoLibre_; }
  void SetSegundoIndicador(bool v) { acarreoLibre_ = v; }
  bool GetEjecutado() const { return ejecutado_; }
  void SetEjecutado(bool v) { ejecutado_ = v; }
  bool GetIndicador4() const { return indicador4_; }
  void SetIndicador4(bool v) { indicador4_ = v; }
  bool GetIndicador5() const { return indicador5_; }
  void SetIndicador5(bool v) { indicador5_ = v; }
  bool GetIndicador6() const { return indicador6_; }
  // Changes nothing on a direct movement.
  void SetIndicador6(bool v) {
    if (!destinoDirecto_) indicador6_ = v;
  }
  Proyecto* GetProyecto() const { return proyecto_; }
  void SetProyecto(Proyecto* proyecto) { proyecto_ = proyecto; }
  int GetPeriodo() const { return periodo_; }
  void SetPeriodo(int p) { periodo_ = p; }
  int GetValorEntero() const { return valorEntero_; }
  void SetValorEntero(int v) { valorEntero_ = v; }
  double GetValorReal() const { return valorReal_; }
  void SetValorReal(double v) { valorReal_ = v; }

  // Appends a shared copy of the node to the path.
  void AgregarNodo(const Nodo& nodo);

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string origen_;
  std::string destino_;
  double cantidad_ = 1.0;
  int distancia_ = 1;
  double segundoValor_ = 0.0;
  std::list<std::shared_ptr<Nodo>> camino_;
  bool destinoDirecto_ = false;
  bool acarreoLibre_ = false;
  bool ejecutado_ = false;
  bool indicador4_ = false;
  bool indicador5_ = false;
  bool indicador6_ = true;
  Proyecto* proyecto_ = nullptr;
  int periodo_ = -1;
  int valorEntero_ = -1;
  double valorReal_ = 0.0;
};

}  // namespace mdt
