// Earthworks materials (soil classes, conversion factors, unit-price codes) and the project's
// material use records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "mdt/declaraciones.h"

namespace mdt {

// A material of a project. Soil classes: 0 topsoil, 1 earth, 2 transit ground, 3 to 10 rock.
class Elemento {
 public:
  Elemento() = default;
  // Code and name take `codigo`; the code is then normalised (blanks removed, "_" made "-").
  Elemento(const std::string& codigo, const std::string& tercerTexto, const std::string& unidad,
           int claseSuelo, unsigned numero, Proyecto* proyecto);
  // Code and name take `codigo` unchanged.
  Elemento(const std::string& codigo, Proyecto* proyecto, bool marcado);

  std::string GetCodigo() const { return codigo_; }
  void SetCodigo(const std::string& codigo);
  std::string GetNombre() const { return nombre_; }
  void SetNombre(const std::string& nombre) { nombre_ = nombre; }
  std::string GetTercerTexto() const { return tercerTexto_; }
  void SetTercerTexto(const std::string& texto) { tercerTexto_ = texto; }
  std::string GetUnidad() const { return unidad_; }
  void SetUnidad(const std::string& unidad) { unidad_ = unidad; }
  int GetTipoRecurso() const { return tipoRecurso_; }
  void SetTipoRecurso(int tipo) { tipoRecurso_ = tipo; }
  int GetClaseSuelo() const { return claseSuelo_; }
  void SetClaseSuelo(int clase) { claseSuelo_ = clase; }
  int GetValorTipo() const { return valorTipo_; }
  void SetValorTipo(int valor) { valorTipo_ = valor; }
  unsigned GetNumero() const { return numero_; }
  void SetNumero(unsigned numero) { numero_ = numero; }
  // Factors 2 to 6 divide the quantities a movement carries out; the first is carried to the text
  // model. A factor that is not above 0 or not finite is refused with a std::domain_error
  // ("Factor de conversi\xF3n no v\xE1lido."), and the factor keeps its value; a project file holding
  // one is refused when it is read.
  double GetFactor1() const { return factor1_; }
  void SetFactor1(double f);
  double GetFactor2() const { return factor2_; }
  void SetFactor2(double f);
  double GetFactor3() const { return factor3_; }
  void SetFactor3(double f);
  double GetFactor4() const { return factor4_; }
  void SetFactor4(double f);
  double GetFactor5() const { return factor5_; }
  void SetFactor5(double f);
  double GetFactor6() const { return factor6_; }
  void SetFactor6(double f);
  bool EstaMarcado() const { return marcado_; }
  void SetMarcado(bool marcado) { marcado_ = marcado; }
  Proyecto* GetProyecto() const { return proyecto_; }
  void SetProyecto(Proyecto* proyecto) { proyecto_ = proyecto; }
  unsigned GetValorAuxiliar1() const { return valorAuxiliar1_; }
  void SetValorAuxiliar1(unsigned v) { valorAuxiliar1_ = v; }
  unsigned GetValorAuxiliar2() const { return valorAuxiliar2_; }
  void SetValorAuxiliar2(unsigned v) { valorAuxiliar2_ = v; }

  bool EsTierraVegetal() const { return claseSuelo_ == 0; }
  bool EsTierra() const { return claseSuelo_ == 1; }
  bool EsTransito() const { return claseSuelo_ == 2; }
  bool EsRoca() const { return claseSuelo_ >= 3 && claseSuelo_ <= 10; }
  bool EnGrupoA() const {
    return claseSuelo_ == 4 || claseSuelo_ == 6 || claseSuelo_ == 8 || claseSuelo_ == 9;
  }
  std::string GetTextoTipo() const;
  std::string TextoTipoRecurso() const;
  bool EsValorTipo1() const { return valorTipo_ == 1; }
  bool EsValorTipo2() const { return valorTipo_ == 2; }

  // Whether the project registers a use of kind 1 ("Inadecuado") for this material; false
  // without project.
  bool ConsultarUso() const;
  // 18 when the first use of the material's code has a kind other than 1, else 1 (also without
  // project).
  int TipoUso() const;
  // Appends the project's uses of the material's code; whether there is any (false without project).
  bool BuscarUsos(std::vector<std::shared_ptr<Uso>>& usos) const;

  // Unit-price codes by soil class; `alternativo` changes classes 1 and 2 only.
  void CodigoPrecio(std::string& codigo, bool alternativo) const;
  void CodigoPrecioAlternativo(std::string& codigo, bool alternativo) const;
  void SegundoCodigoPrecio(std::string& codigo) const;
  void OtroCodigoPrecio(std::string& codigo) const;
  void OtrosCodigosPrecio(std::string& codigo) const;
  void CodigosPrecio(std::vector<std::string>& codigos, bool alternativo) const;

  // The material's row of the material catalogue of the text model file (fixed and show-point
  // flags set on the stream and left set).
  void EscribirFila(std::ostream& salida) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string nombre_;
  std::string tercerTexto_;
  std::string unidad_ = "m3";
  std::int32_t tipoRecurso_ =
      2;  // 0 "Indefinido", 1 "Mano de obra", 2 "Material", 3 "Maquinaria", 4 "Varios"
  std::int32_t claseSuelo_ = 1;
  std::int32_t valorTipo_ = 1;
  std::uint32_t numero_ = 43008;
  double factor1_ = 1.0;
  double factor2_ = 1.0;
  double factor3_ = 1.0;
  double factor4_ = 1.0;
  double factor5_ = 1.0;
  double factor6_ = 1.0;
  bool marcado_ = false;
  Proyecto* proyecto_ = nullptr;
  std::uint32_t valorAuxiliar1_ = 0;
  std::uint32_t valorAuxiliar2_ = 0;
};

// What a material code may be used for: 1 "Inadecuado", 2 to 4 "Explanada 1" to "Explanada 3",
// 18 "Terraplen", 22 "Otros", 23 "Vacio".
class Uso {
 public:
  Uso() = default;
  Uso(const std::string& codigo, const std::string& texto, int tipo)
      : codigo_(codigo), texto_(texto), tipo_(tipo) {}

  std::string GetCodigo() const { return codigo_; }
  std::string GetTexto() const { return texto_; }
  void SetTexto(const std::string& texto) { texto_ = texto; }
  int GetTipo() const { return tipo_; }
  void SetTipo(int tipo) { tipo_ = tipo; }
  std::string TextoTipo() const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string texto_;
  std::int32_t tipo_ = 0;
};

}  // namespace mdt

// Material-kind text -> soil class ("Roca dura" 8, ...; anything unlisted 1).
int ClaseSueloSegunTexto(const std::string& texto);
// Material-kind text -> material number (43008, 11010216 or 7368816).
unsigned NumeroSegunTextoTipo(const std::string& texto);
// The text, with "Tr\xE1nsito" written "Transito".
std::string NormalizarTextoTipo(const std::string& texto);
// Use text -> use kind (unlisted 23).
int TipoUsoSegunTexto(const char* texto, std::size_t longitud);
int TipoUsoSegunTexto(const std::string& texto);
// Use text -> the material's factor that applies (unlisted 1.0).
double FactorSegunUso(const char* texto, std::size_t longitud, const mdt::Elemento& elemento);

using ListaElementos = std::vector<std::shared_ptr<mdt::Elemento>>;
// The factors of the first material of the class (class 8: of any rock class 3 to 9); 1.0 without one.
double Factor2DeClase(int clase, const ListaElementos& elementos);
double Factor3DeClase(int clase, const ListaElementos& elementos);
double Factor4DeClase(int clase, const ListaElementos& elementos);
// Whether that material's use kind differs from 1; true without one.
bool ClaseNoInadecuadaEnLista(int clase, const ListaElementos& elementos);
// Whether the first material of the code has no use of kind 1; false without one.
bool MaterialSinUsoPorCodigo(const std::string& codigo, const ListaElementos& elementos);
