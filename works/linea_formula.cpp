// LineaFormula: the formula's partial through the calculator, the text that stands for "MED" and
// the copies.
#include "works/linea_formula.h"

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "calculator/calculadora.h"
#include "calculator/numero_texto.h"
#include "core/redondeo.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/clases_obras.h"
#include "works/medicion_recorrido.h"

KALVIO_CLASE(LineaFormula, LineaMedicion);

namespace {

// Replaces every non-overlapping occurrence from left to right. The search resumes after the
// replaced text, so "MEDMED" yields two replacements and text inserted from `nuevo` is never
// scanned again. It is called here only with "MED".
std::string ReemplazarEnLinea(const std::string& texto, const std::string& viejo, const std::string& nuevo) {
  std::string resultado;
  size_t desde = 0;
  for (size_t p = texto.find(viejo); p != std::string::npos; p = texto.find(viejo, desde)) {
    resultado.append(texto, desde, p - desde);
    resultado += nuevo;
    desde = p + viejo.size();
  }
  resultado.append(texto, desde, std::string::npos);
  return resultado;
}

// Fixed notation with the decimals, independent of the process locale.
std::string TextoFijo(double valor, int decimales) {
  // 1024 bytes hold the largest double's 309 integer digits plus the sign, the point and up to 255
  // decimals.
  char buffer[1024];
  const auto resultado =
      std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, decimales);
  // If the conversion still fails, the text reads "0", the same as for a line without a source.
  if (resultado.ec != std::errc()) return "0";
  return std::string(buffer, resultado.ptr);
}

// The referred measurements being totalled on this thread: a source whose lines refer back to a
// measurement already in the chain reads 0 instead of recursing.
thread_local std::vector<const Medicion*> enCurso;

}  // namespace

PtString LineaFormula::TextoMedicionReferida() {
  std::string texto = "0";
  Retenido<Medicion> propia(ObtenerMedicion());
  if (!propia) return PtString(texto);
  Retenido<Medicion> origen(propia->Origen());
  // A measurement whose source is itself would recurse at once, so it reads 0 without entering the
  // chain.
  if (!origen || origen.get() == propia.get()) return PtString(texto);
  // A linear scan of the chain: if A's lines refer to B and B's lines refer back to A, then B's
  // "MED" reads 0.
  for (const Medicion* m : enCurso)
    if (m == origen.get()) return PtString(texto);
  // Pushed before CalcularTotal so that nested calls from the source's own formula lines find it
  // in the chain.
  enCurso.push_back(origen.get());
  try {
    const double total = origen->CalcularTotal();
    // Popped before formatting and again on an exception so the thread's chain stays balanced. A
    // leftover entry would make every later "MED" on this thread that refers to that measurement
    // read 0.
    enCurso.pop_back();
    texto = TextoFijo(total, propia->ObtenerDecimales());
  } catch (...) {
    enCurso.pop_back();
    throw;
  }
  return PtString(texto);
}

// An empty formula gives empty text. A formula without "MED" comes back as the stored text,
// without a narrow and widen round trip. For example, "2*MED" with a referred total of 12.5 and 2
// decimals becomes "2*(12.50)".
PtString LineaFormula::TextoFormulaExpandido() {
  if (formula_.IsEmpty()) return PtString();
  const std::string formula = formula_.Narrow();
  if (formula.find("MED") == std::string::npos) return formula_;
  // The parentheses keep the total as one operand: "MED^2" with a total of -3 and 3 decimals
  // becomes "(-3.000)^2", not "-3.000^2".
  return PtString(ReemplazarEnLinea(formula, "MED", "(" + TextoMedicionReferida().Narrow() + ")"));
}

// With units 2 and formula "3+4", the partial is 14. With units 0, the partial is 7. The result is
// rounded to DSP decimals, stored in the member and then copied into the out-parameter.
void LineaFormula::CalcularParcialSinGuardar(double& parcial) {
  const double unidades = Valor(0);
  double calculado = unidades;
  if (!formula_.IsEmpty()) {
    const std::wstring expresion = TextoFormulaExpandido().Wide();
    Calculadora calculadora;
    const double numero = LeerNumero(calculadora.Evaluar(expresion));
    calculado = unidades != 0.0 ? numero * unidades : numero;
  }
  PonerParcial(RedondearDecimales(calculado, DecimalesDSP()));
  parcial = Parcial();
}

// CopiarEn stores the target without the formula. The formula is then set and stored again, so the
// stored record carries it.
void LineaFormula::CopiarEnLinea(LineaFormula* otra) {
  CopiarEn(otra);
  otra->formula_ = formula_;
  otra->Comprobar(otra->Store(0));
}

// The journal entry is recorded first. The new line is held by the guard, so an exception before
// Liberar releases it. It is stored once to get a record, then filled. AsegurarIdentificador gives
// the source an identifier that the copy then shares. The copy is stored again, and Liberar hands
// it to the caller.
Turno* LineaFormula::CopiarEnBaseRegistrando(PtBase* base, int modo) {
  RegistrarCopia(base, modo);
  auto* copia = NuevoEnBase<LineaFormula>(base);
  Retenido<LineaFormula> guardia(copia);
  copia->Comprobar(copia->Store(3));
  copia->CopiarCamposTurno(*this);
  Comprobar(AsegurarIdentificador());
  copia->AsignarIdentificador(ObtenerIdentificador());
  copia->CopiarDatosDe(*this);
  copia->formula_ = formula_;
  AnadirValoresA(*copia);
  copia->Comprobar(copia->Store(3));
  return guardia.Liberar();
}

// Unlike CopiarEnBaseRegistrando, this copy carries only the turn fields and the identifier: no
// code, comment, flags, formula or values.
Turno* LineaFormula::CopiarEnBase(PtBase* base) {
  auto* copia = NuevoEnBase<LineaFormula>(base);
  Retenido<LineaFormula> guardia(copia);
  copia->Comprobar(copia->Store(3));
  copia->CopiarCamposTurno(*this);
  Comprobar(AsegurarIdentificador());
  copia->AsignarIdentificador(ObtenerIdentificador());
  copia->Comprobar(copia->Store(3));
  return guardia.Liberar();
}

// The formula is copied only from another formula line. Copying from a plain line keeps this
// line's formula.
void LineaFormula::CopiarDesde(const Turno& otro) {
  LineaMedicion::CopiarDesde(otro);
  if (const auto* otra = dynamic_cast<const LineaFormula*>(&otro)) formula_ = otra->formula_;
}
