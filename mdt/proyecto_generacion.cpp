// Task generation from the axes' profile sets: fill, formation-layer, cut, replacement-cut and
// refill tasks, each with its location on the axis; and the regeneration that clears them first.
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/perfiles.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "platform/toolkit/bignum.h"

namespace mdt {

namespace {

// A station truncated toward zero to an int; 0 when no int holds it.
int EstacionEntera(double estacion) {
  // The range test is written so that a NaN fails it, because every comparison with NaN is false,
  // and so does any value at or past the int bounds. For example, 2147483647.9 passes and
  // truncates to 2147483647, while -2147483649.0 fails and gives 0.
  if (!(estacion > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
        estacion < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
    return 0;
  // The cast truncates toward zero, so 12.9 becomes 12 and -3.7 becomes -3.
  return static_cast<int>(estacion);
}

// The sum with its sign changed, carried to the toolkit's 12 decimal places.
double Negado(double valor) { return static_cast<double>(-ZafBignumData(valor).Rounded(12)); }

// Builds the task's location from the task itself, the area, the set's start and end stations as
// whole numbers, and the given quantity.
template <typename Tramo>
void Ubicar(const std::shared_ptr<Tarea>& tarea, const std::shared_ptr<Area>& area, const Tramo& tramo,
            double cantidad) {
  tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, area, EstacionEntera(tramo.GetEstacionInicial()),
                                                  EstacionEntera(tramo.GetEstacionFinal()), cantidad));
}

// Fill and formation-layer tasks: one per profile set, holding the set's sum negated.
template <typename Tramo>
void GenerarPorTramo(Proyecto& proyecto, const std::shared_ptr<Area>& area, std::vector<Tramo>& tramos,
                     const char* prefijo, const char* descripcion, bool explanada) {
  // n counts every set in order, so codes follow set position: in an area coded "A7", the second
  // fill set gives "T2_A7" and the first formation-layer set gives "E1.1_A7".
  int n = 0;
  for (const Tramo& tramo : tramos) {
    ++n;
    const double v = tramo.SumarVolumen();
    // The task's initial and current quantities hold the negated sum, while the location keeps the
    // sum unchanged: a set summing 150.5 gives a task of -150.5 located with 150.5.
    const double q = Negado(v);
    auto tarea = std::make_shared<Tarea>(prefijo + std::to_string(n) + "_" + area->GetCodigo(), descripcion,
                                         "m3", q, q);
    // Only the three formation-layer generators pass true here.
    if (explanada) tarea->SetEsExplanada(true);
    Ubicar(tarea, area, tramo, v);
    proyecto.AgregarTarea(tarea);
  }
}

// Whether the cut tasks of unsuitable material hold more than 2 m3, kept as a running figure while
// one generator appends tasks: the same answer the project gives, without a walk per task.
class DesmonteInadecuado {
 public:
  // Seeds the running sum from every task already in the project, skipping null entries.
  explicit DesmonteInadecuado(Proyecto& proyecto) : proyecto_(proyecto) {
    for (const auto& t : proyecto.GetTareas())
      if (t) Sumar(*t);
  }
  // The 2 m3 threshold is strict, so a sum of exactly 2.0 answers false.
  bool Hay() const { return proyecto_.GetTareas().empty() ? proyecto_.TotalDesmonteC() > 2.0 : suma_ > 2.0; }
  void Sumar(const Tarea& tarea) {
    // Only a task that is a cut and answers true to ConsultarUso adds its current quantity, so a
    // task that ColocarDesmonte zeroed adds nothing.
    if (tarea.EsDesmonte() && tarea.ConsultarUso()) suma_ += tarea.GetCantidadActual();
  }

 private:
  // Held by reference, so an instance must not outlive the project it was built from.
  Proyecto& proyecto_;
  double suma_ = 0.0;
};

// A cut or replacement-cut task. With `inadecuado`, the unsuitable-material test may zero its
// current quantity.
template <typename Tramo>
void ColocarDesmonte(Proyecto& proyecto, const std::shared_ptr<Area>& area, const Tramo& tramo,
                     const std::string& codigo, const char* descripcion, double q,
                     std::shared_ptr<Elemento> material, bool saneo, bool forzar,
                     DesmonteInadecuado* inadecuado) {
  // Both the initial and the current quantity start at q, and the material element is moved into
  // the task.
  auto tarea = std::make_shared<TareaConAcarreos>(codigo, descripcion, "m3", q, q, std::move(material));
  if (saneo) tarea->SetEsSaneo(true);
  Ubicar(tarea, area, tramo, q);
  tarea->SetCantidadInicial(q);
  if (inadecuado) {
    // Zeroing needs three things: the call is not forced, the running sum so far is at most 2 m3,
    // and the task answers ConsultarUso. The test runs before this task is summed, so a task never
    // counts toward its own threshold.
    if (!forzar && !inadecuado->Hay() && tarea->ConsultarUso()) tarea->SetCantidadActual(0.0);
    inadecuado->Sumar(*tarea);
  }
  proyecto.AgregarTarea(tarea);
}

// Null when the area is not an Eje or is null, which turns each generator below into a no-op for
// such areas.
std::shared_ptr<Eje> ComoEje(const std::shared_ptr<Area>& area) {
  return std::dynamic_pointer_cast<Eje>(area);
}

}  // namespace

// Tasks are appended in this order: fill, the three formation layers, cuts, and then replacement
// cuts. GenerarSaneos seeds its running figure after the cuts are in, so it sees them.
void Proyecto::GenerarTareasArea(const std::shared_ptr<Area>& area, bool forzar) {
  GenerarTerraplenes(area);
  GenerarExplanadas1(area);
  GenerarExplanadas2(area);
  GenerarExplanadas3(area);
  GenerarDesmontes(area, forzar);
  GenerarSaneos(area, forzar);
}

void Proyecto::GenerarTareas(bool forzar) {
  // Walks a copy of the area list, so changes made to areas_ during generation do not disturb the
  // loop.
  const auto areas = areas_;
  for (const auto& a : areas) GenerarTareasArea(a, forzar);
  SetTareasGeneradas(true);
}

void Proyecto::GenerarTareasTroncalOSinMarcas(bool forzar) {
  const auto areas = areas_;
  for (const auto& a : areas)
    if (a && a->EsTroncalOSinMarcas()) GenerarTareasArea(a, forzar);
  SetTareasGeneradas(true);
}

void Proyecto::GenerarTerraplenes(const std::shared_ptr<Area>& area) {
  if (const auto eje = ComoEje(area))
    GenerarPorTramo(*this, area, eje->GetPerfilesTerraplen(), "T", "Un terraplen", false);
}

void Proyecto::GenerarExplanadas1(const std::shared_ptr<Area>& area) {
  if (const auto eje = ComoEje(area))
    GenerarPorTramo(*this, area, eje->GetPerfilesExplanada1(), "E1.", "Una explanada", true);
}

void Proyecto::GenerarExplanadas2(const std::shared_ptr<Area>& area) {
  if (const auto eje = ComoEje(area))
    GenerarPorTramo(*this, area, eje->GetPerfilesExplanada2(), "E2.", "Una explanada", true);
}

void Proyecto::GenerarExplanadas3(const std::shared_ptr<Area>& area) {
  if (const auto eje = ComoEje(area))
    GenerarPorTramo(*this, area, eje->GetPerfilesExplanada3(), "E3.", "Una explanada", true);
}

void Proyecto::GenerarDesmontes(const std::shared_ptr<Area>& area, bool forzar) {
  const auto eje = ComoEje(area);
  if (!eje) return;
  const std::string codigoEje = eje->GetCodigo();
  int n = 0;
  // With the axis's first indicator set, each profile set gives one task per marked element. The
  // quantity is the set's sum for that element, and there is no unsuitable-material test
  // (nullptr). GenerarSaneos returns at once for such axes.
  if (eje->GetPrimerIndicador()) {
    std::vector<std::pair<std::string, double>> marcados;
    ListarElementosMarcados(marcados);
    for (const auto& tramo : eje->GetPerfilesDesmonte()) {
      ++n;
      // The second member of each pair is not read.
      for (const auto& [c, cero] : marcados)
        ColocarDesmonte(*this, area, tramo, "D" + std::to_string(n) + "_" + codigoEje + "_" + c,
                        "Desmonte en ...", tramo.SumarCantidad(c), BuscarElemento(c), false, forzar, nullptr);
    }
    return;
  }
  // A single running figure serves every cut set of this call, seeded with the tasks the project
  // held before the loop.
  DesmonteInadecuado inadecuado(*this);
  for (const auto& tramo : eje->GetPerfilesDesmonte()) {
    ++n;
    const std::string nombre = "D" + std::to_string(n);
    // Only a set with a record named, for example, "D3_" plus the axis code produces tasks, one
    // per text in the record. Skipped sets still advance n, so numbering keeps following set
    // position.
    const auto registro = eje->BuscarDesmonte(nombre + "_" + codigoEje);
    if (!registro) continue;
    for (const auto& c : registro->GetTextos())
      ColocarDesmonte(*this, area, tramo, nombre + "_" + codigoEje + "_" + c, "Desmonte en ...",
                      tramo.SumarCantidad(c), BuscarElemento(c), false, forzar, &inadecuado);
  }
}

void Proyecto::GenerarSaneos(const std::shared_ptr<Area>& area, bool forzar) {
  const auto eje = ComoEje(area);
  if (!eje || eje->GetPrimerIndicador()) return;
  const std::string codigoEje = eje->GetCodigo();
  // Seeded here, so the figure includes the cut tasks that GenerarDesmontes has just appended.
  DesmonteInadecuado inadecuado(*this);
  int k = 0;
  for (const auto& tramo : eje->GetPerfilesSaneo()) {
    ++k;
    const std::string nombre = "DS" + std::to_string(k);
    const auto registro = eje->BuscarDesmonte(nombre + "_" + codigoEje);
    if (!registro) continue;
    // Each text of the record gets the whole set volume; cuts instead take a per-text sum from
    // SumarCantidad.
    const double q = tramo.SumarVolumen();
    for (const auto& c : registro->GetTextos())
      ColocarDesmonte(*this, area, tramo, nombre + "_" + codigoEje + "_" + c, "Desmonte Saneo en ...", q,
                      BuscarElemento(c), true, forzar, &inadecuado);
  }
  // In a second pass, every replacement-cut set gets a refill task "TS<j>_" plus the axis code
  // holding its negated volume, whether or not it has a record.
  int j = 0;
  for (const auto& tramo : eje->GetPerfilesSaneo()) {
    ++j;
    const double v = tramo.SumarVolumen();
    const double q = Negado(v);
    auto tarea =
        std::make_shared<Tarea>("TS" + std::to_string(j) + "_" + codigoEje, "Un terraplen", "m3", q, q);
    tarea->SetEsSaneo(true);
    Ubicar(tarea, area, tramo, v);
    AgregarTarea(tarea);
  }
}

void Proyecto::RegenerarTareas() {
  const auto areas = areas_;
  // Clears the locations of every area, then removes the marked areas, and regenerates the rest
  // with forzar true, so the unsuitable-material test never zeroes a cut.
  for (const auto& a : areas) VaciarUbicacionesArea(a);
  QuitarAreasMarcadas();
  // The flag is false during regeneration and set true afterwards, even when no area remains.
  SetTareasGeneradas(false);
  if (!areas_.empty()) {
    const auto restantes = areas_;
    for (const auto& a : restantes) GenerarTareasArea(a, true);
  }
  SetTareasGeneradas(true);
}

// No areas are removed here, and only trunk-or-unmarked areas are cleared and regenerated. The
// copy taken before clearing serves both loops.
void Proyecto::RegenerarTareasEjes(bool forzar) {
  const auto areas = areas_;
  for (const auto& a : areas)
    if (a && a->EsTroncalOSinMarcas()) VaciarUbicacionesArea(a);
  SetTareasGeneradas(false);
  for (const auto& a : areas)
    if (a && a->EsTroncalOSinMarcas()) GenerarTareasArea(a, forzar);
  SetTareasGeneradas(true);
}

void Proyecto::RegenerarTareasArea(const std::shared_ptr<Area>& area, bool forzar) {
  // Does nothing until some generation has set the flag.
  if (!GetTareasGeneradas()) return;
  VaciarUbicacionesArea(area);
  GenerarTareasArea(area, forzar);
}

}  // namespace mdt
