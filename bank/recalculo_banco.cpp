// Banco: the passes over every process of the bank's database when a price setting changes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bank/banco.h"
#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/identidad_objeto.h"
#include "bank/proceso.h"
#include "bank/recalculo_presupuestos.h"
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/presupuesto.h"

namespace {

constexpr const char* kTituloCalculo = "Calculando...";
constexpr const char* kPasoCalculo = "Calculando: ";

RecalculoPresupuesto recalculoPresupuesto = nullptr;

// Recomputes and stores every budget of the list, in its order, each step shown in a window of its
// own.
void RecalcularPresupuestos(Banco& banco, PtOnDemandSetOf<Presupuesto>& lista) {
  const int total = lista.GetNum();
  VentanaProgreso ventana(kTituloCalculo, total, false);
  for (int i = 0; i < total; ++i) {
    Retenido<Presupuesto> presupuesto;
    const int estado = lista.Get(presupuesto.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    banco.Comprobar(estado);
    if (!presupuesto) continue;
    if (recalculoPresupuesto) recalculoPresupuesto(*presupuesto);
    banco.Comprobar(presupuesto->Store(3));
    ventana.Avanzar(kPasoCalculo, PtStringATexto(presupuesto->Codigo()), i);
  }
}

}  // namespace

RecalculoPresupuesto PonerRecalculoPresupuesto(RecalculoPresupuesto recalculo) {
  return std::exchange(recalculoPresupuesto, recalculo);
}

RecalculoPresupuesto ObtenerRecalculoPresupuesto() { return recalculoPresupuesto; }

void Banco::MarcarProcesosParaRecalculo() {
  // The processes to mark are listed first and marked afterwards: every store moves the extent on,
  // and an extent read again at each position after a store would make marking n processes n^2.
  PtObjectSet porMarcar(GetBase());
  {
    ProcesoAllSet procesos(GetBase());
    const ptdb::BaseLink enlace(GetBase());
    const int total = procesos.GetNum();
    for (int k = 0; k < total; ++k) {
      Proceso* proceso = nullptr;
      const int estado = procesos.Get(proceso, k);
      if (estado == pt::kNoSuchObject) continue;
      Comprobar(estado);
      if (!proceso) continue;
      // A process the mark would leave as it is is not written again.
      if (!proceso->Marcado() || proceso->PrecioGuardado().Decimales() != Proceso::kDecimalesPrecio)
        porMarcar.AppendEntry(ptdb::Entry::Stored(proceso->GetObjId().Value(), enlace));
      procesos.Unget(proceso);
    }
  }
  for (int k = 0; k < porMarcar.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    const int estado = porMarcar.Get(objeto, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (auto* proceso = dynamic_cast<Proceso*>(objeto)) {
      proceso->MarcarSinPropagar();
      const int guardado = proceso->Store(0);
      porMarcar.Unget(objeto);
      Comprobar(guardado);
    } else if (objeto) {
      porMarcar.Unget(objeto);
    }
  }
}

void Banco::AsignarTipoMoneda(int tipo) {
  if (tipo == tipoMoneda_) return;
  tipoMoneda_ = tipo;
  MarcarProcesosParaRecalculo();
}

namespace {

constexpr int kColumnasPrecio = 3;

// A unit's auxiliary units: those its current process uses, in line order, each held.
std::vector<Retenido<UnidadDeObra>> AuxiliaresDelProcesoActual(UnidadDeObra& unidad) {
  std::vector<Retenido<UnidadDeObra>> auxiliares;
  const Retenido<Proceso> proceso(unidad.ProcesoActual());
  if (!proceso) return auxiliares;
  ConsumoOnDemandLSet& consumos = proceso->Consumos();
  for (int k = 0; k < consumos.GetNum(); ++k) {
    Retenido<Consumo> linea;
    const int estado = consumos.Get(linea.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;  // left to the price's own sum
    proceso->Comprobar(estado);
    if (linea && linea->TieneUnidadDeObra())
      if (Retenido<UnidadDeObra> auxiliar(linea->UnidadDeObra()); auxiliar)
        auxiliares.push_back(std::move(auxiliar));
  }
  return auxiliares;
}

// The price of a line on an element that lacks the column (1-based) raises the database's
// positioning error: the error that names the first such element of the unit's current process
// instead; none when every element has the column.
std::optional<error_datos> ElementoSinPrecio(UnidadDeObra& unidad, int columna) {
  const Retenido<Proceso> proceso(unidad.ProcesoActual());
  if (!proceso) return std::nullopt;
  ConsumoOnDemandLSet& consumos = proceso->Consumos();
  for (int k = 0; k < consumos.GetNum(); ++k) {
    Retenido<Consumo> linea;
    if (consumos.Get(linea.Recibir(), k) < 0 || !linea || !linea->TieneElemento()) continue;
    const Retenido<Elemento> elemento(linea->Elemento());
    if (elemento && elemento->Precios().GetNum() < columna)
      return error_datos(BuscarLiteral("M_RECBANCO_3") + std::to_string(columna) + ": " +
                             PtStringATexto(elemento->ObtenerCodigo()),
                         kErrorElementoSinPrecio);
  }
  return std::nullopt;
}

// Prices units for a column change, each once, every unit after the auxiliary units its current
// process uses: a line on an auxiliary unit reads that unit's stored price, which is then the
// price in the new column and process, whatever order the units were made in. The walk down the
// auxiliary units keeps a stack of its own (a long chain does not grow the program's stack); a
// unit met again on its own path is a cycle.
class PreciosEnOrden {
 public:
  explicit PreciosEnOrden(int columna) : columna_(columna) {}

  void Preciar(Retenido<UnidadDeObra> primera) {
    if (preciadas_.count(IdentidadObjeto(primera.get())) != 0) return;
    std::vector<Marco> pila;
    Entrar(pila, std::move(primera));
    while (!pila.empty()) {
      Marco& marco = pila.back();
      if (marco.siguiente < marco.auxiliares.size()) {
        Retenido<UnidadDeObra> auxiliar = std::move(marco.auxiliares[marco.siguiente++]);
        const uint64_t id = IdentidadObjeto(auxiliar.get());
        if (preciadas_.count(id) != 0) continue;
        if (camino_.count(id) != 0) LanzarCicloUnidad(auxiliar.Liberar());
        Entrar(pila, std::move(auxiliar));
        continue;
      }
      UnidadDeObra& unidad = *marco.unidad;
      try {
        Dinero precio;
        unidad.ObtenerPrecio(precio, 1);
      } catch (const error_poet&) {
        if (std::optional<error_datos> error = ElementoSinPrecio(unidad, columna_)) throw *error;
        throw;
      }
      const uint64_t id = IdentidadObjeto(&unidad);
      camino_.erase(id);
      preciadas_.insert(id);
      pila.pop_back();
    }
  }

 private:
  struct Marco {
    Retenido<UnidadDeObra> unidad;
    std::vector<Retenido<UnidadDeObra>> auxiliares;
    std::size_t siguiente = 0;
  };

  void Entrar(std::vector<Marco>& pila, Retenido<UnidadDeObra> unidad) {
    camino_.insert(IdentidadObjeto(unidad.get()));
    std::vector<Retenido<UnidadDeObra>> auxiliares = AuxiliaresDelProcesoActual(*unidad);
    pila.push_back({std::move(unidad), std::move(auxiliares), 0});
  }

  int columna_;
  std::unordered_set<uint64_t> preciadas_;
  std::unordered_set<uint64_t> camino_;
};

}  // namespace

void Banco::AsignarPrecioActual(int columna) {
  if (columna < 1 || columna > kColumnasPrecio)
    throw error_datos(BuscarLiteral("M_RECBANCO_1") + std::to_string(columna), kErrorValorFueraDeRango);
  if (columna == precioActual_) return;
  CambiarYRecalcular(precioActual_, columna);
}

void Banco::AsignarProcesoActual(int proceso) {
  if (proceso < 1)
    throw error_datos(BuscarLiteral("M_RECBANCO_2") + std::to_string(proceso), kErrorValorFueraDeRango);
  if (proceso == procesoActual_) return;
  CambiarYRecalcular(procesoActual_, proceso);
}

// The change and the whole recalculation are one transaction: on a failure the stored bank is
// as it was, and so is the setting in memory (the bank itself is stored by the caller).
void Banco::CambiarYRecalcular(int32_t& ajuste, int valor) {
  const int32_t anterior = ajuste;
  PtTransaction transaccion(GetBase());
  if (GetBase()) Comprobar(transaccion.Status());
  ajuste = valor;
  try {
    RecalcularPreciosYPresupuestos();
    if (GetBase()) Comprobar(transaccion.Commit());
  } catch (...) {
    ajuste = anterior;
    throw;
  }
}

// Every process is marked, then every unit is priced after the auxiliary units it uses (a unit
// priced before them would read their prices of the former column or process).
void Banco::RecalcularPreciosYPresupuestos() {
  MarcarProcesosParaRecalculo();
  PtBase* base = GetBase();
  {
    PreciosEnOrden precios(precioActual_);
    ProcesoAllSet procesos(base);
    const int total = procesos.GetNum();
    VentanaProgreso ventana(kTituloCalculo, total, false);
    for (int i = 0; i < total; ++i) {
      Retenido<Proceso> proceso;
      const int estado = procesos.Get(proceso.Recibir(), i);
      if (estado == pt::kNoSuchObject) continue;
      Comprobar(estado);
      if (!proceso) continue;
      Retenido<UnidadDeObra> unidad(proceso->UnidadDeObra());
      if (!unidad) continue;
      ventana.Avanzar(kPasoCalculo, PtStringATexto(unidad->ObtenerCodigo()), i);
      // A unit already priced by this pass (through another of its processes or as a component)
      // is not priced again.
      precios.Preciar(std::move(unidad));
    }
  }
  ObraAllSet obras(base);
  if (obras.GetNum() == 0) return;
  Retenido<Obra> obra;
  Comprobar(obras.Get(obra.Recibir(), 0));
  if (!obra) return;
  RecalcularPresupuestos(*this, obra->PresupuestosLista1Ordenados());
  RecalcularPresupuestos(*this, obra->PresupuestosLista2Ordenados());
}
