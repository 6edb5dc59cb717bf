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
#include <boost/serialization/weak_ptr.hpp>
#include <exception>
#include <tuple>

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

namespace mdt {

// A plain pointer member: loading, it must name an object the file held before it.
template <class Archive, class T>
void ArchivarReferencia(Archive& ar, T*& puntero) {
  if constexpr (Archive::is_loading::value) ar.SoloReferencia();
  ar& puntero;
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
  ar& troncal_& tunel_& prestamo_& vertedero_& acopio_& indicador6_& indicador7_;
  ar& conexiones_& ubicaciones_& estacionInicial_& estacionFinal_& posicion_& segundaPosicion_& modificada_;
}

template <class Archive>
void mdt::Eje::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Area>(*this);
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
  ar& canon_& valorAdicional_;
}

template <class Archive>
void mdt::Vertedero::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& boost::serialization::base_object<Tarea>(*this);
  ar& canon_& valorAdicional_& esAcopio_;
}

template <class Archive>
void mdt::Movimiento::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& origen_& destino_& cantidad_& distancia_& segundoValor_& camino_;
  ar& destinoDirecto_& acarreoLibre_& ejecutado_& indicador4_& indicador5_& indicador6_;
  ArchivarReferencia(ar, proyecto_);
}

template <class Archive>
void mdt::Nodo::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& estacion_;
}

template <class Archive>
void mdt::Conexion::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto_& areaOrigen_& areaDestino_& estacionOrigen_& estacionDestino_& distancia_& indicador_;
}

template <class Archive>
void mdt::Corte::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& texto_& eje_& estacion_& indicador_;
}

template <class Archive>
void Ubicacion::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& tarea_& area_& nombre_& estacionInicial_& estacionFinal_& cantidadInicial_& cantidadActual_& punto_;
}

template <class Archive>
void mdt::Elemento::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& codigo_& nombre_& tercerTexto_& unidad_& tipoRecurso_& claseSuelo_& valorTipo_& numero_;
  ar& factor1_& factor2_& factor3_& factor4_& factor5_& factor6_& marcado_;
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
  ar& nombre_& estacionInicial_& estacionFinal_& estacionMedia_& volumen_& capas_;
  ArchivarReferencia(ar, eje_);
  ar& textos_;
}

template <class Archive>
void mdt::Terraplen::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& nombre_& estacionInicial_& estacionFinal_& estacionMedia_& volumen_;
  ArchivarReferencia(ar, eje_);
}

// Stored as a class of its own with the fill record's layout, not through a base part.
template <class Archive>
void mdt::Explanada::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& nombre_& estacionInicial_& estacionFinal_& estacionMedia_& volumen_;
  ArchivarReferencia(ar, eje_);
}

template <class Archive>
void Perfil::serialize(Archive& ar, const unsigned int /*version*/) {
  ar& estacion_& nombre_& insertado_& grupoExcluido_& longitud_;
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
  ar& estacionInicial_& estacionFinal_;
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
// objects they held are the same objects.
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
    } catch (...) {
      miembros = std::move(apartado);
      throw;
    }
  } else {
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
