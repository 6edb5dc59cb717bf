// A money amount: a double kept to a number of decimals, rounded by most of its arithmetic.
// In-place operations round to the object's own decimals and keep them; operations that answer a
// new amount report 2 decimals, whatever they rounded to.
#pragma once

#include <cstdint>
#include <tuple>

class Dinero {
 public:
  // 0.0 with 2 decimals.
  Dinero() = default;
  // The integer as it is, not rounded.
  Dinero(int valor, std::uint8_t decimales) : decimales_(decimales), valor_(valor) {}
  Dinero(long valor, std::uint8_t decimales) : decimales_(decimales), valor_(static_cast<double>(valor)) {}
  // The value rounded to the decimals; exactly 0.0 stays 0.0.
  Dinero(double valor, std::uint8_t decimales);
  Dinero(const Dinero&) = default;
  ~Dinero() = default;

  static Dinero DineroDeEntero(int valor, std::uint8_t decimales) { return Dinero(valor, decimales); }
  static Dinero DineroDeLargo(long valor, std::uint8_t decimales) { return Dinero(valor, decimales); }
  static Dinero DineroRedondeado(double valor, std::uint8_t decimales) { return Dinero(valor, decimales); }

  std::uint8_t Decimales() const { return decimales_; }
  // Changes the decimals only: the value is not rounded again.
  void PonerDecimales(std::uint8_t decimales) { decimales_ = decimales; }
  double Valor() const { return valor_; }
  // Stores the integer, not rounded, when it differs from the held value.
  void PonerValorEntero(int valor);
  // Stores the value rounded to the own decimals when it differs from the held value.
  void PonerValor(double valor);

  // Takes the other's value rounded to the own decimals, when it differs from the held value; the
  // other's decimals are NOT taken. Copy construction, in contrast, copies both.
  Dinero& Asignar(const Dinero& otro);
  Dinero& operator=(const Dinero& otro) { return Asignar(otro); }

  // In place, rounded to the own decimals.
  Dinero& Sumar(const Dinero& otro);
  Dinero& Restar(const Dinero& otro);
  Dinero& Multiplicar(double factor);
  // A divisor of 0.0 leaves the value unchanged.
  Dinero& Dividir(double divisor);
  Dinero& operator+=(const Dinero& otro) { return Sumar(otro); }
  Dinero& operator-=(const Dinero& otro) { return Restar(otro); }
  Dinero& operator*=(double factor) { return Multiplicar(factor); }
  Dinero& operator/=(double divisor) { return Dividir(divisor); }

  // Add or take 1.0, not rounded.
  Dinero& Incrementar();
  Dinero& Decrementar();
  Dinero& operator++() { return Incrementar(); }
  Dinero operator++(int);
  Dinero& operator--() { return Decrementar(); }
  Dinero operator--(int);

  // The value with its sign flipped, own decimals, not rounded.
  Dinero Opuesto() const { return Crudo(-valor_, decimales_); }
  Dinero operator-() const { return Opuesto(); }

  // New amounts with 2 decimals. Rounded to the own decimals: Suma, Producto, CocienteEntero,
  // CocienteReal. Not rounded: Diferencia, ProductoEntero, Cociente. The quotients do not test
  // the divisor: dividing by zero gives an infinity (NaN for 0 / 0).
  Dinero Suma(const Dinero& otro) const;
  Dinero Diferencia(const Dinero& otro) const;
  Dinero ProductoEntero(int factor) const;
  Dinero Producto(double factor) const;
  Dinero CocienteEntero(int divisor) const;
  Dinero CocienteReal(double divisor) const;
  Dinero Cociente(const Dinero& otro) const;
  Dinero CocienteDinero(const Dinero& otro) const { return Cociente(otro); }

  Dinero operator+(const Dinero& otro) const { return Suma(otro); }
  Dinero operator-(const Dinero& otro) const { return Diferencia(otro); }
  Dinero operator*(int factor) const { return ProductoEntero(factor); }
  Dinero operator*(double factor) const { return Producto(factor); }
  Dinero operator/(int divisor) const { return CocienteEntero(divisor); }
  Dinero operator/(long divisor) const { return CocienteReal(static_cast<double>(divisor)); }
  Dinero operator/(double divisor) const { return CocienteReal(divisor); }
  Dinero operator/(float divisor) const { return CocienteReal(divisor); }
  Dinero operator/(const Dinero& otro) const { return Cociente(otro); }

  // Equal when both the values and the decimals are equal.
  bool Igual(const Dinero& otro) const { return valor_ == otro.valor_ && decimales_ == otro.decimales_; }
  bool Distinto(const Dinero& otro) const { return !Igual(otro); }
  // Order by value only; the decimals are ignored.
  bool Mayor(const Dinero& otro) const { return valor_ > otro.valor_; }
  bool Menor(const Dinero& otro) const { return valor_ < otro.valor_; }
  bool MayorOIgual(const Dinero& otro) const { return valor_ >= otro.valor_; }
  bool MenorOIgual(const Dinero& otro) const { return valor_ <= otro.valor_; }
  bool operator==(const Dinero& otro) const { return Igual(otro); }
  bool operator!=(const Dinero& otro) const { return Distinto(otro); }
  bool operator>(const Dinero& otro) const { return Mayor(otro); }
  bool operator<(const Dinero& otro) const { return Menor(otro); }
  bool operator>=(const Dinero& otro) const { return MayorOIgual(otro); }
  bool operator<=(const Dinero& otro) const { return MenorOIgual(otro); }

  // The fields of an amount stored inside a persistent value: the decimals, then the value.
  static constexpr auto PtFields() { return std::make_tuple(&Dinero::decimales_, &Dinero::valor_); }

  static double Redondear(double valor, std::uint8_t decimales);
  static double RedondearFino(double valor, std::uint8_t decimales);

 private:
  static Dinero Crudo(double valor, std::uint8_t decimales);

  std::uint8_t decimales_ = 2;
  double valor_ = 0.0;
};

// factor × amount: not rounded, 2 decimals.
inline Dinero operator*(int factor, const Dinero& importe) { return importe.ProductoEntero(factor); }
// factor × amount rounded to the amount's decimals, 2 decimals.
Dinero ProductoDinero(double factor, const Dinero& importe);
inline Dinero operator*(double factor, const Dinero& importe) { return ProductoDinero(factor, importe); }
