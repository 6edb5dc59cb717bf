// What a ~D or ~Y record does to the working database: the routing by pass and kind of parent,
// the refusal of percentage parents and the percentage matching (a unit's own decomposition is in
// descomposicion_unidad.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "core/texto_numerico.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_descomposicion.h"
#include "validator/valores_linea.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

// Each step advances the last character through 0-9, A-Z, a-z and back to 0. A 'z' becomes '0' and
// carries one place to the left. Any character outside those ranges is left as it is and also
// carries. For example, "AB9" gives "ABA", and "Az" gives "B0". When every place carries, the
// original code with "0" appended is returned, so "zz" gives "zz0".
std::string RegistroDescomposicion::SiguienteCodigo(const std::string& codigo) {
  std::string siguiente = codigo;
  for (std::size_t k = siguiente.size(); k-- > 0;) {
    const char c = siguiente[k];
    char nuevo = c;
    if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y'))
      nuevo = static_cast<char>(c + 1);
    else if (c == '9')
      nuevo = 'A';
    else if (c == 'Z')
      nuevo = 'a';
    else if (c == 'z')
      nuevo = '0';
    siguiente[k] = nuevo;
    if (nuevo != '0' && nuevo != c) return siguiente;
  }
  return codigo + "0";
}

// The record is applied only at the pass its parent's kind belongs to: units at pass 2, budgets
// and chapters at pass 3. The result tells whether this pass was that pass, even if a rejection
// then ended the record.
bool RegistroDescomposicion::AplicarObra(Obra& obra, ListaAcotada<std::string>& errores,
                                         EjecucionValidacion& ejecucion, int pasada) {
  if (!valido_) return false;
  bool aplicado = false;
  try {
    const std::string raiz = ejecucion.CodigoRaiz();
    ejecucion.AnticiparCodigo(codigoPadre_);
    // A parent that is a percentage throws rechazo_descomposicion, caught below with nothing
    // applied. A parent that is an element becomes a unit here, so the unit lookup further down
    // finds it.
    ComprobarPorcentaje(codigoPadre_, errores, ejecucion);
    const std::string_view padre = codigoPadre_;
    // With a root of "OBRA", both "OBRA" and "OBRA##" name the material budget. "OBRA#" instead
    // takes the chapter branch, with its mark cut.
    if (padre.starts_with(raiz) && (padre.size() == raiz.size() || padre.substr(raiz.size()) == "##")) {
      if (pasada != 3) return false;
      aplicado = true;
      Retenido<Presupuesto> material(obra.PresupuestoEjecucionMaterial());
      if (material) AplicarPresupuesto(*material, errores, ejecucion);
      return aplicado;
    }
    if (TerminaEn(codigoPadre_, "#")) {
      if (pasada != 3) return false;
      // The code is cut at its first '#', so "C01#" is looked up as "C01".
      codigoPadre_ = codigoPadre_.substr(0, codigoPadre_.find('#'));
      Retenido<CapituloPresupuesto> capitulo(ejecucion.BuscarCapituloPresupuesto(PtString(codigoPadre_)));
      if (!capitulo) return false;
      aplicado = true;
      AplicarCapitulo(*capitulo, errores, ejecucion);
      return aplicado;
    }
    // The found unit is held, so it is released on every path, the rethrow included. At passes
    // other than 2 the unit code still returns here, so it never falls through to the chapter and
    // budget lookups.
    if (UnidadDeObra* unidad = ejecucion.BuscarUnidad(PtString(codigoPadre_))) {
      if (pasada == 2) {
        aplicado = true;
        try {
          AplicarUnidad(*unidad, errores, ejecucion);
        } catch (...) {
          unidad->Forget();
          throw;
        }
      }
      unidad->Forget();
      return aplicado;
    }
    if (pasada != 3) return false;
    aplicado = true;
    // Chapters are tried first, then work budgets, then lump-sum budgets. A code that names none
    // of these still counts as applied.
    if (Retenido<CapituloPresupuesto> capitulo(ejecucion.BuscarCapituloPresupuesto(PtString(codigoPadre_)));
        capitulo) {
      AplicarCapitulo(*capitulo, errores, ejecucion);
    } else if (Retenido<Presupuesto> presupuesto(ejecucion.BuscarPresupuestoObra(PtString(codigoPadre_)));
               presupuesto) {
      AplicarPresupuesto(*presupuesto, errores, ejecucion);
    } else if (Presupuesto* alzado = ejecucion.BuscarPresupuesto(PtString(codigoPadre_))) {
      AplicarPresupuesto(*alzado, errores, ejecucion);
    }
    return aplicado;
  } catch (const rechazo_descomposicion&) {
    return aplicado;
  } catch (const error_datos&) {
    // A structure the file makes impossible (a chapter copied into itself) ends the record only.
    return aplicado;
  }
}

// Bank files have no passes: a unit parent takes its decomposition at once, and anything else is
// treated as a unit chapter.
void RegistroDescomposicion::AplicarBanco(Banco& banco, ListaAcotada<std::string>& errores,
                                          EjecucionValidacion& ejecucion) {
  if (!valido_) return;
  try {
    ComprobarPorcentaje(codigoPadre_, errores, ejecucion);
    if (UnidadDeObra* unidad = ejecucion.BuscarUnidad(PtString(codigoPadre_))) {
      try {
        AplicarUnidad(*unidad, errores, ejecucion);
      } catch (...) {
        unidad->Forget();
        throw;
      }
      unidad->Forget();
      return;
    }
    // A single mark is cut ("C01#" gives "C01"). A code ending in "##" is searched as it stands.
    if (TerminaEn(codigoPadre_, "#") && !TerminaEn(codigoPadre_, "##"))
      codigoPadre_ = codigoPadre_.substr(0, codigoPadre_.find('#'));
    PtAllSet* capitulos = banco.CapitulosUnidades();
    if (!capitulos || capitulos->GetNum() == 0) return;
    // An object of another class found under the code is released, and nothing is applied.
    PtObject* hallado = banco.BuscarCapituloUnidadesPorCodigo(PtString(codigoPadre_));
    Retenido<CapituloUnidades> capitulo(dynamic_cast<CapituloUnidades*>(hallado));
    if (!capitulo && hallado) hallado->Forget();
    if (capitulo) AplicarCapituloBanco(*capitulo, ejecucion);
  } catch (const rechazo_descomposicion&) {
  }
}

void RegistroDescomposicion::ComprobarPorcentaje(const std::string& codigo,
                                                 ListaAcotada<std::string>& errores,
                                                 EjecucionValidacion& ejecucion) {
  // The element comes back held. It is released here when a unit of the code already exists.
  if (Elemento* elemento = ejecucion.BuscarElemento(codigo)) {
    // An element made for a unit's line that named the unit itself stands beside that unit: the
    // unit rules find the unit, and a second unit of the code is never made.
    if (UnidadDeObra* unidad = ejecucion.BuscarUnidad(PtString(codigo))) {
      unidad->Forget();
      elemento->Forget();
      return;
    }
    ejecucion.ConvertirEnUnidad(codigo, elemento);
    return;
  }
  // Only an exact code match counts, and the match is released before the error is raised.
  const auto porcentaje = ejecucion.BuscarPorcentajeExacto(codigo);
  if (!porcentaje) return;
  porcentaje->Forget();
  errores.Anadir(
      "Se intenta a\xF1"
      "adir descompuestos a un porcentaje.");  // añadir
  throw rechazo_descomposicion{};
}

Porcentaje* RegistroDescomposicion::CasarPorcentaje(Porcentaje& nombrado, const std::string& codigo,
                                                    double rendimiento, bool fino,
                                                    EjecucionValidacion& ejecucion) {
  // The line's yield is a fraction, while the percentage holds a percent, so both are compared in
  // percent at the percentage's decimals. With 2 decimals, a yield of 0.155 gives 15.5, which
  // matches a stored 15.5.
  const int decimales = nombrado.Decimales();
  const double v = fino ? RedondearDecimalesFino(rendimiento * 100.0, decimales)
                        : RedondearDecimales(rendimiento * 100.0, decimales);
  const double p = RedondearDecimales(nombrado.Valor(0), decimales);
  if (p == v) {
    nombrado.Remember();
    return &nombrado;
  }
  const PtString resumen = nombrado.ObtenerResumen();
  std::string c = codigo;
  // Successor codes are tried in turn, "P1", "P2" and so on up to "P9", "PA". An existing
  // percentage is reused only when its unrounded first value equals v; otherwise a new one is made
  // under the first free code.
  for (;;) {
    c = SiguienteCodigo(c);
    if (Porcentaje* existente = ejecucion.BuscarPorcentajeExacto(c)) {
      if (existente->Valor(0) == v) return existente;
      existente->Forget();
      continue;
    }
    // The new percentage copies the summary and holds v followed by two zero values. It is
    // registered in the run, so a later line with the same yield finds it.
    auto* derivado = new Porcentaje();
    derivado->AsignarCodigo(PtString(c));
    derivado->AsignarResumen(resumen);
    int estado = derivado->Assign(base_);
    if (estado == 0) {
      derivado->AnadirValor(v);
      derivado->AnadirValor(0.0);
      derivado->AnadirValor(0.0);
      estado = derivado->Store(0);
    }
    if (estado != 0) {
      derivado->Forget();
      ComprobarEstadoBase(estado);
    }
    ejecucion.RegistrarPorcentaje(c, derivado);
    return derivado;
  }
}
