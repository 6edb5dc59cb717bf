// Volume records: their layers and the totals of the tasks they find through their axis.
#include "mdt/registros_volumen.h"

#include <cmath>

#include "core/conversion_entera.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"

namespace mdt {

// The copy constructor copies the vector of shared pointers, so the copy shares its Capa objects
// with the original. Only the axis pointer is rebound.
std::shared_ptr<Desmonte> Desmonte::CopiaParaEje(Eje* eje) const {
  auto copia = std::make_shared<Desmonte>(*this);
  copia->eje_ = eje;
  return copia;
}

// The task is found by this record's name. The axis is the area of the task's location, and it
// must really be an Eje; otherwise the result is empty. Kind 4 passes `true` to the fill search.
std::string Desmonte::GetNombreRegistroCercano(const Proyecto& proyecto, int tipo) const {
  const auto tarea = proyecto.BuscarTareaPorTexto(nombre_);
  const auto* eje = tarea ? dynamic_cast<const Eje*>(tarea->AreaDeUbicacion()) : nullptr;
  if (!eje) return {};
  std::shared_ptr<Terraplen> registro;
  switch (tipo) {
    case 4:
      registro = eje->BuscarTerraplenCercano(*this, proyecto, true);
      break;
    case 5:
      registro = eje->BuscarExplanadaCercana1(*this, proyecto);
      break;
    case 6:
      registro = eje->BuscarExplanadaCercana2(*this, proyecto);
      break;
    case 7:
      registro = eje->BuscarExplanadaCercana3(*this, proyecto);
      break;
    default:
      break;
  }
  // For example, a nearest record named "T3" on an axis labelled "A" gives "T3_A".
  return registro ? registro->GetNombre() + "_" + eje->GetEtiqueta() : std::string();
}

std::string Desmonte::GetNombreCompleto() const {
  // With no axis the result is the name followed by a bare "_".
  return nombre_ + "_" + (eje_ ? eje_->GetEtiqueta() : std::string());
}

void Desmonte::ListarCapas(std::vector<std::any>& lista) const {
  for (const auto& c : capas_)
    if (c && c->GetCantidad() > 0.0) lista.emplace_back(c.get());
}

// The tasks are looked up through the axis by this record's name on every call. Without an axis
// the list is empty, so TieneTareas is false and every sum is 0.
std::vector<std::shared_ptr<TareaConAcarreos>> Desmonte::Tareas() const {
  if (!eje_) return {};
  return eje_->GetTareasConAcarreosDeCodigo(nombre_);
}

bool Desmonte::TieneTareas() const { return !Tareas().empty(); }

std::shared_ptr<TareaConAcarreos> Desmonte::GetPrimeraTarea() const {
  const auto tareas = Tareas();
  return tareas.empty() ? nullptr : tareas.front();
}

double Desmonte::SumarCantidadActualTareas() const {
  double suma = 0.0;
  for (const auto& t : Tareas()) suma += t->GetCantidadActual();
  return suma;
}

double Desmonte::SumarCantidadInicialTareas() const {
  double suma = 0.0;
  for (const auto& t : Tareas()) suma += t->GetCantidadInicial();
  return suma;
}

// Each matching task is rounded to units before it is added, into a long long so that many tasks
// cannot overflow an int. For example, 2.4 + 2.4 gives 4, not 4.8. Tasks without a material are
// skipped.
double Desmonte::SumarCantidadActualMaterial(const std::string& codigo) const {
  long long suma = 0;
  for (const auto& t : Tareas())
    if (t->GetMaterial() && t->GetMaterial()->GetCodigo() == codigo)
      suma += EnteroRedondeado(t->GetCantidadActual());
  return static_cast<double>(suma);
}

double Desmonte::SumarCantidadInicialMaterial(const std::string& codigo) const {
  long long suma = 0;
  for (const auto& t : Tareas())
    if (t->GetMaterial() && t->GetMaterial()->GetCodigo() == codigo)
      suma += EnteroRedondeado(t->GetCantidadInicial());
  return static_cast<double>(suma);
}

// Uses the axis's tasks of this code, not only the tasks with haulage; without an axis the sum is
// 0.
double Terraplen::SumaEntera(bool actual) const {
  if (!eje_) return 0.0;
  long long suma = 0;
  for (const auto& t : eje_->GetTareasDeCodigo(nombre_))
    suma += EnteroRedondeado(actual ? t->GetCantidadActual() : t->GetCantidadInicial());
  return static_cast<double>(suma);
}

double Terraplen::GetCantidadActual() const { return SumaEntera(true); }

// A sum of -120 gives 120 here, while Explanada's version returns -120. These members are not
// virtual, so which one runs depends on the static type of the object.
double Terraplen::GetCantidadInicial() const { return std::abs(SumaEntera(false)); }

}  // namespace mdt
