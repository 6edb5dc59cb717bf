// Where a task lies: its task and area, a range of whole stations and the quantities kept there.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "mdt/declaraciones.h"
#include "mdt/point.h"

class Ubicacion {
 public:
  Ubicacion() = default;
  // Names the location after the task's code and middle station and appends a shared copy of it
  // to the area's list (the area holds the copy). Task and area must exist. Refuses a station an
  // axis cannot hold.
  Ubicacion(std::weak_ptr<mdt::Tarea> tarea, std::weak_ptr<mdt::Area> area, int estacionInicial,
            int estacionFinal, double cantidad);
  // No task, no area, nothing registered. Refuses a station an axis cannot hold.
  Ubicacion(int estacionInicial, int estacionFinal);

  const std::weak_ptr<mdt::Tarea>& GetTarea() const { return tarea_; }
  const std::weak_ptr<mdt::Area>& GetArea() const { return area_; }
  const std::string& GetNombre() const { return nombre_; }
  void SetNombre(const std::string& nombre) { nombre_ = nombre; }
  int GetEstacionInicial() const { return estacionInicial_; }
  // Each refuses a station an axis cannot hold.
  void SetEstacionInicial(int e);
  int GetEstacionFinal() const { return estacionFinal_; }
  void SetEstacionFinal(int e);
  double GetCantidadInicial() const { return cantidadInicial_; }
  void SetCantidadInicial(double c) { cantidadInicial_ = c; }
  double GetCantidadActual() const { return cantidadActual_; }
  void SetCantidadActual(double c) { cantidadActual_ = c; }
  int GetEstacionMedia() const;
  Point GetPunto() const { return punto_; }
  Point GetPuntoInicial() const;
  Point GetPuntoFinal() const;

  // The task's predicates; false when the task is gone.
  bool TareaEsAcopio() const;
  bool TareaEsDesmonte() const;
  bool TareaEsExplanada1() const;
  bool TareaEsExplanada2() const;
  bool TareaEsExplanada3() const;
  bool TareaEsExplanada() const;
  bool TareaEsPrestamo() const;
  bool TareaEsSaneo() const;
  bool TareaNoEsExplanada() const;
  bool TareaEsVertedero() const;
  // The area's trunk flag; true when the area is gone.
  bool AreaEsTroncal() const;
  double GetFraccionConsumidaTarea() const;
  void EscribirFilaTarea(std::ostream& salida, mdt::Proyecto& proyecto) const;

  // The axis's first cut record whose start station, truncated, equals this start station.
  void BuscarDesmonte(std::shared_ptr<mdt::Desmonte>& desmonte) const;
  std::vector<std::string> GetTextosDesmonte() const;
  void AgregarTextosDesmonte(std::vector<std::string>& textos) const;
  // The figure value and the largest area of the axis's cut (fill) profile set that starts here.
  void GetFigurasDesmonte(double& valorFigura, double& maximo) const;
  void GetFigurasTerraplen(double& valorFigura, double& maximo) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  // What the walks over an area's locations read comes first: the task, the stations and the name.
  std::weak_ptr<mdt::Tarea> tarea_;
  int estacionInicial_ = 0;
  int estacionFinal_ = 0;
  std::string nombre_;
  std::weak_ptr<mdt::Area> area_;
  double cantidadInicial_ = 0.0;
  double cantidadActual_ = 0.0;
  Point punto_;
};

// Locations order by start station.
bool UbicacionMenor(const Ubicacion& a, const Ubicacion& b);
bool UbicacionIgual(const Ubicacion& a, const Ubicacion& b);
bool UbicacionDistinta(const Ubicacion& a, const Ubicacion& b);
bool UbicacionMenor(std::shared_ptr<Ubicacion> a, std::shared_ptr<Ubicacion> b);
bool UbicacionIgual(std::shared_ptr<Ubicacion> a, std::shared_ptr<Ubicacion> b);
bool UbicacionDistinta(std::shared_ptr<Ubicacion> a, std::shared_ptr<Ubicacion> b);
bool UbicacionMenor(std::weak_ptr<Ubicacion> a, std::weak_ptr<Ubicacion> b);
bool UbicacionIgual(std::weak_ptr<Ubicacion> a, std::weak_ptr<Ubicacion> b);
bool UbicacionDistinta(std::weak_ptr<Ubicacion> a, std::weak_ptr<Ubicacion> b);
