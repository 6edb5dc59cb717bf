// Locations: naming, registration in the area, task predicates and the axis's records.
#include "mdt/ubicacion.h"

#include "mdt/area.h"
#include "mdt/eje.h"
#include "mdt/tarea.h"
#include "mdt/valores_admitidos.h"

Ubicacion::Ubicacion(std::weak_ptr<mdt::Tarea> tarea, std::weak_ptr<mdt::Area> area, int estacionInicial,
                     int estacionFinal, double cantidad)
    : tarea_(std::move(tarea)),
      estacionInicial_(estacionInicial),
      estacionFinal_(estacionFinal),
      area_(std::move(area)),
      cantidadInicial_(cantidad),
      cantidadActual_(cantidad) {
  // Both stations are checked before the midpoint and the name are derived from them.
  mdt::ComprobarEstacion(estacionInicial_, __FILE__, __LINE__);
  mdt::ComprobarEstacion(estacionFinal_, __FILE__, __LINE__);
  // 64-bit intermediates: the halves of any two int stations fit.
  const long long mitad = (static_cast<long long>(estacionInicial_) + estacionFinal_) / 2;
  // The point's x is the midpoint, truncated toward zero (stations 3 and 6 give 4); its y is 0.
  punto_ = {static_cast<double>(mitad), 0.0};
  const auto t = tarea_.lock();
  // Task "D1" with stations 100 and 200 gives "D1_150"; a task already gone leaves the name
  // starting with "_".
  nombre_ = (t ? t->GetCodigo() : std::string()) + "_" + std::to_string(GetEstacionMedia());
  // The area receives a copy made after the name and point are set, not this object, so later
  // changes here do not reach it.
  if (const auto a = area_.lock()) a->AgregarUbicacion(std::make_shared<Ubicacion>(*this));
}

// No task or area is set, and neither the name nor the point is derived.
Ubicacion::Ubicacion(int estacionInicial, int estacionFinal)
    : estacionInicial_(estacionInicial), estacionFinal_(estacionFinal) {
  mdt::ComprobarEstacion(estacionInicial_, __FILE__, __LINE__);
  mdt::ComprobarEstacion(estacionFinal_, __FILE__, __LINE__);
}

void Ubicacion::SetEstacionInicial(int e) {
  // Checked before being stored, as in the constructor.
  mdt::ComprobarEstacion(e, __FILE__, __LINE__);
  estacionInicial_ = e;
}

void Ubicacion::SetEstacionFinal(int e) {
  mdt::ComprobarEstacion(e, __FILE__, __LINE__);
  estacionFinal_ = e;
}

int Ubicacion::GetEstacionMedia() const {
  // Halving the 64-bit difference and adding the start keeps extreme stations from overflowing and
  // rounds toward the start: 100 and 201 give 150, while 201 and 100 give 151.
  const long long media = (static_cast<long long>(estacionFinal_) - estacionInicial_) / 2 + estacionInicial_;
  return static_cast<int>(media);
}

Point Ubicacion::GetPuntoInicial() const {
  const auto a = area_.lock();
  // The height comes from the area's cut point at the initial station, or is 0 when the area is
  // gone.
  return {static_cast<double>(estacionInicial_), a ? a->GetPuntoDesmonte(estacionInicial_).y : 0.0};
}

Point Ubicacion::GetPuntoFinal() const {
  const auto a = area_.lock();
  return {static_cast<double>(estacionFinal_), a ? a->GetPuntoDesmonte(estacionInicial_).y : 0.0};
}

// Each generated predicate is false when the task is gone and otherwise asks the task's own
// virtual predicate.
#define KALVIO_PREDICADO_TAREA(nombre, pregunta) \
  bool Ubicacion::nombre() const {               \
    const auto t = tarea_.lock();                \
    return t && t->pregunta();                   \
  }
KALVIO_PREDICADO_TAREA(TareaEsAcopio, EsAcopio)
KALVIO_PREDICADO_TAREA(TareaEsDesmonte, EsDesmonte)
KALVIO_PREDICADO_TAREA(TareaEsExplanada1, EsExplanada1)
KALVIO_PREDICADO_TAREA(TareaEsExplanada2, EsExplanada2)
KALVIO_PREDICADO_TAREA(TareaEsExplanada3, EsExplanada3)
KALVIO_PREDICADO_TAREA(TareaEsExplanada, EsExplanada)
KALVIO_PREDICADO_TAREA(TareaEsPrestamo, EsPrestamo)
KALVIO_PREDICADO_TAREA(TareaEsSaneo, EsSaneo)
KALVIO_PREDICADO_TAREA(TareaNoEsExplanada, NoEsExplanada)
KALVIO_PREDICADO_TAREA(TareaEsVertedero, EsVertedero)
#undef KALVIO_PREDICADO_TAREA

bool Ubicacion::AreaEsTroncal() const {
  // True when the area is gone.
  const auto a = area_.lock();
  return !a || a->EsTroncal();
}

double Ubicacion::GetFraccionConsumidaTarea() const {
  // 0 when the task is gone.
  const auto t = tarea_.lock();
  return t ? t->FraccionConsumida() : 0.0;
}

void Ubicacion::EscribirFilaTarea(std::ostream& salida, mdt::Proyecto& proyecto) const {
  if (const auto t = tarea_.lock()) t->EscribirFila(salida, proyecto);
}

void Ubicacion::BuscarDesmonte(std::shared_ptr<mdt::Desmonte>& desmonte) const {
  // The cast yields null both for an expired area and for one that is not an Eje.
  const auto eje = std::dynamic_pointer_cast<mdt::Eje>(area_.lock());
  if (!eje) return;
  for (const auto& d : eje->GetDesmontes()) {
    const double inicio = d ? d->GetEstacionInicial() : 0.0;
    // The bounds keep the double-to-int conversion defined; it truncates toward zero, so a start
    // of 100.7 matches station 100. The first match is stored, and `desmonte` is left as it was
    // when none matches.
    if (d && inicio > -2147483649.0 && inicio < 2147483648.0 &&
        static_cast<int>(inicio) == estacionInicial_) {
      desmonte = d;
      return;
    }
  }
}

std::vector<std::string> Ubicacion::GetTextosDesmonte() const {
  std::shared_ptr<mdt::Desmonte> d;
  BuscarDesmonte(d);
  // Empty when no cut of the axis starts at this location.
  return d ? d->GetTextos() : std::vector<std::string>();
}

void Ubicacion::AgregarTextosDesmonte(std::vector<std::string>& textos) const {
  const auto propios = GetTextosDesmonte();
  // Appended after whatever `textos` already holds.
  textos.insert(textos.end(), propios.begin(), propios.end());
}

void Ubicacion::GetFigurasDesmonte(double& valorFigura, double& maximo) const {
  const auto eje = std::dynamic_pointer_cast<mdt::Eje>(area_.lock());
  if (!eje) return;
  for (const auto& p : eje->GetPerfilesDesmonte()) {
    // The first profile starting at this station sets both outputs; otherwise they keep their
    // values.
    if (p.GetEstacionInicial() == estacionInicial_) {
      valorFigura = p.GetValorFigura();
      maximo = p.AreaMaxima();
      return;
    }
  }
}

void Ubicacion::GetFigurasTerraplen(double& valorFigura, double& maximo) const {
  const auto eje = std::dynamic_pointer_cast<mdt::Eje>(area_.lock());
  if (!eje) return;
  for (const auto& p : eje->GetPerfilesTerraplen()) {
    // As for cut profiles, but over the embankment profiles.
    if (p.GetEstacionInicial() == estacionInicial_) {
      valorFigura = p.GetValorFigura();
      maximo = p.AreaMaxima();
      return;
    }
  }
}

bool UbicacionMenor(const Ubicacion& a, const Ubicacion& b) {
  // Ordered by initial station alone, so two locations with the same start are equal whatever
  // their ends.
  return a.GetEstacionInicial() < b.GetEstacionInicial();
}
bool UbicacionIgual(const Ubicacion& a, const Ubicacion& b) {
  return !UbicacionMenor(a, b) && !UbicacionMenor(b, a);
}
bool UbicacionDistinta(const Ubicacion& a, const Ubicacion& b) { return !UbicacionIgual(a, b); }
bool UbicacionMenor(std::shared_ptr<Ubicacion> a, std::shared_ptr<Ubicacion> b) {
  // Both pointers must be non-null.
  return UbicacionMenor(*a, *b);
}
bool UbicacionIgual(std::shared_ptr<Ubicacion> a, std::shared_ptr<Ubicacion> b) {
  return UbicacionIgual(*a, *b);
}
bool UbicacionDistinta(std::shared_ptr<Ubicacion> a, std::shared_ptr<Ubicacion> b) {
  return UbicacionDistinta(*a, *b);
}
bool UbicacionMenor(std::weak_ptr<Ubicacion> a, std::weak_ptr<Ubicacion> b) {
  // Both locations must still be alive, since each locked pointer is dereferenced.
  return UbicacionMenor(*a.lock(), *b.lock());
}
bool UbicacionIgual(std::weak_ptr<Ubicacion> a, std::weak_ptr<Ubicacion> b) {
  return UbicacionIgual(*a.lock(), *b.lock());
}
bool UbicacionDistinta(std::weak_ptr<Ubicacion> a, std::weak_ptr<Ubicacion> b) {
  return UbicacionDistinta(*a.lock(), *b.lock());
}
