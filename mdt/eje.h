// Axes and tunnels: areas that follow a road alignment, with their profiles, profile sets, volume
// records, cuts, coordinates and mass diagram.
#pragma once

#include <any>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/area.h"
#include "mdt/perfiles.h"
#include "mdt/registros_volumen.h"

namespace mdt {

class AlcanceDesordenado;

class Eje : public Area {
 public:
  // Code "Troncal", name "Eje principal", the trunk, stations 0 and 100.
  Eje();
  // Refuses an empty code and a start station after the end station.
  Eje(const std::string& codigo, const std::string& nombre, double estacionInicial, double estacionFinal,
      bool troncal);
  // The copy shares the profiles, cuts and coordinates; its profile sets select from its own
  // profile vector and its volume records are its own copies, bound to the copy.
  Eje(const Eje& otro);
  Eje& operator=(const Eje&) = delete;

  ~Eje() override;
  // The designation (`tipo`).
  std::string GetEtiqueta() const override { return tipo_; }
  bool SinPerfiles() const override { return perfilesDesmonte_.empty() && perfilesTerraplen_.empty(); }
  // The first location's task quantity plus that of every area connected to the axis.
  double GetCantidadTareas(Proyecto& proyecto, bool soloEjes) const override;
  // Answers by station and the mass diagram's size (eje_consultas.cpp).
  std::pair<int, int> GetTramo(int estacion) const override;
  Point GetDimensiones() const override;
  Point GetPuntoDesmonte(int estacion) const override;
  Point GetPuntoTerraplen(int estacion) const override;
  double GetCantidadActualDesmontes() const override;
  double GetCantidadActualTerraplenes() const override;
  double GetEstacionMinimoDesmonte(int estacion) const override;
  double GetEstacionMinimoTerraplen(int estacion) const override;
  // Builds the cut, fill, replacement-cut and formation-layer stretches whose vectors never held
  // one (eje_calculo.cpp).
  virtual void CalcularVolumenes(Proyecto* proyecto, double umbral);
  // Rebuilds the cut stretches and records with their material layers.
  virtual void CalcularDesmontes(Proyecto* proyecto, double umbral);
  // "**TR" for the trunk axis, else "**EJE" and the index.
  virtual std::string GetCabeceraTexto(int indice) const;
  // Writes the axis block of the text model file's axes section (eje_texto.cpp): the header row
  // with the volumes, the stretch row, a fill row for every plain fill location holding more than
  // 0.5 and a cut row with its layer rows for every cut stretch with locations at its start
  // station; each count is the number of rows that follow it.
  void EscribirTramos(std::ostream& salida, int indice, Proyecto& proyecto) const override;

  // Stores the text with the lower-case accented vowels made plain.
  void SetTipo(const std::string& texto);
  std::string GetNombrePlural() const { return "Ejes"; }
  std::string GetCodigoEje() const { return GetCodigo(); }

  VectorPerfiles& GetPerfiles() { return perfiles_; }
  std::vector<PerfilesDesmonte>& GetPerfilesDesmonte() { return perfilesDesmonte_; }
  std::vector<PerfilesTerraplen>& GetPerfilesTerraplen() { return perfilesTerraplen_; }
  std::vector<PerfilesExplanada>& GetPerfilesExplanada1() { return perfilesExplanada1_; }
  std::vector<PerfilesExplanada>& GetPerfilesExplanada2() { return perfilesExplanada2_; }
  std::vector<PerfilesExplanada>& GetPerfilesExplanada3() { return perfilesExplanada3_; }
  std::vector<PerfilesSaneo>& GetPerfilesSaneo() { return perfilesSaneo_; }
  std::vector<std::shared_ptr<Coordenada>>& GetCoordenadas() { return coordenadas_; }
  std::vector<std::shared_ptr<Corte>>& GetCortes() { return cortes_; }
  std::vector<std::shared_ptr<Desmonte>>& GetDesmontes() { return desmontes_; }
  std::vector<std::shared_ptr<Terraplen>>& GetTerraplenes() { return terraplenes_; }
  std::vector<std::shared_ptr<Explanada>>& GetExplanadas1() { return explanadas1_; }
  std::vector<std::shared_ptr<Explanada>>& GetExplanadas2() { return explanadas2_; }
  std::vector<std::shared_ptr<Explanada>>& GetExplanadas3() { return explanadas3_; }
  const std::vector<PerfilesDesmonte>& GetPerfilesDesmonte() const { return perfilesDesmonte_; }
  const std::vector<PerfilesTerraplen>& GetPerfilesTerraplen() const { return perfilesTerraplen_; }
  const std::vector<std::shared_ptr<Desmonte>>& GetDesmontes() const { return desmontes_; }
  const std::vector<std::shared_ptr<Terraplen>>& GetTerraplenes() const { return terraplenes_; }
  const std::vector<std::shared_ptr<Explanada>>& GetExplanadas1() const { return explanadas1_; }
  const std::vector<std::shared_ptr<Explanada>>& GetExplanadas2() const { return explanadas2_; }
  const std::vector<std::shared_ptr<Explanada>>& GetExplanadas3() const { return explanadas3_; }
  std::list<Point>& GetDiagrama() { return diagrama_; }
  Point GetEsquinaInferior() const { return esquinaInferior_; }
  Point GetEsquinaSuperior() const { return esquinaSuperior_; }
  std::vector<int>& GetEstacionesDesmonte() { return estacionesDesmonte_; }
  bool GetPrimerIndicador() const { return primerIndicador_; }
  void SetPrimerIndicador(bool v) { primerIndicador_ = v; }
  bool GetSegundoIndicador() const { return segundoIndicador_; }
  void SetSegundoIndicador(bool v) { segundoIndicador_ = v; }
  // The first cut record whose name, "_" and the code (designation) equal the text.
  std::shared_ptr<Desmonte> BuscarDesmonte(const std::string& texto) const;
  std::shared_ptr<Desmonte> BuscarDesmonteTexto(const std::string& texto) const;
  // The greatest cut volume of a profile; 0 without profiles.
  double MaximoPerfiles() const;
  // The greatest fill volume of a profile, negated; 0 without profiles.
  double ExtremoPerfiles() const;
  int NumeroPerfilesSaneo() const { return static_cast<int>(perfilesSaneo_.size()); }

  // Recording on the profiles (eje_perfiles.cpp). The first profile at or beyond the station
  // receives the quantity, replacing what it held; past the last profile a new one is appended.
  // `AgregarAportacion`, asked once per carried-out movement, finds that profile by bisection: the
  // stations are taken to ascend, as every search by station takes them.
  void AgregarAportacion(double estacion, double cantidad, const std::string& texto);
  void AgregarAportacionInicial(double estacion, double cantidad, const std::string& texto);
  // -cantidad on the first profile at or beyond the origin, +cantidad on the first at or beyond the
  // destination; no profile is created.
  void RegistrarMovimientoTronco(double estacionOrigen, double estacionDestino, double cantidad);

  // Editing of profiles, cuts and coordinates.
  void AgregarPerfil(const Perfil& perfil);
  void QuitarPerfil(const Perfil& perfil);
  // A profile marked as inserted, 0.001 before the first profile at or beyond the station (found
  // by bisection over the ascending stations).
  void InsertarPerfilMarcado(int estacion, int clase);
  // Removes the first inserted profile strictly between the stretches of the two codes.
  void QuitarPerfilMarcadoEntreDesmontes(const std::string& codigoA, const std::string& codigoB);
  void QuitarPerfilMarcadoEntreTerraplenes(const std::string& codigoA, const std::string& codigoB);
  void QuitarPerfilMarcadoEntreExplanadas1(const std::string& codigoA, const std::string& codigoB);
  void QuitarPerfilMarcadoEntreExplanadas2(const std::string& codigoA, const std::string& codigoB);
  void QuitarPerfilMarcadoEntreExplanadas3(const std::string& codigoA, const std::string& codigoB);
  void CambiarMaterial(const std::string& origen, const std::string& destino);
  void AgregarCorte(std::shared_ptr<Corte> corte);
  void QuitarCortesEntre(double desde, double hasta);
  void AgregarCoordenada(const Coordenada& coordenada);
  void QuitarCoordenada(const Coordenada& coordenada);

  // The record nearest to the cut record's middle station whose task still has a quantity.
  std::shared_ptr<Explanada> BuscarExplanadaCercana1(const Desmonte& desmonte,
                                                     const Proyecto& proyecto) const;
  std::shared_ptr<Explanada> BuscarExplanadaCercana2(const Desmonte& desmonte,
                                                     const Proyecto& proyecto) const;
  std::shared_ptr<Explanada> BuscarExplanadaCercana3(const Desmonte& desmonte,
                                                     const Proyecto& proyecto) const;
  // With `sinTS` records whose name holds "TS" are passed over.
  std::shared_ptr<Terraplen> BuscarTerraplenCercano(const Desmonte& desmonte, const Proyecto& proyecto,
                                                    bool sinTS) const;
  // The smallest station at which a connection of the axis reaches the area; the end station when
  // none does.
  double GetEstacionConexionArea(const std::shared_ptr<Area>& area) const;

  // Computation (eje_calculo.cpp).
  void CalcularTerraplenes(double umbral);
  void CalcularExplanadas1(double umbral);
  void CalcularExplanadas2(double umbral);
  void CalcularExplanadas3(double umbral);
  void CalcularSaneos(double umbral);
  void ListarExplanadas1(std::vector<std::any>& lista) const;
  void ListarExplanadas2(std::vector<std::any>& lista) const;
  void ListarExplanadas3(std::vector<std::any>& lista) const;
  // The stations' span rounded to a whole number; gsl::narrowing_error when no int holds it.
  int GetLongitud() const;
  double ProporcionDesmonte() const;
  double ProporcionTerraplen() const;
  // Extreme values over the profiles or the replacement-cut stretches; 0 over none.
  double MaximoDesmontePerfiles() const { return MaximoPerfiles(); }
  double ExtremoAreaTerraplen() const;
  double ExtremoExplanada1() const;
  double ExtremoPerfilesExplanada1() const { return ExtremoExplanada1(); }
  double ExtremoExplanada2() const;
  double ExtremoPerfilesExplanada2() const { return ExtremoExplanada2(); }
  double ExtremoExplanada3() const;
  double ExtremoPerfilesExplanada3() const { return ExtremoExplanada3(); }
  double EstacionFinalPerfiles() const;
  double EstacionInicialPerfiles() const;
  double MaximoSaneos() const;
  double MinimoSaneos() const;
  double ExtremoAreaSaneos() const;
  double ExtremoAreaSaneosBis() const { return ExtremoAreaSaneos(); }
  // The largest distance to the next profile; 0 without profiles.
  double MaximaSeparacionPerfiles() const;

  // Volume queries (eje_consultas.cpp). The accumulations write their running totals into the
  // profiles' named quantities and answer the last one (0 without profiles).
  double AcumularVolumenes();
  double AcumularVolumenesActuales();
  double AcumularConAportaciones();
  double AcumularConAportacionesIniciales();
  // The mass diagram's corners; its points are filled when empty, its corners computed while equal
  // (a cache of the profiles' figures, filled by const queries too).
  std::pair<Point, Point> GetCajaDiagrama() const;
  Point GetPuntoExplanada1(int estacion) const;
  Point GetPuntoExplanada2(int estacion) const;
  Point GetPuntoExplanada3(int estacion) const;
  double MaximoDesmontePerfil() const;
  double MaximoTerraplenPerfil() const;
  double MaximoAreaDesmontePerfil() const;
  double MaximoAreaTerraplenPerfil() const;
  Point EscalasRespectoEjeTroncal(const Proyecto& proyecto) const;
  double GetCantidadActualExplanadas1() const;
  double GetCantidadActualExplanadas2() const;
  double GetCantidadActualExplanadas3() const;
  double TotalDesmonteA() const;
  double TotalDesmonteB() const;
  double TotalDesmonteC() const;
  double TotalTerraplen() const;
  double TotalExplanada1() const;
  double TotalExplanada2() const;
  double TotalExplanada3() const;
  double SumarMaterialDesmonte(const std::string& material) const;
  double VolumenDesmonteRoca() const { return SumarMaterialDesmonte("DesmonteRoca"); }
  double VolumenDesmonteTierra() const { return SumarMaterialDesmonte("DesmonteTierra"); }
  double VolumenTierraVegetal() const { return SumarMaterialDesmonte("tierra vegetal"); }
  double VolumenDesmonteTransito() const { return SumarMaterialDesmonte("DesmonteTransito"); }
  void ListarMaterialesDesmonte(std::vector<std::pair<std::string, double>>& lista,
                                const Proyecto& proyecto) const;
  double CantidadActualTareasDesmonte(Proyecto& proyecto) const;
  double CantidadActualTareasTerraplen(Proyecto& proyecto) const;
  // Each task's quantity rounded and narrowed to an int (gsl::narrowing_error when none holds it).
  double SumarCantidadActualMaterial(const std::string& codigoMaterial) const;
  double SumarCantidadInicialMaterial(const std::string& codigoMaterial) const;
  int ListarPerfiles(std::vector<std::any>& lista) const;
  void ListarDesmontes(std::vector<std::any>& lista) const;
  void ListarTerraplenes(std::vector<std::any>& lista) const;
  void ListarDesmontesConCapas(std::vector<std::shared_ptr<Desmonte>>& lista) const;
  int ContarDesmontes() const { return static_cast<int>(desmontes_.size()); }
  int ContarTerraplenes() const { return static_cast<int>(terraplenes_.size()); }
  int ContarExplanadas1() const { return static_cast<int>(explanadas1_.size()); }
  int ContarExplanadas2() const { return static_cast<int>(explanadas2_.size()); }
  int ContarExplanadas3() const { return static_cast<int>(explanadas3_.size()); }
  int ContarDesmontesYTerraplenes() const { return ContarDesmontes() + ContarTerraplenes(); }
  // The records with layers when there is one, else every record.
  int ContarDesmontesConCapas() const;

  // Reach of the cut profiles (eje_alcance.cpp). Each search starts by bisection over the
  // stations, which are taken to ascend. The nearest profile ahead of `perfil` within `distancia`
  // with cut, or null.
  Perfil* BuscarPerfilDesmonteSiguiente(double distancia, const Perfil* perfil) const;
  // The profile with cut behind `perfil` within `distancia` that lies farthest back, or null.
  Perfil* BuscarPerfilDesmonteAnterior(double distancia, const Perfil* perfil) const;
  // The nearer of the two; a tie goes to the profile behind.
  Perfil* BuscarPerfilDesmonteCercano(double distancia, const Perfil* perfil) const;
  // The fill profiles a cut profile reaches from behind, then those it reaches from ahead (a
  // profile reached from both sides twice); answers the list's size.
  int ListarTerraplenesConDesmonteCercano(double distancia, std::vector<Perfil*>& lista) const;
  int ListarPerfilesAcarreoLibre(double distancia, std::vector<std::any>& lista) const;
  // The fill of the profiles a cut profile reaches from ahead, respectively from behind.
  double VolumenAcarreoLibreSiguiente(double distancia) const;
  double VolumenAcarreoLibreAnterior(double distancia) const;
  double VolumenAcarreoLibre(double distancia) const {
    return VolumenAcarreoLibreSiguiente(distancia) + VolumenAcarreoLibreAnterior(distancia);
  }
  int ListarPerfilesConDesmonteSiguiente(double distancia, std::vector<Perfil*>& lista) const;
  int ListarPerfilesConDesmonteSiguiente(double distancia, std::vector<std::any>& lista) const;
  int ListarPerfilesConDesmonteAnterior(double distancia, std::vector<Perfil*>& lista) const;
  int ListarPerfilesConDesmonteAnterior(double distancia, std::vector<std::any>& lista) const;

  // Task generation from the balance of cut and fill (eje_tareas.cpp). Only profiles whose
  // truncated station lies in [desde, hasta] are served, unless either bound is -1. Both rebuild
  // the cut and fill stretches afterwards.
  void GenerarTareasAcarreoLibre(Proyecto& proyecto, int desde, int hasta) override;
  void GenerarTareasMediaLadera(Proyecto& proyecto, int desde, int hasta) override;
  // One fill task for the call, holding the sum of the positive quantities, and per material a
  // cut task with its movement to that fill task. Entries whose quantity is not positive, or
  // whose material the project does not know, are passed over.
  void CrearTareasAcarreoLibre(int primeraEstacion, int segundaEstacion,
                               std::vector<std::pair<std::string, double>> materiales, int numero,
                               Proyecto* proyecto);
  void CrearTareasMediaLadera(int primeraEstacion, int segundaEstacion,
                              std::vector<std::pair<std::string, double>> materiales, int numero,
                              Proyecto* proyecto);

 protected:
  // The tunnel constructors mark the area as a tunnel.
  using Area::SetTunel;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  // The nearer cut profile within reach (a tie goes behind): by bisection over ascending stations,
  // or through `desordenado` for stations out of order.
  Perfil* DesmonteCercano(double distancia, const Perfil* perfil,
                          const AlcanceDesordenado* desordenado) const;
  // Appends what ListarTerraplenesConDesmonteCercano lists, searching as DesmonteCercano does.
  void ListarAcarreoLibre(double distancia, const AlcanceDesordenado* desordenado,
                          std::vector<Perfil*>& lista) const;
  bool PerfilesEnOrden() const;
  // Empties the diagram's points and the cut and fill stretches, then computes them again.
  void ReconstruirTramos(Proyecto& proyecto);

  VectorPerfiles perfiles_;
  std::vector<PerfilesDesmonte> perfilesDesmonte_;
  std::vector<PerfilesTerraplen> perfilesTerraplen_;
  std::vector<PerfilesExplanada> perfilesExplanada1_;
  std::vector<PerfilesExplanada> perfilesExplanada2_;
  std::vector<PerfilesExplanada> perfilesExplanada3_;
  std::vector<PerfilesSaneo> perfilesSaneo_;
  std::vector<std::shared_ptr<Coordenada>> coordenadas_;
  std::vector<std::shared_ptr<Corte>> cortes_;
  mutable std::list<Point> diagrama_;
  mutable Point esquinaInferior_{-1.0, -1.0};
  mutable Point esquinaSuperior_{-1.0, -1.0};
  std::string tipo_;
  std::vector<std::shared_ptr<Desmonte>> desmontes_;
  std::vector<std::shared_ptr<Terraplen>> terraplenes_;
  std::vector<std::shared_ptr<Explanada>> explanadas1_;
  std::vector<std::shared_ptr<Explanada>> explanadas2_;
  std::vector<std::shared_ptr<Explanada>> explanadas3_;
  std::vector<int> estacionesDesmonte_;
  bool primerIndicador_ = false;
  bool segundoIndicador_ = false;
};

// Records on the trunk axis, as initial contributions, the task quantity of every area connected to
// it, at the station where the trunk reaches the area, under the area's code.
void RegistrarAreasEnEjeTroncal(Proyecto& proyecto, bool soloEjes);

// An axis that generates no hillside tasks and heads its text block with its own text.
class Tunel : public Eje {
 public:
  Tunel();
  Tunel(const std::string& codigo, const std::string& nombre, double estacionInicial, double estacionFinal);
  Tunel(const Tunel&) = default;
  ~Tunel() override;
  void GenerarTareasMediaLadera(Proyecto& /*proyecto*/, int /*a*/, int /*b*/) override {}
  // "Tunel" and the index.
  std::string GetCabeceraTexto(int indice) const override { return "Tunel" + std::to_string(indice); }
  std::string GetNombrePlural() const { return "Tuneles"; }
  std::string GetCodigoEje() const { return GetCodigo(); }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
};

}  // namespace mdt
