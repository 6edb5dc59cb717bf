// Test scaffolding: a bank from the ~C and ~D records of a FIEBDC-3 file.
#include "tests/bank/cargador_corpus.h"

#include <charconv>
#include <map>
#include <set>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "core/decimales_fiebdc.h"
#include "tests/support/registros_fichero.h"

namespace {

// Empty text gives the default. std::from_chars leaves valor untouched when no number can be read,
// so unreadable text also gives the default, and only a leading number is read ("12x" gives 12).
double Numero(const std::string& texto, double porDefecto) {
  if (texto.empty()) return porDefecto;
  double valor = porDefecto;
  std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return valor;
}

std::string PrimerCodigo(const std::string& campo) { return Partir(campo, '\\')[0]; }

// A code ending in '#' is a chapter, and every reader below skips such codes.
bool EsCapitulo(const std::string& codigo) { return !codigo.empty() && codigo.back() == '#'; }

// Maps the first character of the type field: '1' or 'H' give 1, '3' or 'M' give 2, '2' or 'Q'
// give 3, and anything else (an empty field included) gives 4.
int TipoElemento(const std::string& tipo) {
  const char c = tipo.empty() ? ' ' : tipo[0];
  if (c == '1' || c == 'H') return 1;
  if (c == '3' || c == 'M') return 2;
  if (c == '2' || c == 'Q') return 3;
  return 4;
}

// The file's ~K applied as a validation run applies it: read in file mode for "2016", flagged as
// modified, the last count set to DI, handed to the bank in the stored form.
void AplicarRegistroK(const std::string& registro, PtBase* base) {
  const int version = IndiceVersionRegistroK("2016");
  DecimalesFiebdc fichero(true);
  // If the record cannot be read, the bank is left as it is.
  if (!fichero.LeerRegistroK(registro, version, true)) return;
  fichero.PonerModificado(true);
  fichero.PonerDecimalesUltimo(fichero.DecimalesDI());
  fichero.EscribirRegistroK(version, true);
  Banco* banco = ObtenerBanco(base);
  banco->PonerTipoMoneda(kMonedaEuroValidacion);
  banco->AsignarRegistroK(fichero.CopiarPtString());
  banco->Comprobar(banco->Store(0));
  banco->Forget();
}

}  // namespace

// Only ~C records with at least five fields are read, and the first record for a code wins. The
// price is the first backslash-separated value of field 4: "~C|A\B|m|r|12.5\3" gives A with price
// 12.5.
std::map<std::string, double> LeerPreciosFichero(const std::string& ruta) {
  std::map<std::string, double> precios;
  for (const std::string& registro : Registros(ruta)) {
    if (registro.rfind("~C|", 0) != 0) continue;
    const std::vector<std::string> campos = Partir(registro, '|');
    if (campos.size() < 5) continue;
    const std::string codigo = PrimerCodigo(campos[1]);
    if (codigo.empty() || EsCapitulo(codigo) || precios.count(codigo)) continue;
    precios[codigo] = Numero(PrimerCodigo(campos[4]), 0.0);
  }
  return precios;
}

std::vector<DescomposicionFichero> LeerDescomposiciones(const std::string& ruta) {
  std::vector<DescomposicionFichero> descomposiciones;
  for (const std::string& registro : Registros(ruta)) {
    if (registro.rfind("~D|", 0) != 0) continue;
    const std::vector<std::string> campos = Partir(registro, '|');
    // The chapter test is made on the whole field 1, while the stored code is its first
    // backslash-separated part.
    if (campos.size() < 3 || EsCapitulo(campos[1])) continue;
    DescomposicionFichero d{PrimerCodigo(campos[1]), {}};
    const std::vector<std::string> valores = Partir(campos[2], '\\');
    // Field 2 is read in triples of component, factor and yield; an incomplete final triple is
    // dropped and an empty component is skipped. "E1\2\0.5\E2\\3" gives E1 with factor 2 and yield
    // 0.5, and E2 with the default factor 1 and yield 3.
    for (size_t k = 0; k + 2 < valores.size(); k += 3)
      if (!valores[k].empty())
        d.lineas.push_back({valores[k], Numero(valores[k + 1], 1.0), Numero(valores[k + 2], 0.0)});
    descomposiciones.push_back(std::move(d));
  }
  return descomposiciones;
}

std::vector<DescomposicionFichero> CargarCorpus(const std::string& ruta, PtBase* base,
                                                const std::string& sufijo) {
  std::vector<DescomposicionFichero> descomposiciones = LeerDescomposiciones(ruta);
  // The suffix goes on both the decomposed code and every component code, so the lookups into the
  // concept map below match.
  for (auto& d : descomposiciones) {
    d.unidad += sufijo;
    for (auto& l : d.lineas) l.componente += sufijo;
  }
  // A code that has a decomposition becomes a unit; every other code becomes a percentage or an
  // element.
  std::set<std::string> compuestos;
  for (const auto& d : descomposiciones) compuestos.insert(d.unidad);
  std::map<std::string, Turno*> conceptos;  // held until the end
  // All writes happen inside one transaction that is committed at the end.
  PtTransaction lote(base);
  for (const std::string& registro : Registros(ruta)) {
    if (registro.rfind("~K|", 0) != 0) continue;
    std::string texto = registro;
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) texto.pop_back();
    AplicarRegistroK(texto, base);
    break;
  }
  for (const std::string& registro : Registros(ruta)) {
    if (registro.rfind("~C|", 0) != 0) continue;
    const std::vector<std::string> campos = Partir(registro, '|');
    // This pass needs seven fields, because it also reads the type field 6, while the price reader
    // needs only five.
    if (campos.size() < 7) continue;
    const std::string codigo = PrimerCodigo(campos[1]) + sufijo;
    // codigo equals the suffix only when the file's code is empty, so codigo[0] below is always
    // the first character of a non-empty file code. The chapter test uses the code without the
    // suffix, and a repeated code keeps its first record.
    if (codigo == sufijo || EsCapitulo(PrimerCodigo(campos[1])) || conceptos.count(codigo)) continue;
    Turno* concepto = nullptr;
    if (compuestos.count(codigo)) {
      concepto = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base);
    } else if (codigo[0] == '%') {
      auto* porcentaje = new Porcentaje();
      porcentaje->Assign(base);
      porcentaje->AnadirValor(Numero(PrimerCodigo(campos[4]), 0.0));
      concepto = porcentaje;
    } else {
      auto* elemento = new Elemento();
      elemento->Assign(base);
      elemento->AsignarTipo(TipoElemento(campos[6]));
      elemento->AnadirPrecio(
          Precio(Dinero(Numero(PrimerCodigo(campos[4]), 0.0), elemento->DecimalesPrecio())));
      concepto = elemento;
    }
    concepto->AsignarCodigo(codigo.c_str());
    concepto->AsignarUnidad(campos[2].c_str());
    concepto->AsignarResumen(campos[3].c_str());
    concepto->Comprobar(concepto->Store(0));
    conceptos[codigo] = concepto;
  }
  for (const auto& d : descomposiciones) {
    auto* unidad = dynamic_cast<UnidadDeObra*>(conceptos[d.unidad]);
    // Entries that do not hold a unit are skipped.
    if (!unidad) continue;
    Proceso* proceso = unidad->ProcesoActual();
    // The current process's decomposition is emptied first, so the lines are added exactly in file
    // order.
    proceso->VaciarDescomposicion();
    for (const LineaFichero& l : d.lineas) {
      // A component with no concept in the map gets no consumption, and neither does a unit for
      // which ComprobarConsumoUnidad answers non-zero; both lines are skipped.
      Turno* componente = conceptos.count(l.componente) ? conceptos[l.componente] : nullptr;
      Consumo* consumo = nullptr;
      if (auto* e = dynamic_cast<Elemento*>(componente)) {
        consumo = new Consumo(proceso, e);
      } else if (auto* p = dynamic_cast<Porcentaje*>(componente)) {
        consumo = new Consumo(proceso, p);
      } else if (auto* u = dynamic_cast<UnidadDeObra*>(componente);
                 u && proceso->ComprobarConsumoUnidad(u) == 0) {
        consumo = new Consumo(proceso, u);
      }
      if (!consumo) continue;
      // Each consumption is assigned to the base, added to the process, given the line's factor
      // and yield, stored and released.
      consumo->Assign(base);
      proceso->AnadirConsumo(consumo);
      consumo->AsignarFactor(l.factor);
      consumo->AsignarRendimiento(l.rendimiento);
      consumo->Comprobar(consumo->Store(0));
      consumo->Forget();
    }
    proceso->AsignarCantidad(1.0);
    proceso->Comprobar(proceso->Store(0));
    proceso->Forget();
  }
  // Every concept is stored again once the decompositions are in place, then released, ending the
  // holds kept since creation.
  for (auto& [codigo, concepto] : conceptos) {
    concepto->Comprobar(concepto->Store(0));
    concepto->Forget();
  }
  lote.Commit();
  return descomposiciones;
}
