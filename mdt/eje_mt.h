// The axes of the plain-record earthworks text model: an axis record with its fill rows and cut
// rows, their rows of the text model file, and the station lookups over them.
#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "mdt/capa_mt.h"
#include "mdt/grafo_acarreo.h"

class IndiceCatalogoMT;

class ModeloTextoMT;
class MovimientoMT;
class EjeMT;

// The extra data of a flagged row: three values and a text.
class DatosAdicionalesMT {
 public:
  double GetValor1() const { return valor1_; }
  void SetValor1(double valor) { valor1_ = valor; }
  double GetValor2() const { return valor2_; }
  void SetValor2(double valor) { valor2_ = valor; }
  double GetValor3() const { return valor3_; }
  void SetValor3(double valor) { valor3_ = valor; }
  const std::string& GetTexto() const { return texto_; }
  void SetTexto(std::string texto) { texto_ = std::move(texto); }

 private:
  double valor1_ = -1.0;
  double valor2_ = -1.0;
  double valor3_ = -1.0;
  std::string texto_ = "???";
};

// The extra data of a fill row flagged as spoil tip, with a flag of its own.
class DatosVertederoMT : public DatosAdicionalesMT {
 public:
  // Set through TerraplenMT::SetIndicadorVertedero.
  bool GetIndicador() const { return indicador_; }

 private:
  friend class TerraplenMT;
  friend void LeerDatosVertederoMT(std::istream& ist, DatosVertederoMT& datos);

  bool indicador_ = false;
};

// The extra data of a cut row flagged as borrow pit.
class DatosPrestamoMT : public DatosAdicionalesMT {};

// What a fill row and a cut row of an axis share: the volumes, name and station read, the axis
// record that holds the row and the station range the movements that serve it give.
class FilaEjeMT {
 public:
  double GetVolumen() const { return volumen_; }
  void SetVolumen(double volumen) { volumen_ = volumen; }
  double GetVolumenActual() const { return volumenActual_; }
  void SetVolumenActual(double volumen) { volumenActual_ = volumen; }
  const std::string& GetNombre() const { return nombre_; }
  void SetNombre(std::string nombre) { nombre_ = std::move(nombre); }
  double GetEstacion() const { return estacion_; }
  void SetEstacion(double estacion) { estacion_ = estacion; }
  // The axis record that holds the row (null when none), and its model (null without owner).
  EjeMT* GetEjePropietario() const { return ejePropietario_; }
  void SetEjePropietario(EjeMT* eje) { ejePropietario_ = eje; }
  ModeloTextoMT* GetModelo() const;
  double GetEstacionInicial() const { return estacionInicial_; }
  void SetEstacionInicial(double estacion) { estacionInicial_ = estacion; }
  double GetEstacionFinal() const { return estacionFinal_; }
  void SetEstacionFinal(double estacion) { estacionFinal_ = estacion; }

 protected:
  // The volumes and the station start at `inicial`, the name at `nombre`.
  FilaEjeMT(double inicial, std::string nombre)
      : volumen_(inicial), volumenActual_(inicial), nombre_(std::move(nombre)), estacion_(inicial) {}

  double volumen_;
  double volumenActual_;
  std::string nombre_;
  double estacion_;
  EjeMT* ejePropietario_ = nullptr;
  double estacionInicial_ = -1.0;
  double estacionFinal_ = -1.0;
};

// A fill row of an axis.
class TerraplenMT : public FilaEjeMT {
 public:
  TerraplenMT() : FilaEjeMT(-1.0, "???") {}
  bool GetEsVertedero() const { return esVertedero_; }
  void SetEsVertedero(bool esVertedero) { esVertedero_ = esVertedero; }
  const DatosVertederoMT& GetDatosVertedero() const { return datosVertedero_; }
  void SetDatosVertedero(const DatosVertederoMT& datos) { datosVertedero_ = datos; }
  // Sets the spoil-tip data's flag, only on a row flagged as spoil tip.
  void SetIndicadorVertedero(bool indicador);
  bool VertederoIndicado() const { return esVertedero_ && datosVertedero_.GetIndicador(); }

  // A movement serves the row when its destination station and the row's station round to the
  // same whole number.
  bool Sirve(const MovimientoMT& movimiento) const;
  // The destination end (start) station of the model's first movement that serves the row, kept in
  // EstacionFinal (EstacionInicial); 0 and no change when none does.
  double TomarEstacionFinal(const ModeloTextoMT& modelo);
  double TomarEstacionInicial(const ModeloTextoMT& modelo);
  // Appends to `salida` a copy of every movement that serves the row (in order).
  void MovimientosEnEstacion(const std::vector<MovimientoMT>& movimientos,
                             std::vector<MovimientoMT>& salida) const;
  void MovimientosDelModeloEnEstacion(std::vector<MovimientoMT>& salida) const;
  void MovimientosEnEstacionSiVertedero(const std::vector<MovimientoMT>& movimientos,
                                        std::vector<MovimientoMT>& salida) const;
  void MovimientosEnEstacionSiIndicado(const std::vector<MovimientoMT>& movimientos,
                                       std::vector<MovimientoMT>& salida) const;

  // Haul network (modelo_texto_red.cpp): the fill vertex and its axis point, joined point to fill.
  void AgregarARed(GrafoAcarreo& grafo, const EjeMT& eje) const;
  // A spoil tip on its own: tied to the axis of the connection at its station, over the
  // connection's distance; nothing when the model holds no such axis.
  void AgregarARedPorConexion(GrafoAcarreo& grafo, const EjeMT& eje) const;

 private:
  bool esVertedero_ = false;
  DatosVertederoMT datosVertedero_;
};

// A cut row of an axis, with its material layers.
class DesmonteMT : public FilaEjeMT {
 public:
  DesmonteMT() : FilaEjeMT(0.0, std::string()) {}
  bool GetEsPrestamo() const { return esPrestamo_; }
  void SetEsPrestamo(bool esPrestamo) { esPrestamo_ = esPrestamo; }
  std::vector<CapaMT>& GetCapas() { return capas_; }
  const std::vector<CapaMT>& GetCapas() const { return capas_; }
  void AnadirCapa(const CapaMT& capa) { capas_.push_back(capa); }
  void InsertarCapa(const CapaMT& capa) { capas_.insert(capas_.begin(), capa); }
  const DatosPrestamoMT& GetDatosPrestamo() const { return datosPrestamo_; }
  void SetDatosPrestamo(const DatosPrestamoMT& datos) { datosPrestamo_ = datos; }

  // A movement serves the row when its origin station and the row's station round to the same
  // whole number.
  bool Sirve(const MovimientoMT& movimiento) const;
  double TomarEstacionFinal(const ModeloTextoMT& modelo);
  double TomarEstacionInicial(const ModeloTextoMT& modelo);
  void MovimientosEnEstacion(const std::vector<MovimientoMT>& movimientos,
                             std::vector<MovimientoMT>& salida) const;
  void MovimientosDelModeloEnEstacion(std::vector<MovimientoMT>& salida) const;
  // Only the movements with a positive adjusted volume of the material.
  void MovimientosEnEstacionConMaterial(const std::vector<MovimientoMT>& movimientos,
                                        const std::string& material, std::vector<MovimientoMT>& salida) const;
  void MovimientosEnEstacionSiPrestamo(const std::vector<MovimientoMT>& movimientos,
                                       std::vector<MovimientoMT>& salida) const;
  // The largest origin end station (smallest origin start station) of the movements that serve
  // the row; -9999999.99 when none does.
  double EstacionFinalMaxima(const std::vector<MovimientoMT>& movimientos) const;
  double EstacionInicialMinima(const std::vector<MovimientoMT>& movimientos) const;

  // Haul network (modelo_texto_red.cpp): the cut vertex, a vertex per layer (layers of adjusted
  // volume 0 only with `conVacias`) joined to it, and its axis point, joined cut to point.
  void AgregarARed(GrafoAcarreo& grafo, const EjeMT& eje, bool conVacias) const;
  // A borrow pit on its own: tied to the axis of the connection at its station, over the
  // connection's distance; nothing when the model holds no such axis.
  void AgregarARedPorConexion(GrafoAcarreo& grafo, const EjeMT& eje) const;

 private:
  bool esPrestamo_ = false;
  std::vector<CapaMT> capas_;
  DatosPrestamoMT datosPrestamo_;
};

// The fields of an axis record. They are copied and moved as a whole, so a new field comes along
// with every copy; EjeMT then re-points its rows.
struct CamposEjeMT {
  std::string cabecera_ = "???";
  bool troncal_ = false;
  std::string tipo_ = "???";
  std::string codigo_ = "???";
  double volumenTierraVegetal_ = -1.0;
  double volumenDesmonteTierra_ = -1.0;
  double volumenDesmonteTransito_ = -1.0;
  std::array<double, 6> valores_{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  double volumenTerraplen_ = -1.0;
  std::vector<std::string> tramos_;
  std::vector<TerraplenMT> terraplenes_;
  std::vector<DesmonteMT> desmontes_;
  ModeloTextoMT* modelo_ = nullptr;
};

// An axis with its stretches, fill rows and cut rows.
class EjeMT : private CamposEjeMT {
 public:
  EjeMT() = default;
  explicit EjeMT(ModeloTextoMT* modelo) { modelo_ = modelo; }
  // The fields are copied (moved) whole; the rows that designated the source designate this record.
  EjeMT(const EjeMT& otro) : CamposEjeMT(otro) { ApuntarFilas(&otro); }
  EjeMT(EjeMT&& otro) noexcept : CamposEjeMT(static_cast<CamposEjeMT&&>(otro)) { ApuntarFilas(&otro); }
  EjeMT& operator=(const EjeMT& otro) { return *this = EjeMT(otro); }
  EjeMT& operator=(EjeMT&& otro) noexcept;
  ~EjeMT() = default;

  const std::string& GetCabecera() const { return cabecera_; }
  void SetCabecera(std::string cabecera) { cabecera_ = std::move(cabecera); }
  bool GetTroncal() const { return troncal_; }
  void SetTroncal(bool troncal) { troncal_ = troncal; }
  const std::string& GetTipo() const { return tipo_; }
  void SetTipo(std::string tipo) { tipo_ = std::move(tipo); }
  const std::string& GetCodigo() const { return codigo_; }
  void SetCodigo(std::string codigo) { codigo_ = std::move(codigo); }
  double GetVolumenTierraVegetal() const { return volumenTierraVegetal_; }
  void SetVolumenTierraVegetal(double volumen) { volumenTierraVegetal_ = volumen; }
  double GetVolumenDesmonteTierra() const { return volumenDesmonteTierra_; }
  void SetVolumenDesmonteTierra(double volumen) { volumenDesmonteTierra_ = volumen; }
  double GetVolumenDesmonteTransito() const { return volumenDesmonteTransito_; }
  void SetVolumenDesmonteTransito(double volumen) { volumenDesmonteTransito_ = volumen; }
  // Values 1 to 6 (`indice` 1 to 6).
  double GetValor(int indice) const { return valores_.at(static_cast<std::size_t>(indice - 1)); }
  void SetValor(int indice, double valor) { valores_.at(static_cast<std::size_t>(indice - 1)) = valor; }
  double SumaValores() const;
  double GetVolumenTerraplen() const { return volumenTerraplen_; }
  void SetVolumenTerraplen(double volumen) { volumenTerraplen_ = volumen; }
  ModeloTextoMT* GetModelo() const { return modelo_; }
  void SetModelo(ModeloTextoMT* modelo) { modelo_ = modelo; }

  std::vector<std::string>& GetTramos() { return tramos_; }
  const std::vector<std::string>& GetTramos() const { return tramos_; }
  void AnadirTramo(const std::string& tramo) { tramos_.push_back(tramo); }
  void InsertarTramo(const std::string& tramo) { tramos_.insert(tramos_.begin(), tramo); }
  std::vector<TerraplenMT>& GetTerraplenes() { return terraplenes_; }
  const std::vector<TerraplenMT>& GetTerraplenes() const { return terraplenes_; }
  void AnadirTerraplen(const TerraplenMT& fila) { terraplenes_.push_back(fila); }
  void InsertarTerraplen(const TerraplenMT& fila) { terraplenes_.insert(terraplenes_.begin(), fila); }
  std::vector<DesmonteMT>& GetDesmontes() { return desmontes_; }
  const std::vector<DesmonteMT>& GetDesmontes() const { return desmontes_; }
  void AnadirDesmonte(const DesmonteMT& fila) { desmontes_.push_back(fila); }
  void InsertarDesmonte(const DesmonteMT& fila) { desmontes_.insert(desmontes_.begin(), fila); }

  // The name of the first cut row at station `estacion`: under version 1.1 of the model the row's
  // station truncated to a whole number equals it, under 1.0 the station itself; empty otherwise.
  std::string NombreDesmonteEnEstacion(double estacion) const;
  // The name of the first fill row whose station equals `estacion` (empty when none).
  std::string NombreTerraplenEnEstacion(double estacion) const;
  // The largest volume per unit of length of the cut (fill) rows, from 0.
  double MaximoDesmontePorLongitud() const;
  double MaximoTerraplenPorLongitud() const;

  // Haul network (modelo_texto_red.cpp): the vertices of the axis's rows.
  void AgregarARed(GrafoAcarreo& grafo) const;
  // Chains the axis's points by station, both ways, where no edge joins them yet.
  void EnlazarPuntosEnRed(GrafoAcarreo& grafo) const;
  // The axis tag without its first two characters; std::out_of_range when it is shorter.
  std::string EtiquetaRed() const;

 private:
  // The rows that designated `anterior` designate this record.
  void ApuntarFilas(const EjeMT* anterior);
};

// The model totals a cut row's layer shares divide by.
struct TotalesCuotasMT {
  double tierra = 0.0;
  double rocaPrecorte = 0.0;
};

// Rows of the axes section. LeerEjeMT reads what follows the axis tag; the cut-row layers take their
// materials from the model of the row's axis (the current catalogue when it has none) and their
// shares from that model's totals (or from `totales`).
void LeerEjeMT(std::istream& ist, EjeMT& eje);
void LeerEjeMT(std::istream& ist, EjeMT& eje, const TotalesCuotasMT& totales);
// The same with the cut-row layers' materials from `catalogo` (a reader of many axes keeps one).
void LeerEjeMT(std::istream& ist, EjeMT& eje, const TotalesCuotasMT& totales,
               const IndiceCatalogoMT& catalogo);
std::ostream& EscribirEjeMT(std::ostream& ost, const EjeMT& eje);
void LeerTerraplenMT(std::istream& ist, TerraplenMT& fila);
std::ostream& EscribirTerraplenMT(std::ostream& ost, const TerraplenMT& fila);
void LeerDatosVertederoMT(std::istream& ist, DatosVertederoMT& datos);
std::ostream& EscribirDatosVertederoMT(std::ostream& ost, const DatosVertederoMT& datos);
void LeerDesmonteMT(std::istream& ist, DesmonteMT& fila);
void LeerDesmonteMT(std::istream& ist, DesmonteMT& fila, const TotalesCuotasMT& totales);
void LeerDesmonteMT(std::istream& ist, DesmonteMT& fila, const TotalesCuotasMT& totales,
                    const IndiceCatalogoMT& catalogo);
std::ostream& EscribirDesmonteMT(std::ostream& ost, const DesmonteMT& fila);
void LeerDatosPrestamoMT(std::istream& ist, DatosPrestamoMT& datos);
std::ostream& EscribirDatosPrestamoMT(std::ostream& ost, const DatosPrestamoMT& datos);
