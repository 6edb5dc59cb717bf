// Obra: the conversion of every lump-sum item into an item priced by a unit of work of its own.
#include <unordered_map>
#include <vector>

#include "bank/precio.h"
#include "bank/unidad_de_obra.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The chapter the item hangs from, held by the caller; null without one (or when it is gone).
CapituloPresupuesto* CapituloDe(PartidaAlzada& alzada) {
  if (alzada.CapituloPadre().IsInvalid()) return nullptr;
  CapituloPresupuesto* capitulo = nullptr;
  const int estado = alzada.CapituloPadre().Get(capitulo);
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return nullptr;
  alzada.Comprobar(estado);
  return capitulo;
}

// A unit coded item code + "_" + chapter code with the item's texts and unit of measure, whose six
// stored prices are the item's current price (no date); stored, held by the caller.
UnidadDeObra* UnidadDeAlzada(PtBase* base, PartidaAlzada& alzada, CapituloPresupuesto& capitulo) {
  Retenido<UnidadDeObra> unidad(
      new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base));
  unidad->AsignarCodigo(alzada.ObtenerCodigo() + PtString("_") + capitulo.ObtenerCodigo());
  unidad->AsignarUnidad(alzada.ObtenerUnidad());
  unidad->AsignarResumen(alzada.ObtenerResumen());
  unidad->AsignarTexto(alzada.ObtenerTexto());
  const Precio precio(alzada.PrecioActual());
  for (int k = 0; k < UnidadDeObra::kPreciosNuevos; ++k) unidad->AsignarPrecioGuardado(k, precio);
  unidad->Comprobar(unidad->Store(0));
  return unidad.Liberar();
}

// The measurements of the item's first certified measurement, each copied into a new measurement
// of the other item, which it points back to.
void CopiarMedicionesCertificadas(PtBase* base, PartidaAlzada& alzada, PartidaPrecio& nueva) {
  MedicionCertificacionOnDemandCSet& certificadas = alzada.ConjuntoMedicionesCertificacion();
  if (certificadas.GetNum() == 0) return;
  Retenido<MedicionCertificacion> certificada;
  const int estado = certificadas.Get(certificada.Recibir(), 0, 0);
  if (estado == pt::kNoSuchObject) return;
  alzada.Comprobar(estado);
  MedicionOnDemandLSet& mediciones = certificada->Mediciones();
  for (int i = 0; i < mediciones.GetNum(); ++i) {
    Retenido<Medicion> medicion;
    const int leida = mediciones.Get(medicion.Recibir(), i, 0);
    if (leida == pt::kNoSuchObject) continue;
    certificada->Comprobar(leida);
    Retenido<Medicion> copia(NuevoEnBase<Medicion>(base));
    medicion->CopiarEn(copia.get());
    nueva.AnadirMedicion(copia.get());
    copia->PonerPartida(&nueva);
    copia->Comprobar(copia->Store(0));
  }
}

// Builds, for the lump-sum item under its chapter, an item priced by a new unit of its own, with
// its quantities, frozen quantity, parent budget and certified measurements; stored, held by the
// caller. The chapter's list is not changed here.
PartidaPrecio* Convertida(PtBase* base, PartidaAlzada& alzada, CapituloPresupuesto& capitulo) {
  Retenido<UnidadDeObra> unidad(UnidadDeAlzada(base, alzada, capitulo));
  Retenido<PartidaPrecio> nueva(NuevoEnBase<PartidaPrecio>(base, &capitulo, unidad.get()));
  if (!alzada.PresupuestoPadre().IsInvalid()) {
    Retenido<Presupuesto> presupuesto;
    const int estado = alzada.PresupuestoPadre().Get(presupuesto.Recibir());
    if (estado != pt::kNoSuchObject && estado != pt::kEmptyReference) alzada.Comprobar(estado);
    // Set as a reference of its own: the item keeps hanging from the chapter.
    if (presupuesto) nueva->Comprobar(nueva->PresupuestoPadre().SetReference(presupuesto.get()));
  }
  nueva->PonerCantidadCongelada(alzada.CantidadCongelada());
  nueva->PonerCantidad1(alzada.Cantidad1());
  nueva->PonerCantidad2(alzada.Cantidad2());
  CopiarMedicionesCertificadas(base, alzada, *nueva);
  nueva->Comprobar(nueva->Store(0));
  return nueva.Liberar();
}

// The converted items of one chapter: each lump sum's identity and the item that takes its place.
struct Sustituciones {
  Retenido<CapituloPresupuesto> capitulo;
  std::unordered_map<uint64_t, uint64_t> nuevas;
};

// In the chapter's item list, every entry of each converted lump sum now names its new item (a
// list that holds a lump sum twice keeps both, and so its amount; a lump sum the list does not
// hold leaves the list as it is); the chapter is stored once.
void Sustituir(Sustituciones& sustituciones) {
  CapituloPresupuesto& capitulo = *sustituciones.capitulo;
  const auto& nuevas = sustituciones.nuevas;
  for (ptdb::Entry& entrada : capitulo.Partidas().Entries()) {
    const auto it = nuevas.find(entrada.oid());
    if (it != nuevas.end()) entrada = ptdb::Entry::Stored(it->second, entrada.base());
  }
  capitulo.Comprobar(capitulo.Store(0));
}

}  // namespace

void Obra::ConvertirPartidasAlzadas() {
  PtBase* base = GetBase();
  if (!base) return;
  // One transaction: a failure half-way leaves every item as it was.
  PtTransaction grupo(base);
  // The items as they are now, last first; taken before anything changes, the extent is read
  // once. Each chapter's list is rewritten and stored once, whatever number of its items are
  // converted, and the lump sums are deleted at the end, once nothing names them.
  PtOnDemandSet alzadas(base);
  Comprobar(PtAllSetOf<PartidaAlzada>(base).CopyTo(alzadas));
  std::vector<Sustituciones> porCapitulo;
  std::unordered_map<uint64_t, size_t> capitulos;
  for (int i = alzadas.GetNum() - 1; i >= 0; --i) {
    Retenido<PtObject> objeto;
    const int estado = alzadas.Get(objeto.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    auto* alzada = dynamic_cast<PartidaAlzada*>(objeto.get());
    if (!alzada) continue;
    Retenido<CapituloPresupuesto> capitulo(CapituloDe(*alzada));
    if (!capitulo) continue;
    Retenido<PartidaPrecio> nueva(Convertida(base, *alzada, *capitulo));
    const uint64_t clave = capitulo->GetObjId().Value();
    auto [lugar, nuevo] = capitulos.try_emplace(clave, porCapitulo.size());
    if (nuevo) porCapitulo.push_back(Sustituciones{std::move(capitulo), {}});
    porCapitulo[lugar->second].nuevas.try_emplace(alzada->GetObjId().Value(), nueva->GetObjId().Value());
  }
  for (Sustituciones& sustituciones : porCapitulo) Sustituir(sustituciones);
  porCapitulo.clear();
  for (int i = alzadas.GetNum() - 1; i >= 0; --i) {
    Retenido<PtObject> objeto;
    const int estado = alzadas.Get(objeto.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (objeto) objeto->Delete();
  }
  Comprobar(grupo.Commit());
}
