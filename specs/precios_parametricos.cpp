// The price table of a stored parametric concept: the prices of a group of five combinations.
#include "persistence/excepciones_persistencia.h"
#include "specs/concepto_parametrico.h"
#include "specs/generador_parametrico.h"

PtString ConceptoParametrico::PreciosGrupoDeCinco(const std::vector<PtString>& combinaciones, int grupo,
                                                  std::vector<PtString>& precios) {
  precios.clear();
  if (grupo < 0 || grupo >= NumeroGruposDeCinco(combinaciones)) return {};
  PtBase* base = GetBase();
  GeneradorParametrico generador(base, base);
  const std::size_t primera = static_cast<std::size_t>(grupo) * 5;
  for (std::size_t k = primera; k < primera + 5 && k < combinaciones.size(); ++k) {
    AplicarCombinacion(combinaciones[k]);
    const PtString codigo = CodigoCombinacion();
    Dinero precio(0.0, 2);
    {
      // Whatever the computation builds goes with the transaction, also when it raises.
      PtTransaction transaccion(base);
      ComprobarEstadoBase(transaccion.Status());
      generador.Valores(codigo, &precio, true);
    }
    precios.push_back(PtString(precio.Valor()));
  }
  std::string marca = combinaciones[primera].Narrow();
  if (!marca.empty()) marca.back() = '?';
  return PtString(marca.c_str());
}
