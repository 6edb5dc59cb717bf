// Axes: the stretches of cut, fill, formation layers and replacement cut computed from the
// profiles, with their volume records and material layers; the axis length, the shares of cut and
// fill and the extreme values over the profiles.
#include <algorithm>
#include <any>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gsl/narrow>

#include "core/redondeo.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/valores_admitidos.h"
#include "platform/toolkit/bignum.h"

namespace mdt {

namespace {

double Redondeado(double valor) { return RedondearDecimales(valor, 0); }

// A station rounded to a whole number; 0 when no int holds it.
int EstacionRedondeadaEntera(double estacion) {
  const double r = Redondeado(estacion);
  if (!(r >= static_cast<double>(std::numeric_limits<int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<int>::max())))
    return 0;
  return static_cast<int>(r);
}

// The end of a run at one station: the station plus the profile's length, at least the next whole
// station; kept within the stations an axis admits, so that the stretch and its record stay
// storable (a run at the last admitted station keeps its one station).
double EstacionEnsanchada(double inicio, double longitud) {
  double fin = inicio + longitud;
  if (Redondeado(inicio) == Redondeado(fin)) fin += 1.0;
  if (!(fin <= kEstacionMaxima)) fin = std::max(inicio, std::min(fin, kEstacionMaxima));
  if (!(fin >= -kEstacionMaxima)) fin = -kEstacionMaxima;
  return fin;
}

// The positions of the profiles that lie on the axis (not empty, station a number) in the order the
// run walks take them: ascending station and, at one station, the profiles with volume first, then
// those passed over (negative, or not a number), then those without (which close a run). So the
// runs, and the stretches that select by their stations, are the same whatever order the profiles
// were added in, and no two runs share a station. Linear when the vector is already in that order.
template <typename Volumen>
std::vector<std::size_t> OrdenRecorrido(const VectorPerfiles& perfiles, Volumen volumen) {
  struct Clave {
    double estacion;
    int clase;
    std::size_t posicion;
  };
  std::vector<Clave> claves;
  claves.reserve(perfiles.size());
  for (std::size_t i = 0; i < perfiles.size(); ++i) {
    if (!perfiles[i] || std::isnan(perfiles[i]->GetEstacion())) continue;
    const double v = volumen(*perfiles[i]);
    claves.push_back({perfiles[i]->GetEstacion(), v > 0.0 ? 0 : (v == 0.0 ? 2 : 1), i});
  }
  const auto antes = [](const Clave& a, const Clave& b) {
    return a.estacion < b.estacion || (a.estacion == b.estacion && a.clase < b.clase);
  };
  if (!std::is_sorted(claves.begin(), claves.end(), antes))
    std::stable_sort(claves.begin(), claves.end(), antes);
  std::vector<std::size_t> orden;
  orden.reserve(claves.size());
  for (const Clave& c : claves) orden.push_back(c.posicion);
  return orden;
}

// Fill and formation-layer runs, over the profiles in walk order: a profile with a positive volume
// opens a run, negative volumes are passed over, the first zero closes it. Every run gets a
// stretch; a record only above the threshold. A run at one station is widened to the profile's
// length (at least to the next whole station), within the stations an axis admits.
template <typename Tramo, typename Registro, typename Volumen>
void CalcularTramos(VectorPerfiles& perfiles, std::vector<Tramo>& tramos,
                    std::vector<std::shared_ptr<Registro>>& registros, Volumen volumen, int capa,
                    double umbral, Eje* eje) {
  registros.clear();
  tramos.clear();
  const SeleccionOrdenada seleccion(perfiles);
  const std::vector<std::size_t> orden = OrdenRecorrido(perfiles, volumen);
  const auto perfil = [&](std::size_t k) -> const Perfil& { return *perfiles[orden[k]]; };
  int n = 0;
  std::size_t i = 0;
  while (i < orden.size()) {
    if (!(volumen(perfil(i)) > 0.0)) {
      ++i;
      continue;
    }
    const std::size_t primero = i;
    std::size_t ultimo = i;
    std::size_t j = i + 1;
    for (; j < orden.size(); ++j) {
      const double v = volumen(perfil(j));
      if (v > 0.0)
        ultimo = j;
      else if (v == 0.0)
        break;
    }
    ++n;
    const double inicio = perfil(primero).GetEstacion();
    double fin = perfil(ultimo).GetEstacion();
    Tramo tramo(inicio, fin, &perfiles, n);
    if constexpr (requires { tramo.SetCapa(capa); })
      if (capa > 1) tramo.SetCapa(capa);
    const bool ensanchado = inicio == fin;
    if (ensanchado) {
      fin = EstacionEnsanchada(inicio, perfil(primero).GetLongitud());
      tramo.SetEstacionFinal(fin);
    }
    const double suma = tramo.SumarVolumen();
    if (suma > umbral)
      registros.push_back(
          std::make_shared<Registro>(suma, tramo.GetEstacionMedia(), fin, inicio, tramo.GetCodigo(), eje));
    // The stored stretch is the copy, which selects again over the widened span; any other one
    // would select what it holds, so it is moved.
    if (ensanchado)
      tramos.push_back(tramo);
    else
      tramos.push_back(std::move(tramo));
    i = j + 1;
  }
}

// The material names of the profiles just before a run's closing one that stand at one station (in
// walk order, the last is the profile just before): the one profile's list, or the lists of several
// taken in ascending order and merged, each name once, so that the layers do not depend on the order
// the profiles at that station were added in.
std::vector<std::string> NombresAlCierre(const std::vector<const Perfil*>& ultimos) {
  if (ultimos.size() == 1) return ultimos.front()->GetNombresMateriales();
  std::vector<std::vector<std::string>> listas;
  listas.reserve(ultimos.size());
  for (const Perfil* p : ultimos) listas.push_back(p->GetNombresMateriales());
  std::sort(listas.begin(), listas.end());
  std::vector<std::string> nombres;
  for (const auto& lista : listas)
    for (const auto& m : lista)
      if (std::find(nombres.begin(), nombres.end(), m) == nombres.end()) nombres.push_back(m);
  return nombres;
}

// The runs of the cut and replacement-cut walks, over the profiles in walk order: a profile with a
// positive volume opens a run or extends it, the first zero closes it at the profile before.
// `cerrar` receives the run's start, end and the profiles before the closing one that stand at the
// station of the one just before it (that one last); `cerrarAlFinal` the run still open after the
// last profile, ending at its last profile with volume (its start when it has only one).
template <typename Volumen, typename Cerrar, typename CerrarAlFinal>
void RecorrerTramos(const VectorPerfiles& perfiles, Volumen volumen, Cerrar cerrar,
                    CerrarAlFinal cerrarAlFinal) {
  const std::vector<std::size_t> orden = OrdenRecorrido(perfiles, volumen);
  bool abierto = false;
  double inicio = 0.0;
  double ultima = 0.0;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    const Perfil& p = *perfiles[orden[k]];
    const double c = volumen(p);
    if (c > 0.0) {
      if (abierto) {
        ultima = p.GetEstacion();
      } else {
        abierto = true;
        inicio = p.GetEstacion();
        ultima = inicio;
      }
    } else if (c == 0.0 && abierto) {
      const Perfil& anterior = *perfiles[orden[k - 1]];
      std::vector<const Perfil*> ultimos{&anterior};
      for (std::size_t j = k - 1; j > 0 && perfiles[orden[j - 1]]->GetEstacion() == anterior.GetEstacion();
           --j)
        ultimos.push_back(perfiles[orden[j - 1]].get());
      std::reverse(ultimos.begin(), ultimos.end());
      cerrar(inicio, anterior.GetEstacion(), ultimos);
      abierto = false;
    }
  }
  if (abierto) cerrarAlFinal(inicio, ultima);
}

// Sets to 0 the cut volume of every material of the list on every profile of the stretches.
template <typename Tramo>
void AnularVolumenes(const std::vector<Tramo>& tramos, const std::vector<std::string>& nombres) {
  for (const auto& tramo : tramos)
    for (const auto& p : tramo.GetPerfiles())
      for (const auto& m : nombres) p->SetVolumenDesmonte(m, 0.0);
}

// The first greatest value over the elements (0 over none).
template <typename Contenedor, typename Valor>
double Mayor(const Contenedor& elementos, Valor valor) {
  double mayor = 0.0;
  bool primero = true;
  for (const auto& e : elementos) {
    const double v = valor(e);
    if (primero || v > mayor) mayor = v;
    primero = false;
  }
  return mayor;
}

template <typename Contenedor, typename Valor>
double Menor(const Contenedor& elementos, Valor valor) {
  return -Mayor(elementos, [&valor](const auto& e) { return -valor(e); });
}

}  // namespace

void Eje::CalcularVolumenes(Proyecto* proyecto, double umbral) {
  if (perfilesTerraplen_.capacity() == 0 && perfilesDesmonte_.capacity() == 0) {
    CalcularDesmontes(proyecto, umbral);
    CalcularTerraplenes(umbral);
    CalcularSaneos(umbral);
  }
  if (perfilesExplanada1_.capacity() == 0) CalcularExplanadas1(umbral);
  if (perfilesExplanada2_.capacity() == 0) CalcularExplanadas2(umbral);
  if (perfilesExplanada3_.capacity() == 0) CalcularExplanadas3(umbral);
}

void Eje::CalcularDesmontes(Proyecto* proyecto, double umbral) {
  desmontes_.clear();
  perfilesDesmonte_.clear();
  const SeleccionOrdenada seleccion(perfiles_);
  int n = 0;
  std::vector<std::string> nombres;
  std::vector<PerfilesDesmonte> rechazados;
  const bool sinMaterialesConUso = segundoIndicador_;
  // A material the project does not know counts as having no use record.
  auto tieneUso = [proyecto](const std::string& m) {
    const auto elemento = proyecto ? proyecto->BuscarElemento(m) : nullptr;
    return elemento && elemento->ConsultarUso();
  };
  auto cerrar = [&](double inicio, double fin, const std::vector<const Perfil*>& ultimos) {
    PerfilesDesmonte tramo(inicio, fin, &perfiles_, n + 1);
    const double suma = tramo.SumarVolumen();
    if (!(suma > umbral)) {
      rechazados.push_back(std::move(tramo));
      return;
    }
    ++n;
    const double media = tramo.GetEstacionMedia();
    nombres = NombresAlCierre(ultimos);
    std::vector<std::shared_ptr<Capa>> capas;
    std::vector<std::string> textos;
    for (const auto& m : nombres) {
      const double r = Redondeado(tramo.SumarCantidad(m));
      if (!(r > 0.0)) continue;
      const bool conUso = tieneUso(m);
      if (conUso && sinMaterialesConUso) continue;
      capas.push_back(std::make_shared<Capa>(m, r, !conUso));
      textos.push_back(m);
    }
    desmontes_.push_back(std::make_shared<Desmonte>(std::move(capas), Redondeado(suma), media, fin, inicio,
                                                    tramo.GetCodigo(), this, std::move(textos)));
    estacionesDesmonte_.push_back(EstacionRedondeadaEntera(media));
    perfilesDesmonte_.push_back(std::move(tramo));
  };
  auto cerrarAlFinal = [&](double inicio, double fin) {
    PerfilesDesmonte tramo(inicio, fin, &perfiles_, n + 1);
    const double suma = tramo.SumarVolumen();
    if (!(suma > umbral)) return;
    std::vector<std::shared_ptr<Capa>> capas;
    for (const auto& m : nombres) {
      const double r = Redondeado(tramo.SumarCantidad(m));
      const bool sinUso = tramo.MaterialSinUso(m);
      if (!sinUso && sinMaterialesConUso) continue;
      capas.push_back(std::make_shared<Capa>(m, r, sinUso));
    }
    desmontes_.push_back(std::make_shared<Desmonte>(std::move(capas), suma, tramo.GetEstacionMedia(), fin,
                                                    inicio, tramo.GetCodigo(), this,
                                                    std::vector<std::string>{}));
    perfilesDesmonte_.push_back(std::move(tramo));
  };
  RecorrerTramos(perfiles_, PerfilesDesmonte::Volumen, cerrar, cerrarAlFinal);
  AnularVolumenes(rechazados, nombres);
}

void Eje::CalcularTerraplenes(double umbral) {
  CalcularTramos(perfiles_, perfilesTerraplen_, terraplenes_, PerfilesTerraplen::Volumen, 1, umbral, this);
}

void Eje::CalcularExplanadas1(double umbral) {
  CalcularTramos(
      perfiles_, perfilesExplanada1_, explanadas1_, [](const Perfil& p) { return p.GetVolumenExplanada1(); },
      1, umbral, this);
}

void Eje::CalcularExplanadas2(double umbral) {
  CalcularTramos(
      perfiles_, perfilesExplanada2_, explanadas2_, [](const Perfil& p) { return p.GetVolumenExplanada2(); },
      2, umbral, this);
}

void Eje::CalcularExplanadas3(double umbral) {
  CalcularTramos(
      perfiles_, perfilesExplanada3_, explanadas3_, [](const Perfil& p) { return p.GetVolumenExplanada3(); },
      3, umbral, this);
}

// A run too small to keep is passed over and changes nothing: the cut volumes of its profiles
// belong to the cut stretches (zeroing them would drop real cut from every total).
void Eje::CalcularSaneos(double umbral) {
  perfilesSaneo_.clear();
  const SeleccionOrdenada seleccion(perfiles_);
  int n = 0;
  auto cerrar = [&](double inicio, double fin, const std::vector<const Perfil*>& /*ultimos*/) {
    PerfilesSaneo tramo(inicio, fin, &perfiles_, n + 1);
    if (!(tramo.SumarVolumen() > umbral)) return;
    ++n;
    perfilesSaneo_.push_back(std::move(tramo));
  };
  auto cerrarAlFinal = [&](double inicio, double fin) {
    PerfilesSaneo tramo(inicio, fin, &perfiles_, n + 1);
    if (tramo.SumarVolumen() > umbral) perfilesSaneo_.push_back(std::move(tramo));
  };
  RecorrerTramos(perfiles_, PerfilesSaneo::Volumen, cerrar, cerrarAlFinal);
}

void Eje::ListarExplanadas1(std::vector<std::any>& lista) const {
  for (const auto& e : explanadas1_) lista.emplace_back(e.get());
}

void Eje::ListarExplanadas2(std::vector<std::any>& lista) const {
  for (const auto& e : explanadas2_) lista.emplace_back(e.get());
}

void Eje::ListarExplanadas3(std::vector<std::any>& lista) const {
  for (const auto& e : explanadas3_) lista.emplace_back(e.get());
}

int Eje::GetLongitud() const {
  const double longitud = EstacionFinalPerfiles() - EstacionInicialPerfiles();
  const double redondeada = static_cast<double>(ZafBignumData(longitud).Rounded(0));
  // A double outside the int range would make the cast undefined: refuse it first.
  if (!(redondeada >= static_cast<double>(std::numeric_limits<int>::min()) &&
        redondeada <= static_cast<double>(std::numeric_limits<int>::max())))
    throw gsl::narrowing_error{};
  return gsl::narrow<int>(redondeada);
}

double Eje::ProporcionDesmonte() const {
  const double m = std::abs(MaximoPerfiles());
  const double e = std::abs(ExtremoPerfiles());
  return RedondearDecimales(m / (e + m), 2);
}

double Eje::ProporcionTerraplen() const {
  const double m = std::abs(MaximoPerfiles());
  const double e = std::abs(ExtremoPerfiles());
  return RedondearDecimales(e / (e + m), 2);
}

double Eje::ExtremoAreaTerraplen() const {
  return -Mayor(perfiles_, [](const auto& p) { return p->GetAreaTerraplen(); });
}

double Eje::ExtremoExplanada1() const {
  return -Mayor(perfiles_, [](const auto& p) { return p->GetVolumenExplanada1(); });
}

double Eje::ExtremoExplanada2() const {
  return -Mayor(perfiles_, [](const auto& p) { return p->GetVolumenExplanada2(); });
}

double Eje::ExtremoExplanada3() const {
  return -Mayor(perfiles_, [](const auto& p) { return p->GetVolumenExplanada3(); });
}

double Eje::EstacionFinalPerfiles() const {
  return Mayor(perfiles_, [](const auto& p) { return p->GetEstacion(); });
}

double Eje::EstacionInicialPerfiles() const {
  return Menor(perfiles_, [](const auto& p) { return p->GetEstacion(); });
}

double Eje::MaximoSaneos() const {
  return Mayor(perfilesSaneo_, [](const auto& s) { return s.SumarVolumen(); });
}

double Eje::MinimoSaneos() const {
  return Menor(perfilesSaneo_, [](const auto& s) { return s.SumarVolumen(); });
}

double Eje::ExtremoAreaSaneos() const {
  return -Mayor(perfilesSaneo_, [](const auto& s) { return s.SumarAreas(); });
}

double Eje::MaximaSeparacionPerfiles() const {
  return Mayor(perfiles_, [](const auto& p) { return p->GetLongitud(); });
}

}  // namespace mdt
