// What a ~D or ~Y record does to the working database: the routing by pass and kind of parent,
// the refusal of percentage parents, the percentage matching and the decomposition of a unit of
// work into the lines of its current process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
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

namespace {

constexpr const char* kElementoNoDefinido = "ELEMENTO NO DEFINIDO";

// Gives back a hold when the pointer is set.
void Soltar(PtObject* objeto) {
  if (objeto) objeto->Forget();
}

void Guardar(PtObject* objeto) { ComprobarEstadoBase(objeto->Store(0)); }

double Factor(const std::string& texto) { return FactorLinea(texto); }
double Rendimiento(const std::string& texto) { return RendimientoLinea(texto); }

// The parts of a ";"-list (a last part without ";" counts too).
std::vector<std::string> Partes(std::string_view texto) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    const std::size_t fin = texto.find(';', inicio);
    if (fin == std::string_view::npos) {
      if (inicio < texto.size()) partes.emplace_back(texto.substr(inicio));
      break;
    }
    partes.emplace_back(texto.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  return partes;
}

bool Contiene(const std::vector<std::string>& partes, const std::string& codigo) {
  for (const std::string& parte : partes)
    if (parte == codigo) return true;
  return false;
}

}  // namespace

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

bool RegistroDescomposicion::AplicarObra(Obra& obra, ListaAcotada<std::string>& errores,
                                         EjecucionValidacion& ejecucion, int pasada) {
  if (!valido_) return false;
  bool aplicado = false;
  try {
    const std::string raiz = ejecucion.CodigoRaiz();
    ejecucion.AnticiparCodigo(codigoPadre_);
    ComprobarPorcentaje(codigoPadre_, errores, ejecucion);
    const std::string_view padre = codigoPadre_;
    if (padre.starts_with(raiz) && (padre.size() == raiz.size() || padre.substr(raiz.size()) == "##")) {
      if (pasada != 3) return false;
      aplicado = true;
      Retenido<Presupuesto> material(obra.PresupuestoEjecucionMaterial());
      if (material) AplicarPresupuesto(*material, errores, ejecucion);
      return aplicado;
    }
    if (TerminaEn(codigoPadre_, "#")) {
      if (pasada != 3) return false;
      codigoPadre_ = codigoPadre_.substr(0, codigoPadre_.find('#'));
      Retenido<CapituloPresupuesto> capitulo(ejecucion.BuscarCapituloPresupuesto(PtString(codigoPadre_)));
      if (!capitulo) return false;
      aplicado = true;
      AplicarCapitulo(*capitulo, errores, ejecucion);
      return aplicado;
    }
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
    if (TerminaEn(codigoPadre_, "#") && !TerminaEn(codigoPadre_, "##"))
      codigoPadre_ = codigoPadre_.substr(0, codigoPadre_.find('#'));
    PtAllSet* capitulos = banco.CapitulosUnidades();
    if (!capitulos || capitulos->GetNum() == 0) return;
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
  for (;;) {
    c = SiguienteCodigo(c);
    if (Porcentaje* existente = ejecucion.BuscarPorcentajeExacto(c)) {
      if (existente->Valor(0) == v) return existente;
      existente->Forget();
      continue;
    }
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

void RegistroDescomposicion::AplicarUnidad(UnidadDeObra& unidad, ListaAcotada<std::string>& errores,
                                           EjecucionValidacion& ejecucion) {
  // 1. A decomposition of percentages only leaves the unit as it was.
  bool soloPorcentajes = codigos_.Numero() > 0;
  for (int i = 0; i < codigos_.Numero() && soloPorcentajes; ++i) {
    Porcentaje* porcentaje = ejecucion.BuscarPorcentaje(PtString(codigos_[i]));
    if (!porcentaje) soloPorcentajes = false;
    Soltar(porcentaje);
  }
  if (soloPorcentajes) {
    errores.Anadir("El descompuesto solo tiene porcentajes");
    return;
  }

  // 2. The current process, created with the ones before it when missing, emptied.
  auto* banco = pt::As<Banco>(ejecucion.BaseLocal()->ObtenerBanco());
  const int actual = banco ? banco->ProcesoActual() : 1;
  // A new process is listed unstored and written with the unit, its lines along, at the end of
  // the record: storing it empty first wrote it twice.
  bool procesoNuevo = false;
  const Proceso* ultimoNuevo = nullptr;
  while (unidad.Procesos().GetNum() < actual) {
    auto* nuevo = new Proceso();
    int estado = nuevo->Assign(base_);
    try {
      if (estado == 0) {
        nuevo->AsignarUnidadDeObra(&unidad);
        estado = unidad.Procesos().Append(nuevo);  // the list holds it until it is stored
      }
    } catch (...) {
      nuevo->Forget();
      throw;
    }
    nuevo->Forget();
    ComprobarEstadoBase(estado);
    procesoNuevo = true;
    ultimoNuevo = nuevo;  // the unit's list holds it
  }
  Proceso* proceso = unidad.ProcesoActual();
  if (!proceso) {
    if (procesoNuevo) Guardar(&unidad);
    return;
  }
  struct Linea {
    Consumo* consumo = nullptr;
    // The percentage text of the record line that made it, in the record's list, which stays as
    // it is while the record is applied.
    std::string_view porcentajes;
    std::string codigo;                 // its component's code, read while the component is at hand
    const Turno* componente = nullptr;  // the component it registered the process with
  };
  // The components' codes are read only by the percentage marks: a line whose code has a "%"
  // after a prefix the earlier lines' codes are compared with (an empty one takes them all), or a
  // percentage list of the later layout that names lines.
  bool conCodigos = false;
  for (int i = 0; i < porcentajes_.Numero() && !conCodigos; ++i) conCodigos = !porcentajes_[i].empty();
  for (int i = 0; i < codigos_.Numero() && !conCodigos; ++i) {
    const std::size_t signo = codigos_[i].find('%');
    conCodigos = signo != std::string::npos && signo > 0;
  }
  auto codigoDe = [conCodigos](const Turno& componente) {
    return conCodigos ? componente.ObtenerCodigo().Narrow() : std::string();
  };
  std::vector<Linea> lineas;
  lineas.reserve(static_cast<std::size_t>(codigos_.Numero()));
  // A process this record made is in no where-used list but those its earlier lines put it in: an
  // element no earlier line registered it with appends it without looking through its list (up to
  // a bound of lines, past which the list is looked through as before).
  constexpr std::size_t kLineasComparadas = 64;
  const bool procesoDelRegistro = procesoNuevo && proceso == ultimoNuevo;
  auto ausenteDe = [&](const ::Elemento& elemento, std::size_t anteriores) {
    if (!procesoDelRegistro || anteriores > kLineasComparadas) return false;
    const Turno* componente = &elemento;
    for (std::size_t k = 0; k < anteriores; ++k)
      if (lineas[k].componente == componente) return false;
    return true;
  };
  // (line code, code of the derived percentage it used)
  std::vector<std::pair<std::string, std::string>> derivados;
  auto liberar = [&] {
    for (Linea& l : lineas) l.consumo->Forget();
    proceso->Forget();
  };
  // The first flag bit no line of the process carries, read from the lines at hand when they are
  // all the process has (the process walks its list otherwise).
  auto marcaLibre = [&] {
    if (proceso->Consumos().GetNum() != static_cast<int>(lineas.size())) return proceso->MarcaLibre();
    int ocupadas = 0;
    for (const Linea& l : lineas) ocupadas |= l.consumo->Marcas();
    for (int bit = 0x8000; bit != 0; bit >>= 1)
      if ((ocupadas & bit) == 0) return bit;
    return static_cast<int>(Proceso::kSinMarcaLibre);
  };
  try {
    if (proceso->Consumos().GetNum() > 0 || proceso->TotalDesglose().Valor() != 0.0)
      proceso->VaciarDescomposicion();
    const bool buscar = ejecucion.HayElementos() || ejecucion.EsBancoDeDatos();
    // The units the record names, kept so that a decomposition that comes back to its unit is
    // named once every record is read: without lines every code (nothing stops such a file), with
    // them each code found as a unit, the one whose line the circle refuses too.
    std::vector<std::string> unidadesNombradas;
    if (!buscar)
      for (int k = 0; k < codigos_.Numero(); ++k) unidadesNombradas.push_back(codigos_[k]);
    // The lines' codes' hashes, their finds asked for ahead; a line removed leaves its hash too.
    std::vector<uint64_t>& hashes = ejecucion.AnticiparComponentes(codigos_);
    int decimalesFactor = -1;
    int decimalesRendimiento = -1;
    // `i` follows the lists, which lose a removed line; `linea` follows the record's lines, whose
    // percentage texts stay in place.
    for (int i = 0, linea = 0; i < codigos_.Numero(); ++linea) {
      if (!buscar) break;
      // The lists stay as they are while the line is made (a line removed leaves at once).
      const std::string& codigo = codigos_[i];
      double rendimiento = Rendimiento(rendimientos_[i]);
      Consumo* consumo = nullptr;
      Retenido<Elemento> elementoLinea;  // the line's element, held until the line registers with it
      std::string codigoComponente;
      bool inutilizable = false;
      bool quitada = false;
      for (;;) {
        const uint64_t hash = hashes[static_cast<std::size_t>(i)];
        if (Elemento* elemento = ejecucion.BuscarElemento(codigo, hash)) {
          elementoLinea.Recibir() = elemento;
          consumo = new Consumo(proceso, elemento);
          codigoComponente = codigoDe(*elemento);
          break;
        }
        if (UnidadDeObra* auxiliar = ejecucion.BuscarUnidad(codigo, hash)) {
          unidadesNombradas.push_back(codigo);
          if (proceso->ComprobarConsumoUnidad(auxiliar) == 1) {
            inutilizable = true;
          } else {
            consumo = new Consumo(proceso, auxiliar);
            codigoComponente = codigoDe(*auxiliar);
          }
          auxiliar->Forget();
          if (consumo) break;
        } else if (Porcentaje* nombrado = ejecucion.BuscarPorcentaje(codigo, hash)) {
          Porcentaje* usado = nullptr;
          try {
            usado = CasarPorcentaje(*nombrado, codigo, rendimiento, true, ejecucion);
          } catch (...) {
            nombrado->Forget();
            throw;
          }
          const bool derivado = usado != nombrado;
          nombrado->Forget();
          if (conCodigos || derivado) codigoComponente = usado->ObtenerCodigo().Narrow();
          if (derivado) derivados.emplace_back(codigo, codigoComponente);
          consumo = new Consumo(proceso, usado);
          usado->Forget();
          rendimiento = 0.0;
          break;
        }
        if (inutilizable) {
          if (CapituloPresupuesto* capitulo = ejecucion.BuscarCapituloPresupuesto(PtString(codigo))) {
            capitulo->Forget();
            errores.Anadir("Un capitulo no puede estar en el descompuesto de una unidad.");
            codigos_.Quitar(i);
            factores_.Quitar(i);
            rendimientos_.Quitar(i);
            hashes.erase(hashes.begin() + i);
            quitada = true;
            break;
          }
          auto* indefinido = new Elemento();
          int estado = indefinido->Assign(base_);
          if (estado == 0) {
            indefinido->AsignarCodigo(PtString(codigo));
            indefinido->AsignarResumen(PtString(kElementoNoDefinido));
            // Without a ~C record it has no price: it is priced 0, as a ~C record without one
            // would price it, so that the units using it can be priced.
            indefinido->AnadirPrecio(
                Precio(Dinero(0.0, static_cast<uint8_t>(indefinido->DecimalesPrecio()))));
            estado = indefinido->Store(0);
          }
          if (estado != 0) {
            indefinido->Forget();
            ComprobarEstadoBase(estado);
          }
          ejecucion.RegistrarElemento(codigo, indefinido);
          consumo = new Consumo(proceso, indefinido);
          codigoComponente = codigoDe(*indefinido);
          indefinido->Forget();
          // Composed whole, whatever the length of the codes.
          errores.Anadir("Se ha creado el elemento " + codigo +
                         " que no est\xE1 definido con un registro de tipo Concepto, pero que est\xE1 en el "
                         "descompuesto de la unidad " +
                         unidad.ObtenerCodigo().Narrow());  // está
          break;
        }
        ejecucion.ImportarConcepto(codigo);
        inutilizable = true;
      }
      if (quitada) continue;
      const std::string_view textoPorcentajes =
          linea < porcentajes_.Numero() ? std::string_view(porcentajes_[linea]) : std::string_view();
      ++i;
      // New lines are stored with the process at the end of the record, their factors already
      // rounded as the process keeps them; their components once at the end of the pass.
      const int estado = consumo->Assign(base_);
      if (estado != 0) {
        consumo->Forget();
        ComprobarEstadoBase(estado);
      }
      // Made in its place: the line's texts are not moved through a temporary.
      Linea& nueva = lineas.emplace_back();
      nueva.consumo = consumo;
      nueva.porcentajes = textoPorcentajes;
      nueva.codigo = std::move(codigoComponente);
      // Every line of the run has the same database, so the same decimals.
      if (decimalesFactor < 0) {
        decimalesFactor = consumo->DecimalesFactor();
        decimalesRendimiento = consumo->DecimalesRendimiento();
      }
      consumo->AsignarFactor(RedondearDecimales(Factor(factores_[i - 1]), decimalesFactor));
      consumo->PonerRendimiento(rendimiento, decimalesRendimiento);
      Turno* componente = elementoLinea
                              ? proceso->AnadirConsumoDiferido(consumo, *elementoLinea,
                                                               ausenteDe(*elementoLinea, lineas.size() - 1))
                              : proceso->AnadirConsumoDiferido(consumo);
      nueva.componente = componente;
      ejecucion.DiferirGuardado(componente);

      if (!consumo->TienePorcentaje()) continue;
      // The new line is the process's last: no later percentage line takes any of its marks, so
      // its free marks are its own.
      int marcas = consumo->Marcas();
      if (marcas == 0) {
        consumo->PonerMarcas(marcaLibre());
        marcas = consumo->Marcas();
      }
      const std::size_t signo = codigo.find('%');
      if (signo == std::string::npos) continue;
      const std::string prefijo = codigo.substr(0, signo);
      for (std::size_t k = 0; k + 1 < lineas.size(); ++k) {
        Consumo* anterior = lineas[k].consumo;
        if (lineas[k].codigo.rfind(prefijo, 0) == 0)
          anterior->PonerMarcas(anterior->Marcas() | marcas);
        else
          anterior->PonerMarcas(anterior->Marcas() & ~marcas);
      }
    }

    ejecucion.AnotarDescomposicionUnidad(unidad.ObtenerCodigo().Narrow(), std::move(unidadesNombradas));

    // 4. The later layout's lists: each line takes the marks of the later percentage lines
    // its own text names.
    if (porcentajes_.Numero() > 0) {
      for (std::size_t k = 0; k < lineas.size(); ++k) {
        int marcas = lineas[k].consumo->MarcasLibres();
        if (!lineas[k].porcentajes.empty()) {
          const std::vector<std::string> partes = Partes(lineas[k].porcentajes);
          for (std::size_t j = k + 1; j < lineas.size(); ++j) {
            Consumo* posterior = lineas[j].consumo;
            std::string codigoJ = lineas[j].codigo;
            for (const auto& [linea, derivado] : derivados) {
              if (derivado == codigoJ) {
                codigoJ = linea;
                break;
              }
            }
            // A percentage line also answers to its code with the "%" it lacks.
            const bool nombrada = Contiene(partes, codigoJ) ||
                                  (posterior->TienePorcentaje() && (codigoJ.empty() || codigoJ[0] != '%') &&
                                   Contiene(partes, "%" + codigoJ));
            if (nombrada) marcas |= posterior->MarcasLibres();
          }
        }
        lineas[k].consumo->PonerMarcas(marcas);
      }
    }
    // The quantity marks the process and its users once for the record; the process is stored
    // with its new lines, a new one with the unit that lists it (unless a store of a component
    // wrote it meanwhile: then both are stored).
    proceso->AsignarCantidad(1.0);
    if (procesoNuevo && !proceso->IsStored()) {
      Guardar(&unidad);
    } else {
      Guardar(proceso);
      if (procesoNuevo) Guardar(&unidad);
    }
    // A unit stored here is written with the users an earlier record gave it: the store the pass
    // kept for it is not needed (a later user keeps it again).
    if (procesoNuevo) ejecucion.OlvidarDiferido(&unidad);
    // The chapters' amounts price the unit from these: kept loaded for them, as written.
    std::vector<PtObject*> escritas;
    escritas.reserve(lineas.size());
    for (const Linea& l : lineas) escritas.push_back(l.consumo);
    ejecucion.RetenerDescomposicion(proceso, escritas);
  } catch (...) {
    liberar();
    throw;
  }
  liberar();
}
