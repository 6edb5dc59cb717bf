// A cross-section profile of an axis: its station and, for the stretch to the next profile, the
// areas and volumes of cut (per material), fill, the three formation layers and replacement cut,
// with the named running totals of the mass diagram.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mdt/declaraciones.h"

class Perfil {
 public:
  Perfil();
  ~Perfil() = default;
  Perfil(const Perfil&) = default;
  Perfil& operator=(const Perfil&) = default;

  double GetEstacion() const { return estacion_; }
  // Refuses a station an axis cannot hold (mdt::EstacionAdmitida).
  void SetEstacion(double e);
  std::string GetNombre() const { return nombre_; }
  void SetNombre(const std::string& nombre) { nombre_ = nombre; }
  bool GetInsertado() const { return insertado_; }
  void SetInsertado(bool v) { insertado_ = v; }
  int GetGrupoExcluido() const { return grupoExcluido_; }
  void SetGrupoExcluido(int g) { grupoExcluido_ = g; }
  double GetLongitud() const { return longitud_; }
  void SetLongitud(double l) { longitud_ = l; }

  // Cut maps by material key; a read of a missing key inserts it with 0.
  double GetAreaDesmonte(const std::string& material);
  void SetAreaDesmonte(const std::string& material, double valor) { areasDesmonte_[material] = valor; }
  double GetAreaDesmonteSiguiente(const std::string& material);
  void SetAreaDesmonteSiguiente(const std::string& material, double valor) {
    areasDesmonteSiguiente_[material] = valor;
  }
  double GetVolumenDesmonte(const std::string& material);
  void SetVolumenDesmonte(const std::string& material, double valor) { volumenesDesmonte_[material] = valor; }
  // A missing key is inserted with false.
  bool MaterialSinUso(const std::string& material);
  void SetMaterialSinUso(const std::string& material, bool valor) { materialesSinUso_[material] = valor; }

  double GetAreaSaneo() const { return areaSaneo_; }
  void SetAreaSaneo(double v) { areaSaneo_ = v; }
  double GetAreaSaneoSiguiente() const { return areaSaneoSiguiente_; }
  void SetAreaSaneoSiguiente(double v) { areaSaneoSiguiente_ = v; }
  std::string GetMaterialSaneo() const { return materialSaneo_; }
  void SetMaterialSaneo(const std::string& m) { materialSaneo_ = m; }
  double GetAreaTerraplen() const { return areaTerraplen_; }
  void SetAreaTerraplen(double v) { areaTerraplen_ = v; }
  double GetAreaTerraplenSiguiente() const { return areaTerraplenSiguiente_; }
  void SetAreaTerraplenSiguiente(double v) { areaTerraplenSiguiente_ = v; }
  double GetVolumenTerraplen() const { return volumenTerraplen_; }
  void SetVolumenTerraplen(double v) { volumenTerraplen_ = v; }
  double GetAreaExplanada1() const { return areaExplanada1_; }
  void SetAreaExplanada1(double v) { areaExplanada1_ = v; }
  double GetAreaExplanada1Siguiente() const { return areaExplanada1Siguiente_; }
  void SetAreaExplanada1Siguiente(double v) { areaExplanada1Siguiente_ = v; }
  double GetVolumenExplanada1() const { return volumenExplanada1_; }
  void SetVolumenExplanada1(double v) { volumenExplanada1_ = v; }
  double GetAreaExplanada2() const { return areaExplanada2_; }
  void SetAreaExplanada2(double v) { areaExplanada2_ = v; }
  double GetAreaExplanada2Siguiente() const { return areaExplanada2Siguiente_; }
  void SetAreaExplanada2Siguiente(double v) { areaExplanada2Siguiente_ = v; }
  double GetVolumenExplanada2() const { return volumenExplanada2_; }
  void SetVolumenExplanada2(double v) { volumenExplanada2_ = v; }
  double GetAreaExplanada3() const { return areaExplanada3_; }
  void SetAreaExplanada3(double v) { areaExplanada3_ = v; }
  double GetAreaExplanada3Siguiente() const { return areaExplanada3Siguiente_; }
  void SetAreaExplanada3Siguiente(double v) { areaExplanada3Siguiente_ = v; }
  double GetVolumenExplanada3() const { return volumenExplanada3_; }
  void SetVolumenExplanada3(double v) { volumenExplanada3_ = v; }
  double GetAreaSaneoTramo() const { return areaSaneoTramo_; }
  void SetAreaSaneoTramo(double v) { areaSaneoTramo_ = v; }
  double GetAreaSaneoTramoSiguiente() const { return areaSaneoTramoSiguiente_; }
  void SetAreaSaneoTramoSiguiente(double v) { areaSaneoTramoSiguiente_ = v; }
  double GetVolumenSaneo() const { return volumenSaneo_; }
  void SetVolumenSaneo(double v) { volumenSaneo_ = v; }
  std::vector<std::string> GetNombresMateriales() const { return nombresMateriales_; }
  void SetNombresMateriales(const std::vector<std::string>& nombres) { nombresMateriales_ = nombres; }

  // Named running totals; a read of a missing name inserts it with 0.
  double GetCantidadNombrada(std::string_view nombre);
  void SetCantidadNombrada(std::string_view nombre, double valor);
  // The running totals kept in place, reached without their names: "aportaciones", "aportaciones
  // iniciales", "movimientos tronco", "desmonte acumulado", "terraplen acumulado", "acumulado",
  // "acumulado actual", "acumulado con aportaciones", "acumulado con aportaciones iniciales".
  enum class CantidadFija : std::uint8_t {
    kAportaciones,
    kAportacionesIniciales,
    kMovimientosTronco,
    kDesmonteAcumulado,
    kTerraplenAcumulado,
    kAcumulado,
    kAcumuladoActual,
    kAcumuladoConAportaciones,
    kAcumuladoConAportacionesIniciales,
  };
  double GetCantidadFija(CantidadFija c) const { return cantidadesFijas_[static_cast<std::size_t>(c)]; }
  void SetCantidadFija(CantidadFija c, double valor) {
    cantidadesFijas_[static_cast<std::size_t>(c)] = valor;
  }
  double GetAportaciones() const { return GetCantidadFija(CantidadFija::kAportaciones); }
  void SetAportaciones(double v) { SetCantidadFija(CantidadFija::kAportaciones, v); }
  double GetAportacionesIniciales() const { return GetCantidadFija(CantidadFija::kAportacionesIniciales); }
  void SetAportacionesIniciales(double v) { SetCantidadFija(CantidadFija::kAportacionesIniciales, v); }
  double GetMovimientosTronco() const { return GetCantidadFija(CantidadFija::kMovimientosTronco); }
  void SetMovimientosTronco(double v) { SetCantidadFija(CantidadFija::kMovimientosTronco, v); }
  double GetAcumulado() const { return GetCantidadFija(CantidadFija::kAcumulado); }
  double GetAcumuladoActual() const { return GetCantidadFija(CantidadFija::kAcumuladoActual); }
  double GetAcumuladoConAportaciones() const {
    return GetCantidadFija(CantidadFija::kAcumuladoConAportaciones);
  }
  double GetDesmonteAcumulado() const { return GetCantidadFija(CantidadFija::kDesmonteAcumulado); }
  double GetTerraplenAcumulado() const { return GetCantidadFija(CantidadFija::kTerraplenAcumulado); }
  double GetDiferenciaAcumulada() const { return GetDesmonteAcumulado() - GetTerraplenAcumulado(); }

  double SumarAreasDesmonte() const;
  double SumarVolumenesDesmonte() const;
  double SumarVolumenesSinUso() const;
  double SumarVolumenesConUso() const;
  // Swaps the cut volumes of a and b when a has one.
  void IntercambiarVolumenes(const std::string& a, const std::string& b);
  // Covers the fill quantity x with cut material, taking the names from the back of the list.
  void CompensarTerraplen(std::deque<std::string>& nombres, double x, std::map<std::string, double>& tomado);
  // The same, taking the cut material from another profile.
  void CompensarTerraplenConPerfil(std::deque<std::string>& nombres, double x,
                                   std::map<std::string, double>& tomado, Perfil& otro);
  // Copies every quantity of the other profile except the group `grupo` names (3 cut, 4 fill,
  // 5 formation layer 1, 6 formation layers 2 and 3).
  void CopiarDe(const std::shared_ptr<Perfil>& otro, int grupo);

  static bool MismaEstacion(double a, double b) { return !(a < b) && !(b < a); }
  static bool MismaEstacion(const std::shared_ptr<Perfil>& a, const std::shared_ptr<Perfil>& b) {
    return MismaEstacion(a->estacion_, b->estacion_);
  }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  void Compensar(std::deque<std::string>& nombres, double x, std::map<std::string, double>& tomado,
                 std::map<std::string, double>& volumenes);

  // What a walk along the axis reads and writes on every profile comes first, side by side: the
  // station, the fill volume, the running totals kept in place (any other name goes to the map) and
  // the cut volumes.
  static constexpr std::size_t kCantidadesFijas = 9;
  double estacion_ = 0.0;
  double volumenTerraplen_ = 0.0;
  std::array<double, kCantidadesFijas> cantidadesFijas_{};
  std::map<std::string, double> volumenesDesmonte_;
  std::string nombre_;
  bool insertado_ = false;
  std::int32_t grupoExcluido_ = 3;
  double longitud_ = 0.0;
  std::map<std::string, double> areasDesmonte_;
  std::map<std::string, double> areasDesmonteSiguiente_;
  std::map<std::string, bool> materialesSinUso_;
  double areaSaneo_ = 0.0;
  double areaSaneoSiguiente_ = 0.0;
  std::string materialSaneo_;
  double areaTerraplen_ = 0.0;
  double areaTerraplenSiguiente_ = 0.0;
  double areaExplanada1_ = 0.0;
  double areaExplanada1Siguiente_ = 0.0;
  double volumenExplanada1_ = 0.0;
  double areaExplanada2_ = 0.0;
  double areaExplanada2Siguiente_ = 0.0;
  double volumenExplanada2_ = 0.0;
  double areaExplanada3_ = 0.0;
  double areaExplanada3Siguiente_ = 0.0;
  double volumenExplanada3_ = 0.0;
  std::map<std::string, double, std::less<>> cantidadesNombradas_;
  std::vector<std::string> nombresMateriales_;
  double areaSaneoTramo_ = 0.0;
  double areaSaneoTramoSiguiente_ = 0.0;
  double volumenSaneo_ = 0.0;
};
