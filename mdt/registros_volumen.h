// The volume records an axis builds from its profile sets: cut sections with their material
// layers, fill sections and formation-layer sections. They find their tasks through their axis.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/declaraciones.h"

namespace mdt {

// The quantity of one material inside a cut section.
class Capa {
 public:
  Capa() = default;
  Capa(std::string nombre, double cantidad, bool sinUso)
      : nombre_(std::move(nombre)), cantidad_(cantidad), sinUso_(sinUso) {}

  std::string GetNombre() const { return nombre_; }
  double GetCantidad() const { return cantidad_; }
  void SetCantidad(double cantidad) { cantidad_ = cantidad; }
  bool GetSinUso() const { return sinUso_; }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string nombre_;
  double cantidad_ = 0.0;
  bool sinUso_ = false;
};

class Desmonte {
 public:
  Desmonte() = default;
  Desmonte(std::vector<std::shared_ptr<Capa>> capas, double volumen, double estacionMedia,
           double estacionFinal, double estacionInicial, std::string nombre, Eje* eje,
           std::vector<std::string> textos)
      : capas_(std::move(capas)),
        volumen_(volumen),
        estacionMedia_(estacionMedia),
        estacionFinal_(estacionFinal),
        estacionInicial_(estacionInicial),
        nombre_(std::move(nombre)),
        eje_(eje),
        textos_(std::move(textos)) {}

  std::string GetNombre() const { return nombre_; }
  void SetNombre(const std::string& nombre) { nombre_ = nombre; }
  std::vector<std::string> GetTextos() const { return textos_; }
  void SetTextos(const std::vector<std::string>& textos) { textos_ = textos; }
  std::vector<std::shared_ptr<Capa>> GetCapas() const { return capas_; }
  double GetVolumen() const { return volumen_; }
  double GetEstacionMedia() const { return estacionMedia_; }
  double GetEstacionFinal() const { return estacionFinal_; }
  double GetEstacionInicial() const { return estacionInicial_; }
  Eje* GetEje() const { return eje_; }
  // The name, "_" and the axis's label.
  std::string GetNombreCompleto() const;
  // The name and "_" and label of the record nearest to this one on the axis of its task: kind 4 a
  // fill record (records named "TS..." left out), 5, 6, 7 a formation-layer record of layer 1, 2,
  // 3; empty when there is none or for another kind.
  std::string GetNombreRegistroCercano(const Proyecto& proyecto, int tipo) const;
  // Appends the layers whose quantity is above 0.
  void ListarCapas(std::vector<std::any>& lista) const;
  bool TieneTareas() const;
  std::shared_ptr<TareaConAcarreos> GetPrimeraTarea() const;
  double SumarCantidadActualTareas() const;
  double SumarCantidadInicialTareas() const;
  // Sums of the tasks of the material, each rounded to units and checked as a 32-bit int.
  double SumarCantidadActualMaterial(const std::string& codigo) const;
  double SumarCantidadInicialMaterial(const std::string& codigo) const;

  // A copy of the record that belongs to another axis (the copy of an axis holds its own records).
  std::shared_ptr<Desmonte> CopiaParaEje(Eje* eje) const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  std::vector<std::shared_ptr<TareaConAcarreos>> Tareas() const;

  std::vector<std::shared_ptr<Capa>> capas_;
  double volumen_ = 0.0;
  double estacionMedia_ = 0.0;
  double estacionFinal_ = 0.0;
  double estacionInicial_ = 0.0;
  std::string nombre_;
  Eje* eje_ = nullptr;
  std::vector<std::string> textos_;
};

// A fill section (and, with the same members, a formation-layer section: mdt::Explanada).
class Terraplen {
 public:
  Terraplen() = default;
  Terraplen(double volumen, double estacionMedia, double estacionFinal, double estacionInicial,
            std::string nombre, Eje* eje)
      : volumen_(volumen),
        estacionMedia_(estacionMedia),
        estacionFinal_(estacionFinal),
        estacionInicial_(estacionInicial),
        nombre_(std::move(nombre)),
        eje_(eje) {}

  std::string GetNombre() const { return nombre_; }
  void SetNombre(const std::string& nombre) { nombre_ = nombre; }
  double GetVolumen() const { return volumen_; }
  double GetEstacionMedia() const { return estacionMedia_; }
  double GetEstacionFinal() const { return estacionFinal_; }
  double GetEstacionInicial() const { return estacionInicial_; }
  Eje* GetEje() const { return eje_; }
  // Sum of the tasks' current quantities, each rounded to units and checked as a 32-bit int.
  double GetCantidadActual() const;
  // The absolute value of the same sum over the initial quantities.
  double GetCantidadInicial() const;

  void SetEje(Eje* eje) { eje_ = eje; }

 protected:
  double SumaEntera(bool actual) const;

  // Protected so that the formation-layer record's archive names them as its own.
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
  double volumen_ = 0.0;
  double estacionMedia_ = 0.0;
  double estacionFinal_ = 0.0;
  double estacionInicial_ = 0.0;
  std::string nombre_;
  Eje* eje_ = nullptr;
};

// A formation-layer section: the members of a fill section; its initial total keeps its sign.
class Explanada : public Terraplen {
 public:
  Explanada() = default;
  Explanada(double volumen, double estacionMedia, double estacionFinal, double estacionInicial,
            std::string nombre, Eje* eje)
      : Terraplen(volumen, estacionMedia, estacionFinal, estacionInicial, std::move(nombre), eje) {}
  double GetCantidadActual() const { return SumaEntera(true); }
  double GetCantidadInicial() const { return SumaEntera(false); }

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);
};

}  // namespace mdt
