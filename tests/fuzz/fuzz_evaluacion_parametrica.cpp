// libFuzzer entry point for the evaluation of a parametric description: the input's first line is
// a combination of option letters, the rest a .bc3 text whose first ~P record is read
// (`RegistroParametrico::Leer`) and filed into a parametric concept as a bank files it. The
// combination is then applied and everything a combination gives is worked out: the code, the
// texts from their templates, the values, the error statements, the percentage line and every
// decomposition line; a family of few combinations also has all of them tried.
// What must hold: each of these evaluates, or is refused with the calculator's own errors
// (error_expresion; std::invalid_argument for a definition it cannot declare) or the data error of
// too many parameters (error_datos); anything else (a crash, a sanitizer report, another
// exception) is a fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_evaluacion_parametrica/.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calculator/error_expresion.h"
#include "core/lista_acotada.h"
#include "core/literales.h"
#include "fiebdc/busqueda_registro.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/registro_parametrico.h"
#include "models/registro_clases_modelos.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/objectdb.h"
#include "specs/concepto_parametrico.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"

namespace {

// The most combinations tried one by one: the odometer over a larger family is the cost of the
// family, not a fault.
constexpr long kMaximoCombinaciones = 64;

// The record's lists filed into the concept as a bank files them.
void Archivar(const RegistroParametrico& registro, ConceptoParametrico& concepto) {
  concepto.AsignarResumen(registro.Resumen());
  concepto.AsignarComentario(registro.Comentario());
  concepto.AsignarTextoParametrico(registro.Texto());
  concepto.AsignarClaves(registro.Claves());
  concepto.AsignarTextoPliego(registro.Pliego());
  concepto.AsignarComercial(registro.Comercial());
  concepto.AsignarLineaDosPuntos(registro.LineaDosPuntos());
  concepto.AsignarLineaPorcentaje(registro.LineaPorcentaje());
  for (int i = 0; i < registro.Nombres().Numero(); ++i) concepto.AnadirParametro(registro.Nombres()[i]);
  for (int i = 0; i < registro.Valores().Numero(); ++i) concepto.AnadirOpciones(registro.Valores()[i]);
  for (int i = 0; i < registro.Asignaciones().Numero(); ++i) {
    const std::string linea = registro.Asignaciones()[i].Narrow();
    if (linea.size() > 1 && linea[1] == 'E')
      concepto.AnadirLineaError(linea);
    else
      concepto.AnadirDefinicion(linea);
  }
  for (int i = 0; i < registro.Condiciones().Numero(); ++i)
    concepto.AnadirLineaDescomposicion(registro.Condiciones()[i]);
}

// Each step evaluates or is refused with one of the errors the evaluation may give.
template <class Paso>
void Probar(Paso paso) {
  try {
    paso();
  } catch (const error_expresion&) {
  } catch (const std::invalid_argument&) {  // a definition the calculator cannot declare
  } catch (const error_datos&) {
  }
}

void Evaluar(ConceptoParametrico& concepto, const std::string& letras) {
  Probar([&] { concepto.AplicarCombinacion(PtString(letras)); });
  Probar([&] { concepto.CodigoCombinacion(); });
  Probar([&] { concepto.ResumenCombinacion(); });
  Probar([&] { concepto.TextoCombinacion(); });
  Probar([&] { concepto.ClavesCombinacion(); });
  Probar([&] { concepto.PliegoCombinacion(); });
  Probar([&] { concepto.CalcularLineaDosPuntos(); });
  Probar([&] { concepto.CalcularLineaPorcentaje(); });
  Probar([&] {
    PtString mensaje;
    concepto.CombinacionInvalida(mensaje);
  });
  for (int n = 0; n < concepto.NumeroLineasDescomposicion(); ++n)
    Probar([&] { concepto.LineaDescomposicionCombinacion(n); });
  long combinaciones = 1;
  for (int i = 0; i < concepto.NumeroParametros() && combinaciones <= kMaximoCombinaciones; ++i)
    combinaciones *= concepto.NumeroOpciones(i);
  if (combinaciones <= kMaximoCombinaciones) Probar([&] { concepto.GenerarCombinaciones(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const EnCarpeta carpeta;
  static const bool iniciado = [] {
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    return InitPOET() == 0;
  }();
  if (!iniciado) std::abort();
  const std::string_view entrada(reinterpret_cast<const char*>(datos), tamano);
  const std::size_t fin = entrada.find('\n');
  const std::string letras(entrada.substr(0, fin == std::string_view::npos ? entrada.size() : fin));
  const std::string_view texto = fin == std::string_view::npos ? std::string_view() : entrada.substr(fin + 1);
  const std::string fichero = (CarpetaFuzz() / "evaluacion.bc3").string();
  {
    std::ofstream salida(fichero, std::ios::binary | std::ios::trunc);
    salida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
  }
  ListaAcotada<std::string> errores;
  LectorFiebdc lector(true);
  lector.PonerListaErrores(&errores);
  lector.Abrir(fichero, 1);
  lector.Rebobinar();
  lector.LeerCaracter();
  while (BuscarInicioRegistro(lector)) {
    const char letra = lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    if (letra != 'P' && letra != 'p') continue;
    RegistroParametrico registro(nullptr);
    registro.Leer(lector, errores);
    if (!registro.Valido()) break;
    ConceptoParametrico concepto(registro.Codigo().Narrow().c_str());
    Archivar(registro, concepto);
    Evaluar(concepto, letras);
    break;
  }
  lector.Cerrar();
  return 0;
}
