// Cross-section import: the profiles of an axis read from an XML document of measured areas, one
// element per profile, with the volumes of each stretch by the average-end-area rule.
#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "mdt/declaraciones.h"
#include "mdt/perfil.h"

// Appends one profile per "Perfil" child of the document (but those whose stretch is not longer
// than the project's minimum length, and, without `incluirSinUso`, those whose global cut group's
// material has no use). `estacionInicial` gets the station of the profile appended to an empty
// vector, `estacionFinal` that of the last profile. Answers SoloMedicionesGlobales. A profile whose
// station is not a finite number is left out; a finite station beyond what an axis holds
// (mdt::kEstacionMaxima either side) raises std::domain_error ("Estaci\xF3n fuera del intervalo que
// admite un eje: " and the station as written) and nothing is appended; so does a finite station
// below the finite station before it ("Perfiles fuera del orden de sus estaciones: ", the station,
// " tras " and the one before, as written): each profile measures the stretch to the next.
bool LeerPerfilesMedicion(const pugi::xml_node& documento,
                          const std::vector<std::shared_ptr<mdt::Elemento>>& materiales,
                          std::vector<std::shared_ptr<Perfil>>& perfiles, double& estacionInicial,
                          double& estacionFinal, mdt::Proyecto& proyecto, bool incluirSinUso,
                          bool usarCurvaMasa);
// False as soon as a material other than "Tierravegetal" and "Despalme" has a positive detailed
// volume between two consecutive profiles.
bool SoloMedicionesGlobales(const pugi::xml_node& documento,
                            const std::vector<std::shared_ptr<mdt::Elemento>>& materiales);
// Whether every profile has at most two materials (one more per profile with topsoil, counted
// from the first) and at most two formation layers named "Subrasante" or "Subyacente".
bool EsMedicionCurvaMasa(const pugi::xml_node& documento);
bool TieneTierraVegetal(const pugi::xml_node& perfil);
