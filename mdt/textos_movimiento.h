// Texts that name the ends of movements and tasks in the text model file: a task code, "_", an
// axis code and suffixes, with the axis code replaced by the axis's designation.
#pragma once

#include <string>

#include "mdt/declaraciones.h"

// For a text beginning with P, V or A, the text cut at its last "_"; any other text unchanged.
std::string CodigoSinSufijo(const std::string& texto);
// The zone part of a movement's end text.
std::string TextoZona(const std::string& texto, const std::string& codigoMaterial);
// The axis part of a movement's end text.
std::string TextoEje(const std::string& texto, const std::string& codigoMaterial);
// The axis code of the text replaced by the axis's designation (texts of sites stay whole).
std::string SustituirEjePorTipo(const std::string& texto, mdt::Proyecto& proyecto,
                                const std::string& codigoMaterial);
std::string SustituirEjeDeTareaPorTipo(const std::string& texto, mdt::Proyecto& proyecto);
std::string SustituirEjeDeFilaPorTipo(const std::string& texto, mdt::Proyecto& proyecto);
std::string SustituirUltimoEjePorTipo(const std::string& texto, mdt::Proyecto& proyecto,
                                      const std::string& codigoMaterial);
