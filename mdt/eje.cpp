// Axes and tunnels: construction, copies, designation and heading.
#include "mdt/eje.h"

#include <string_view>

#include "mdt/error.h"
#include "mdt/texto_mdt.h"

namespace mdt {

// Code "Troncal", name "Eje principal", trunk flag true and the three further flags false; the
// stations are whatever this Area constructor sets.
Eje::Eje() : Area("Troncal", "Eje principal", true, false, false, false) {}

Eje::Eje(const std::string& codigo, const std::string& nombre, double estacionInicial, double estacionFinal,
         bool troncal)
    : Area(codigo, nombre, estacionInicial, estacionFinal, troncal, false, false, false) {
  // Runs after Area's constructor, so Area's own checks come first; equal stations pass.
  if (estacionInicial > estacionFinal)
    MDT_ERROR_DOMINIO("La estacion inicial no puede ser mayor que la estacion final.");
}

Eje::Eje(const Eje& otro)
    : Area(otro),
      perfiles_(otro.perfiles_),
      coordenadas_(otro.coordenadas_),
      cortes_(otro.cortes_),
      diagrama_(otro.diagrama_),
      esquinaInferior_(otro.esquinaInferior_),
      esquinaSuperior_(otro.esquinaSuperior_),
      tipo_(otro.tipo_),
      estacionesDesmonte_(otro.estacionesDesmonte_),
      primerIndicador_(otro.primerIndicador_),
      segundoIndicador_(otro.segundoIndicador_) {
  // The sets are copied (each copy selects again over the source's vector), then select from this
  // axis's own vector, which holds the same profiles; both by bisection over ascending stations.
  {
    // This guard over the source's vector lives only while the sets are copied, and its scope
    // closes before any set is rebound.
    const SeleccionOrdenada ordenOrigen(otro.perfiles_);
    perfilesDesmonte_ = otro.perfilesDesmonte_;
    perfilesTerraplen_ = otro.perfilesTerraplen_;
    perfilesExplanada1_ = otro.perfilesExplanada1_;
    perfilesExplanada2_ = otro.perfilesExplanada2_;
    perfilesExplanada3_ = otro.perfilesExplanada3_;
    perfilesSaneo_ = otro.perfilesSaneo_;
  }
  // A second guard, over this copy's vector, is held while the sets are rebound and the records
  // copied.
  const SeleccionOrdenada orden(perfiles_);
  // Without rebinding, the copy's sets would still select from the source's vector and would
  // dangle once the source is destroyed.
  auto rebind = [this](auto& conjuntos) {
    for (auto& c : conjuntos) c.SetPerfilesOrigen(&perfiles_);
  };
  rebind(perfilesDesmonte_);
  rebind(perfilesTerraplen_);
  rebind(perfilesExplanada1_);
  rebind(perfilesExplanada2_);
  rebind(perfilesExplanada3_);
  rebind(perfilesSaneo_);
  // The records point back to their axis: the copy holds its own.
  for (const auto& d : otro.desmontes_) desmontes_.push_back(d ? d->CopiaParaEje(this) : nullptr);
  // Null entries stay null, so the copy's vectors line up index for index with the source's.
  auto copiar = [this](const auto& origen, auto& destino) {
    for (const auto& r : origen) {
      if (!r) {
        destino.push_back(nullptr);
        continue;
      }
      // Each record becomes a new shared object bound to this axis, so a change to it does not
      // reach the source.
      auto copia = std::make_shared<std::remove_cvref_t<decltype(*r)>>(*r);
      copia->SetEje(this);
      destino.push_back(std::move(copia));
    }
  };
  copiar(otro.terraplenes_, terraplenes_);
  copiar(otro.explanadas1_, explanadas1_);
  copiar(otro.explanadas2_, explanadas2_);
  copiar(otro.explanadas3_, explanadas3_);
}

Eje::~Eje() = default;

std::string Eje::GetCabeceraTexto(int indice) const {
  // The trunk ignores the index; a non-trunk axis with index 2 gives "**EJE2".
  return EsTroncal() ? std::string("**TR") : "**EJE" + std::to_string(indice);
}

void Eje::SetTipo(const std::string& texto) { tipo_ = SinVocalesAcentuadas(texto); }

// Null entries are skipped. For a record named "D1" on an axis coded "E2", the text "D1_E2"
// matches; BuscarDesmonteTexto builds the suffix from the designation instead of the code.
std::shared_ptr<Desmonte> Eje::BuscarDesmonte(const std::string& texto) const {
  for (const auto& d : desmontes_)
    if (d && d->GetNombre() + "_" + GetCodigo() == texto) return d;
  return nullptr;
}

std::shared_ptr<Desmonte> Eje::BuscarDesmonteTexto(const std::string& texto) const {
  for (const auto& d : desmontes_)
    if (d && d->GetNombre() + "_" + GetEtiqueta() == texto) return d;
  return nullptr;
}

// The first profile seeds the maximum even when its value is negative, so all-negative volumes
// answer the largest of them, not 0.
double Eje::MaximoPerfiles() const {
  double maximo = 0.0;
  bool primero = true;
  for (const auto& p : perfiles_) {
    const double v = p->SumarVolumenesDesmonte();
    if (primero || v > maximo) maximo = v;
    primero = false;
  }
  return maximo;
}

// Seeded the same way on fill volumes and then negated; fills of 3 and 7 give -7.
double Eje::ExtremoPerfiles() const {
  double maximo = 0.0;
  bool primero = true;
  for (const auto& p : perfiles_) {
    const double v = p->GetVolumenTerraplen();
    if (primero || v > maximo) maximo = v;
    primero = false;
  }
  return -maximo;
}

// Built from Eje's default, so it keeps the code "Troncal" and the trunk flag, and is then marked
// as a tunnel.
Tunel::Tunel() { SetTunel(true); }

Tunel::Tunel(const std::string& codigo, const std::string& nombre, double estacionInicial,
             double estacionFinal)
    : Eje(codigo, nombre, estacionInicial, estacionFinal, false) {
  // Built with the trunk flag false, after Eje's station check has run.
  SetTunel(true);
}

Tunel::~Tunel() = default;

}  // namespace mdt
