// Member offsets and the class cast of persistent classes, from their declarations.
#include "persistence/companeros.h"

namespace {

int MiembrosDeBases(const pt::ClassDef& clase) {
  int total = 0;
  // Adds the member counts of every base up the chain. For bases holding 3 and 2 members this
  // gives 5, so the class's own member 1 sits at position 6.
  for (const pt::ClassDef* c = clase.base; c; c = c->base) total += static_cast<int>(c->members.size());
  return total;
}

}  // namespace

int DesplazamientoMiembro(const pt::ClassDef& clase, std::span<const PtClassIdentifier> ruta, int profundidad,
                          int miembro) {
  if (ruta.empty()) return -1;
  if (profundidad <= 1 && ruta.front().GetLocalClassId() == clase.number) {
    if (miembro < 0 || miembro >= static_cast<int>(clase.members.size())) return -1;
    return MiembrosDeBases(clase) + miembro;
  }
  if (!clase.base) return -1;
  // Depth 0 keeps the same identifier while walking up the bases. A positive depth drops one
  // identifier and one level at each step.
  if (profundidad <= 0) return DesplazamientoMiembro(*clase.base, ruta, 0, miembro);
  return DesplazamientoMiembro(*clase.base, ruta.subspan(1), profundidad - 1, miembro);
}

PtObject* ConvertirAClaseDe(PtObject* objeto, const PtClassIdentifier& identificador) {
  if (!objeto) return nullptr;
  if (identificador.IsNull()) return objeto;
  for (const pt::ClassDef* c = &objeto->GetClassDef(); c; c = c->base)
    if (c->number == identificador.GetLocalClassId()) return objeto;
  return nullptr;
}
