// The budget a budget file's decompositions build at pass 3: the items and sub-chapters of a
// chapter, the chapters and items of a budget, and the auxiliary chapters that take the loose items.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/tabla_codigos.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "validator/ascendientes.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_descomposicion.h"
#include "validator/valores_linea.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/partida_base.h"
#include "works/partida_porcentaje.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

constexpr const char* kSuSubcapitulo = "Un capitulo no puede ser su subcapitulo";
constexpr const char* kDosCapitulos = "Un capitulo no puede ser subcapitulo de dos capitulos.";
constexpr const char* kPresupuestoYUnidad =
    "No se puede utilizar el mismo c\xF3"
    "digo para un presupuesto y una unidad";  // código
constexpr const char* kAuxiliarCapitulo = "CAP_AUXILIAR";
constexpr const char* kAuxiliarRaiz = "PREEJEMAT";
constexpr const char* kPresupuestoMaterial = "PREEJEMAT";
// The year of the format from which a chapter's decomposition line no longer multiplies it.
constexpr int32_t kVersionSinMultiplicador = 2007;

void Guardar(PtObject& objeto) { ComprobarEstadoBase(objeto.Store(0)); }

// Multiplier 1 of a chapter that a line places: factor x yield in files before 2007, else 1;
// multiplier 2 is always 1.
void PonerMultiplicadores(CapituloPresupuesto& capitulo, const std::string& factor,
                          const std::string& rendimiento, int32_t version) {
  capitulo.PonerFactor(
      version < kVersionSinMultiplicador ? FactorLinea(factor) * RendimientoLinea(rendimiento) : 1.0);
  capitulo.PonerRendimiento(1.0);
}

// The chapter's parent (held), null when none. The run sets the parent reference of every chapter
// it places, so an empty reference needs no search of the sub-chapter lists.
CapituloPresupuesto* Padre(CapituloPresupuesto& capitulo) {
  CapituloPresupuesto* padre = nullptr;
  const int estado = capitulo.Padre().Get(padre);
  if (estado == 0 && padre) return padre;
  if (padre) padre->Forget();
  if (estado == pt::kEmptyReference) return nullptr;
  return capitulo.CapituloPadre();
}

// The unit of the code (of HashCodigo `hash`); an element of the code first becomes one, after
// `antes`. Held, null when none.
template <class Antes>
UnidadDeObra* UnidadDeLinea(const std::string& codigo, uint64_t hash, EjecucionValidacion& ejecucion,
                            Antes&& antes) {
  if (UnidadDeObra* unidad = ejecucion.BuscarUnidad(codigo, hash)) return unidad;
  Elemento* elemento = ejecucion.BuscarElemento(codigo, hash);
  if (!elemento) return nullptr;
  try {
    antes();
  } catch (...) {
    elemento->Forget();
    throw;
  }
  ejecucion.ConvertirEnUnidad(codigo, elemento);
  return ejecucion.BuscarUnidad(codigo, hash);
}

UnidadDeObra* UnidadDeLinea(const std::string& codigo, EjecucionValidacion& ejecucion) {
  return UnidadDeLinea(codigo, HashCodigo(codigo), ejecucion, [] {});
}

// A new budget chapter of code `prefijo` followed by the smallest number from 1 that no budget
// chapter has, titled with the work's title, stored and kept in the run's index. Held.
CapituloPresupuesto* NuevoCapituloAuxiliar(const std::string& prefijo, EjecucionValidacion& ejecucion,
                                           PtBase* base) {
  std::string codigo;
  // Ends: the index holds finitely many chapters.
  for (long numero = 1;; ++numero) {
    codigo = prefijo + std::to_string(numero);
    Retenido<CapituloPresupuesto> existente(ejecucion.BuscarCapituloPresupuesto(PtString(codigo)));
    if (!existente) break;
  }
  Retenido<CapituloPresupuesto> auxiliar(new CapituloPresupuesto(PtString(codigo)));
  ComprobarEstadoBase(auxiliar->Assign(base));
  if (Obra* obra = ejecucion.BaseLocal() ? ejecucion.BaseLocal()->ObtenerObra() : nullptr)
    auxiliar->AsignarTitulo(obra->ObtenerTitulo());
  Guardar(*auxiliar);
  ejecucion.RegistrarCapituloPresupuesto(codigo, auxiliar.get());
  return auxiliar.Liberar();
}

// A new item assigned to the database (held).
template <class T, class... Args>
T* NuevaPartida(PtBase* base, Args&&... args) {
  Retenido<T> partida(new T(std::forward<Args>(args)...));
  if (partida->GetBase() == nullptr) ComprobarEstadoBase(partida->Assign(base));
  return partida.Liberar();
}

}  // namespace

void RegistroDescomposicion::AplicarCapitulo(CapituloPresupuesto& capitulo,
                                             ListaAcotada<std::string>& errores,
                                             EjecucionValidacion& ejecucion) {
  capitulo.Remember();
  Retenido<CapituloPresupuesto> retenido(&capitulo);
  int primera = -1;  // the line of the first item made
  // A new item appended to the list waits, unstored, for the chapter's store at the end, which
  // writes it with the chapter: the items take their identities in list order, which is the order
  // they were made. Whatever may give another object an identity first writes the waiting ones, one
  // by one as they were made, so every object takes the identity it took with a store per item.
  std::vector<Partida*> sinGuardar;  // held by the run (RetenerPartida)
  // As with a store per item, the ones after a store that fails stay unwritten.
  auto guardarPendientes = [&] {
    std::vector<Partida*> pendientes;
    pendientes.swap(sinGuardar);
    for (Partida* pendiente : pendientes) Guardar(*pendiente);
  };
  try {
    // The lines' codes' hashes, their finds asked for ahead; a line removed leaves its hash too.
    std::vector<uint64_t>& hashes = ejecucion.AnticiparComponentes(codigos_);
    for (int i = 0; i < codigos_.Numero();) {
      // Read in place: the line's code changes only once its item is made, and a removed line
      // leaves at once.
      const std::string& codigo = codigos_[i];
      const uint64_t hash = hashes[static_cast<std::size_t>(i)];
      Retenido<Partida> partida;
      bool porPosicion = true;
      // The item may wait for the chapter's store (a new chapter would take its identity first).
      bool diferible = capitulo.IsStored();
      if (Retenido<Porcentaje> nombrado(ejecucion.BuscarPorcentaje(codigo, hash)); nombrado) {
        guardarPendientes();  // the match may make a percentage
        Retenido<Porcentaje> usado(
            CasarPorcentaje(*nombrado, codigo, RendimientoLinea(rendimientos_[i]), false, ejecucion));
        auto* porcentaje = NuevaPartida<PartidaPorcentaje>(base_, &capitulo);
        partida.Recibir() = porcentaje;
        porcentaje->PonerPorcentaje(usado.get());
        porPosicion = false;
      } else if (Retenido<UnidadDeObra> unidad(UnidadDeLinea(codigo, hash, ejecucion, guardarPendientes));
                 unidad) {
        codigos_[i] = unidad->ObtenerCodigo().Narrow();
        partida.Recibir() = NuevaPartida<PartidaPrecio>(base_, &capitulo, unidad.get());
      } else if (Retenido<Presupuesto> referido(ejecucion.BuscarPresupuestoObra(PtString(codigo)));
                 referido) {
        guardarPendientes();
        diferible = false;
        partida.Recibir() = NuevaPartida<PartidaPresupuesto>(base_, &capitulo, referido.get());
      } else if (Presupuesto* alzado = ejecucion.BuscarPresupuesto(PtString(codigo))) {
        guardarPendientes();
        diferible = false;
        partida.Recibir() = NuevaPartida<PartidaAlzadaAJustificar>(base_, &capitulo, alzado);
        Guardar(*alzado);  // the flag the item set on it
      }

      if (partida) {
        if (porPosicion) {
          partida->PonerFactor(FactorLinea(factores_[i]));
          partida->PonerCantidad1(RendimientoLinea(rendimientos_[i]));
          if (i >= capitulo.Partidas().GetNum()) {
            capitulo.AnadirPartida(partida.get());
          } else {
            guardarPendientes();
            diferible = false;
            capitulo.InsertarPartida(partida.get(), i);
          }
        } else {
          capitulo.AnadirPartida(partida.get());
        }
        if (primera < 0) primera = i;
        if (diferible) {
          ejecucion.RetenerPartida(partida.get());
          sinGuardar.push_back(partida.get());
        } else {
          Guardar(*partida);
          ejecucion.RetenerPartida(partida.get());
        }
        ++i;
        continue;
      }

      guardarPendientes();  // a sub-chapter's parent may be repaired and stored

      Retenido<CapituloPresupuesto> sub(
          ejecucion.BuscarCapituloPresupuesto(PtString(SinMarcaCapitulo(codigo))));
      if (!sub) {
        ++i;
        continue;
      }
      if (sub.get() == &capitulo) {
        errores.Anadir(kSuSubcapitulo);
        ++i;
        continue;
      }
      if (Retenido<CapituloPresupuesto> padre(Padre(*sub)); padre) {
        if (padre.get() != &capitulo) {
          errores.Anadir(kDosCapitulos);
          codigos_.Quitar(i);
          factores_.Quitar(i);
          rendimientos_.Quitar(i);
          hashes.erase(hashes.begin() + i);
          continue;  // the next line takes this index
        }
        ++i;
        continue;
      }
      PonerMultiplicadores(*sub, factores_[i], rendimientos_[i], ejecucion.Version());
      // A chapter without sub-chapters stands above none: only one that has them is looked for
      // above this one.
      if (sub->TieneSubcapitulos() && EsAscendiente(Padre(capitulo), *sub, Padre)) {
        errores.Anadir(kSuSubcapitulo);
      } else if (i >= capitulo.Subcapitulos().GetNum()) {
        capitulo.AnadirSubcapitulo(sub.get());
      } else {
        capitulo.InsertarSubcapitulo(sub.get(), i);
      }
      // Written once, with its multipliers and, when it was placed, its parent and level: by its own
      // ~D when that comes later in the pass, else when the pass ends.
      sub->Remember();
      ejecucion.DiferirGuardado(sub.get());
      ++i;
    }
  } catch (...) {
    // The items made so far are written as a store per item would have left them; a failure in
    // writing them does not take the place of the one that ended the record.
    try {
      guardarPendientes();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the first failure is the one reported
    }
    throw;
  }

  if (capitulo.TieneSubcapitulosYPartidas()) {
    guardarPendientes();  // the auxiliary chapter takes an identity
    Retenido<CapituloPresupuesto> auxiliar(NuevoCapituloAuxiliar(kAuxiliarCapitulo, ejecucion, base_));
    if (primera < 0 || primera >= capitulo.Subcapitulos().GetNum())
      capitulo.AnadirSubcapitulo(auxiliar.get());
    else
      capitulo.InsertarSubcapitulo(auxiliar.get(), primera);
    Guardar(capitulo);
    std::vector<Retenido<Partida>> partidas;
    for (int k = 0; k < capitulo.Partidas().GetNum(); ++k) {
      Partida* p = nullptr;
      if (capitulo.Partidas().Get(p, k) == 0 && p) partidas.emplace_back(p);
    }
    for (const Retenido<Partida>& p : partidas) {
      capitulo.QuitarPartida(p.get());
      auxiliar->AnadirPartida(p.get());
      p->PonerCapituloPadre(auxiliar.get());
      Guardar(*p);
    }
    Guardar(*auxiliar);
    if (capitulo_) capitulo_->Forget();
    capitulo_ = auxiliar.Liberar();
  }
  // Its own store writes what a placing earlier in the pass left pending.
  ejecucion.OlvidarDiferido(&capitulo);
  Guardar(capitulo);
}

void RegistroDescomposicion::AplicarPresupuesto(Presupuesto& presupuesto, ListaAcotada<std::string>& errores,
                                                EjecucionValidacion& ejecucion) {
  ComprobarEstadoBase(presupuesto.Partidas().Clear());
  const bool material = presupuesto.Codigo().Narrow() == kPresupuestoMaterial;
  // The budget and the auxiliary chapter are stored however the lines end.
  auto terminar = [&] {
    if (capitulo_) Guardar(*capitulo_);
    Guardar(presupuesto);
  };
  // The chapters this record lists in the budget. The budget is written once, when the record
  // ends (a store per chapter wrote its whole chapter list each time), so a chapter listed here
  // is not yet found listed through the database: a later line that names it again finds it here.
  std::unordered_set<const CapituloPresupuesto*> listados;
  // A line that fails ends the record with what the lines before it listed written, as a store per
  // chapter left it; a failure in writing it does not take the place of the one reported.
  struct GuardarAlFallar {
    Presupuesto& presupuesto;
    int excepciones = std::uncaught_exceptions();
    ~GuardarAlFallar() {
      if (std::uncaught_exceptions() > excepciones) (void)presupuesto.Store(0);
    }
  } guardarAlFallar{presupuesto};
  for (int i = 0; i < codigos_.Numero(); ++i) {
    const std::string codigo = codigos_[i];
    Retenido<CapituloPresupuesto> e;
    if (material) e.Recibir() = ejecucion.BuscarCapituloPresupuesto(PtString(codigo));
    if (e || TerminaEn(codigo, "#")) {
      if (Retenido<UnidadDeObra> unidad(ejecucion.BuscarUnidad(PtString(codigo))); unidad) {
        terminar();
        errores.Anadir(kPresupuestoYUnidad);
        return;
      }
      if (!e) e.Recibir() = ejecucion.BuscarCapituloPresupuesto(PtString(SinMarcaCapitulo(codigo)));
      if (!e) continue;
      if (listados.contains(e.get())) continue;  // the budget holds it: nothing changes
      Retenido<Presupuesto> otro(e->ObtenerPresupuestoSegunReferencias());
      Retenido<CapituloPresupuesto> padre(Padre(*e));
      if (padre || (otro && otro.get() != &presupuesto)) {
        const PtString codigoCapitulo = e->ObtenerCodigo();
        Retenido<CapituloPresupuesto> copia(new CapituloPresupuesto(codigoCapitulo));
        ComprobarEstadoBase(copia->Assign(base_));
        Guardar(*copia);
        try {
          e->CopiarContenidoEn(copia.get());
        } catch (const error_datos&) {
          copia->Delete();  // no empty copy stays behind a copy the tree refused
          throw;
        }
        copia->PonerNivel(1);
        Guardar(*copia);
        presupuesto.AnadirCapitulo(copia.get());
        listados.insert(copia.get());
        if (material) {
          // The copy takes the chapter's place: lookups by code find it, and the chapter leaves
          // every list that names it before it goes.
          ejecucion.RegistrarCapituloPresupuesto(codigoCapitulo.Narrow(), copia.get());
          ejecucion.OlvidarDiferido(e.get());
          const int estado = e->Delete();
          if (estado != 0 && estado != pt::kNoSuchObject) ComprobarEstadoBase(estado);
        }
      } else if (!otro) {
        PonerMultiplicadores(*e, factores_[i], rendimientos_[i], ejecucion.Version());
        e->PonerNivel(1);  // a first-level chapter: the budget is found from it
        Guardar(*e);
        presupuesto.AnadirCapitulo(e.get());
        listados.insert(e.get());
      }
      continue;
    }

    Retenido<UnidadDeObra> unidad(UnidadDeLinea(codigo, ejecucion));
    if (material && !capitulo_) {
      capitulo_ = NuevoCapituloAuxiliar(kAuxiliarRaiz, ejecucion, base_);
      capitulo_->PonerNivel(1);
      Guardar(*capitulo_);
      presupuesto.AnadirCapitulo(capitulo_);
      Guardar(presupuesto);
    }
    const double factor = FactorLinea(factores_[i]);
    const double rendimiento = RendimientoLinea(rendimientos_[i]);
    Retenido<Partida> partida;
    if (unidad) {
      auto* precio = NuevaPartida<PartidaPrecio>(base_);
      partida.Recibir() = precio;
      if (capitulo_)
        precio->PonerCapituloPadre(capitulo_);
      else
        precio->PonerPresupuestoPadre(&presupuesto);
      precio->PonerCantidad1(rendimiento);
      precio->PonerUnidad(unidad.get());
      precio->PonerFactor(factor);
    } else if (Retenido<Porcentaje> nombrado(ejecucion.BuscarPorcentaje(PtString(codigo))); nombrado) {
      Retenido<Porcentaje> usado(CasarPorcentaje(*nombrado, codigo, rendimiento, false, ejecucion));
      auto* porcentaje = capitulo_ ? NuevaPartida<PartidaPorcentaje>(base_, capitulo_)
                                   : NuevaPartida<PartidaPorcentaje>(base_, &presupuesto);
      partida.Recibir() = porcentaje;
      porcentaje->PonerPorcentaje(usado.get());
    } else if (Retenido<Presupuesto> referido(ejecucion.BuscarPresupuestoObra(PtString(codigo))); referido) {
      auto* base = NuevaPartida<PartidaPresupuesto>(base_);
      partida.Recibir() = base;
      if (capitulo_)
        base->PonerCapituloPadre(capitulo_);
      else
        base->PonerPresupuestoPadre(&presupuesto);
      base->PonerCantidad1(rendimiento);
      base->PonerPresupuestoReferido(referido.get());
      base->PonerFactor(factor);
    } else if (Presupuesto* alzado = ejecucion.BuscarPresupuesto(PtString(codigo))) {
      // A lump-sum budget is an item of the budget as it is of a chapter: the amount the file
      // states for the budget counts it.
      auto* base = NuevaPartida<PartidaAlzadaAJustificar>(base_, capitulo_, alzado);
      partida.Recibir() = base;
      base->PonerCantidad1(rendimiento);
      base->PonerFactor(factor);
      Guardar(*alzado);  // the flag the item set on it
    } else {
      continue;  // nothing of the code: no item, no message
    }
    if (capitulo_) {
      partida->PonerCapituloPadre(capitulo_);
      capitulo_->AnadirPartida(partida.get());
    } else {
      partida->PonerPresupuestoPadre(&presupuesto);
      presupuesto.AnadirPartida(partida.get());
    }
    Guardar(*partida);
  }
  terminar();
}
