/*
 * Copies a project's pits, spoil tips, stockpiles, connections and unmarked axes into flat
 * clipboard records, writes them as a binary archive and reads them back. LlenarPortapapeles walks
 * the project's tasks, then every area's connections, then its axes, and builds one
 * PortapapelesProyecto. EscribirPortapapeles serializes that object in memory before writing the
 * bytes to a file, and LeerPortapapelesDeBytes rebuilds it from bytes. The three serialize methods
 * fix the byte layout that writing and reading share, so a file only reads back with the same
 * member order. Stations are checked when records are built, and they pass through the archive's
 * station hooks in both directions.
 */
#include "mdt/portapapeles.h"

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <memory>
#include <sstream>
#include <utility>

#include "mdt/archivo_binario.h"
#include "mdt/archivo_memoria.h"
#include "mdt/archivo_proyecto.h"
#include "mdt/archivo_serializacion.h"
#include "mdt/valores_admitidos.h"

PortapapelesArea::PortapapelesArea(std::string codigo, std::string nombre, double cantidad,
                                   std::string descripcion, double canon, double valorAdicional,
                                   std::string material, double estacion, double distancia, bool esPrestamo,
                                   bool esVertedero, bool esAcopio, bool modificada, Point posicion)
    : codigo_(std::move(codigo)),
      nombre_(std::move(nombre)),
      cantidad_(cantidad),
      descripcion_(std::move(descripcion)),
      canon_(canon),
      valorAdicional_(valorAdicional),
      material_(std::move(material)),
      estacion_(estacion),
      distancia_(distancia),
      esPrestamo_(esPrestamo),
      esVertedero_(esVertedero),
      esAcopio_(esAcopio),
      modificada_(modificada),
      posicion_(posicion) {
  // A record whose station ComprobarEstacion rejects is never completed; the unmarked-area
  // constructor below skips this check because its station stays 0.0.
  mdt::ComprobarEstacion(estacion_, __FILE__, __LINE__);
}

// Delegates to the full constructor with all three kind flags false, so the station check still
// runs.
PortapapelesArea::PortapapelesArea(std::string codigo, std::string nombre, double cantidad,
                                   std::string descripcion, double canon, double valorAdicional,
                                   std::string material, double estacion, double distancia, bool modificada,
                                   Point posicion)
    : PortapapelesArea(std::move(codigo), std::move(nombre), cantidad, std::move(descripcion), canon,
                       valorAdicional, std::move(material), estacion, distancia, false, false, false,
                       modificada, posicion) {}

// Name, quantities, material, station and distance keep their defaults; the paste reads only the
// code and position of such a record.
PortapapelesArea::PortapapelesArea(std::string codigo, bool modificada, Point posicion)
    : codigo_(std::move(codigo)), modificada_(modificada), posicion_(posicion) {}

PortapapelesConexion::PortapapelesConexion(std::string codigo, std::string texto, std::string codigoOrigen,
                                           std::string codigoDestino, double estacionOrigen,
                                           double estacionDestino, double distancia, bool origenModificada,
                                           Point posicionOrigen, bool destinoModificada,
                                           Point posicionDestino)
    : codigo_(std::move(codigo)),
      texto_(std::move(texto)),
      codigoOrigen_(std::move(codigoOrigen)),
      codigoDestino_(std::move(codigoDestino)),
      estacionOrigen_(estacionOrigen),
      estacionDestino_(estacionDestino),
      distancia_(distancia),
      origenModificada_(origenModificada),
      posicionOrigen_(posicionOrigen),
      destinoModificada_(destinoModificada),
      posicionDestino_(posicionDestino) {
  // Both ends go through the same check as an area's station.
  mdt::ComprobarEstacion(estacionOrigen_, __FILE__, __LINE__);
  mdt::ComprobarEstacion(estacionDestino_, __FILE__, __LINE__);
}

// Every member but the canon, in declared order.
template <class Archive>
void PortapapelesArea::serialize(Archive& ar, const unsigned int /*version*/) {
  // This sequence is the file format: writing and reading run it alike, so inserting, removing or
  // reordering a member makes earlier files unreadable. The canon is skipped, so a record read
  // back has canon 0.0.
  ar& codigo_& nombre_& cantidad_& descripcion_& valorAdicional_& material_;
  // The station goes through ArchivarEstacion with a field name rather than a plain ar&, so a read
  // value an axis cannot hold is reported with this field's name.
  mdt::ArchivarEstacion(ar, estacion_, "PortapapelesArea.estacion");
  ar& distancia_;
  ar& esPrestamo_& esVertedero_& esAcopio_& modificada_& posicion_;
}

template <class Archive>
void PortapapelesConexion::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto_& codigoOrigen_& codigoDestino_;
  mdt::ArchivarEstacion(ar, estacionOrigen_, "PortapapelesConexion.estacionOrigen");
  mdt::ArchivarEstacion(ar, estacionDestino_, "PortapapelesConexion.estacionDestino");
  // indicador_ sits between the distance and the end flags; the constructor takes no value for it,
  // so it is written at its default.
  ar& distancia_& indicador_;
  ar& origenModificada_& posicionOrigen_& destinoModificada_& posicionDestino_;
}

template <class Archive>
void PortapapelesProyecto::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& areas_& conexiones_;
  // Runs after both vectors, where the root ends, so a read with bytes left after it fails.
  mdt::ComprobarFinRaiz(ar);
}

namespace {

// An expired area yields the empty code instead of failing.
std::string CodigoArea(const std::weak_ptr<mdt::Area>& area) {
  const auto a = area.lock();
  return a ? a->GetCodigo() : std::string();
}

// The moved flag and position of a connection's end when it is an unmarked area.
std::pair<bool, Point> ExtremoSinMarcas(const mdt::Area& area) {
  // Any end that is not unmarked gives false and the point (0, 0), whatever its own flag and
  // position.
  if (!area.SinMarcas()) return {false, Point{}};
  return {area.EstaModificada(), area.GetPosicion()};
}

void CopiarSitio(const mdt::Tarea& tarea, PortapapelesProyecto& portapapeles) {
  // The kinds are made exclusive in this order: a task answering both EsPrestamo and EsVertedero
  // is copied as a pit only, and stockpile applies only when neither of the other two does.
  const bool prestamo = tarea.EsPrestamo();
  const bool vertedero = !prestamo && tarea.EsVertedero();
  const bool acopio = !prestamo && !vertedero && tarea.EsAcopio();
  if (!prestamo && !vertedero && !acopio) return;
  // A site without location, area or connection is copied without the other end: empty code,
  // station and distance 0 (its paste adds it without a connection).
  const mdt::Area* area = tarea.AreaDeUbicacion();
  const mdt::Conexion* conexion =
      area != nullptr && !area->GetConexiones().empty() ? area->GetConexiones().front().get() : nullptr;
  std::string codigo;
  double estacion = 0.0;
  double distancia = 0.0;
  if (conexion != nullptr) {
    // A pit takes the connection's destination and second station, a spoil tip or stockpile the
    // origin and first station: for a connection from A at 100 to B at 250, a pit gets B and 250.
    codigo = CodigoArea(prestamo ? conexion->GetAreaDestino() : conexion->GetAreaOrigen());
    estacion = prestamo ? conexion->GetSegundaEstacion() : conexion->GetPrimeraEstacion();
    distancia = conexion->GetDistancia();
  }
  const bool modificada = area != nullptr && area->EstaModificada();
  const Point posicion = area != nullptr ? area->GetPosicion() : Point{};
  if (prestamo) {
    const auto& p = dynamic_cast<const mdt::Prestamo&>(tarea);
    portapapeles.AgregarArea(PortapapelesArea(codigo, "Prestamo", p.GetCantidadInicial(), p.GetDescripcion(),
                                              p.GetCanon(), p.GetValorAdicional(), p.GetNombreMaterial(),
                                              estacion, distancia, true, false, false, modificada, posicion));
  } else {
    // Spoil tips and stockpiles are both read through the Vertedero type, so the reference cast
    // throws std::bad_cast for a task that is not one; they store the negated quantity (500
    // becomes -500) and no material.
    const auto& v = dynamic_cast<const mdt::Vertedero&>(tarea);
    portapapeles.AgregarArea(PortapapelesArea(codigo, vertedero ? "Vertedero" : "Acopio",
                                              -v.GetCantidadInicial(), v.GetDescripcion(), v.GetCanon(),
                                              v.GetValorAdicional(), std::string(), estacion, distancia,
                                              false, vertedero, acopio, modificada, posicion));
  }
}

}  // namespace

PortapapelesProyecto LlenarPortapapeles(const mdt::Proyecto& proyecto) {
  PortapapelesProyecto portapapeles;
  // Records come out as tasks, then connections, then unmarked axes; null tasks and areas are
  // skipped.
  for (const auto& tarea : proyecto.GetTareas()) {
    if (tarea) CopiarSitio(*tarea, portapapeles);
  }
  // A connection whose origin or destination area no longer exists is not copied.
  for (const auto& area : proyecto.GetAreas()) {
    if (!area) continue;
    for (const auto& conexion : area->GetConexiones()) {
      // A null connection is handled like one with a lost end and skipped.
      const auto origen = conexion ? conexion->GetAreaOrigen().lock() : nullptr;
      const auto destino = conexion ? conexion->GetAreaDestino().lock() : nullptr;
      if (!origen || !destino) continue;
      const auto [origenModificada, posicionOrigen] = ExtremoSinMarcas(*origen);
      const auto [destinoModificada, posicionDestino] = ExtremoSinMarcas(*destino);
      portapapeles.AgregarConexion(PortapapelesConexion(
          conexion->GetCodigo(), conexion->GetTexto(), origen->GetCodigo(), destino->GetCodigo(),
          conexion->GetPrimeraEstacion(), conexion->GetSegundaEstacion(), conexion->GetDistancia(),
          origenModificada, posicionOrigen, destinoModificada, posicionDestino));
    }
  }
  std::vector<std::shared_ptr<mdt::Eje>> ejes;
  proyecto.ListarEjes(ejes);
  for (const auto& eje : ejes) {
    // ListarEjes also yields the trunk axis; only unmarked axes become records, holding just code,
    // moved flag and position.
    if (eje->SinMarcas()) {
      portapapeles.AgregarArea(PortapapelesArea(eje->GetCodigo(), eje->EstaModificada(), eje->GetPosicion()));
    }
  }
  return portapapeles;
}

void CopiarAlPortapapeles(const mdt::Proyecto& proyecto, const std::string& ruta) {
  EscribirPortapapeles(LlenarPortapapeles(proyecto), ruta);
}

void EscribirPortapapeles(const PortapapelesProyecto& portapapeles, const std::string& ruta) {
  std::ostringstream salida(std::ios::out | std::ios::binary);
  {
    // The archive lives in its own block so it is finished and destroyed before salida.str() is
    // taken; the file is written only once the whole archive exists in memory, so a failing
    // serialization leaves the file at ruta untouched.
    mdt::ArchivoBinarioSalida archivo(*salida.rdbuf(), kFlagsArchivoMDT);
    archivo.register_type<PortapapelesProyecto>();
    archivo << portapapeles;
  }
  mdt::EscribirFicheroArchivo(ruta, salida.str());
}

PortapapelesProyecto LeerPortapapeles(const std::string& ruta) {
  return LeerPortapapelesDeBytes(mdt::LeerFicheroArchivo(ruta), ruta);
}

PortapapelesProyecto LeerPortapapelesDeBytes(std::string bytes, const std::string& fichero) {
  // The bytes are moved into the read buffer, not copied.
  mdt::BufferLectura buffer(std::move(bytes));
  PortapapelesProyecto portapapeles;
  mdt::ArchivoBinarioEntrada archivo(buffer, kFlagsArchivoMDT);
  // Lets the archive's read errors name the file.
  archivo.NombrarFichero(fichero);
  archivo.register_type<PortapapelesArea>();
  archivo.register_type<PortapapelesProyecto>();
  archivo >> portapapeles;
  return portapapeles;
}
