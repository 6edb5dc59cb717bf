// Areas of an earthworks study: the trunk axis and the other axes (mdt::Eje), borrow pits, spoil
// tips and stockpiles, with their connections, task locations and drawing figures.
#pragma once

#include <any>
#include <iosfwd>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mdt/declaraciones.h"
#include "mdt/grafo_acarreo.h"
#include "mdt/point.h"

namespace mdt {

class Area {
 public:
  // For the archive loader: empty texts, `indicador6` set.
  Area() = default;
  Area(double estacionInicial, double estacionFinal);
  // Stations 0 and 100.
  Area(const std::string& codigo, const std::string& nombre, bool troncal, bool prestamo, bool vertedero,
       bool acopio);
  // Both code-taking constructors refuse an empty code and normalise it.
  Area(const std::string& codigo, const std::string& nombre, double estacionInicial, double estacionFinal,
       bool troncal, bool prestamo, bool vertedero, bool acopio);
  Area(const Area&) = default;
  Area& operator=(const Area&) = default;

  // Virtual operations, in the order of the class's table.
  virtual ~Area();
  virtual std::string GetEtiqueta() const;
  virtual void EscribirTramos(std::ostream& salida, int indice, Proyecto& proyecto) const;
  virtual std::pair<int, int> GetTramo(int estacion) const;
  virtual Point GetDimensiones() const;
  virtual Point GetPuntoDesmonte(int estacion) const;
  virtual Point GetPuntoTerraplen(int estacion) const;
  virtual void GenerarTareasMediaLadera(Proyecto& proyecto, int a, int b);
  virtual void GenerarTareasAcarreoLibre(Proyecto& proyecto, int a, int b);
  virtual bool SinPerfiles() const;
  virtual double GetCantidadActualDesmontes() const;
  virtual double GetCantidadActualTerraplenes() const;
  virtual double GetEstacionMinimoDesmonte(int estacion) const;
  virtual double GetEstacionMinimoTerraplen(int estacion) const;
  virtual double GetCantidadTareas(Proyecto& proyecto, bool soloEjes) const;

  std::string GetCodigo() const { return codigo_; }
  std::string GetNombre() const { return nombre_; }
  void SetNombre(const std::string& nombre) { nombre_ = nombre; }
  double GetEstacionInicial() const { return estacionInicial_; }
  // Each refuses a station an axis cannot hold; on an axis, also a start after the end.
  void SetEstacionInicial(double e);
  double GetEstacionFinal() const { return estacionFinal_; }
  void SetEstacionFinal(double e);
  double GetEstacionMedia() const { return estacionInicial_ + (estacionFinal_ - estacionInicial_) * 0.5; }
  Point GetPosicion() const { return posicion_; }
  // Sets `modificada` when the position changes.
  void SetPosicion(double x, double y);
  Point GetSegundaPosicion() const { return segundaPosicion_; }
  void SetSegundaPosicion(double x, double y) { segundaPosicion_ = {x, y}; }
  bool EstaModificada() const { return modificada_; }

  bool EsTroncal() const { return troncal_; }
  void SetTroncal(bool troncal) { troncal_ = troncal; }
  bool EsTunel() const { return tunel_; }
  bool EsPrestamo() const { return prestamo_; }
  bool EsVertedero() const { return vertedero_; }
  bool EsAcopio() const { return acopio_; }
  bool GetIndicador6() const { return indicador6_; }
  bool GetIndicador7() const { return indicador7_; }
  // The trunk, or none of the three kind flags: axis-like.
  bool EsTroncalOSinMarcas() const { return troncal_ || !(prestamo_ || vertedero_ || acopio_); }
  bool SinMarcas() const { return !(troncal_ || prestamo_ || vertedero_ || acopio_); }

  const std::list<std::shared_ptr<Conexion>>& GetConexiones() const { return conexiones_; }
  std::list<std::shared_ptr<Conexion>>& GetConexionesModificables() { return conexiones_; }
  std::vector<std::shared_ptr<Ubicacion>>& GetUbicaciones() { return ubicaciones_; }
  const std::vector<std::shared_ptr<Ubicacion>>& GetUbicaciones() const { return ubicaciones_; }
  void AgregarUbicacion(std::shared_ptr<Ubicacion> ubicacion) {
    ubicaciones_.push_back(std::move(ubicacion));
  }
  void AgregarConexion(std::shared_ptr<Conexion> conexion) { conexiones_.push_back(std::move(conexion)); }
  std::list<std::shared_ptr<Area>>& GetAreasAsociadas() { return areasAsociadas_; }
  std::weak_ptr<Area> GetAreaPropietaria() const { return areaPropietaria_; }
  void SetAreaPropietaria(const std::shared_ptr<Area>& area) { areaPropietaria_ = area; }

  void QuitarConexion(const std::shared_ptr<Conexion>& conexion);
  void QuitarUbicacion(const Ubicacion& ubicacion);
  void QuitarPrimeraUbicacion();
  void QuitarTareasDeUbicaciones(Proyecto& proyecto);
  void QuitarAreaAsociada(Area& area);
  std::size_t ListarConexiones(std::vector<std::any>& lista) const;

  double GetEstacionConexion() const;
  double GetEstacionReferencia() const;
  double GetDistanciaConexion() const;
  double GetCantidadPrimeraTarea() const;

  std::vector<std::shared_ptr<Tarea>> GetTareasEnEstacion(double x) const;
  std::vector<std::shared_ptr<TareaConAcarreos>> GetTareasConAcarreosEnEstacion(double x) const;
  std::vector<std::shared_ptr<Tarea>> GetTareasDeCodigo(const std::string& texto) const;
  std::vector<std::shared_ptr<TareaConAcarreos>> GetTareasConAcarreosDeCodigo(const std::string& texto) const;
  std::vector<std::shared_ptr<TareaConAcarreos>> GetTareasConAcarreos() const;
  double GetAvanceMedioEnEstacion(double x) const;
  // Over the existing tasks at x: the sum of (initial / total initial) x consumed fraction; 0
  // without a task, not a number when the initial quantities add up to 0 (a fill and its cut).
  double GetAvancePonderadoEnEstacion(double x) const;

  // A location vertex and its junction for each location whose task exists and the mode keeps
  // (red_acarreo_construccion.cpp).
  void AgregarVerticesRed(GrafoAcarreo& grafo, int tipo) const;

  Point GetEsquinaFinal() const;
  Point GetEsquinaInicial() const;
  void CentrarEnEstacion(double x, Proyecto& proyecto);

 protected:
  // The figure's width, and its height when the area has a location.
  double AnchoFigura() const;
  bool AlturaFigura(double& altura) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string nombre_;
  bool troncal_ = false;
  bool tunel_ = false;
  bool prestamo_ = false;
  bool vertedero_ = false;
  bool acopio_ = false;
  bool indicador6_ = true;
  bool indicador7_ = false;
  std::weak_ptr<Area> areaPropietaria_;
  std::list<std::shared_ptr<Conexion>> conexiones_;
  std::vector<std::shared_ptr<Ubicacion>> ubicaciones_;
  std::list<std::shared_ptr<Area>> areasAsociadas_;
  double estacionInicial_ = 0.0;
  double estacionFinal_ = 0.0;
  Point posicion_;
  Point segundaPosicion_;
  bool modificada_ = false;

 protected:
  void SetTunel(bool tunel) { tunel_ = tunel; }
};

// Predicates over the project's areas.
bool EsEje(std::shared_ptr<Area> area);
bool EsEjeTroncal(std::shared_ptr<Area> area);
bool EsEjeSecundario(std::shared_ptr<Area> area);
bool EsAreaTroncal(std::shared_ptr<Area> area);
// Orders by code (byte-wise).
bool MenorCodigo(const Area* a, const Area* b);
bool MenorCodigo(std::shared_ptr<Area> a, std::shared_ptr<Area> b);
bool MayorCodigo(const Area* a, const Area* b);
bool MayorCodigo(std::shared_ptr<Area> a, std::shared_ptr<Area> b);

// Collects into `areas` the areas connected to the area of `codigo` (see docs/mdt.md).
void BuscarAreasConectadas(Proyecto& proyecto, const std::string& codigo,
                           std::set<std::shared_ptr<Area>>& areas, bool soloEjes);

}  // namespace mdt
