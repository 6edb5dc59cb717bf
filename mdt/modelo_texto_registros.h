// The plain records of the earthworks text model file: materials, general data, connections, cuts,
// haul distances and path nodes, with their row readers and writers. Texts are Windows-1252 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "mdt/grafo_acarreo.h"

// A material of the model's catalogue.
class MaterialMT {
 public:
  // The name of a soil class (0 topsoil ... 8 very hard rock); empty for any other number.
  static std::string NombreClase(std::int32_t clase);

  const std::string& GetCodigo() const { return codigo_; }
  void SetCodigo(std::string codigo) { codigo_ = std::move(codigo); }
  std::int32_t GetTipo() const { return tipo_; }
  void SetTipo(std::int32_t tipo) { tipo_ = tipo; }
  std::int32_t GetClase() const { return clase_; }
  void SetClase(std::int32_t clase) { clase_ = clase; }
  // Coefficients 1 to 6 (`indice` 1 to 6).
  double GetCoeficiente(int indice) const { return coeficientes_.at(static_cast<std::size_t>(indice - 1)); }
  void SetCoeficiente(int indice, double valor) {
    coeficientes_.at(static_cast<std::size_t>(indice - 1)) = valor;
  }
  std::int32_t GetNumero() const { return numero_; }
  void SetNumero(std::int32_t numero) { numero_ = numero; }
  // 1.6 while no density was given.
  double GetDensidad() const { return densidad_ == 0.0 ? 1.6 : densidad_; }
  void SetDensidad(double densidad) { densidad_ = densidad; }
  bool EsRoca() const { return clase_ >= 3 && clase_ <= 8; }

  bool operator==(const MaterialMT&) const = default;

 private:
  std::string codigo_ = "???";
  std::int32_t tipo_ = 1;
  std::int32_t clase_ = 1;
  std::array<double, 6> coeficientes_{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  std::int32_t numero_ = -1;
  double densidad_ = 0.0;
};

// The general data of a model: a name, seven numbers and two flags, carried unchanged.
class DatosGeneralesMT {
 public:
  const std::string& GetNombre() const { return nombre_; }
  void SetNombre(std::string nombre) { nombre_ = std::move(nombre); }
  // Numbers 1 to 7 (`indice` 1 to 7).
  double GetValor(int indice) const { return valores_.at(static_cast<std::size_t>(indice - 1)); }
  void SetValor(int indice, double valor) { valores_.at(static_cast<std::size_t>(indice - 1)) = valor; }
  bool GetIndicador1() const { return indicador1_; }
  void SetIndicador1(bool indicador) { indicador1_ = indicador; }
  // Set when `valor` is not 0.
  void SetIndicador1(double valor) { indicador1_ = valor != 0.0; }
  bool GetIndicador2() const { return indicador2_; }
  void SetIndicador2(bool indicador) { indicador2_ = indicador; }

  bool operator==(const DatosGeneralesMT&) const = default;

 private:
  std::string nombre_;
  std::array<double, 7> valores_{};
  bool indicador1_ = false;
  bool indicador2_ = false;
};

// A connection of the haul network: the first area at the first station joined to the second area
// at the second station over a distance. The flag is set when the first area code is empty.
class ModeloTextoMT;

class ConexionMT {
 public:
  bool GetIndicador() const { return indicador_; }
  void SetIndicador(bool indicador) { indicador_ = indicador; }
  const std::string& GetCodigo1() const { return codigo1_; }
  void SetCodigo1(std::string codigo) { codigo1_ = std::move(codigo); }
  double GetEstacion1() const { return estacion1_; }
  void SetEstacion1(double estacion) { estacion1_ = estacion; }
  const std::string& GetCodigo2() const { return codigo2_; }
  void SetCodigo2(std::string codigo) { codigo2_ = std::move(codigo); }
  double GetEstacion2() const { return estacion2_; }
  void SetEstacion2(double estacion) { estacion2_ = estacion; }
  double GetDistancia() const { return distancia_; }
  void SetDistancia(double distancia) { distancia_ = distancia; }

  bool operator==(const ConexionMT&) const = default;

  // Haul network: joins the points of both axes at their stations both ways (only with the flag
  // clear; nothing when the model holds no axis of either code).
  void AgregarARed(GrafoAcarreo& grafo, const ModeloTextoMT& modelo) const;

 private:
  bool indicador_ = false;
  std::string codigo1_ = "???";
  double estacion1_ = -1.0;
  std::string codigo2_ = "???";
  double estacion2_ = -1.0;
  double distancia_ = -1.0;
};

// A cut of the haul path along an axis at a station.
class CorteMT {
 public:
  const std::string& GetCodigo() const { return codigo_; }
  void SetCodigo(std::string codigo) { codigo_ = std::move(codigo); }
  double GetEstacion() const { return estacion_; }
  void SetEstacion(double estacion) { estacion_ = estacion; }

  bool operator==(const CorteMT&) const = default;

  // Haul network: removes both edges between the first two neighbouring points of the axis that
  // enclose the station; false when none do.
  bool AplicarARed(GrafoAcarreo& grafo) const;

 private:
  std::string codigo_ = "???";
  double estacion_ = -1.0;
};

// A row of the haul-distance table: two values, carried unchanged.
class AcarreoDistanciaMT {
 public:
  double GetValor1() const { return valor1_; }
  void SetValor1(double valor) { valor1_ = valor; }
  double GetValor2() const { return valor2_; }
  void SetValor2(double valor) { valor2_ = valor; }

  bool operator==(const AcarreoDistanciaMT&) const = default;

 private:
  double valor1_ = -1.0;
  double valor2_ = -1.0;
};

// A node of a movement's path: an area, axis or site name and a value.
class NodoMT {
 public:
  const std::string& GetNombre() const { return nombre_; }
  void SetNombre(std::string nombre) { nombre_ = std::move(nombre); }
  double GetValor() const { return valor_; }
  void SetValor(double valor) { valor_ = valor; }

  bool operator==(const NodoMT&) const = default;

 private:
  std::string nombre_ = "???";
  double valor_ = -1.0;
};

// A movement's path: its distance in metres and its nodes, destination first.
struct CaminoMT {
  double distancia = 0.0;
  std::vector<NodoMT> nodos;

  bool operator==(const CaminoMT&) const = default;
};

// Row readers (each reads its fields in order into `registro`) and writers (each writes "|" before
// every field, in fixed notation with six decimals through the classic locale). The version and
// general-data writers begin with their marker.
void LeerVersionModeloMT(std::istream& ist, std::array<std::int32_t, 3>& version);
void EscribirVersionModeloMT(std::ostream& ost, const std::array<std::int32_t, 3>& version);
// The version line a project writes: "*Version|1|1|0|" and a newline.
std::string CabeceraVersionModeloMT();
void LeerMaterialMT(std::istream& ist, MaterialMT& registro);
void EscribirMaterialMT(std::ostream& ost, const MaterialMT& registro);
void LeerDatosGeneralesMT(std::istream& ist, DatosGeneralesMT& registro);
void EscribirDatosGeneralesMT(std::ostream& ost, const DatosGeneralesMT& registro);
void LeerConexionMT(std::istream& ist, ConexionMT& registro);
void EscribirConexionMT(std::ostream& ost, const ConexionMT& registro);
void LeerCorteMT(std::istream& ist, CorteMT& registro);
void EscribirCorteMT(std::ostream& ost, const CorteMT& registro);
void LeerAcarreoDistanciaMT(std::istream& ist, AcarreoDistanciaMT& registro);
void EscribirAcarreoDistanciaMT(std::ostream& ost, const AcarreoDistanciaMT& registro);
void LeerNodoMT(std::istream& ist, NodoMT& registro);
