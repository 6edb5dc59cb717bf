// Sorting sets of units, elements, percentages and associated concepts by a listing column: the
// set is queried again in place with the one ordering the column names; the price and value
// columns first write each object's sort key.
#include "bank/ordenacion_conjuntos.h"

#include <cmath>
#include <limits>

#include "bank/acceso_banco.h"
#include "bank/concepto_asociado.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"

namespace {

constexpr int kColumnasPrecio = 3;
// Stands for Turno's second code among a class's own member numbers.
constexpr int kCodigo2DeTurno = -1;

// 0 for "<prefijo>1" and so on up to the third column, the current column (0-based) for the
// prefix alone, -1 for any other name.
int ColumnaDe(const std::string& columna, const std::string& prefijo, PtBase* base) {
  if (columna == prefijo) return ObtenerPrecioActual(base) - 1;
  for (int k = 0; k < kColumnasPrecio; ++k)
    if (columna == prefijo + std::to_string(k + 1)) return k;
  return -1;
}

bool EsColumna(const std::string& columna, const std::string& prefijo) {
  if (columna == prefijo) return true;
  for (int k = 1; k <= kColumnasPrecio; ++k)
    if (columna == prefijo + std::to_string(k)) return true;
  return false;
}

// The amount in whole units of its decimals: it holds exactly that many, so the product is
// rounded, not cut (0.29 x 100 is 28.999... in binary).
double Escalado(const Dinero& importe) {
  return std::round(importe.Valor() * std::pow(10.0, importe.Decimales()));
}

// Runs `asignar(T&)` on every object of the set that is a T and stores it (depth 0).
template <class T, class Asignar>
void EscribirClaves(PtObjectSet& conjunto, Asignar asignar) {
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    const int estado = conjunto.Get(objeto, i);
    if (estado == pt::kNoSuchObject) continue;
    ComprobarEstadoBase(estado);
    if (!objeto) continue;
    if (auto* t = dynamic_cast<T*>(objeto)) {
      try {
        asignar(*t);
        ComprobarEstadoBase(t->Store(0));
      } catch (...) {
        objeto->Forget();
        throw;
      }
    }
    objeto->Forget();
  }
}

// The set queried again with the one ordering.
void Reordenar(PtObjectSet& conjunto, PtQuery& consulta) {
  if (conjunto.GetNum() < 2) return;
  const int estado = conjunto.Query(&consulta, &conjunto);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}

// Sorts the set on the member the column names in `miembros`, on the sort key for the price
// columns (after `claves`), or leaves it as it is.
template <class Consulta, class Claves>
void OrdenarPor(PtObjectSet& conjunto, const std::string& columna, int direccion,
                std::initializer_list<std::pair<const char*, int>> miembros, const char* prefijoClave,
                Claves claves) {
  Consulta consulta(conjunto.GetBase());
  const int orden = direccion == 2 ? 1 : 0;
  bool elegida = false;
  for (const auto& [nombre, miembro] : miembros) {
    if (columna != nombre) continue;
    if (miembro == kCodigo2DeTurno) {
      consulta.OrdenarPorCodigo2(orden);
    } else {
      consulta.Ordenar(miembro, orden);
    }
    elegida = true;
    break;
  }
  if (!elegida && prefijoClave && EsColumna(columna, prefijoClave)) {
    claves(conjunto, columna);
    consulta.OrdenarPorClave(orden);
    elegida = true;
  }
  if (elegida) Reordenar(conjunto, consulta);
}

}  // namespace

int32_t ClaveOrdenSaturada(double escalado) {
  if (std::isnan(escalado)) return 0;
  const double cortado = std::trunc(escalado);
  if (cortado >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (cortado <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(cortado);
}

void UnidadDeObra::CalcularClavesPrecio(PtObjectSet& conjunto, const std::string& columna) {
  const bool actual = columna == "PRECIO";
  const int k = actual ? -1 : ColumnaDe(columna, "PRECIO", conjunto.GetBase());
  if (!actual && k < 0) return;
  EscribirClaves<UnidadDeObra>(conjunto, [&](UnidadDeObra& unidad) {
    const int primera = (ObtenerProcesoActual(unidad.GetBase()) - 1) * kColumnasPrecio;
    Dinero precio;
    if (actual) {
      precio = unidad.PrecioActualGuardado();
    } else {
      if (unidad.PendienteDeRecalculo()) {
        Dinero calculado;
        unidad.PrecioDeColumna(calculado, k, 1);
      }
      precio = unidad.PrecioGuardado(primera + k).Importe();
    }
    if (precio.Valor() == 0.0 && precio.Decimales() == 2) precio = unidad.PrecioGuardado(primera).Importe();
    unidad.AsignarClaveOrden(ClaveOrdenSaturada(Escalado(precio)));
  });
}

void UnidadDeObra::OrdenarPorColumna(PtObjectSet& conjunto, const std::string& columna, int direccion) {
  OrdenarPor<UnidadDeObraQuery>(conjunto, columna, direccion,
                                {{"CODIGO", kCodigo},
                                 {"CODIGO2", kCodigo2DeTurno},
                                 {"UNIDAD DE MEDIDA", kUnidadMedida},
                                 {"TEXTO", kTexto},
                                 {"RESUMEN", kResumen},
                                 {"CATEGORIA OBRALIA", kCategoria},
                                 {"ORDEN", kOrden}},
                                "PRECIO", &UnidadDeObra::CalcularClavesPrecio);
}

void AsignarClavesOrdenPrecio(PtObjectSet& conjunto, const std::string& columna) {
  const int k = ColumnaDe(columna, "PRECIO", conjunto.GetBase());
  if (k < 0) return;
  EscribirClaves<Elemento>(conjunto, [k](Elemento& elemento) {
    Dinero precio(0.0, 2);
    if (k < elemento.Precios().GetNum()) precio.Asignar(elemento.ObtenerPrecio(k).Importe());
    elemento.AsignarClaveOrden(ClaveOrdenSaturada(Escalado(precio)));
  });
}

void OrdenarElementos(PtObjectSet& conjunto, const std::string& columna, int direccion) {
  OrdenarPor<ElementoQuery>(conjunto, columna, direccion,
                            {{"CODIGO", Elemento::kCodigo},
                             {"CODIGO2", kCodigo2DeTurno},
                             {"UNIDAD DE MEDIDA", Elemento::kUnidad},
                             {"TIPO", Elemento::kTipo},
                             {"TEXTO", Elemento::kTexto},
                             {"RESUMEN", Elemento::kResumen},
                             {"CATEGORIA OBRALIA", Elemento::kCategoria}},
                            "PRECIO", &AsignarClavesOrdenPrecio);
}

void Porcentaje::PrepararClavesPorValor(PtObjectSet& conjunto, const std::string& columna) {
  const int k = ColumnaDe(columna, "VALOR", conjunto.GetBase());
  EscribirClaves<Porcentaje>(conjunto, [k](Porcentaje& porcentaje) {
    // Hundredths first, so that 12.341 and 12.338 give the same key.
    const double centesimas = k < 0 ? 0.0 : std::round(porcentaje.Valor(k) * 100.0);
    porcentaje.AsignarClaveOrden(ClaveOrdenSaturada(centesimas * 100.0));
  });
}

void Porcentaje::OrdenarConjunto(PtObjectSet& conjunto, const std::string& columna, int modo) {
  OrdenarPor<PorcentajeQuery>(
      conjunto, columna, modo,
      {{"CODIGO", kCodigo}, {"CODIGO2", kCodigo2DeTurno}, {"TEXTO", kTexto}, {"RESUMEN", kResumen}}, "VALOR",
      &Porcentaje::PrepararClavesPorValor);
}

void ConceptoAsociado::OrdenarConjunto(PtObjectSet& conjunto, const std::string& columna, int modo) {
  OrdenarPor<ConceptoAsociadoQuery>(conjunto, columna, modo,
                                    {{"CODIGO", kCodigo}, {"TEXTO", kTexto}, {"RESUMEN", kResumen}}, nullptr,
                                    [](PtObjectSet&, const std::string&) {});
}
