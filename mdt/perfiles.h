// Profile sets: runs of an axis's profiles between two stations (cut, fill, formation layer and
// replacement-cut stretches), their statistics, figure values and codes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/declaraciones.h"
#include "mdt/perfil.h"

using VectorPerfiles = std::vector<std::shared_ptr<Perfil>>;

// The positions in `perfiles` of the profiles that have a station (not empty, not NaN), in ascending
// station order; equal stations keep their vector order.
std::vector<std::size_t> PosicionesPorEstacion(const VectorPerfiles& perfiles);

// While it lives, the sets that select from `perfiles` find their first profile by a search over a
// copy of the stations it keeps in ascending order, galloping from where the last search ended (O(1)
// for sets made in station order, O(log n) at worst, instead of a walk over the whole vector; the
// search reads no profile). When the vector's stations ascend (no empty profile, no NaN) the copy is
// one station per profile; otherwise it holds the stations of the profiles that have a number, in
// ascending order (equal stations in vector order), each with its position in the vector. Either
// way a selection costs its search and what it selects. The caller must not change the vector or its stations
// while it lives. Guards nest.
class SeleccionOrdenada {
 public:
  explicit SeleccionOrdenada(const VectorPerfiles& perfiles);
  ~SeleccionOrdenada();
  SeleccionOrdenada(const SeleccionOrdenada&) = delete;
  SeleccionOrdenada& operator=(const SeleccionOrdenada&) = delete;

  // Whether an open guard vouches for the vector's order (its stations ascend).
  static bool Ordenado(const VectorPerfiles* perfiles);
  // The innermost open guard over the vector, in order or not; null without one.
  static const SeleccionOrdenada* Abierta(const VectorPerfiles* perfiles);
  // Whether the vector's stations ascend: then Estaciones holds one station per profile.
  bool EnOrden() const { return enOrden_; }
  // The stations in ascending order.
  const std::vector<double>& Estaciones() const { return estaciones_; }
  // The position in the vector of the profile of the station at `i` in Estaciones.
  std::size_t Posicion(std::size_t i) const { return enOrden_ ? i : posiciones_[i]; }
  // The position of the first station at or after `estacion` (the size when none is).
  std::size_t PrimeraDesde(double estacion) const;

 private:
  const VectorPerfiles* perfiles_ = nullptr;
  const SeleccionOrdenada* anterior_ = nullptr;
  bool enOrden_ = false;
  std::vector<double> estaciones_;
  std::vector<std::size_t> posiciones_;  // out of order only
  mutable std::size_t pista_ = 0;        // where the last search ended
};

class Perfiles {
 public:
  Perfiles() = default;
  // Selects every profile whose station lies in [inicial, final], in ascending station order (equal
  // stations in origin order), each once.
  Perfiles(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero);
  // Copies the stations, the origin and the number and selects again.
  Perfiles(const Perfiles& otro);
  Perfiles& operator=(const Perfiles& otro);
  // A move keeps the selection as it is (the vector's reallocations select nothing again).
  Perfiles(Perfiles&&) noexcept = default;
  Perfiles& operator=(Perfiles&&) noexcept = default;
  virtual ~Perfiles();

  double GetEstacionInicial() const { return estacionInicial_; }
  double GetEstacionFinal() const { return estacionFinal_; }
  double GetEstacionMedia() const { return (estacionInicial_ + estacionFinal_) * 0.5; }
  int GetNumero() const { return numero_; }
  const VectorPerfiles& GetPerfiles() const { return perfiles_; }
  VectorPerfiles* GetPerfilesOrigen() const { return perfilesOrigen_; }
  // Binds the set to another origin vector and selects again from it (a copied axis rebinds its
  // sets to its own profiles).
  void SetPerfilesOrigen(VectorPerfiles* origen);
  // Moves the end station and keeps the profiles selected so far (a one-station stretch is widened
  // to its length without taking in the profiles it then covers).
  void SetEstacionFinal(double estacion) { estacionFinal_ = estacion; }

  // The largest stretch length; 0 for an empty set.
  double GetLongitudMaxima() const;
  bool PrimeroInsertado() const;
  int GetGrupoExcluidoPrimero() const;
  // Cut volume of the material (name normalised: spaces removed, "_" made "-").
  double SumarCantidad(const std::string& material) const;

  static bool MismaEstacion(const Perfiles& a, const Perfiles& b);
  static bool MismaEstacion(const std::shared_ptr<Perfiles>& a, const std::shared_ptr<Perfiles>& b);
  static bool EstacionMenor(const Perfiles& a, const Perfiles& b);
  static bool EstacionMenor(const std::shared_ptr<Perfiles>& a, const std::shared_ptr<Perfiles>& b);

 protected:
  void Seleccionar();
  // Statistics over the selected profiles of one figure of a profile.
  template <typename F>
  double Sumar(F figura) const {
    double suma = 0.0;
    for (const auto& p : perfiles_) suma += figura(*p);
    return suma;
  }
  template <typename F>
  double Maximo(F figura) const {
    double m = 0.0;
    for (const auto& p : perfiles_) m = std::max(m, figura(*p));
    return m;
  }
  template <typename F>
  double Minimo(F figura) const {
    double m = 0.0;
    for (const auto& p : perfiles_) m = std::min(m, figura(*p));
    return m;
  }
  template <typename F>
  double ValorFigura(F area) const {
    double rango = Maximo(area) - Minimo(area);
    if (std::abs(rango - 0.001) < 0.001) rango = Maximo(area);
    const double suma = Sumar(area);
    return rango != 0.0 ? suma / rango : suma;
  }
  template <typename F>
  double MinimoLocal(F area) const;
  std::string Codigo(const char* prefijo) const { return prefijo + std::to_string(numero_); }
  void CopiarSeleccion(const Perfiles& otro);

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  double estacionInicial_ = 0.0;
  double estacionFinal_ = 0.0;
  VectorPerfiles* perfilesOrigen_ = nullptr;
  VectorPerfiles perfiles_;
  std::int32_t numero_ = 0;
};

// The six statistics of a kind of set's area and volume figures over its selected profiles, read
// through Conjunto::Area and Conjunto::Volumen (static, or members where the set chooses the figure).
template <class Base, class Conjunto>
class FigurasPerfiles : public Base {
 public:
  using Base::Base;

  double SumarAreas() const { return this->Sumar(FiguraArea()); }
  double AreaMaxima() const { return this->Maximo(FiguraArea()); }
  double AreaMinima() const { return this->Minimo(FiguraArea()); }
  double SumarVolumen() const { return this->Sumar(FiguraVolumen()); }
  double VolumenMaximo() const { return this->Maximo(FiguraVolumen()); }
  double VolumenMinimo() const { return this->Minimo(FiguraVolumen()); }

 private:
  auto FiguraArea() const {
    return [this](const Perfil& p) { return static_cast<const Conjunto&>(*this).Area(p); };
  }
  auto FiguraVolumen() const {
    return [this](const Perfil& p) { return static_cast<const Conjunto&>(*this).Volumen(p); };
  }
};

class PerfilesDesmonte : public FigurasPerfiles<Perfiles, PerfilesDesmonte> {
 public:
  PerfilesDesmonte() = default;
  PerfilesDesmonte(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero);
  PerfilesDesmonte(const PerfilesDesmonte& otro);
  PerfilesDesmonte& operator=(const PerfilesDesmonte& otro);
  PerfilesDesmonte(PerfilesDesmonte&&) noexcept = default;
  PerfilesDesmonte& operator=(PerfilesDesmonte&&) noexcept = default;
  ~PerfilesDesmonte() override = default;

  static double Area(const Perfil& p) { return p.SumarAreasDesmonte(); }
  static double Volumen(const Perfil& p) { return p.SumarVolumenesDesmonte(); }
  double CalcularValorFigura();
  double GetValorFigura() const { return valorFigura_; }
  std::pair<double, double> PuntoFigura();
  // Throws std::out_of_range on an empty set.
  double EstacionMinimoLocal() const;
  std::string GetCodigo() const { return Codigo("D"); }
  double SumarVolumenesSinUso() const;
  double SumarVolumenesConUso() const;
  bool MaterialSinUso(const std::string& material) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  double valorFigura_ = 0.0;
};

class PerfilesTerraplen : public FigurasPerfiles<Perfiles, PerfilesTerraplen> {
 public:
  PerfilesTerraplen() = default;
  PerfilesTerraplen(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero);
  PerfilesTerraplen(const PerfilesTerraplen& otro);
  PerfilesTerraplen& operator=(const PerfilesTerraplen& otro);
  PerfilesTerraplen(PerfilesTerraplen&&) noexcept = default;
  PerfilesTerraplen& operator=(PerfilesTerraplen&&) noexcept = default;
  ~PerfilesTerraplen() override = default;

  static double Area(const Perfil& p) { return p.GetAreaTerraplen(); }
  static double Volumen(const Perfil& p) { return p.GetVolumenTerraplen(); }
  double CalcularValorFigura();
  double GetValorFigura() const { return valorFigura_; }
  std::pair<double, double> PuntoFigura() const;
  double EstacionMinimoLocal() const;
  std::string GetCodigo() const { return Codigo("T"); }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  double valorFigura_ = 0.0;
};

class PerfilesExplanada : public FigurasPerfiles<Perfiles, PerfilesExplanada> {
 public:
  PerfilesExplanada() = default;
  PerfilesExplanada(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero);
  PerfilesExplanada(const PerfilesExplanada& otro);
  PerfilesExplanada& operator=(const PerfilesExplanada& otro);
  PerfilesExplanada(PerfilesExplanada&&) noexcept = default;
  PerfilesExplanada& operator=(PerfilesExplanada&&) noexcept = default;
  ~PerfilesExplanada() override = default;

  // The figures of the set's formation layer (0 for a layer other than 1 to 3).
  double Area(const Perfil& p) const;
  double Volumen(const Perfil& p) const;
  // Reads formation layer 1 whatever the layer.
  double VolumenMinimo() const;
  double CalcularValorFigura();
  double GetValorFigura() const { return valorFigura_; }
  std::pair<double, double> PuntoFigura() const;
  std::string GetCodigo() const;
  int GetCapa() const { return capa_; }
  void SetCapa(int capa) { capa_ = capa; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  double valorFigura_ = 0.0;
  std::int32_t capa_ = 1;
};

class PerfilesSaneo : public FigurasPerfiles<PerfilesDesmonte, PerfilesSaneo> {
 public:
  PerfilesSaneo() = default;
  PerfilesSaneo(double estacionInicial, double estacionFinal, VectorPerfiles* origen, int numero);
  PerfilesSaneo(const PerfilesSaneo& otro);
  PerfilesSaneo& operator=(const PerfilesSaneo& otro);
  PerfilesSaneo(PerfilesSaneo&&) noexcept = default;
  PerfilesSaneo& operator=(PerfilesSaneo&&) noexcept = default;
  ~PerfilesSaneo() override = default;

  static double Area(const Perfil& p) { return p.GetAreaSaneoTramo(); }
  static double Volumen(const Perfil& p) { return p.GetVolumenSaneo(); }
  // The replacement cut's figure, kept in `valorFiguraSaneo`.
  double CalcularValorFigura();
  double GetValorFigura() const { return valorFiguraSaneo_; }
  std::pair<double, double> PuntoFigura();
  double EstacionMinimoLocal() const;
  std::string GetCodigo() const { return Codigo("S"); }
  std::string GetCodigoDesmonte() const { return Codigo("DS"); }
  std::string GetCodigoTerraplen() const { return Codigo("TS"); }
  // The first profile's replacement-cut material; empty for an empty set.
  std::string GetMaterial() const;
  // The first profile's no-use flag of that material; false for an empty set.
  bool MaterialSinUso() const;
  double SumarVolumenSinUso() const;
  double SumarVolumenConUso() const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  double valorFiguraSaneo_ = 0.0;
};

template <typename F>
double Perfiles::MinimoLocal(F area) const {
  const double primero = area(*perfiles_.at(0));
  double mejor = primero;
  double resultado = 0.0;
  for (std::size_t i = 1; i + 1 < perfiles_.size(); ++i) {
    const double a = area(*perfiles_[i]);
    if (a <= area(*perfiles_[i - 1]) && a <= area(*perfiles_[i + 1]) && a < mejor) {
      resultado = perfiles_[i]->GetEstacion();
      mejor = a;
    }
  }
  return resultado;
}
