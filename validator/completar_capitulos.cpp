// The completion of the budget's chapters after the passes: an empty chapter that stands in the
// budget takes the contents of the first chapter of its code, or else a unit priced at its stored
// amount.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/precio.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "core/tabla_codigos.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/lookup_tables.h"
#include "platform/objectdb/ptvalues.h"
#include "validator/ejecucion_validacion.h"
#include "validator/informe_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

// The letters of a new unit's name; "z" is never used.
constexpr char kPrimeraLetra = 'a';
constexpr char kUltimaLetra = 'y';

struct ClaveObjeto {
  std::size_t operator()(const PtObjId& id) const { return std::hash<uint64_t>()(id.Value()); }
};

void Guardar(PtObject& objeto) { ComprobarEstadoBase(objeto.Store(0)); }

// Whether `ancestro` is the chapter or one of its parents; the climb stops at a chapter met before.
bool EsAscendiente(const CapituloPresupuesto& ancestro, CapituloPresupuesto& capitulo) {
  std::unordered_set<PtObjId, ClaveObjeto> vistos;
  Retenido<CapituloPresupuesto> actual(&capitulo);
  capitulo.Remember();
  while (actual && vistos.insert(actual->GetObjId()).second) {
    if (actual->GetObjId() == ancestro.GetObjId()) return true;
    actual.Recibir() = actual->CapituloPadre();
  }
  return false;
}

// The first free unit name of the chapter's code and a letter: "a" to "y", then the code with "a"
// added and "a" to "y" again, and so on. Ends: every round of letters meets a unit of each name
// or stops, and there are only so many units.
std::string NombreUnidad(const std::string& codigo, Banco& banco) {
  std::string raiz = codigo;
  for (;;) {
    for (char letra = kPrimeraLetra; letra <= kUltimaLetra; ++letra) {
      const std::string nombre = raiz + letra;
      Retenido<UnidadDeObra> existente(banco.BuscarUnidadDeObraPorCodigo(PtString(nombre)));
      if (!existente) return nombre;
    }
    raiz += kPrimeraLetra;
  }
}

}  // namespace

std::vector<Retenido<CapituloPresupuesto>> EjecucionValidacion::CompletarCapitulos(Obra& obra) {
  Retenido<Presupuesto> material(obra.PresupuestoEjecucionMaterial());
  auto* banco = pt::As<Banco>(baseLocal_->ObtenerBanco());
  if (!material || !banco) return {};
  PtBase* base = baseLocal_->ObtenerBase();
  CapituloPresupuestoOnDemandLSet lista(base);
  material->ListarCapitulos(lista);
  if (lista.GetNum() == 0) return {};

  // Each chapter once, in list order, and the first position of each code: flat tables made to
  // the list's size once (the budget of a large file lists many thousands of chapters).
  std::vector<Retenido<CapituloPresupuesto>> capitulos;
  ptdb::FlatMap<uint64_t, bool> listados;
  TablaCodigos<std::size_t> primeros;
  primeros.Reservar(static_cast<std::size_t>(lista.GetNum()));
  for (int k = 0; k < lista.GetNum(); ++k) {
    CapituloPresupuesto* capitulo = nullptr;
    const int estado = lista.Get(capitulo, k);
    if (estado == pt::kNoSuchObject) continue;
    ComprobarEstadoBase(estado);
    Retenido<CapituloPresupuesto> retenido(capitulo);
    if (!capitulo || !listados.TryEmplace(capitulo->GetObjId().Value()).second) continue;
    primeros.Insertar(capitulo->ObtenerCodigo().Narrow(), capitulos.size());
    capitulos.push_back(std::move(retenido));
  }

  std::vector<char> cambiados(capitulos.size(), 0);
  for (std::size_t k = 0; k < capitulos.size(); ++k) {
    const Retenido<CapituloPresupuesto>& capitulo = capitulos[k];
    const Dinero importe = capitulo->ImporteAlmacenado();
    if (capitulo->Partidas().GetNum() != 0 || capitulo->Subcapitulos().GetNum() != 0) continue;
    {
      // The run keeps each chapter's parent reference in step with the sub-chapter lists.
      Retenido<CapituloPresupuesto> padre(capitulo->PadreSegunReferencia());
      Retenido<Presupuesto> presupuesto(padre ? nullptr : capitulo->ObtenerPresupuestoSegunReferencias());
      if (!padre && !presupuesto) continue;
    }
    const std::string codigo = capitulo->ObtenerCodigo().Narrow();
    CapituloPresupuesto* primero = capitulos[*primeros.Buscar(codigo)].get();
    // A chapter never takes the contents of one of its own parents: the copy would hold itself.
    if (primero != capitulo.get() && !EsAscendiente(*primero, *capitulo)) {
      cambiados[k] = 1;
      primero->CopiarEn(capitulo.get());
      // Written now: what the copy made takes its identities in the order it was made.
      Guardar(*capitulo);
      informe_.Linea("Se ha duplicado la informaci\xF3n del cap\xEDtulo " + codigo);  // información, capítulo
    } else if (importe.Distinto(Dinero(0, capitulo->DecimalesDC()))) {
      cambiados[k] = 1;
      const std::string nombre = NombreUnidad(codigo, *banco);
      Retenido<UnidadDeObra> unidad(new UnidadDeObra(1, 0, base));
      unidad->AsignarCodigo(PtString(nombre));
      unidad->AsignarTexto(capitulo->ObtenerTitulo());
      unidad->AsignarResumen(capitulo->ObtenerTitulo());
      unidad->AsignarUnidad(PtString("ud"));
      Guardar(*unidad);
      const int decimales = unidad->DecimalesPrecio();
      Precio precio(Dinero(RedondearDecimales(importe.Valor(), decimales), static_cast<uint8_t>(decimales)));
      precio.AsignarFecha(PtDate(FechaDeHoy()));
      unidad->AsignarPrecioGuardado(ObtenerPrecioActual(base) - 1, precio);
      Guardar(*unidad);
      RegistrarUnidad(nombre, unidad.get());

      Retenido<PartidaPrecio> partida(new PartidaPrecio(capitulo.get(), unidad.get()));
      if (!partida->GetBase()) ComprobarEstadoBase(partida->Assign(base));
      partida->PonerCantidad1(1.0);
      Guardar(*partida);
      capitulo->AnadirPartida(partida.get());
      informe_.Linea("Se ha creado la unidad " + nombre + " para introducirla en el capitulo " + codigo);
    }
  }

  // A chapter changed above is written now (with the item it may have taken). The recalculation
  // that follows gives each chapter its amounts and writes every one, also those left as they
  // were (with anything an earlier step changed in memory): they are held for it.
  for (std::size_t k = 0; k < capitulos.size(); ++k)
    if (cambiados[k]) Guardar(*capitulos[k]);
  // Its lines are in the file when it ends, also when no run called it.
  informe_.Volcar();
  return capitulos;
}
