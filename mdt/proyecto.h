// The earthworks project: the root that owns the areas and axes, tasks, haulage costs, materials
// and material uses of a study, its general settings and its haul network.
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/area.h"
#include "mdt/costo_acarreo.h"
#include "mdt/declaraciones.h"
#include "mdt/elemento.h"
#include "mdt/red_acarreo.h"
#include "platform/toolkit/date_data.h"

namespace mdt {

class Proyecto {
 public:
  // Named "Proyecto", with the default trunk axis "Troncal" as its only area.
  Proyecto();
  // No area; refuses an empty name.
  Proyecto(const std::string& nombre, const std::string& texto);
  Proyecto(const Proyecto&) = delete;
  Proyecto& operator=(const Proyecto&) = delete;
  // Releases the areas, then the tasks, one at a time in order, then the rest.
  ~Proyecto();
  // Loads this project from a binary project file (CargarProyecto).
  void Cargar(const std::string& ruta);

  std::string GetNombre() const { return nombre_; }
  void SetNombre(std::string nombre) { nombre_ = std::move(nombre); }
  std::string GetTexto() const { return texto_; }
  void SetTexto(std::string texto) { texto_ = std::move(texto); }
  ZafDateData GetFecha1() const { return fecha1_; }
  void SetFecha1(ZafDateData fecha) { fecha1_ = fecha; }
  ZafDateData GetFecha2() const { return fecha2_; }
  void SetFecha2(ZafDateData fecha) { fecha2_ = fecha; }
  std::vector<std::shared_ptr<Area>>& GetAreas() { return areas_; }
  std::vector<std::shared_ptr<Tarea>>& GetTareas() { return tareas_; }
  const std::vector<std::shared_ptr<Area>>& GetAreas() const { return areas_; }
  const std::vector<std::shared_ptr<Tarea>>& GetTareas() const { return tareas_; }
  std::vector<std::shared_ptr<CostoAcarreo>>& GetCostosAcarreo() { return costosAcarreo_; }
  std::vector<std::shared_ptr<Elemento>>& GetElementos() { return elementos_; }
  std::vector<std::shared_ptr<Uso>>& GetUsos() { return usos_; }
  std::string GetMoneda() const { return moneda_; }
  void SetMoneda(std::string texto) { moneda_ = std::move(texto); }
  std::string GetUnidadDistancia() const { return unidadDistancia_; }
  void SetUnidadDistancia(std::string texto) { unidadDistancia_ = std::move(texto); }
  std::string GetUnidadVolumen() const { return unidadVolumen_; }
  void SetUnidadVolumen(std::string texto) { unidadVolumen_ = std::move(texto); }
  std::string GetUnidadPeso() const { return unidadPeso_; }
  void SetUnidadPeso(std::string texto) { unidadPeso_ = std::move(texto); }
  std::string GetUnidadVolumen2() const { return unidadVolumen2_; }
  void SetUnidadVolumen2(std::string texto) { unidadVolumen2_ = std::move(texto); }
  std::string GetUnidadVolumen3() const { return unidadVolumen3_; }
  void SetUnidadVolumen3(std::string texto) { unidadVolumen3_ = std::move(texto); }
  RedAcarreo& GetRedAcarreo() { return redAcarreo_; }
  bool GetTareasGeneradas() const { return tareasGeneradas_; }
  void SetTareasGeneradas(bool v) { tareasGeneradas_ = v; }
  double GetValorGeneral1() const { return valorGeneral1_; }
  void SetValorGeneral1(double v) { valorGeneral1_ = v; }
  double GetValorGeneral2() const { return valorGeneral2_; }
  void SetValorGeneral2(double v) { valorGeneral2_ = v; }
  double GetValorGeneral3() const { return valorGeneral3_; }
  void SetValorGeneral3(double v) { valorGeneral3_ = v; }
  double GetValorGeneral4() const { return valorGeneral4_; }
  void SetValorGeneral4(double v) { valorGeneral4_ = v; }
  int GetModo() const { return modo_; }
  void SetModo(int modo) { modo_ = modo; }
  bool GetIndicadorGeneral2() const { return indicadorGeneral2_; }
  void SetIndicadorGeneral2(bool v) { indicadorGeneral2_ = v; }
  double GetDistanciaAcarreoLibre() const { return distanciaAcarreoLibre_; }
  void SetDistanciaAcarreoLibre(double d) { distanciaAcarreoLibre_ = d; }
  bool GetIndicadorGeneral4() const { return indicadorGeneral4_; }
  void SetIndicadorGeneral4(bool v) { indicadorGeneral4_ = v; }
  bool GetIndicadorGeneral5() const { return indicadorGeneral5_; }
  void SetIndicadorGeneral5(bool v) { indicadorGeneral5_ = v; }

  // Searches: the first match in vector order; areas, materials and records by equal text,
  // tasks by a code that contains the text.
  std::shared_ptr<Area> BuscarArea(const std::string& codigo) const;
  std::shared_ptr<Elemento> BuscarElemento(const char* codigo, std::size_t longitud) const;
  std::shared_ptr<Elemento> BuscarElemento(const std::string& codigo) const {
    return BuscarElemento(codigo.data(), codigo.size());
  }
  std::shared_ptr<Elemento> BuscarElementoPorNombre(const std::string& nombre) const;
  unsigned NumeroElemento(const std::string& codigo) const;
  // The number of the project's material of the same code; 0 without one.
  unsigned NumeroElementoIgual(const Elemento& elemento) const;
  std::shared_ptr<Desmonte> BuscarDesmonte(const std::string& clave) const;
  std::shared_ptr<Explanada> BuscarExplanada(const std::string& clave) const;
  std::shared_ptr<Terraplen> BuscarTerraplen(const std::string& clave) const;
  std::shared_ptr<Tarea> BuscarTarea(const std::string& texto) const;
  std::shared_ptr<Tarea> BuscarTareaPorTexto(const std::string& texto) const { return BuscarTarea(texto); }
  int ListarTareasPorTexto(const std::string& texto, std::vector<std::shared_ptr<Tarea>>& tareas) const;

  bool EsAreaTroncal(const std::string& codigo) const;
  bool EsAreaPrestamo(const std::string& codigo) const;
  bool EsAreaVertedero(const std::string& codigo) const;
  bool EsAreaAcopio(const std::string& codigo) const;
  bool EsAreaSinMarcas(const std::string& codigo) const;

  // Figures of the trunk axis's profiles; 0 without a trunk axis.
  double MaximoPerfilesEjeTroncal() const;
  double ExtremoPerfilesEjeTroncal() const;
  double MayorPerfilesEjeTroncal() const;

  std::string ObtenerCodigoAreaPorTipo(const std::string& tipo) const;
  std::string ObtenerTipoEjeOTroncal(const std::string& tipo) const;
  void ListarEjes(std::vector<std::shared_ptr<Eje>>& ejes) const;
  void ListarAreasTroncalOSinMarcas(std::vector<std::shared_ptr<Area>>& areas) const;

  // Totals over the axes among the trunk-or-unmarked areas (proyecto_totales.cpp).
  double TotalDesmonteA() const;
  double TotalDesmonteB() const;
  double TotalDesmonteC() const;
  double TotalTerraplen() const;
  double TotalTierraVegetal() const;
  // TotalDesmonteA shared over n periods.
  double TotalDesmonteAPorPeriodo(int n) const { return TotalDesmonteA() / n; }
  // With the project's free-haul distance.
  double VolumenAcarreoLibre() const;
  int ContarPerfilesAcarreoLibre() const;
  // Over every area.
  double CantidadActualDesmontes() const;
  double CantidadActualTerraplenes() const;
  // Whether the cut tasks of unsuitable material hold more than 2 (without tasks, the axes' cut of
  // materials with a use).
  bool HayDesmonteInadecuado() const;
  void ListarEjesAny(std::vector<std::any>& ejes) const;
  std::shared_ptr<Area> BuscarEjeTroncal() const;
  void ListarElementosMarcados(std::vector<std::pair<std::string, double>>& marcados) const;
  // Appends the uses of the code; answers the vector's size.
  int BuscarUso(const char* codigo, std::size_t longitud, std::vector<std::shared_ptr<Uso>>& usos) const;

  // Removals (by equal code) and emptying.
  void QuitarArea(const std::string& codigo);
  void QuitarAreaIgual(const Area& area);
  void QuitarAreasMarcadas();
  // Removes the tasks of the area's locations from the project and empties its locations
  // (proyecto_vaciado.cpp).
  void VaciarUbicacionesArea(const std::shared_ptr<Area>& area);
  // Every area's locations, then the site areas themselves; the tasks-generated flag is cleared.
  void VaciarUbicaciones();
  // The locations of the trunk-or-unmarked areas only; the sites stay. Clears the flag.
  void VaciarUbicacionesEjes();
  void QuitarTareaPorCodigo(const std::string& codigo);
  void QuitarTarea(const Tarea& tarea);
  void QuitarCostoAcarreo(const std::shared_ptr<CostoAcarreo>& costo);
  // The entries of the same code (and, for a use, the same kind text).
  void QuitarElemento(const Elemento& elemento);
  void QuitarUso(const Uso& uso);
  void VaciarAreas();
  void VaciarTareas();
  void VaciarCostosAcarreo();
  void VaciarElementos();
  void VaciarUsos();
  // Empties the areas, materials, uses and haul costs; the tasks stay.
  bool Vaciar();
  // "TR" for the trunk axis, "1", "2", ... for the other axes.
  void NumerarEjes();
  void MarcarEjes();

  void AgregarArea(std::shared_ptr<Area> area) { areas_.push_back(std::move(area)); }
  void AgregarTarea(std::shared_ptr<Tarea> tarea) { tareas_.push_back(std::move(tarea)); }
  void AgregarElemento(const Elemento& elemento) {
    elementos_.push_back(std::make_shared<Elemento>(elemento));
  }
  void AgregarCostoAcarreo(const CostoAcarreo& costo) {
    costosAcarreo_.push_back(std::make_shared<CostoAcarreo>(costo));
  }
  // Unless a use of the same code and kind is registered.
  void AgregarUso(const Uso& uso);
  bool BuscarUsoDeElemento(const Uso& uso) const;
  bool HayElementoInadecuadoMarcado() const;
  double EstacionInicialEjeTroncal() const;
  double EstacionFinalEjeTroncal() const;
  std::string ObtenerTipoEje(const std::string& codigo) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string nombre_ = "Proyecto";
  std::string texto_;
  ZafDateData fecha1_;
  ZafDateData fecha2_;
  std::vector<std::shared_ptr<Area>> areas_;
  std::vector<std::shared_ptr<Tarea>> tareas_;
  std::vector<std::shared_ptr<CostoAcarreo>> costosAcarreo_;
  std::vector<std::shared_ptr<Elemento>> elementos_;
  std::vector<std::shared_ptr<Uso>> usos_;
  std::string moneda_ = "\x80";
  std::string unidadDistancia_ = "km";
  std::string unidadVolumen_ = "m3";
  std::string unidadPeso_ = "tn";
  std::string unidadVolumen2_ = "m3";
  std::string unidadVolumen3_ = "m3";
  RedAcarreo redAcarreo_;
  bool tareasGeneradas_ = false;
  double valorGeneral1_ = 0.001;
  double valorGeneral2_ = 0.001;
  double valorGeneral3_ = 0.001;
  double valorGeneral4_ = 0.0;
  int modo_ = 4;
  bool indicadorGeneral2_ = false;
  bool indicadorGeneral3_ = false;
  double distanciaAcarreoLibre_ = 20.0;
  bool indicadorGeneral4_ = true;
  bool indicadorGeneral5_ = true;
};

}  // namespace mdt
