// The archive order of every class stored in project and clipboard files, and the classes a
// project archive registers. Included only by the files that save and load archives.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>
#include <boost/serialization/weak_ptr.hpp>
#include <cmath>
#include <concepts>
#include <exception>
#include <optional>
#include <string>
#include <tuple>

#include "mdt/archivo_control.h"
#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/consumo.h"
#include "mdt/corte.h"
#include "mdt/costo_acarreo.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/perfiles.h"
#include "mdt/point.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "mdt/valores_admitidos.h"

// Class versions: a class whose stored members change takes the next version, and its `serialize`
// reads the members of each version a file may hold (docs/mdt.md, "Adding a field to an earthworks
// file"). Every other class is at version 0.
//   mdt::Movimiento 1: what carrying out applied (version 0 files have none).
BOOST_CLASS_VERSION(mdt::Movimiento, 1)

namespace mdt {

// A plain pointer member: loading, it must name an object the file held before it.
template <class Archive, class T>
void ArchivarReferencia(Archive& ar, T*& puntero) {
  if constexpr (Archive::is_loading::value) ar.SoloReferencia();
  ar& puntero;
}

// A value the model refuses, met by an archive: loading, the reader's error naming the file and
// `campo`; saving, the same error without a file, raised before the file is written (the bytes are
// made in memory first), so that no file is written that its reader would refuse.
template <class Archive>
[[noreturn]] void RechazarValor(Archive& ar, const std::string& mensaje, const std::string& campo) {
  if constexpr (Archive::is_loading::value)
    ar.RechazarValor(mensaje, campo);
  else
    throw ErrorValorArchivo(mensaje, {}, campo);
}

// A station stored as a real or an int: one that an axis cannot hold is refused, naming `campo`,
// loading and saving alike.
template <class Archive, class Estacion>
requires std::same_as<Estacion, double> || std::same_as<Estacion, int>
void ArchivarEstacion(Archive& ar, Estacion& estacion, const char* campo) {
  if constexpr (!Archive::is_loading::value) {
    if (!EstacionAdmitida(estacion)) RechazarValor(ar, std::string(kEstacionNoValida) + ".", campo);
  }
  ar& estacion;
  if constexpr (Archive::is_loading::value) {
    if (!EstacionAdmitida(estacion)) RechazarValor(ar, std::string(kEstacionNoValida) + ".", campo);
  }
}

// The rules of the constructors and setters that the archives check, loading and saving alike,
// after the members are archived.
inline constexpr char kCodigoVacio[] = "El codigo no puede ser la cadena vacia.";
inline constexpr char kInicioTrasFin[] = "La estacion inicial no puede ser mayor que la estacion final.";
inline constexpr char kEstacionCero[] = "La estacion no puede ser cero.";
inline const std::string kCanonNegativo = "El canon no puede ser menor que " + std::to_string(0.0);

// What carrying out a movement applied: a flag, then the four changes when there are any. Loading,
// changes that are not finite are refused.
template <class Archive>
void ArchivarCambios(Archive& ar, std::optional<CambiosMovimiento>& cambios, const std::string& origen) {
  bool hay = cambios.has_value();
  ar& hay;
  if constexpr (Archive::is_loading::value) {
    cambios.reset();
    if (!hay) return;
    CambiosMovimiento c;
    ar& c.origen& c.ubicacionOrigen& c.destino& c.ubicacionDestino;
    for (const double v : {c.origen, c.ubicacionOrigen, c.destino, c.ubicacionDestino}) {
      if (!std::isfinite(v))
        RechazarValor(ar, "Cantidad del movimiento no v\xE1lida.", "Movimiento.aplicado (" + origen + ")");
    }
    cambios = c;
  } else if (hay) {
    for (const double v :
         {cambios->origen, cambios->ubicacionOrigen, cambios->destino, cambios->ubicacionDestino}) {
      if (!std::isfinite(v))
        RechazarValor(ar, "Cantidad del movimiento no v\xE1lida.", "Movimiento.aplicado (" + origen + ")");
    }
    ar & cambios->origen & cambios->ubicacionOrigen & cambios->destino & cambios->ubicacionDestino;
  }
}

// At the end of the root object's load: the file must end there.
template <class Archive>
void ComprobarFinRaiz(Archive& ar) {
  if constexpr (Archive::is_loading::value) ar.ComprobarFinRaiz();
}

}  // namespace mdt

namespace boost::serialization {

template <class Archive>
void serialize(Archive& ar, Point& punto, const unsigned int /*version*/) {
  ar& punto.x& punto.y;
}

}  // namespace boost::serialization

template <class Archive>
void mdt::Area::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& nombre_;
  if (codigo_.empty()) RechazarValor(ar, kCodigoVacio, "Area.codigo");
  ar& troncal_& tunel_& prestamo_& vertedero_& acopio_& indicador6_& indicador7_;
  ar& conexiones_& ubicaciones_;
  ArchivarEstacion(ar, estacionInicial_, "Area.estacionInicial");
  ArchivarEstacion(ar, estacionFinal_, "Area.estacionFinal");
  ar& posicion_& segundaPosicion_& modificada_;
}

template <class Archive>
void mdt::Eje::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Area>(*this);
  if (GetEstacionInicial() > GetEstacionFinal())
    RechazarValor(ar, kInicioTrasFin, "Eje.estacionInicial (" + GetCodigo() + ")");
  ar& perfiles_& perfilesDesmonte_& perfilesTerraplen_& perfilesExplanada1_& perfilesExplanada2_&
      perfilesExplanada3_& perfilesSaneo_;
  ar& cortes_& diagrama_& esquinaInferior_& esquinaSuperior_& tipo_;
  ar& desmontes_& terraplenes_& explanadas1_& explanadas2_& explanadas3_;
  ar& primerIndicador_& segundoIndicador_;
}

template <class Archive>
void mdt::Tunel::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Eje>(*this);
}

template <class Archive>
void mdt::Tarea::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& descripcion_& unidad_& factor_& cantidadInicial_& cantidadActual_& ubicacion_& esExplanada_&
      esSaneo_;
}

template <class Archive>
void mdt::TareaConAcarreos::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Tarea>(*this);
  ar& cantidadInicialAcarreos_& cantidadActualAcarreos_& material_& movimientos_;
}

template <class Archive>
void mdt::Prestamo::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<TareaConAcarreos>(*this);
  ar& canon_;
  if (canon_ < 0.0) RechazarValor(ar, kCanonNegativo, "Prestamo.canon (" + GetCodigo() + ")");
  ar& valorAdicional_;
}

template <class Archive>
void mdt::Vertedero::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Tarea>(*this);
  ar& canon_;
  if (canon_ < 0.0) RechazarValor(ar, kCanonNegativo, "Vertedero.canon (" + GetCodigo() + ")");
  ar& valorAdicional_& esAcopio_;
}

template <class Archive>
void mdt::Movimiento::serialize(Archive& ar, const unsigned int version) {
  ar& origen_& destino_& cantidad_& distancia_& segundoValor_& camino_;
  ar& destinoDirecto_& acarreoLibre_& ejecutado_& indicador4_& indicador5_& indicador6_;
  ArchivarReferencia(ar, proyecto_);
  // Version 1. A movement of a version 0 file applied nothing that is known: carried out, it is
  // undone by its quantity and factor.
  if (version >= 1) ArchivarCambios(ar, aplicado_, origen_);
}

template <class Archive>
void mdt::Nodo::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_;
  if (codigo_.empty()) RechazarValor(ar, kCodigoVacio, "Nodo.codigo");
  ArchivarEstacion(ar, estacion_, "Nodo.estacion");
}

template <class Archive>
void mdt::Conexion::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto_& areaOrigen_& areaDestino_;
  ArchivarEstacion(ar, estacionOrigen_, "Conexion.estacionOrigen");
  ArchivarEstacion(ar, estacionDestino_, "Conexion.estacionDestino");
  ar& distancia_;
  if (!DistanciaAdmitida(distancia_))
    RechazarValor(ar, ErrorDistancia(distancia_), "Conexion.distancia (" + codigo_ + ")");
  ar& indicador_;
}

template <class Archive>
void mdt::Corte::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto_& eje_;
  ArchivarEstacion(ar, estacion_, "Corte.estacion");
  if (estacion_ == 0) RechazarValor(ar, kEstacionCero, "Corte.estacion (" + codigo_ + ")");
  ar& indicador_;
}

template <class Archive>
void Ubicacion::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& tarea_& area_& nombre_;
  mdt::ArchivarEstacion(ar, estacionInicial_, "Ubicacion.estacionInicial");
  mdt::ArchivarEstacion(ar, estacionFinal_, "Ubicacion.estacionFinal");
  ar& cantidadInicial_& cantidadActual_& punto_;
}

template <class Archive>
void mdt::Elemento::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& nombre_& tercerTexto_& unidad_& tipoRecurso_& claseSuelo_& valorTipo_& numero_;
  ar& factor1_& factor2_& factor3_& factor4_& factor5_& factor6_& marcado_;
  const double factores[] = {factor1_, factor2_, factor3_, factor4_, factor5_, factor6_};
  for (int i = 0; i < 6; ++i) {
    if (!FactorAdmitido(factores[i]))
      RechazarValor(ar, kFactorNoValido, "Elemento.factor" + std::to_string(i + 1) + " (" + codigo_ + ")");
  }
  ArchivarReferencia(ar, proyecto_);
  ar& valorAuxiliar1_& valorAuxiliar2_;
}

template <class Archive>
void mdt::Capa::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& nombre_& cantidad_& sinUso_;
}

template <class Archive>
void mdt::Consumo::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& material_& tipo_& valor_;
}

template <class Archive>
void mdt::Uso::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto_& tipo_;
}

// The four volume doubles of the volume records are stored last-declared first.
template <class Archive>
void mdt::Desmonte::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& nombre_;
  ArchivarEstacion(ar, estacionInicial_, "Desmonte.estacionInicial");
  ArchivarEstacion(ar, estacionFinal_, "Desmonte.estacionFinal");
  ArchivarEstacion(ar, estacionMedia_, "Desmonte.estacionMedia");
  ar& volumen_& capas_;
  ArchivarReferencia(ar, eje_);
  ar& textos_;
}

template <class Archive>
void mdt::Terraplen::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& nombre_;
  ArchivarEstacion(ar, estacionInicial_, "Terraplen.estacionInicial");
  ArchivarEstacion(ar, estacionFinal_, "Terraplen.estacionFinal");
  ArchivarEstacion(ar, estacionMedia_, "Terraplen.estacionMedia");
  ar& volumen_;
  ArchivarReferencia(ar, eje_);
}

// Stored as a class of its own with the fill record's layout, not through a base part.
template <class Archive>
void mdt::Explanada::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& nombre_;
  ArchivarEstacion(ar, estacionInicial_, "Explanada.estacionInicial");
  ArchivarEstacion(ar, estacionFinal_, "Explanada.estacionFinal");
  ArchivarEstacion(ar, estacionMedia_, "Explanada.estacionMedia");
  ar& volumen_;
  ArchivarReferencia(ar, eje_);
}

template <class Archive>
void Perfil::serialize(Archive& ar, const unsigned int /*version*/) {
  mdt::ArchivarEstacion(ar, estacion_, "Perfil.estacion");
  ar& nombre_& insertado_& grupoExcluido_& longitud_;
  ar& areasDesmonte_& areasDesmonteSiguiente_& volumenesDesmonte_& materialesSinUso_;
  ar& areaSaneo_& areaSaneoSiguiente_& materialSaneo_;
  ar& areaTerraplen_& areaTerraplenSiguiente_& volumenTerraplen_;
  ar& areaExplanada1_& areaExplanada1Siguiente_& volumenExplanada1_;
  ar& areaExplanada2_& areaExplanada2Siguiente_& volumenExplanada2_;
  ar& areaExplanada3_& areaExplanada3Siguiente_& volumenExplanada3_;
  ar& nombresMateriales_& areaSaneoTramo_& areaSaneoTramoSiguiente_& volumenSaneo_;
}

template <class Archive>
void Perfiles::serialize(Archive& ar, const unsigned int /*version*/) {
  mdt::ArchivarEstacion(ar, estacionInicial_, "Perfiles.estacionInicial");
  mdt::ArchivarEstacion(ar, estacionFinal_, "Perfiles.estacionFinal");
  mdt::ArchivarReferencia(ar, perfilesOrigen_);
  ar& perfiles_& numero_;
}

template <class Archive>
void PerfilesDesmonte::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Perfiles>(*this);
  ar& valorFigura_;
}

template <class Archive>
void PerfilesTerraplen::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Perfiles>(*this);
  ar& valorFigura_;
}

template <class Archive>
void PerfilesExplanada::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Perfiles>(*this);
  ar& valorFigura_& capa_;
}

// The cut set's own member is not stored for a replacement-cut set: its base part is the profile
// set alone.
template <class Archive>
void PerfilesSaneo::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Perfiles>(*this);
  ar& valorFiguraSaneo_;
}

template <class Archive>
void CosteUnitario::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& clave_& valor_;
}

template <class Archive>
void CostoAcarreo::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto2_& texto3_& costes_;
}

// A load that fails puts the project's stored members back as they were before it began; the
// objects they held are the same objects. The file ends with the project.
template <class Archive>
void mdt::Proyecto::serialize(Archive& ar, const unsigned int /*version*/) {
  auto miembros =
      std::tie(nombre_, texto_, areas_, tareas_, costosAcarreo_, elementos_, usos_, moneda_, unidadDistancia_,
               unidadVolumen_, unidadPeso_, unidadVolumen2_, unidadVolumen3_, tareasGeneradas_,
               valorGeneral1_, valorGeneral2_, valorGeneral3_, valorGeneral4_, indicadorGeneral2_,
               indicadorGeneral3_, distanciaAcarreoLibre_, indicadorGeneral4_, indicadorGeneral5_);
  const auto archivar = [&ar](auto&... m) { ((ar & m), ...); };
  if constexpr (Archive::is_loading::value) {
    auto apartado = std::apply([](const auto&... m) { return std::make_tuple(m...); }, miembros);
    try {
      std::apply(archivar, miembros);
      if (nombre_.empty()) RechazarValor(ar, kCodigoVacio, "Proyecto.nombre");
      ComprobarFinRaiz(ar);
    } catch (...) {
      miembros = std::move(apartado);
      throw;
    }
  } else {
    if (nombre_.empty()) RechazarValor(ar, kCodigoVacio, "Proyecto.nombre");
    std::apply(archivar, miembros);
  }
}

namespace mdt {

// The classes a project file reaches through pointers to their bases, in the order that gives them
// their class identifiers in the file.
template <class Archive>
void RegistrarClasesProyecto(Archive& ar) {
  ar.template register_type<Eje>();
  ar.template register_type<Tunel>();
  ar.template register_type<Conexion>();
  ar.template register_type<Ubicacion>();
  ar.template register_type<TareaConAcarreos>();
  ar.template register_type<Prestamo>();
  ar.template register_type<Vertedero>();
  ar.template register_type<Movimiento>();
  ar.template register_type<Nodo>();
  ar.template register_type<Corte>();
  ar.template register_type<Elemento>();
  ar.template register_type<Consumo>();
  ar.template register_type<CostoAcarreo>();
  ar.template register_type<CosteUnitario>();
  ar.template register_type<Explanada>();
}

}  // namespace mdt
