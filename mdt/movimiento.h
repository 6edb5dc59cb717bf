// Earth movements: one haul from an origin task to a destination task, named by texts, along a
// path of haul-network nodes.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mdt/declaraciones.h"

namespace mdt {

// What carrying a movement out adds to the current quantities of its origin task, the origin's
// location, its destination task and the destination's location.
struct CambiosMovimiento {
  double origen = 0.0;
  double ubicacionOrigen = 0.0;
  double destino = 0.0;
  double ubicacionDestino = 0.0;
};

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

  // No route: the distance, read as unsigned, is above 32766.
  bool EsInalcanzable() const { return static_cast<unsigned>(distancia_) > 32766U; }
  bool TieneDistanciaMaxima() const { return distancia_ == 2147483647; }

  // The task code of an end: its text up to its last "_" (whole without one).
  std::string GetCodigoTareaOrigen() const;
  std::string GetCodigoTareaDestino() const;

  // Appends a shared copy of the node to the path.
  void AgregarNodo(const Nodo& nodo);
  // Removes every node of the path with the same code and station.
  void QuitarNodo(const Nodo& nodo);
  // Whether the path passes through both end nodes of the connection, in any order.
  bool UsaConexion(std::shared_ptr<Conexion> conexion) const;

  // The material of the origin task (left as it was when the origin is no task with haulage).
  void ObtenerElemento(std::shared_ptr<Elemento>& elemento) const;
  std::string GetCodigoMaterial() const;
  std::string GetCodigoMaterial2() const { return GetCodigoMaterial(); }
  std::string GetNombreMaterial() const;
  std::string GetTercerTextoMaterial() const;
  std::string GetTipoMaterial() const;
  unsigned GetEnteroElemento() const;
  bool MaterialConUso() const;
  bool MaterialSinUso() const;
  bool MaterialEnGrupoA() const;
  bool MaterialEsRoca() const;
  bool MaterialEsTierra() const;
  bool MaterialEsTierraVegetal() const;
  bool MaterialEsTransito() const;

  // What the ends' tasks and locations are; false when the task or its location is missing.
  bool OrigenEnPrestamo() const;
  bool OrigenEnTroncal() const;
  bool OrigenEnDesmonteFueraDeTroncal() const;
  bool DestinoEnAcopio() const;
  bool DestinoEnVertedero() const;
  bool DestinoEnTerraplen() const;
  bool DestinoEnTerraplenFueraDeTroncal() const;
  bool DestinoEnTroncal() const;
  bool DestinoEnExplanada1() const;
  bool DestinoEnExplanada2() const;
  bool DestinoEnExplanada3() const;
  bool DestinoEsExplanada() const;
  bool DestinoEsSaneo() const;
  // An end on the trunk axis, or a node of the path on it.
  bool TocaTroncal() const;

  // The ends' tasks and locations (null when missing); the location stays owned by its task.
  std::shared_ptr<Tarea> TareaOrigen() const;
  std::shared_ptr<Tarea> TareaDestino() const;
  Ubicacion* UbicacionOrigen() const;
  Ubicacion* UbicacionDestino() const;

  // Stations of the ends' locations, from the task of exactly the end's code (the whole text of a
  // direct movement; else its task code, then its whole text); 0 without one.
  double EstacionInicialOrigen() const;
  double EstacionFinalOrigen() const;
  double EstacionMediaOrigen() const;
  double EstacionInicialDestino() const;
  double EstacionFinalDestino() const;
  double EstacionMediaDestino() const;
  double GetEstacionMediaOrigen() const { return EstacionMediaOrigen(); }
  double GetEstacionMediaDestino() const { return EstacionMediaDestino(); }
  // Where the path joins and leaves the trunk axis, and the stretch hauled along it.
  double EstacionEntradaTroncal() const;
  double EstacionSalidaTroncal() const;
  double EstacionInicialTroncal() const;
  double EstacionFinalTroncal() const;

  // Carrying out (movimiento_ejecucion.cpp).
  double Ejecutar();
  // Carries out the movements of the list in order as Ejecutar does each one, all or none: every
  // change is computed and made to the tasks and locations before any movement is recorded on the
  // trunk axis or marked done. When one raises, the tasks and locations take back exactly what they
  // held, nothing is carried out, and the error passes on. Answers the sum of what was carried out.
  static double EjecutarLista(const std::vector<std::shared_ptr<Movimiento>>& lista);
  double Deshacer();
  void Eliminar();
  void EliminarSinCantidad();
  double FactorConversion() const;

  // Haulage figures (movimiento_cifras.cpp).
  double CantidadSinLimite() const { return cantidad_; }
  double CantidadHasta100m() const { return distancia_ > 100 ? 0.0 : cantidad_; }
  double CantidadHasta100mHm() const { return CantidadHasta100m(); }
  double CantidadHasta1000m() const { return distancia_ > 1000 ? 0.0 : cantidad_; }
  double CantidadHasta2000m() const { return distancia_ > 2000 ? 0.0 : cantidad_; }
  double CantidadSiSegundoIndicador() const { return acarreoLibre_ ? cantidad_ : 0.0; }
  double DistanciaSiSegundoIndicador() const { return acarreoLibre_ ? distancia_ : 0.0; }
  double CantidadPorDistancia() const { return distancia_ * cantidad_; }
  double Estaciones20m() const;
  double HectometrosHasta100m() const;
  double KilometrosHasta1000m() const;
  double KilometrosHasta2000m() const;
  double Kilometros() const;
  double CantidadPorEstaciones20m() const;
  double CantidadPorHmHasta100m() const;
  double CantidadPorKmHasta1000m() const;
  double CantidadPorKmHasta2000m() const;
  double CantidadPorKm() const { return Kilometros() * cantidad_; }
  double ToneladasKilometro() const { return distancia_ / 1000.0 * cantidad_ * 1.865; }
  double GetDistanciaAcarreoLibre() const;

  // Haulage time: loads of 15 times the time of a round trip and a load.
  double TiempoAcarreo() const;
  int NumeroCargas() const;
  double TiempoCarga() const { return distancia_ >= 3 ? 0.2333333333 : 0.167; }
  double VelocidadAcarreo() const;
  double TiempoAcarreoSinPrestamo() const;
  double TiempoAcarreoPrestamo() const;
  double TiempoAcarreoDeClase(int clase) const;
  double TiempoAcarreoClase4() const { return TiempoAcarreoDeClase(4); }

  // The quantity when the moved material has that name or soil class, else 0.
  double EsDeMaterial(const std::string& nombre) const;
  double EsDeMaterial2(const std::string& nombre) const { return EsDeMaterial(nombre); }
  double CantidadDeClase(int clase) const;
  double CantidadDeClase2(int clase) const { return CantidadDeClase(clase); }

  // Unit-price codes of the moved material; the output stays as it was without material.
  void CodigoPrecioMaterial(std::string& codigo, bool alternativo) const;
  void CodigosPrecioMaterial(std::vector<std::string>& codigos, bool alternativo) const;
  void OtroCodigoPrecioMaterial(std::string& codigo) const;
  void OtrosCodigosPrecioMaterial(std::string& codigo) const;
  void CodigoPrecioAlternativoMaterial(std::string& codigo, bool alternativo) const;
  void SegundoCodigoPrecioMaterial(std::string& codigo) const;

  // Texts and drawing (movimiento_texto.cpp).
  // The movement's lines of the text model file: its row, its path and its layer.
  void EscribirTexto(std::ostream& salida) const;
  std::string TextoOrigen() const;
  std::string TextoOrigen2() const { return TextoOrigen(); }
  std::string TextoDestino() const;
  std::string TextoDestino2() const { return TextoDestino(); }
  std::string DescripcionEjeOrigen() const;
  std::string DescripcionEjeDestino() const;
  std::string TipoEjeOrigen() const;
  std::string TipoEjeDestino() const;
  std::string DescripcionOrigen() const;
  std::string DescripcionDestino() const;
  // Appends the polyline's points; nothing when an end's task or location is missing.
  void Trazado(std::vector<Point>& puntos) const;
  // Appends the areas along the path, last node first; answers the vector's size.
  int ListarAreasCamino(std::vector<std::shared_ptr<Area>>& areas) const;
  // Appends up to 10 routed movements of the project with the same origin and destination texts.
  bool BuscarMovimientosSemejantes(std::vector<std::shared_ptr<Movimiento>>& semejantes) const;

 private:
  // The task an end names: of exactly its task code, else of exactly its text, else the first
  // whose code contains its task code.
  std::shared_ptr<Tarea> TareaDeExtremo(const std::string& texto) const;
  // The location of the task whose code equals the end's whole text for a direct movement, else
  // its task code or, failing that, its whole text; null without one.
  const Ubicacion* UbicacionEstacion(const std::string& texto) const;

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
  // What the last carrying out added to its tasks and locations, so that undoing takes exactly that
  // back. Stored from class version 1; a movement loaded carried out from an older file has none and
  // is undone by its quantity and factor.
  std::optional<CambiosMovimiento> aplicado_;
};

// Byte-wise orders of movements by their texts.
bool operator<(const Movimiento& a, const Movimiento& b);
bool operator==(const Movimiento& a, const Movimiento& b);
bool operator!=(const Movimiento& a, const Movimiento& b);
bool operator<(std::shared_ptr<Movimiento> a, std::shared_ptr<Movimiento> b);
bool operator==(std::shared_ptr<Movimiento> a, std::shared_ptr<Movimiento> b);
bool operator!=(std::shared_ptr<Movimiento> a, std::shared_ptr<Movimiento> b);

}  // namespace mdt
