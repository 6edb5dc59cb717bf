// Arithmetic of money amounts and its rounding rules.
#include "core/dinero.h"

#include "core/redondeo.h"

// Exactly zero, including -0.0 (which compares equal to 0.0), is stored as given and skips
// rounding, so -0.0 keeps its sign.
Dinero::Dinero(double valor, std::uint8_t decimales)
    : decimales_(decimales), valor_(valor == 0.0 ? valor : RedondearDecimales(valor, decimales)) {}

// Sets the fields after default construction, so no rounding happens; the new-amount operations
// below rely on this to store their own result unchanged.
Dinero Dinero::Crudo(double valor, std::uint8_t decimales) {
  Dinero d;
  d.decimales_ = decimales;
  d.valor_ = valor;
  return d;
}

double Dinero::Redondear(double valor, std::uint8_t decimales) {
  return RedondearDecimales(valor, decimales);
}
double Dinero::RedondearFino(double valor, std::uint8_t decimales) {
  return RedondearDecimalesFino(valor, decimales);
}

void Dinero::PonerValorEntero(int valor) {
  if (static_cast<double>(valor) != valor_) valor_ = valor;
}

void Dinero::PonerValor(double valor) {
  // An equal value is left as held even when not rounded to the current decimals: after
  // PonerDecimales(0), a held 2.5 stays 2.5 when PonerValor(2.5) is called.
  if (valor != valor_) valor_ = Redondear(valor, decimales_);
}

Dinero& Dinero::Asignar(const Dinero& otro) {
  if (otro.valor_ != valor_) valor_ = Redondear(otro.valor_, decimales_);
  return *this;
}

Dinero& Dinero::Sumar(const Dinero& otro) {
  valor_ = Redondear(valor_ + otro.valor_, decimales_);
  return *this;
}

Dinero& Dinero::Restar(const Dinero& otro) {
  valor_ = Redondear(valor_ - otro.valor_, decimales_);
  return *this;
}

Dinero& Dinero::Multiplicar(double factor) {
  valor_ = Redondear(valor_ * factor, decimales_);
  return *this;
}

Dinero& Dinero::Dividir(double divisor) {
  // A zero divisor is the only case tested here; the const quotients below do not test it.
  if (divisor != 0.0) valor_ = Redondear(valor_ / divisor, decimales_);
  return *this;
}

Dinero& Dinero::Incrementar() {
  valor_ += 1.0;
  return *this;
}

Dinero& Dinero::Decrementar() {
  valor_ -= 1.0;
  return *this;
}

Dinero Dinero::operator++(int) {
  // Copy construction keeps both value and decimals; assignment would keep the target's decimals
  // instead.
  Dinero antes(*this);
  Incrementar();
  return antes;
}

Dinero Dinero::operator--(int) {
  Dinero antes(*this);
  Decrementar();
  return antes;
}

Dinero Dinero::Suma(const Dinero& otro) const {
  // The sum is rounded to the own decimals, but the result is labelled 2: an amount with 4
  // decimals gives a 4-decimal value that later in-place operations round to 2.
  return Crudo(Redondear(valor_ + otro.valor_, decimales_), 2);
}
Dinero Dinero::Diferencia(const Dinero& otro) const { return Crudo(valor_ - otro.valor_, 2); }
Dinero Dinero::ProductoEntero(int factor) const { return Crudo(factor * valor_, 2); }
Dinero Dinero::Producto(double factor) const { return Crudo(Redondear(valor_ * factor, decimales_), 2); }
// valor_ is a double, so the division is not integer division; a divisor of 0 gives an infinity.
Dinero Dinero::CocienteEntero(int divisor) const { return Crudo(Redondear(valor_ / divisor, decimales_), 2); }
Dinero Dinero::CocienteReal(double divisor) const {
  return Crudo(Redondear(valor_ / divisor, decimales_), 2);
}
Dinero Dinero::Cociente(const Dinero& otro) const { return Crudo(valor_ / otro.valor_, 2); }

Dinero ProductoDinero(double factor, const Dinero& importe) { return importe.Producto(factor); }
