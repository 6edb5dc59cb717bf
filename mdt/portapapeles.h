// The clipboard of earthworks projects: flat records of pits, spoil tips, stockpiles, unmarked axes
// and connections, copied from one project into a binary file and pasted into another.
#pragma once

#include <string>
#include <vector>

#include "mdt/declaraciones.h"
#include "mdt/point.h"

// One copied pit, spoil tip, stockpile or unmarked axis.
class PortapapelesArea {
 public:
  PortapapelesArea() = default;
  PortapapelesArea(std::string codigo, std::string nombre, double cantidad, std::string descripcion,
                   double canon, double valorAdicional, std::string material, double estacion,
                   double distancia, bool esPrestamo, bool esVertedero, bool esAcopio, bool modificada,
                   Point posicion);
  // The three kind flags clear.
  PortapapelesArea(std::string codigo, std::string nombre, double cantidad, std::string descripcion,
                   double canon, double valorAdicional, std::string material, double estacion,
                   double distancia, bool modificada, Point posicion);
  // An unmarked area: its code, moved flag and position only.
  PortapapelesArea(std::string codigo, bool modificada, Point posicion);

  std::string GetCodigo() const { return codigo_; }
  std::string GetNombre() const { return nombre_; }
  double GetValor1() const { return cantidad_; }
  std::string GetTexto3() const { return descripcion_; }
  double GetValor2() const { return valorAdicional_; }
  std::string GetTexto4() const { return material_; }
  double GetValor3() const { return estacion_; }
  double GetValor4() const { return distancia_; }
  bool GetIndicador1() const { return esPrestamo_; }
  bool GetIndicador2() const { return esVertedero_; }
  bool GetIndicador3() const { return esAcopio_; }
  bool GetIndicador4() const { return modificada_; }
  Point GetPosicion() const { return posicion_; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string nombre_;
  double cantidad_ = 0.0;
  std::string descripcion_;
  [[maybe_unused]] double canon_ = 0.0;  // not stored in the file
  double valorAdicional_ = 0.0;
  std::string material_;
  double estacion_ = 0.0;
  double distancia_ = 0.0;
  bool esPrestamo_ = false;
  bool esVertedero_ = false;
  bool esAcopio_ = false;
  bool modificada_ = false;
  Point posicion_;
};

// One copied connection; an end that is a site carries no moved flag and the point (0, 0).
class PortapapelesConexion {
 public:
  PortapapelesConexion() = default;
  PortapapelesConexion(std::string codigo, std::string texto, std::string codigoOrigen,
                       std::string codigoDestino, double estacionOrigen, double estacionDestino,
                       double distancia, bool origenModificada, Point posicionOrigen, bool destinoModificada,
                       Point posicionDestino);

  std::string GetCodigo() const { return codigo_; }
  std::string GetTexto2() const { return texto_; }
  std::string GetTexto3() const { return codigoOrigen_; }
  std::string GetTexto4() const { return codigoDestino_; }
  double GetValor1() const { return estacionOrigen_; }
  double GetValor2() const { return estacionDestino_; }
  double GetValor3() const { return distancia_; }
  bool GetIndicador1() const { return indicador_; }
  bool GetOrigenModificada() const { return origenModificada_; }
  Point GetPosicionOrigen() const { return posicionOrigen_; }
  bool GetDestinoModificada() const { return destinoModificada_; }
  Point GetPosicionDestino() const { return posicionDestino_; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string texto_;
  std::string codigoOrigen_;
  std::string codigoDestino_;
  double estacionOrigen_ = 0.0;
  double estacionDestino_ = 0.0;
  double distancia_ = 0.0;
  bool indicador_ = false;
  bool origenModificada_ = false;
  Point posicionOrigen_;
  bool destinoModificada_ = false;
  Point posicionDestino_;
};

// The clipboard's content: the area records, then the connection records.
class PortapapelesProyecto {
 public:
  void AgregarArea(const PortapapelesArea& area) { areas_.push_back(area); }
  void AgregarConexion(const PortapapelesConexion& conexion) { conexiones_.push_back(conexion); }
  const std::vector<PortapapelesArea>& GetAreas() const { return areas_; }
  const std::vector<PortapapelesConexion>& GetConexiones() const { return conexiones_; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::vector<PortapapelesArea> areas_;
  std::vector<PortapapelesConexion> conexiones_;
};

// The clipboard records of the project's pits, spoil tips and stockpiles (tasks), connections and
// unmarked axes, in that order.
PortapapelesProyecto LlenarPortapapeles(const mdt::Proyecto& proyecto);

// Writes the project's clipboard records to the binary clipboard file at `ruta` (replacing it only
// once the whole archive is written).
void CopiarAlPortapapeles(const mdt::Proyecto& proyecto, const std::string& ruta);

// Writes clipboard records as a binary clipboard file at `ruta`, as the copy does.
void EscribirPortapapeles(const PortapapelesProyecto& portapapeles, const std::string& ruta);

// Reads a clipboard file; a file that cannot be read, is damaged or holds bytes after its end raises
// the archive's error, and a station an axis cannot hold the model's (mdt::ErrorValorArchivo, naming
// the file and the field).
PortapapelesProyecto LeerPortapapeles(const std::string& ruta);

// The same read from the file's bytes; `fichero` names it in the errors.
PortapapelesProyecto LeerPortapapelesDeBytes(std::string bytes, const std::string& fichero = {});

// Pastes the clipboard file at `ruta` into the project; every entry is read before the project is
// changed (PegarPortapapeles).
void PegarDelPortapapeles(mdt::Proyecto& proyecto, const std::string& ruta);

// Adds the records to the project: each pit, spoil tip and stockpile through the project's site
// adders with the canon 1.0, each unmarked-axis record moves the project's area of the same code,
// then each connection through mdt::Proyecto::AgregarConexion. A paste that raises (a negative
// distance: std::domain_error) leaves the project as it was.
void PegarPortapapeles(mdt::Proyecto& proyecto, const PortapapelesProyecto& portapapeles);
