// The plain-record earthworks text model: a whole text model file held as value records, read from
// and written to the file's field grammar (modelo_texto_campos.h).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "mdt/eje_mt.h"
#include "mdt/modelo_texto_registros.h"
#include "mdt/movimiento_mt.h"

class ModeloTextoMT;

std::istream& LeerModeloMT(std::istream& ist, ModeloTextoMT& modelo);
std::ostream& EscribirModeloMT(std::ostream& ost, const ModeloTextoMT& modelo);

class ModeloTextoMT {
 public:
  ModeloTextoMT() = default;
  // The current catalogue is cleared when it is this model's.
  ~ModeloTextoMT();
  // The current catalogue refers to one model's list: a model is neither copied nor moved.
  ModeloTextoMT(const ModeloTextoMT&) = delete;
  ModeloTextoMT& operator=(const ModeloTextoMT&) = delete;
  ModeloTextoMT(ModeloTextoMT&&) = delete;
  ModeloTextoMT& operator=(ModeloTextoMT&&) = delete;

  // Reads a file into the model (appending to the lists it holds), then sorts the movements by
  // origin station (OrdenarMovimientos). Throws std::runtime_error "No se puede abrir el fichero." and the
  // name when the file does not open (the model keeps what it held), "ist is bad" on a read error.
  void LeerFichero(std::string_view nombre);

  std::int32_t GetVersionMayor() const { return version_[0]; }
  void SetVersionMayor(std::int32_t numero) { version_[0] = numero; }
  std::int32_t GetVersionMenor() const { return version_[1]; }
  void SetVersionMenor(std::int32_t numero) { version_[1] = numero; }
  std::int32_t GetVersionRevision() const { return version_[2]; }
  void SetVersionRevision(std::int32_t numero) { version_[2] = numero; }
  const std::array<std::int32_t, 3>& GetVersion() const { return version_; }

  // Factors 1 to 9 (`indice` 1 to 9), 1.0 until set.
  double GetFactor(int indice) const { return factores_.at(static_cast<std::size_t>(indice - 1)); }
  void SetFactor(int indice, double valor) { factores_.at(static_cast<std::size_t>(indice - 1)) = valor; }

  const DatosGeneralesMT& GetDatosGenerales() const { return datosGenerales_; }
  void SetDatosGenerales(const DatosGeneralesMT& datos) { datosGenerales_ = datos; }

  std::vector<MaterialMT>& GetMateriales() { return materiales_; }
  const std::vector<MaterialMT>& GetMateriales() const { return materiales_; }
  void AnadirMaterial(const MaterialMT& material) { materiales_.push_back(material); }
  void InsertarMaterial(const MaterialMT& material) { materiales_.insert(materiales_.begin(), material); }
  void QuitarUltimoMaterial() { QuitarUltimo(materiales_); }
  std::size_t NumeroMateriales() const { return materiales_.size(); }

  std::vector<EjeMT>& GetEjes() { return ejes_; }
  const std::vector<EjeMT>& GetEjes() const { return ejes_; }
  void AnadirEje(const EjeMT& eje) { ejes_.push_back(eje); }
  void InsertarEje(const EjeMT& eje) { ejes_.insert(ejes_.begin(), eje); }
  void QuitarUltimoEje() { QuitarUltimo(ejes_); }
  std::size_t NumeroEjes() const { return ejes_.size(); }
  // The first axis of the code (null when none).
  const EjeMT* BuscarEje(std::string_view codigo) const;
  // The code of the first trunk axis (empty when none).
  std::string EjeTroncal() const;

  std::vector<ConexionMT>& GetConexiones() { return conexiones_; }
  const std::vector<ConexionMT>& GetConexiones() const { return conexiones_; }
  void AnadirConexion(const ConexionMT& conexion) { conexiones_.push_back(conexion); }
  void InsertarConexion(const ConexionMT& conexion) { conexiones_.insert(conexiones_.begin(), conexion); }
  void QuitarUltimaConexion() { QuitarUltimo(conexiones_); }
  std::size_t NumeroConexiones() const { return conexiones_.size(); }

  std::vector<CorteMT>& GetCortes() { return cortes_; }
  const std::vector<CorteMT>& GetCortes() const { return cortes_; }
  void AnadirCorte(const CorteMT& corte) { cortes_.push_back(corte); }
  void InsertarCorte(const CorteMT& corte) { cortes_.insert(cortes_.begin(), corte); }
  void QuitarUltimoCorte() { QuitarUltimo(cortes_); }
  std::size_t NumeroCortes() const { return cortes_.size(); }

  std::vector<MovimientoMT>& GetMovimientos() { return movimientos_; }
  const std::vector<MovimientoMT>& GetMovimientos() const { return movimientos_; }
  void AnadirMovimiento(const MovimientoMT& movimiento) { movimientos_.push_back(movimiento); }
  void InsertarMovimiento(const MovimientoMT& movimiento) {
    movimientos_.insert(movimientos_.begin(), movimiento);
  }
  void QuitarUltimoMovimiento() { QuitarUltimo(movimientos_); }
  std::size_t NumeroMovimientos() const { return movimientos_.size(); }
  // Fills the haul network: every axis's rows, every connection, the points of every axis chained,
  // then every cut applied; over copies of the model's lists.
  void ConstruirRed(GrafoAcarreo& grafo) const;
  // Sorts the movements by origin station (a station that is not a number goes last).
  void OrdenarMovimientos();
  // Takes a movement's layers out of the cut row it leaves and out of the fill row it reaches on
  // the axis of its project name (the rows at exactly its stations); nothing where none matches.
  void EjecutarMovimiento(const MovimientoMT& movimiento);

  std::vector<MovimientoMT>& GetMovimientosPeriodo() { return movimientosPeriodo_; }
  const std::vector<MovimientoMT>& GetMovimientosPeriodo() const { return movimientosPeriodo_; }
  void AnadirMovimientoPeriodo(const MovimientoMT& movimiento) { movimientosPeriodo_.push_back(movimiento); }
  void InsertarMovimientoPeriodo(const MovimientoMT& movimiento) {
    movimientosPeriodo_.insert(movimientosPeriodo_.begin(), movimiento);
  }
  void QuitarUltimoMovimientoPeriodo() { QuitarUltimo(movimientosPeriodo_); }
  std::size_t NumeroMovimientosPeriodo() const { return movimientosPeriodo_.size(); }

  // Volumes over the movements (adjusted volumes of their layers; a movement without layers counts
  // its stored volume in the total only).
  double VolumenTotal() const;
  // Soil class 1.
  double VolumenTierra() const;
  // Soil classes 3, 5, 7 and 8.
  double VolumenRocaPrecorte() const;
  // Soil class `clase`, or every class from `clase` up when `desde`.
  double VolumenClase(std::int32_t clase, bool desde) const;
  double VolumenMaterial(const std::string& codigo) const;
  // The soil class of the first catalogue material of the layer's material code (1 when none).
  std::int32_t ClaseMaterialCapa(const CapaMT& capa) const;

  // "#MT" values of the works' parametric concepts (modelo_texto_valores.cpp). The coefficient
  // means weigh a catalogue coefficient (2, 3 or 4) by each material's volume over the movements,
  // for the soil class `clase` or every class from it up (`desde`); 0 with an empty catalogue, and
  // a weighted sum that is not above 0 is returned undivided.
  double MediaCoeficiente(int coeficiente, std::int32_t clase, bool desde) const;
  double ValorMTCE(std::int32_t clase, bool desde) const { return MediaCoeficiente(2, clase, desde); }
  double ValorMTCC(std::int32_t clase, bool desde) const { return MediaCoeficiente(3, clase, desde); }
  double MediaCoeficiente4(std::int32_t clase, bool desde) const { return MediaCoeficiente(4, clase, desde); }
  // Mean haul distance in km weighted by volume, over the movements without (with) borrow pit.
  double ValorMTDTE() const;
  double ValorMTDTT() const;
  // The same over every movement.
  double DistanciaMedia() const;
  // The layers' haul time over every movement (hours; the caller divides it by VolumenTotal).
  double ValorMTHCPM() const;
  // The direct movements' share of the total volume, to four decimals (0 without volume).
  double ValorMTPML() const;
  // The direct movements' share of each soil class's volume, to four decimals.
  double ValorMTPMLTIE() const { return CuotaDirectaClase(1); }
  double ValorMTPMLTRA() const { return CuotaDirectaClase(2); }
  double ValorMTPMLRBCP() const { return CuotaDirectaClase(3); }
  double ValorMTPMLRBSP() const { return CuotaDirectaClase(4); }
  double ValorMTPMLRMCP() const { return CuotaDirectaClase(5); }
  double ValorMTPMLRMSP() const { return CuotaDirectaClase(6); }
  double ValorMTPMLRD() const { return CuotaDirectaClase(7); }
  double ValorMTPMLRMD() const { return CuotaDirectaClase(8); }
  double CuotaDirectaClase(std::int32_t clase) const;
  // Volumes of each soil class taken to spoil tips (first path node "V"), and the rest (classes
  // other than 1 and 2).
  double ValorMTTIN() const { return VolumenClaseVertedero(1); }
  double ValorMTTRN() const { return VolumenClaseVertedero(2); }
  double ValorMTRBCPN() const { return VolumenClaseVertedero(3); }
  double ValorMTRBSPN() const { return VolumenClaseVertedero(4); }
  double ValorMTRMCPN() const { return VolumenClaseVertedero(5); }
  double ValorMTRMSPN() const { return VolumenClaseVertedero(6); }
  double ValorMTRDN() const { return VolumenClaseVertedero(7); }
  double ValorMTRMDN() const { return VolumenClaseVertedero(8); }
  double ValorMTRON() const;
  double VolumenClaseVertedero(std::int32_t clase) const;
  // The computed volume of the direct movements.
  double VolumenMovimientosMarcados() const;
  // Class totals over the direct movements; the group of classes 4 and 6 over every movement and
  // over the direct ones.
  double VolumenClaseDirectos(std::int32_t clase) const;
  double VolumenRocaPrecorteDirectos() const;
  double VolumenRocaSinPrecorte() const;
  double VolumenRocaSinPrecorteDirectos() const;
  // Totals over the period movements: precut rock, classes 4 and 6, earth, transition material.
  double VolumenRocaPrecortePeriodos() const;
  double VolumenRocaSinPrecortePeriodos() const;
  double VolumenTierraPeriodos() const;
  double VolumenTransitoPeriodos() const;
  // Truck loads over the movements without (with) borrow pit.
  std::int64_t NumeroCargasSinPrestamo() const;
  std::int64_t NumeroCargasPrestamo() const;
  // Haul-time sums over the movements: borrow-pit flag clear and a soil class; all layers; flag
  // clear; flag set; flag clear and rock (class above 2).
  double TiempoAcarreoClaseSinPrestamo(std::int32_t clase) const;
  double TiempoAcarreo() const { return ValorMTHCPM(); }
  double TiempoAcarreoSinPrestamo() const;
  double TiempoAcarreoPrestamo() const;
  double TiempoAcarreoRocaSinPrestamo() const;
  // The first layer's speed weighted by volume over the movements without (with) borrow pit; the
  // weighted sum itself when their volume is 0.
  double VelocidadMediaSinPrestamo() const;
  double VelocidadMediaPrestamo() const;
  // Sums over the axes.
  double SumaVolumenDesmonteTierraEjes() const;
  double SumaVolumenDesmonteTransitoEjes() const;
  // Values 1 to 6 (`indice`).
  double SumaValorEjes(int indice) const;

  // Periods (modelo_texto_periodos.cpp). The volume split: of `partes` equal shares of the total
  // volume, share `parte` takes the movements whose running volume s (the movement's own included)
  // lies in (parte·w, (parte+1)·w] (from 0 inclusive for the first share, up to the total itself
  // for the last); the walk stops at the first s beyond the share, and movements outside it keep
  // their period. Throws std::invalid_argument when `partes` is not positive.
  void AsignarPeriodo(int partes, int parte);
  // The same movements, copied to the end of `lista`.
  void CopiarPeriodo(int partes, int parte, std::vector<MovimientoMT>& lista) const;
  // The volume split over the period movements.
  void AsignarPeriodoPeriodos(int partes, int parte);
  // The count split over the period movements: with k = n / partes, the records parte·k to
  // (parte+1)·k − 1 get the volume period `parte`; answers parte·k.
  int MarcarPeriodo(int partes, int parte);
  // Builds one period movement per station interval of `ancho` from 0 up to the greatest
  // destination haul station, merging into it the first movement's project's movements whose
  // origin haul station lies in the interval (they get its station period). A width that is not
  // above 0 builds nothing; one that would build more than a million records is refused with
  // std::invalid_argument.
  void CrearPeriodosPorEstacion(double ancho);
  // Station-range queries (the first movement's value without movements: 0).
  double EstacionAcarreoDestinoMaxima() const;
  double EstacionAcarreoOrigenMinima() const;
  double AnchoParte(int partes) const;
  // Copies to `lista` the movements of part `parte` of `partes` of the station range.
  void CopiarMovimientosParte(int partes, int parte, std::vector<MovimientoMT>& lista) const;
  // The movements of project `nombre` whose origin haul station h satisfies desde <= h < hasta:
  // copied to `lista`, or given the station period `periodo`.
  void CopiarMovimientosEnRango(const std::string& nombre, double desde, double hasta,
                                std::vector<MovimientoMT>& lista) const;
  void MarcarPeriodoEstacion(const std::string& nombre, double desde, double hasta, std::int32_t periodo);
  double VolumenParte(int partes) const;

  std::vector<AcarreoDistanciaMT>& GetAcarreosDistancia() { return acarreosDistancia_; }
  const std::vector<AcarreoDistanciaMT>& GetAcarreosDistancia() const { return acarreosDistancia_; }
  void AnadirAcarreoDistancia(const AcarreoDistanciaMT& fila) { acarreosDistancia_.push_back(fila); }
  void InsertarAcarreoDistancia(const AcarreoDistanciaMT& fila) {
    acarreosDistancia_.insert(acarreosDistancia_.begin(), fila);
  }
  void QuitarUltimoAcarreoDistancia() { QuitarUltimo(acarreosDistancia_); }
  std::size_t NumeroAcarreosDistancia() const { return acarreosDistancia_.size(); }

  // The current material catalogue: the material list of the model that read a catalogue section
  // last, while that model lives (none before, or once it is destroyed).
  static const std::vector<MaterialMT>* CatalogoActual();
  // Append, insert at the front, remove the last: nothing happens without a current catalogue.
  static void AnadirMaterialCatalogo(const MaterialMT& material);
  static void InsertarMaterialCatalogo(const MaterialMT& material);
  static void QuitarUltimoMaterialCatalogo();
  static std::size_t NumeroMaterialesCatalogo();
  // A copy of the first material of the code (equal bytes), or the default material.
  static MaterialMT BuscarMaterialCatalogo(std::string_view codigo);
  // A copy of the last material of the soil class, or the default material.
  static MaterialMT BuscarMaterialClaseCatalogo(std::int32_t clase);
  // The index of the first material of the code, or of the soil class, in `materiales` (-1: none).
  static int IndiceMaterial(const std::vector<MaterialMT>& materiales, std::string_view codigo);
  static int IndiceMaterialClase(const std::vector<MaterialMT>& materiales, std::int32_t clase);

  // Makes this model's material list the current catalogue.
  void HacerCatalogoActual();

 private:
  friend std::istream& LeerModeloMT(std::istream& ist, ModeloTextoMT& modelo);

  template <typename T>
  static void QuitarUltimo(std::vector<T>& lista) {
    if (!lista.empty()) {
      lista.pop_back();
    }
  }

  std::array<std::int32_t, 3> version_{1, 1, 0};
  std::vector<MaterialMT> materiales_;
  DatosGeneralesMT datosGenerales_;
  std::vector<EjeMT> ejes_;
  std::vector<ConexionMT> conexiones_;
  std::vector<CorteMT> cortes_;
  std::vector<MovimientoMT> movimientos_;
  std::vector<AcarreoDistanciaMT> acarreosDistancia_;
  std::vector<MovimientoMT> movimientosPeriodo_;
  std::array<double, 9> factores_{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
};
