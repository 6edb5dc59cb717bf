// A movement record of the plain-record earthworks text model: a quantity of material moved from a
// cut to a fill, a spoil tip or a stockpile along a path, with its material layers.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "mdt/capa_mt.h"
#include "mdt/modelo_texto_registros.h"

class IndiceCatalogoMT;

// The fields of a movement record. They are copied and moved as a whole, so a new field comes
// along with every copy; MovimientoMT then re-points its layers.
struct CamposMovimientoMT {
  bool directo_ = false;
  bool dePrestamo_ = false;
  bool troncal_ = false;
  double volumen_ = -1.0;
  double segundaCantidad_ = -1.0;
  double estacionInicialOrigen_ = -1.0;
  double estacionFinalOrigen_ = -1.0;
  double estacionInicialDestino_ = -1.0;
  double estacionFinalDestino_ = -1.0;
  double estacionOrigen_ = -1.0;
  double estacionDestino_ = -1.0;
  double estacionAcarreoOrigen_ = -1.0;
  double estacionAcarreoDestino_ = -1.0;
  CaminoMT camino_{-1.0, {}};
  std::vector<CapaMT> capas_;
  std::string nombreProyecto_;
  std::string nombreDesmonte_;
  std::string nombreTerraplen_;
  std::int32_t periodoVolumen_ = -1;
  std::int32_t periodoEstacion_ = -1;
  double tiempoAcarreoCapas_ = 0.0;
  double ultimoValor_ = -1.0;
  // Read with a layer count of 0: its one layer was made from its volume, and it is written back
  // as it was read (its volume, no layer rows).
  bool capaSupuesta_ = false;
};

class MovimientoMT : private CamposMovimientoMT {
 public:
  MovimientoMT() = default;
  // The fields are copied (moved) whole; the layers that designated the source designate this
  // record.
  MovimientoMT(const MovimientoMT& otro) : CamposMovimientoMT(otro) { ApuntarCapas(&otro); }
  MovimientoMT(MovimientoMT&& otro) noexcept : CamposMovimientoMT(static_cast<CamposMovimientoMT&&>(otro)) {
    ApuntarCapas(&otro);
  }
  MovimientoMT& operator=(const MovimientoMT& otro) { return *this = MovimientoMT(otro); }
  MovimientoMT& operator=(MovimientoMT&& otro) noexcept;
  ~MovimientoMT() = default;

  bool GetDirecto() const { return directo_; }
  void SetDirecto(bool directo) { directo_ = directo; }
  bool GetDePrestamo() const { return dePrestamo_; }
  void SetDePrestamo(bool dePrestamo) { dePrestamo_ = dePrestamo; }
  bool GetTroncal() const { return troncal_; }
  void SetTroncal(bool troncal) { troncal_ = troncal; }
  // The stored volume (the computed one is VolumenCalculado).
  double GetVolumen() const { return volumen_; }
  void SetVolumen(double volumen) { volumen_ = volumen; }
  double GetSegundaCantidad() const { return segundaCantidad_; }
  void SetSegundaCantidad(double cantidad) { segundaCantidad_ = cantidad; }
  double GetEstacionInicialOrigen() const { return estacionInicialOrigen_; }
  void SetEstacionInicialOrigen(double estacion) { estacionInicialOrigen_ = estacion; }
  double GetEstacionFinalOrigen() const { return estacionFinalOrigen_; }
  void SetEstacionFinalOrigen(double estacion) { estacionFinalOrigen_ = estacion; }
  double GetEstacionInicialDestino() const { return estacionInicialDestino_; }
  void SetEstacionInicialDestino(double estacion) { estacionInicialDestino_ = estacion; }
  double GetEstacionFinalDestino() const { return estacionFinalDestino_; }
  void SetEstacionFinalDestino(double estacion) { estacionFinalDestino_ = estacion; }
  // The station of the cut row the material leaves (the sort key of the movements).
  double GetEstacionOrigen() const { return estacionOrigen_; }
  void SetEstacionOrigen(double estacion) { estacionOrigen_ = estacion; }
  double GetEstacionDestino() const { return estacionDestino_; }
  void SetEstacionDestino(double estacion) { estacionDestino_ = estacion; }
  double GetEstacionAcarreoOrigen() const { return estacionAcarreoOrigen_; }
  void SetEstacionAcarreoOrigen(double estacion) { estacionAcarreoOrigen_ = estacion; }
  double GetEstacionAcarreoDestino() const { return estacionAcarreoDestino_; }
  void SetEstacionAcarreoDestino(double estacion) { estacionAcarreoDestino_ = estacion; }

  const CaminoMT& GetCamino() const { return camino_; }
  // Assigns the whole path (distance in metres and nodes).
  void SetCamino(const CaminoMT& camino) { camino_ = camino; }

  std::vector<CapaMT>& GetCapas() { return capas_; }
  const std::vector<CapaMT>& GetCapas() const { return capas_; }
  std::size_t NumeroCapas() const { return capas_.size(); }
  // Changing the layers makes a layer made from the volume a layer like any other.
  void AnadirCapa(const CapaMT& capa) {
    capas_.push_back(capa);
    capaSupuesta_ = false;
  }
  void InsertarCapa(const CapaMT& capa) {
    capas_.insert(capas_.begin(), capa);
    capaSupuesta_ = false;
  }
  void QuitarUltimaCapa() {
    if (!capas_.empty()) {
      capas_.pop_back();
    }
    capaSupuesta_ = false;
  }
  // Whether the record was read with a layer count of 0 and holds the one layer made from its
  // volume (its borrow-pit layer), unchanged since.
  bool GetCapaSupuesta() const { return capaSupuesta_ && capas_.size() == 1; }
  void MarcarCapaSupuesta() { capaSupuesta_ = true; }

  const std::string& GetNombreProyecto() const { return nombreProyecto_; }
  void SetNombreProyecto(std::string nombre) { nombreProyecto_ = std::move(nombre); }
  const std::string& GetNombreDesmonte() const { return nombreDesmonte_; }
  void SetNombreDesmonte(std::string nombre) { nombreDesmonte_ = std::move(nombre); }
  const std::string& GetNombreTerraplen() const { return nombreTerraplen_; }
  void SetNombreTerraplen(std::string nombre) { nombreTerraplen_ = std::move(nombre); }
  // The volume period (-1 while none is given).
  std::int32_t ObtenerPeriodo() const { return periodoVolumen_; }
  void SetPeriodo(std::int32_t periodo) { periodoVolumen_ = periodo; }
  std::int32_t GetPeriodoEstacion() const { return periodoEstacion_; }
  void SetPeriodoEstacion(std::int32_t periodo) { periodoEstacion_ = periodo; }
  // The layers' haul time, summed when the movement was read.
  double GetTiempoAcarreoCapas() const { return tiempoAcarreoCapas_; }
  void SetTiempoAcarreoCapas(double tiempo) { tiempoAcarreoCapas_ = tiempo; }
  double GetUltimoValor() const { return ultimoValor_; }
  void SetUltimoValor(double valor) { ultimoValor_ = valor; }

  // Merges `otro` into this record (a period record): volumes and second quantity added, the
  // stations widened, the path's nodes joined on the side of the haul stations, the path distance
  // the volume-weighted mean of both (this record's own when neither has layer volume), the layers
  // added by material code (a new code appended), the project name taken when this has none.
  void Acumular(const MovimientoMT& otro);

  // The layers' adjusted volumes when there are layers, else the stored volume.
  double VolumenCalculado() const;
  // The layers' adjusted volumes (0 without layers).
  double VolumenCapas() const;
  // 10.0 for a direct movement, else the path distance (m).
  double DistanciaAcarreo() const;
  // The first node names the destination, the last the origin (empty without nodes).
  std::string NombrePrimerNodo() const;
  std::string NombreUltimoNodo() const;
  bool DestinoEnVertedero() const { return NombrePrimerNodo() == "V"; }
  bool DestinoEnAcopio() const { return NombrePrimerNodo() == "A"; }
  bool DestinoEnTerraplen() const { return !DestinoEnVertedero() && !DestinoEnAcopio(); }
  bool DestinoEnTerraplenTroncal() const { return DestinoEnTerraplen() && troncal_; }
  // From the trunk without borrow pit: the borrow-pit flag clear and the trunk flag set.
  bool TroncalSinPrestamo() const { return !dePrestamo_ && troncal_; }
  // The origin haul station when from a borrow pit or off the trunk, else the origin end (start)
  // station.
  double EstacionFinal() const;
  double EstacionInicial() const;
  // The destination end (start) station for a fill on the trunk, else the destination haul station.
  double EstacionFinalDestinoAcarreo() const;
  double EstacionInicialDestinoAcarreo() const;

  // Sums of the layers' haul times: all; borrow-pit flag clear; set; clear and rock (class above
  // 2); clear and of a soil class.
  double TiempoAcarreo() const;
  double TiempoAcarreoSinPrestamo() const;
  double TiempoAcarreoPrestamo() const;
  double TiempoAcarreoRocaSinPrestamo() const;
  double TiempoAcarreoClaseSinPrestamo(std::int32_t clase) const;
  int NumeroCargas() const;
  // Adjusted volume of the layers of a soil class, or of a material code.
  double VolumenClase(std::int32_t clase) const;
  double VolumenMaterial(const std::string& codigo) const;
  // The first layer's speed (0 without layers).
  double VelocidadPrimeraCapa() const;
  // 1 + coefficient `coeficiente` (2, 3 or 4) of the material of the first layer of the soil class;
  // 1.0 for a direct movement or when no layer has the class.
  double FactorClase(int coeficiente, std::int32_t clase) const;

 private:
  // The layers that designated `anterior` designate this record.
  void ApuntarCapas(const MovimientoMT* anterior);
};

// Reads a movement block: the eleven fields, the path, the layers (their materials from
// `catalogo`). The fixing-up against a model is the model reader's.
std::istream& LeerMovimientoMT(std::istream& ist, MovimientoMT& movimiento,
                               const std::vector<MaterialMT>& catalogo);
// The same through an index of the catalogue (a reader of many blocks keeps one).
std::istream& LeerMovimientoMT(std::istream& ist, MovimientoMT& movimiento, const IndiceCatalogoMT& catalogo);
// The same against the current catalogue (ModeloTextoMT::CatalogoActual).
std::istream& LeerMovimientoMT(std::istream& ist, MovimientoMT& movimiento);
// Writes a movement block with its computed volume, its path and its layers' volumes as read. A
// record read with a layer count of 0 is written so again: the volume its layer was made from and
// a count of 0; a record without layers is written with an empty field where the layers would
// stand (a count of 0 would read back as a borrow-pit layer).
std::ostream& EscribirMovimientoMT(std::ostream& ost, const MovimientoMT& movimiento);
