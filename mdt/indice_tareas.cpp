// Exact lookups of tasks by code.
#include "mdt/indice_tareas.h"

#include "mdt/proyecto.h"
#include "mdt/tarea.h"

namespace mdt {

std::shared_ptr<Tarea> PrimeraTareaDeCodigo(const std::vector<std::shared_ptr<Tarea>>& tareas,
                                            const std::string& codigo) {
  for (const auto& t : tareas)
    if (t && t->GetCodigo() == codigo) return t;
  return nullptr;
}

// try_emplace keeps the earliest task of a repeated code, so Buscar gives the same task as
// PrimeraTareaDeCodigo; null entries are skipped by both.
IndiceTareas::IndiceTareas(const std::vector<std::shared_ptr<Tarea>>& tareas) {
  primeras_.reserve(tareas.size());
  for (const auto& t : tareas)
    if (t) primeras_.try_emplace(t->GetCodigo(), t);
}

std::shared_ptr<Tarea> IndiceTareas::Buscar(const std::string& codigo) const {
  const auto it = primeras_.find(codigo);
  return it == primeras_.end() ? nullptr : it->second;
}

std::shared_ptr<Tarea> Proyecto::BuscarTareaDeCodigo(const std::string& codigo) const {
  // With no guard open, each call walks the whole vector.
  if (indiceTareas_) return indiceTareas_->Buscar(codigo);
  return PrimeraTareaDeCodigo(tareas_, codigo);
}

void Proyecto::AbrirIndiceTareas() const {
  // Only the first of nested openings builds the index; inner ones just count.
  if (aperturasIndiceTareas_++ == 0) indiceTareas_ = std::make_shared<const IndiceTareas>(tareas_);
}

void Proyecto::CerrarIndiceTareas() const {
  // Only the last close drops the index; a close with the count already 0 is ignored, so the count
  // never goes negative.
  if (aperturasIndiceTareas_ > 0 && --aperturasIndiceTareas_ == 0) indiceTareas_.reset();
}

IndiceTareasAbierto::IndiceTareasAbierto(const Proyecto& proyecto) : proyecto_(proyecto) {
  proyecto_.AbrirIndiceTareas();
}

IndiceTareasAbierto::~IndiceTareasAbierto() { proyecto_.CerrarIndiceTareas(); }

}  // namespace mdt
