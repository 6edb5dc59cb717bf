// Haulage cost records: a code, two texts and a list of unit costs (an integer key and a value).
#pragma once

#include <list>
#include <memory>
#include <string>

#include "mdt/declaraciones.h"

class CosteUnitario {
 public:
  CosteUnitario() = default;
  CosteUnitario(int clave, double valor) : clave_(clave), valor_(valor) {}

  int GetClave() const { return clave_; }
  void SetClave(int clave) { clave_ = clave; }
  double GetValor() const { return valor_; }
  void SetValor(double valor) { valor_ = valor; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  int clave_ = 0;
  double valor_ = 0.0;
};

// Unit costs compare by key alone.
bool operator<(const CosteUnitario& a, const CosteUnitario& b);
bool operator==(const CosteUnitario& a, const CosteUnitario& b);
bool CosteUnitarioMenor(std::shared_ptr<CosteUnitario> a, std::shared_ptr<CosteUnitario> b);
bool CosteUnitarioIgual(std::shared_ptr<CosteUnitario> a, std::shared_ptr<CosteUnitario> b);

class CostoAcarreo {
 public:
  CostoAcarreo() = default;
  // A copy shares the unit costs of its source, in a list of its own.
  CostoAcarreo(const CostoAcarreo&) = default;
  CostoAcarreo& operator=(const CostoAcarreo&) = default;

  std::string GetCodigo() const { return codigo_; }
  void SetCodigo(const std::string& codigo) { codigo_ = codigo; }
  std::string GetTexto2() const { return texto2_; }
  void SetTexto2(const std::string& texto) { texto2_ = texto; }
  std::string GetTexto3() const { return texto3_; }
  void SetTexto3(const std::string& texto) { texto3_ = texto; }
  std::list<std::shared_ptr<CosteUnitario>>& GetCostes() { return costes_; }
  // Appends a shared copy.
  void AgregarCoste(CosteUnitario coste);
  // Removes every unit cost of the same key.
  void QuitarCoste(CosteUnitario coste);

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string codigo_;
  std::string texto2_;
  std::string texto3_;
  std::list<std::shared_ptr<CosteUnitario>> costes_;
};

// Records compare by code (byte-wise, unsigned).
bool operator<(const CostoAcarreo& a, const CostoAcarreo& b);
bool operator==(const CostoAcarreo& a, const CostoAcarreo& b);
bool CostoAcarreoMenor(std::shared_ptr<CostoAcarreo> a, std::shared_ptr<CostoAcarreo> b);
bool CostoAcarreoIgual(std::shared_ptr<CostoAcarreo> a, std::shared_ptr<CostoAcarreo> b);
