// What the generation of work-plan activities reads of one earthworks movement, over a layer of a
// text model's movement record and over a movement of a live project alike, and the generators
// written once against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Obra;
class Tarea;

class FuenteActividades {
 public:
  FuenteActividades() = default;
  FuenteActividades(const FuenteActividades&) = delete;
  FuenteActividades& operator=(const FuenteActividades&) = delete;
  virtual ~FuenteActividades() = default;

  // The quantity moved (m3).
  virtual double Cantidad() const = 0;
  // The material's number, the second integer of the activities' symbols.
  virtual std::int32_t NumeroMaterial() const = 0;
  virtual bool EsTierraVegetal() const = 0;
  virtual bool OrigenEnPrestamo() const = 0;
  // A direct (hillside) movement.
  virtual bool Directo() const = 0;
  virtual bool DestinoEnTerraplen() const = 0;
  virtual bool DestinoEnAcopio() const = 0;
  virtual bool DestinoEnVertedero() const = 0;

  // The excavation unit's code and the codes of the excavation's measurement lines; `mediaLadera`
  // for the direct cut.
  virtual std::string CodigoExcavacion(bool mediaLadera) const = 0;
  virtual std::vector<std::string> CodigosMedicion(bool mediaLadera) const = 0;
  // The quantity of the measurement line of that code, from the work's parameters.
  virtual double CantidadMedicion(const std::string& codigo, Obra* obra) const = 0;
  // The fill unit's code, the second fill unit's code and the fill's conversion factor.
  virtual std::string CodigoTerraplen() const = 0;
  virtual std::string OtroCodigoTerraplen() const = 0;
  virtual double FactorConversion() const = 0;

  // The texts of the origin and of the destination, and their stations (m).
  virtual std::string TextoOrigen() const = 0;
  virtual std::string TextoDestino() const = 0;
  virtual double EstacionInicialOrigen() const = 0;
  virtual double EstacionFinalOrigen() const = 0;
  virtual double EstacionInicialDestino() const = 0;
  virtual double EstacionFinalDestino() const = 0;

  // The total of the haul line of a cut and of a borrow pit (hours).
  virtual double TiempoAcarreoDesmonte() const = 0;
  virtual double TiempoAcarreoPrestamo() const = 0;
  // Whether the texts of cuts and fills write their numbers with six decimals (else in the
  // shortest form that reads back the same).
  virtual bool SeisDecimales() const = 0;
};

// The six generators: each fills the activity (assigned to a works database) from the movement and
// answers whether it did. One that stops keeps the duration -1, except the borrow pit, which sets
// its summary first.
bool LlenarDesmonte(const FuenteActividades& fuente, Tarea& tarea);
bool LlenarDesmonteMediaLadera(const FuenteActividades& fuente, Tarea& tarea);
bool LlenarPrestamo(const FuenteActividades& fuente, Tarea& tarea);
bool LlenarTerraplen(const FuenteActividades& fuente, Tarea& tarea);
bool LlenarTerraplenMediaLadera(const FuenteActividades& fuente, Tarea& tarea);
bool LlenarAcopio(const FuenteActividades& fuente, Tarea& tarea);

// Fills the origin activity (borrow pit, direct cut or cut) and the destination activity (direct
// fill or fill unless the material is topsoil, else stockpile; nothing for a spoil tip), then,
// unless the material is topsoil or goes to a spoil tip, makes the origin a finish-to-finish
// predecessor of the destination (lag 0) and, with `alinear`, gives the destination the origin's
// duration when their ends differ and both were filled. Answers the destination generator's result
// when one ran, else the origin's; false when either activity is missing.
bool LlenarActividadesMovimiento(const FuenteActividades& fuente, Tarea* origen, Tarea* destino,
                                 bool alinear);
