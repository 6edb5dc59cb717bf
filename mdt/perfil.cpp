// Profiles: map reads, sums, volume exchange, covering a fill with cut material, copying.
#include "mdt/perfil.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "mdt/valores_admitidos.h"

Perfil::Perfil() = default;

void Perfil::SetEstacion(double e) {
  // The check runs first, receiving this file and line; the station is stored only after it
  // returns.
  mdt::ComprobarEstacion(e, __FILE__, __LINE__);
  estacion_ = e;
}

namespace {

// The names kept in place, in the order of their slots (that of Perfil::CantidadFija).
constexpr std::array<std::string_view, 9> kNombresFijos = {
    "aportaciones",       "aportaciones iniciales",     "movimientos tronco",
    "desmonte acumulado", "terraplen acumulado",        "acumulado",
    "acumulado actual",   "acumulado con aportaciones", "acumulado con aportaciones iniciales"};

// The slot of a name kept in place; the number of slots for any other.
std::size_t PosicionFija(std::string_view nombre) {
  // Linear search over the nine names. A name outside the table returns 9, which equals
  // kCantidadesFijas. For example, "acumulado" returns 5.
  std::size_t i = 0;
  while (i < kNombresFijos.size() && kNombresFijos[i] != nombre) ++i;
  return i;
}

}  // namespace

double Perfil::GetCantidadNombrada(std::string_view nombre) {
  // Ties the name table to the enum, so adding a slot to one without the other fails to compile.
  static_assert(kNombresFijos.size() == kCantidadesFijas &&
                static_cast<std::size_t>(CantidadFija::kAcumuladoConAportacionesIniciales) + 1 ==
                    kCantidadesFijas);
  if (const std::size_t i = PosicionFija(nombre); i < kCantidadesFijas) return cantidadesFijas_[i];
  // The map uses std::less<>, so find works on the string_view without building a string; only the
  // insertion needs one.
  const auto it = cantidadesNombradas_.find(nombre);
  if (it != cantidadesNombradas_.end()) return it->second;
  // A missing name is stored with 0, so later reads and CopiarDe see it.
  cantidadesNombradas_.emplace(std::string(nombre), 0.0);
  return 0.0;
}

void Perfil::SetCantidadNombrada(std::string_view nombre, double valor) {
  // The nine fixed names always go to the array, so this method never puts them into the map.
  if (const std::size_t i = PosicionFija(nombre); i < kCantidadesFijas) {
    cantidadesFijas_[i] = valor;
    return;
  }
  const auto it = cantidadesNombradas_.find(nombre);
  if (it != cantidadesNombradas_.end())
    it->second = valor;
  else
    cantidadesNombradas_.emplace(std::string(nombre), valor);
}

// operator[] inserts a missing material with 0 (false in MaterialSinUso), which is why these reads
// are not const.
double Perfil::GetAreaDesmonte(const std::string& material) { return areasDesmonte_[material]; }
double Perfil::GetAreaDesmonteSiguiente(const std::string& material) {
  return areasDesmonteSiguiente_[material];
}
double Perfil::GetVolumenDesmonte(const std::string& material) { return volumenesDesmonte_[material]; }
bool Perfil::MaterialSinUso(const std::string& material) { return materialesSinUso_[material]; }

double Perfil::SumarAreasDesmonte() const {
  double suma = 0.0;
  for (const auto& [material, area] : areasDesmonte_) suma += area;
  return suma;
}

double Perfil::SumarVolumenesDesmonte() const {
  double suma = 0.0;
  for (const auto& [material, volumen] : volumenesDesmonte_) suma += volumen;
  return suma;
}

// Counts a material only if it is listed in materialesSinUso_ as true. SumarVolumenesConUso takes
// every other material, so each material falls into exactly one of the two sums.
double Perfil::SumarVolumenesSinUso() const {
  double suma = 0.0;
  for (const auto& [material, volumen] : volumenesDesmonte_) {
    const auto uso = materialesSinUso_.find(material);
    if (uso != materialesSinUso_.end() && uso->second) suma += volumen;
  }
  return suma;
}

double Perfil::SumarVolumenesConUso() const {
  double suma = 0.0;
  for (const auto& [material, volumen] : volumenesDesmonte_) {
    const auto uso = materialesSinUso_.find(material);
    if (uso == materialesSinUso_.end() || !uso->second) suma += volumen;
  }
  return suma;
}

// Nothing happens when a has no volume. A missing b is created with 0, so for a = 5 with b absent,
// a ends at 0 and b at 5.
void Perfil::IntercambiarVolumenes(const std::string& a, const std::string& b) {
  const auto entrada = volumenesDesmonte_.find(a);
  if (entrada == volumenesDesmonte_.end()) return;
  const double va = entrada->second;
  // std::map references stay valid across insertions, and a already exists, so vb still points at
  // b's volume after the write to a.
  double& vb = volumenesDesmonte_[b];
  volumenesDesmonte_[a] = vb;
  vb = va;
}

// With no name left nothing is covered: the whole quantity stays as fill.
void Perfil::Compensar(std::deque<std::string>& nombres, double x, std::map<std::string, double>& tomado,
                       std::map<std::string, double>& volumenes) {
  while (!nombres.empty()) {
    // Names are taken from the back, and only a name that is fully used up with fill still left is
    // popped. A name used up exactly (x == c) stays in the deque with volume 0.
    const std::string nombre = nombres.back();
    const auto existente = volumenes.find(nombre);
    // A name missing from the volumes counts as 0 available and is inserted with 0 further down.
    const double c = existente == volumenes.end() ? 0.0 : existente->second;
    // A NaN in the fill or the cut stops the loop. It keeps whatever earlier passes already took
    // and leaves volumenTerraplen_ as they set it.
    if (std::isnan(x) || std::isnan(c)) return;
    if (x == c) {
      tomado[nombre] += x;
      volumenes[nombre] = 0.0;
      volumenTerraplen_ = 0.0;
      return;
    }
    // Partial take: only x is used, and the rest of the cut stays for the next call. For example,
    // with s2 = 30, s1 = 50 (s1 at the front) and x = 70, s2 gives 30 and is popped. s1 then gives
    // 40 and keeps 10, and the fill ends at 0.
    if (x < c) {
      tomado[nombre] += x;
      volumenTerraplen_ = 0.0;
      volumenes[nombre] = c - x;
      return;
    }
    tomado[nombre] += c;
    x -= c;
    volumenes[nombre] = 0.0;
    volumenTerraplen_ = x;
    nombres.pop_back();
  }
  // If the names run out, the uncovered fill stays as volumenTerraplen_; an empty list from the
  // start stores all of x.
  if (!std::isnan(x)) volumenTerraplen_ = x;
}

void Perfil::CompensarTerraplen(std::deque<std::string>& nombres, double x,
                                std::map<std::string, double>& tomado) {
  // Takes cut from this profile's own volumes.
  Compensar(nombres, x, tomado, volumenesDesmonte_);
}

void Perfil::CompensarTerraplenConPerfil(std::deque<std::string>& nombres, double x,
                                         std::map<std::string, double>& tomado, Perfil& otro) {
  // Takes cut from the other profile, but the remaining fill is stored on this one.
  Compensar(nombres, x, tomado, otro.volumenesDesmonte_);
}

void Perfil::CopiarDe(const std::shared_ptr<Perfil>& otro, int grupo) {
  // A null pointer or self-copy does nothing. Station, name, insertion flag, excluded group and
  // length are never copied.
  if (!otro || otro.get() == this) return;
  const Perfil& o = *otro;
  // Any grupo value other than 3 to 6 copies every group.
  if (grupo != 3) {
    areasDesmonte_ = o.areasDesmonte_;
    areasDesmonteSiguiente_ = o.areasDesmonteSiguiente_;
    volumenesDesmonte_ = o.volumenesDesmonte_;
    materialesSinUso_ = o.materialesSinUso_;
  }
  areaSaneo_ = o.areaSaneo_;
  areaSaneoSiguiente_ = o.areaSaneoSiguiente_;
  materialSaneo_ = o.materialSaneo_;
  if (grupo != 4) {
    areaTerraplen_ = o.areaTerraplen_;
    areaTerraplenSiguiente_ = o.areaTerraplenSiguiente_;
    volumenTerraplen_ = o.volumenTerraplen_;
  }
  if (grupo != 5) {
    areaExplanada1_ = o.areaExplanada1_;
    areaExplanada1Siguiente_ = o.areaExplanada1Siguiente_;
    volumenExplanada1_ = o.volumenExplanada1_;
  }
  if (grupo != 6) {
    areaExplanada2_ = o.areaExplanada2_;
    areaExplanada2Siguiente_ = o.areaExplanada2Siguiente_;
    volumenExplanada2_ = o.volumenExplanada2_;
    areaExplanada3_ = o.areaExplanada3_;
    areaExplanada3Siguiente_ = o.areaExplanada3Siguiente_;
    volumenExplanada3_ = o.volumenExplanada3_;
  }
  cantidadesFijas_ = o.cantidadesFijas_;
  cantidadesNombradas_ = o.cantidadesNombradas_;
  nombresMateriales_ = o.nombresMateriales_;
  areaSaneoTramo_ = o.areaSaneoTramo_;
  areaSaneoTramoSiguiente_ = o.areaSaneoTramoSiguiente_;
  volumenSaneo_ = o.volumenSaneo_;
}
