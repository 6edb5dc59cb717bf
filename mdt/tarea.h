// Earthworks tasks: a quantity of material to dig, place, borrow, tip or stockpile at a location.
// The kind of a task is answered by virtual predicates, never stored.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <string>

#include "mdt/declaraciones.h"

namespace mdt {

class Tarea {
 public:
  // For the archive loader: empty texts, zero quantities, `factor` 0.
  Tarea() = default;
  explicit Tarea(const std::string& codigo) : codigo_(codigo) {}
  // `factor` 1; refuses a current quantity above the initial one.
  Tarea(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
        double cantidadInicial, double cantidadActual);
  Tarea(const Tarea&) = delete;
  Tarea& operator=(const Tarea&) = delete;

  // Virtual operations, in the order of the class's table.
  virtual ~Tarea();
  virtual double GetCantidadActual() const { return cantidadActual_; }
  virtual double CantidadActualConUso() const { return ConsultarUso() ? cantidadActual_ : 0.0; }
  virtual double CantidadActualConvertida(bool aVertedero) const;
  virtual double CantidadActualConvertidaVertedero() const;
  virtual void SinEfecto(int /*valor*/) {}
  virtual double EjecutarMovimientos() { return 0.0; }
  virtual bool NoEsExplanada() const { return !esExplanada_; }
  virtual bool EsExplanada() const { return esExplanada_; }
  virtual bool EsSaneo() const { return esSaneo_; }
  virtual bool EsExplanada1() const;
  virtual bool EsExplanada2() const;
  virtual bool EsExplanada3() const;
  virtual bool EsDesmonte() const { return false; }
  virtual bool EsVertedero() const { return false; }
  virtual bool EsPrestamo() const { return false; }
  virtual bool EsAcopio() const { return false; }
  virtual bool ConsultarUso() const { return false; }
  virtual bool EsTierra() const { return false; }
  virtual bool EsTransito() const { return false; }
  virtual bool EsRoca() const { return false; }
  virtual bool EnGrupoA() const { return false; }
  virtual bool EsDeMaterial(const std::string& /*nombre*/) const { return false; }
  virtual bool EsDeCodigoMaterial(const std::string& /*codigo*/) const { return false; }
  virtual bool EstaEnUso() const { return false; }
  virtual void EscribirFila(std::ostream& salida, Proyecto& proyecto) const;
  virtual double GetValorAdicionalEnUso() const { return 0.0; }
  virtual double GetFactorConversion(bool /*aVertedero*/) const { return 1.0; }

  std::string GetCodigo() const { return codigo_; }
  void SetCodigo(const std::string& codigo);
  std::string GetDescripcion() const { return descripcion_; }
  void SetDescripcion(const std::string& descripcion);
  std::string GetUnidad() const { return unidad_; }
  void SetUnidad(const std::string& unidad);
  float GetFactor() const { return factor_; }
  void SetFactor(float factor) { factor_ = factor; }
  double GetCantidadInicial() const { return cantidadInicial_; }
  void SetCantidadInicial(double cantidad) { cantidadInicial_ = cantidad; }
  // Stores the value rounded to units (RedondearDecimales).
  void SetCantidadActual(double cantidad);
  // Adds to the current quantity exactly, without rounding (what a movement carried out and takes
  // back when it is undone).
  void SumarCantidadActual(double cantidad) { cantidadActual_ += cantidad; }
  // Puts back exactly a current quantity read before (a list of movements that failed midway).
  void RestaurarCantidadActual(double cantidad) { cantidadActual_ = cantidad; }
  // Stores value / GetFactorConversion(aVertedero), rounded to units.
  void SetCantidadActualConvertida(double valor, bool aVertedero);
  double CantidadInicialConvertida() const { return cantidadInicial_ * GetFactorConversion(false); }
  double FraccionConsumida() const;
  void SetEsExplanada(bool valor) { esExplanada_ = valor; }
  void SetEsSaneo(bool valor) { esSaneo_ = valor; }
  void SetUbicacion(std::shared_ptr<Ubicacion> ubicacion) { ubicacion_ = std::move(ubicacion); }
  std::shared_ptr<Ubicacion> GetUbicacion() const { return ubicacion_; }
  Ubicacion* PunteroUbicacion() const { return ubicacion_.get(); }
  // The area that holds the location; null without location or when the area is gone.
  Area* AreaDeUbicacion() const;
  double EstacionMediaUbicacion() const;

 protected:
  // The constructor's check of the two quantities.
  // The constructor's check of the two quantities, raised as from `fichero` and `linea`.
  static void ComprobarCantidades(double cantidadInicial, double cantidadActual, const char* fichero,
                                  int linea);

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  // The quantities and flags every walk over the tasks reads come first, next to the object's
  // start (and to a shared pointer's counts when it was made by std::make_shared).
  double cantidadInicial_ = 0.0;
  double cantidadActual_ = 0.0;
  float factor_ = 0.0F;
  bool esExplanada_ = false;
  bool esSaneo_ = false;
  std::shared_ptr<Ubicacion> ubicacion_;
  std::string codigo_;
  std::string descripcion_;
  std::string unidad_;
};

// Comparisons of tasks by code (byte-wise).
bool TareaMismoCodigo(const Tarea& a, const Tarea& b);
bool TareaMismoCodigo(const Tarea& a, const std::string& codigo);
bool TareaMismoCodigo(std::shared_ptr<Tarea> a, std::shared_ptr<Tarea> b);
bool TareaMismoCodigo(std::shared_ptr<Tarea> a, const std::string& codigo);
bool TareaCodigoMenor(const Tarea& a, const Tarea& b);
bool TareaCodigoMenor(const Tarea& a, const std::string& codigo);
bool TareaCodigoMenor(std::shared_ptr<Tarea> a, std::shared_ptr<Tarea> b);

// A task whose material is hauled away: cuts and replacement cuts; the base of borrow pits.
class TareaConAcarreos : public Tarea {
 public:
  TareaConAcarreos() = default;
  // Shares the material.
  TareaConAcarreos(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
                   double cantidadInicial, double cantidadActual, std::shared_ptr<Elemento> material);
  // Holds its own copy of the material.
  TareaConAcarreos(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
                   double cantidadInicial, double cantidadActual, const Elemento& material);
  ~TareaConAcarreos() override;

  double GetCantidadActual() const override;
  double CantidadActualConvertida(bool aVertedero) const override;
  double CantidadActualConvertidaVertedero() const override;
  // Carries out every movement of the list in order, all or none (Movimiento::EjecutarLista); the
  // sum of what they return.
  double EjecutarMovimientos() override;
  bool NoEsExplanada() const override { return false; }
  bool EsDesmonte() const override { return true; }
  bool ConsultarUso() const override;
  bool EsTierra() const override;
  bool EsTransito() const override;
  bool EsRoca() const override;
  bool EnGrupoA() const override;
  bool EsDeMaterial(const std::string& nombre) const override;
  bool EsDeCodigoMaterial(const std::string& codigo) const override;
  void EscribirFila(std::ostream& salida, Proyecto& proyecto) const override;
  double GetFactorConversion(bool aVertedero) const override;
  virtual double GetCantidadInicialAcarreos() const { return cantidadInicialAcarreos_; }

  std::shared_ptr<Elemento>& GetMaterial() { return material_; }
  const std::shared_ptr<Elemento>& GetMaterial() const { return material_; }
  void AgregarMovimiento(const Movimiento& movimiento);
  // Only a movement of quantity exactly 0 is kept.
  void AgregarMovimientoSinCantidad(const Movimiento& movimiento);
  std::list<std::shared_ptr<Movimiento>>& GetMovimientos() { return movimientos_; }
  std::list<std::shared_ptr<Movimiento>>& GetMovimientosSinCantidad() { return movimientosSinCantidad_; }
  // Remove the first movement with the same destination text.
  void QuitarMovimiento(const Movimiento& movimiento);
  void QuitarMovimientoSinCantidad(const Movimiento& movimiento);
  double GetCantidadActualAcarreos() const { return cantidadActualAcarreos_; }
  void SetCantidadInicialAcarreos(double cantidad);
  void SetCantidadActualAcarreos(double cantidad);
  bool EsTierraVegetal() const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  double cantidadInicialAcarreos_ = 0.0;
  double cantidadActualAcarreos_ = 0.0;
  std::shared_ptr<Elemento> material_;
  std::list<std::shared_ptr<Movimiento>> movimientos_;
  std::list<std::shared_ptr<Movimiento>> movimientosSinCantidad_;
};

// A borrow pit: a canon per unit taken and an additional value once in use.
class Prestamo : public TareaConAcarreos {
 public:
  Prestamo() = default;
  // Refuses a negative canon.
  Prestamo(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
           double cantidadInicial, double cantidadActual, const Elemento& material, double canon,
           double valorAdicional);
  ~Prestamo() override;

  bool EsDesmonte() const override { return false; }
  bool EsPrestamo() const override { return true; }
  bool EstaEnUso() const override;
  double GetValorAdicionalEnUso() const override { return EstaEnUso() ? valorAdicional_ : 0.0; }

  double GetCanon() const { return canon_; }
  // Refuses a canon below 0, as the constructor does.
  void SetCanon(double canon);
  double GetValorAdicional() const { return valorAdicional_; }
  void SetValorAdicional(double valor) { valorAdicional_ = valor; }
  std::string GetNombreMaterial() const;
  double GetCantidadInicial() const { return Tarea::GetCantidadInicial(); }
  double GetCantidadActualUbicacion() const;
  double CosteTotal() const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  double canon_ = 0.0;
  double valorAdicional_ = 0.0;
};

// A spoil tip or, with its stockpile flag, a stockpile.
class Vertedero : public Tarea {
 public:
  Vertedero() = default;
  // Refuses a negative canon.
  Vertedero(const std::string& codigo, const std::string& descripcion, const std::string& unidad,
            double cantidadInicial, double cantidadActual, double canon, double valorAdicional, bool acopio);
  ~Vertedero() override;

  bool NoEsExplanada() const override { return false; }
  bool EsVertedero() const override { return !esAcopio_; }
  bool EsAcopio() const override { return esAcopio_; }
  bool EstaEnUso() const override;
  double GetValorAdicionalEnUso() const override { return EstaEnUso() ? valorAdicional_ : 0.0; }

  double GetCanon() const { return canon_; }
  // Refuses a canon below 0, as the constructor does.
  void SetCanon(double canon);
  double GetValorAdicional() const { return valorAdicional_; }
  void SetValorAdicional(double valor) { valorAdicional_ = valor; }
  double GetCantidadInicial() const { return Tarea::GetCantidadInicial(); }
  double GetCantidadActualUbicacion() const;

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  double canon_ = 0.0;
  double valorAdicional_ = 0.0;
  bool esAcopio_ = false;
};

}  // namespace mdt
