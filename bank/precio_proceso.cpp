// Proceso: the price of an alternative for a price column, its decimals and percentage bases.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/ajustes_importe.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/consumo.h"
#include "bank/porcentaje.h"
#include "bank/precio_de_su_unidad.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"
#include "platform/objectdb/lookup_tables.h"

namespace {

constexpr int kEstadoBloqueado = -2040;  // a store refused while the object is in use: tolerated
constexpr int kVarianteCostesIndirectos = 4;
const char* const kCodigoCostesIndirectos = "%CI";

// Holds every line of a process and its component while a price is computed: the percentage
// bases and the indirect-costs count read the same lines again, which then stay in memory
// instead of being loaded once more. Lines that cannot be read are left to the sum.
class LineasRetenidas {
 public:
  explicit LineasRetenidas(ConsumoOnDemandLSet& consumos) {
    objetos_.reserve(2 * static_cast<std::size_t>(consumos.GetNum()));
    for (int k = 0; k < consumos.GetNum(); ++k) {
      Consumo* linea = nullptr;
      if (consumos.Get(linea, k) != 0 || !linea) continue;
      objetos_.emplace_back(linea);
      if (Turno* componente = CargarComponente(*linea)) objetos_.emplace_back(componente);
    }
  }

 private:
  static Turno* CargarComponente(Consumo& linea) {
    try {
      return linea.Componente();
    } catch (...) {
      return nullptr;  // the sum meets the same failure and reports it
    }
  }
  std::vector<Retenido<Turno>> objetos_;
};

// The line amounts a running sum of a process has computed (for its column and quantity), each
// line held while the sum lasts: a percentage line's base reads them instead of computing the
// lines above it again, and a percentage line above it reads its own base the same way. Sums of
// different processes nest (an amount never prices another unit), so each has its own record.
// The amounts are kept in list order; the index by line is made when a base first asks (most
// processes have no percentage line), the first amount of a line listed twice answering for it.
class ImportesDeLaSuma {
 public:
  ImportesDeLaSuma(const Proceso& proceso, int columna, double cantidad, std::size_t lineas)
      : proceso_(proceso), columna_(columna), cantidad_(cantidad), anterior_(enCurso_) {
    importes_.reserve(lineas);
    enCurso_ = this;
  }
  ~ImportesDeLaSuma() { enCurso_ = anterior_; }
  ImportesDeLaSuma(const ImportesDeLaSuma&) = delete;
  ImportesDeLaSuma& operator=(const ImportesDeLaSuma&) = delete;

  // The line at that place of the list is being priced now; null when none is.
  void Calculando(const Consumo* linea, std::size_t posicion) {
    calculando_ = linea;
    posicion_ = posicion;
  }
  void Anotar(Consumo& linea, const Dinero& importe) {
    linea.Remember();
    importes_.emplace_back(Retenido<Consumo>(&linea), importe);
  }
  // The amount the running sum of that process gave the line for the same column and quantity;
  // null when there is none.
  static const Dinero* Buscar(const Proceso& proceso, const Consumo& linea, int columna, double cantidad) {
    ImportesDeLaSuma* suma = DelProceso(proceso, columna, cantidad);
    return suma ? suma->Importe(linea) : nullptr;
  }
  // The running sum of that process when it is pricing the line and has priced every line above
  // it, in list order (none excluded, none that failed to load): the line's base reads them from
  // it. Null otherwise.
  static ImportesDeLaSuma* Contigua(const Proceso& proceso, const Consumo& linea, int columna,
                                    double cantidad) {
    ImportesDeLaSuma* suma = DelProceso(proceso, columna, cantidad);
    if (!suma || suma->calculando_ != &linea || suma->importes_.size() != suma->posicion_) return nullptr;
    return suma;
  }
  // The lines above the one being priced, in list order, and what Buscar answers for each.
  std::size_t Numero() const { return importes_.size(); }
  Consumo& Linea(std::size_t k) const { return *importes_[k].first; }
  const Dinero& ImporteDe(std::size_t k) {
    // Among the first lines the first amount of the line is found by looking back, without the
    // index (a process has a few lines as a rule).
    if (k < kBuscadasSinIndice) {
      const Consumo* linea = importes_[k].first.get();
      for (std::size_t j = 0; j < k; ++j)
        if (importes_[j].first.get() == linea) return importes_[j].second;
      return importes_[k].second;
    }
    return *Importe(*importes_[k].first);
  }

 private:
  static constexpr std::size_t kBuscadasSinIndice = 32;
  static thread_local ImportesDeLaSuma* enCurso_;
  const Proceso& proceso_;
  int columna_;
  double cantidad_;
  ImportesDeLaSuma* anterior_;
  std::vector<std::pair<Retenido<Consumo>, Dinero>> importes_;
  ptdb::FlatMap<const Consumo*, std::size_t> indice_;
  std::size_t indexados_ = 0;  // the first amounts the index has taken
  const Consumo* calculando_ = nullptr;
  std::size_t posicion_ = 0;

  static ImportesDeLaSuma* DelProceso(const Proceso& proceso, int columna, double cantidad) {
    ImportesDeLaSuma* suma = enCurso_;
    if (!suma || &suma->proceso_ != &proceso || suma->columna_ != columna || suma->cantidad_ != cantidad)
      return nullptr;
    return suma;
  }
  // The first amount noted for the line; null when it has none.
  const Dinero* Importe(const Consumo& linea) {
    for (; indexados_ < importes_.size(); ++indexados_) {
      auto [lugar, nuevo] = indice_.TryEmplace(importes_[indexados_].first.get());
      if (nuevo) *lugar = indexados_;
    }
    const std::size_t* lugar = indice_.Find(&linea);
    return lugar ? &importes_[*lugar].second : nullptr;
  }
};

thread_local ImportesDeLaSuma* ImportesDeLaSuma::enCurso_ = nullptr;

}  // namespace

uint8_t Proceso::DecimalesPrecio() {
  Banco* banco = BancoEnCache(GetBase());
  if (!banco) return 2;
  bool compuesto = false;
  if (::UnidadDeObra* unidad = UnidadDeObra()) {
    compuesto = unidad->EsElementoCompuesto() != 0;
    unidad->Forget();
  }
  const DecimalesFiebdc& d = banco->Decimales();
  return static_cast<uint8_t>(compuesto ? d.DecimalesDEC() : d.DecimalesDUO());
}

Dinero Proceso::SumarConsumos(int columna) {
  const uint8_t di = DecimalesImporte();
  Dinero suma(0.0, di);
  bool quitadas = false;
  ImportesDeLaSuma importes(*this, columna, cantidad_, static_cast<std::size_t>(consumos_.GetNum()));
  // The bank's figures every line's amount reads, read once for the lines of one database.
  bool ajustesLeidos = false;
  PtBase* baseAjustes = nullptr;
  AjustesImporte ajustes;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* cargada = nullptr;
    const int estado = consumos_.Get(cargada, k);
    if (estado == pt::kNoSuchObject) {
      // A line deleted behind the process's back: its entry goes and the sum goes on.
      Comprobar(consumos_.Delete());
      PreciosRecordados::Cambio();
      quitadas = true;
      --k;
      continue;
    }
    Comprobar(estado);
    if (!cargada) continue;
    // Given back also when the line's amount raises.
    const Retenido<Consumo> linea(cargada);
    if (linea->Excluido()) continue;
    if (!ajustesLeidos || linea->GetBase() != baseAjustes) {
      baseAjustes = linea->GetBase();
      ajustes = LeerAjustesImporte(baseAjustes);
      ajustesLeidos = true;
    }
    importes.Calculando(linea.get(), static_cast<std::size_t>(k));
    const Dinero importe = linea->ImporteLineaEn(*this, columna, cantidad_, ajustes);
    importes.Calculando(nullptr, 0);
    importes.Anotar(*linea, importe);
    suma.Sumar(importe);
  }
  if (quitadas) Comprobar(Store(0));
  if (suma.Valor() == 0.0 && totalDesglose_.Valor() != 0.0) {
    totalDesglose_.PonerDecimales(di);
    totalDesglose_.PonerValor(0.0);
  }

  // Under the indirect-costs variant a unit that prices items carries the indirect costs as a
  // budget states them: its direct cost rounded to its price decimals, then the factor, rounded
  // again. A compound unit stays a direct cost, and a unit with a "%CI" line of its own carries
  // that line alone.
  Banco* banco = BancoEnCache(GetBase());
  if (!banco || banco->Variante() != kVarianteCostesIndirectos) return suma;
  ::UnidadDeObra* unidad = UnidadDeObra();
  if (!unidad) return suma;
  const bool compuesto = unidad->EsElementoCompuesto() != 0;
  const int decimales = unidad->DecimalesPrecio();
  unidad->Forget();
  if (compuesto || TieneCostesIndirectos() > 0) return suma;
  if (Porcentaje* ci = banco->BuscarPorcentajePorCodigo(PtString(kCodigoCostesIndirectos))) {
    const double factor = RedondearDecimales(ci->ValorActual() / 100.0 + 1.0, ci->Decimales() + 2);
    ci->Forget();
    const double conCostes =
        RedondearDecimales(RedondearDecimales(suma.Valor(), decimales) * factor, decimales);
    // Kept at the unit's price decimals when they are finer than the amounts' (3 against 2).
    suma.PonerDecimales(static_cast<uint8_t>(std::max<int>(suma.Decimales(), decimales)));
    suma.PonerValor(conCostes);
  }
  return suma;
}

int Proceso::TieneCostesIndirectos() {
  int cuenta = 0;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    if (consumos_.Get(linea, k) < 0 || !linea) continue;
    if (linea->TienePorcentaje() && linea->EsPorcentajeCI()) ++cuenta;
    consumos_.Unget(linea);
  }
  return cuenta;
}

Dinero Proceso::CalcularPrecio(int columna, bool redondeo) {
  const LineasRetenidas retenidas(consumos_);
  Dinero precio = precioGuardado_;
  precio.Asignar(SumarConsumos(columna));
  // An unchanged process is not written again. The mark is cleared only when the unit prices it
  // (it writes its stored entry then).
  const bool desmarcar = PrecioDeSuUnidad::Es(*this);
  if (EsColumnaActual(columna) && ((desmarcar && recalcular_ != 0) || precioGuardado_.Distinto(precio))) {
    precioGuardado_ = precio;
    if (desmarcar && marcasConservadas_ == 0) recalcular_ = 0;
    ContarSiSinMarca();
    const int estado = Store(0);
    if (estado != kEstadoBloqueado) Comprobar(estado);
  }
  if (RedondeoPrecio(redondeo)) return Dinero(precio.Valor(), DecimalesPrecio());
  return precio;
}

bool Proceso::RedondeoPrecio(bool redondeo) {
  return redondeo && (ModoCeroBanco(GetBase()) || TieneCostesIndirectos() > 0);
}

bool Proceso::EsColumnaActual(int columna) { return columna + 1 == ObtenerPrecioActual(GetBase()); }

Dinero Proceso::PrecioColumna(int columna, bool redondeo) {
  Dinero precio(0.0, DecimalesPrecio());
  precio.Asignar(CalcularPrecio(columna, redondeo));
  return precio;
}

Dinero Proceso::BasePorcentajeLinea(Consumo* linea, int columna) {
  return BaseDePorcentaje(linea, columna, 0, false);
}

Dinero Proceso::BasePorcentajeLineaTipo(Consumo* linea, int columna, int tipo) {
  return BaseDePorcentaje(linea, columna, tipo, false);
}

Dinero Proceso::BasePorcentajeLineaSinCantidad(Consumo* linea, int columna) {
  return BaseDePorcentaje(linea, columna, 0, true);
}

Dinero Proceso::BasePorcentajeLineaTipoSinCantidad(Consumo* linea, int columna, int tipo) {
  return BaseDePorcentaje(linea, columna, tipo, true);
}

Dinero Proceso::BaseDePorcentaje(Consumo* linea, int columna, int tipo, bool sinCantidad) {
  Dinero base(0.0, DecimalesUltimo());
  const int marcas = linea->TienePorcentaje() ? linea->MarcasLibres() : linea->Marcas();
  bool abierta = marcas == 0;
  // Whether the earlier line goes into the base: from the first that carries every mark, those
  // carrying any (all of them without marks), of the kind when one is asked for.
  auto entra = [&](Consumo& anterior) {
    if (!abierta && anterior.TieneMarcas(marcas)) abierta = true;
    return abierta && (marcas == 0 || anterior.TieneAlgunaMarca(marcas)) &&
           (tipo == 0 || anterior.EsElementoDeTipo(tipo));
  };
  // The line the running sum is pricing, every line above it priced: their amounts are in the sum,
  // and the lines in it, in list order.
  if (ImportesDeLaSuma* suma =
          sinCantidad ? nullptr : ImportesDeLaSuma::Contigua(*this, *linea, columna, cantidad_)) {
    for (std::size_t k = 0; k < suma->Numero(); ++k) {
      Consumo& anterior = suma->Linea(k);
      if (&anterior == linea) return base;
      if (entra(anterior)) base.Sumar(suma->ImporteDe(k));
    }
    return base;
  }
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* anterior = nullptr;
    const int estado = consumos_.Get(anterior, k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!anterior) continue;
    if (anterior == linea) {
      consumos_.Unget(anterior);
      return base;
    }
    if (entra(*anterior)) {
      if (sinCantidad) {
        base.Sumar(anterior->ImporteComponente(columna));
      } else {
        // A line the running sum has already priced is not priced again.
        const Dinero* sumado = ImportesDeLaSuma::Buscar(*this, *anterior, columna, cantidad_);
        base.Sumar(sumado ? *sumado : anterior->ImporteLineaEn(*this, columna, cantidad_));
      }
    }
    consumos_.Unget(anterior);
  }
  // The line is not in this process's list.
  return Dinero(0.0, base.Decimales());
}

Dinero Proceso::PrecioActual() { return CalcularPrecio(ObtenerPrecioActual(GetBase()) - 1, true); }

Dinero Proceso::PrecioActualSinRedondear() {
  return CalcularPrecio(ObtenerPrecioActual(GetBase()) - 1, false);
}

Dinero Proceso::SumarConsumosActual() { return SumarConsumos(ObtenerPrecioActual(GetBase()) - 1); }

Dinero Proceso::PrecioActualUnidad() { return PrecioColumna(ObtenerPrecioActual(GetBase()) - 1, true); }

Dinero Proceso::PrecioPorUnidad() {
  Dinero precio(0.0, DecimalesImporte());
  precio.Asignar(PrecioActualSinRedondear());
  precio.Dividir(cantidad_);
  return precio;
}

Dinero Proceso::ImporteAuxiliares() {
  Dinero suma(0.0, DecimalesImporte());
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    if (linea->TieneUnidadDeObra())
      suma.Sumar(linea->ImporteLineaEn(*this, ObtenerPrecioActual(GetBase()) - 1, 1.0));
    consumos_.Unget(linea);
  }
  return suma;
}
