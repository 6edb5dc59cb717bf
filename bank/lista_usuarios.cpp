// The where-used list of decomposition components and the queries that replace it once it overflowed.
#include "bank/lista_usuarios.h"

#include <functional>
#include <memory>
#include <unordered_set>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"

int RegistrarUsuario(PtOnDemandSet& lista, uint8_t& desbordada, PtObject* proceso) {
  if (desbordada || !proceso) return 0;
  if (lista.Find(proceso) == 0) return 0;
  return RegistrarUsuarioAusente(lista, desbordada, proceso);
}

int RegistrarUsuarioAusente(PtOnDemandSet& lista, uint8_t& desbordada, PtObject* proceso) {
  if (desbordada || !proceso) return 0;
  const int estado = lista.Append(proceso);
  if (estado < 0) return estado;
  if (lista.GetNum() > kMaximoUsuarios) {
    desbordada = 1;
    return lista.Clear();
  }
  return estado;
}

int QuitarUsuario(PtOnDemandSet& lista, uint8_t desbordada, PtObject* proceso) {
  if (desbordada || !proceso) return 0;
  int estado = lista.Find(proceso);
  while (estado == 0) {
    if (const int borrado = lista.Delete(); borrado < 0) return borrado;
    estado = lista.Find(proceso);
  }
  return estado;
}

int ConsultarProcesosConComponente(PtBase* base, int miembroConsumo, const PtObject* componente,
                                   PtObjectSet& resultado, bool sinTemporales) {
  if (!base || !componente) return pt::kNothingFound;
  // Two index steps instead of one query with a sub-query (which reads every process): the lines
  // that refer to the component, then the process whose line list holds each of them.
  ConsumoQuery lineas(base);
  lineas.FiltrarObjeto(miembroConsumo, 1, 0, componente);
  ConsumoAllSet todasLasLineas(base);
  PtOnDemandSet encontradas(base);
  const int estado = todasLasLineas.Query(&lineas, &encontradas);
  if (estado < 0) return estado;
  ProcesoAllSet procesos(base);
  PtOnDemandSet candidatos(base);
  for (const ptdb::Entry& linea : encontradas.Entries()) {
    PtRef referencia;
    referencia.FromValue(pt::Value::RefId(linea.oid()), base);
    ProcesoQuery duenos(base);
    duenos.FiltrarObjeto(Proceso::kConsumos, 1, 0, referencia);
    if (sinTemporales) duenos.Filtrar(Proceso::kCodigo, pt::Value(Proceso::kCodigoTemporal), 6);
    procesos.Query(&duenos, &candidatos);
  }
  std::unordered_set<uint64_t> vistos;
  int anadidos = 0;
  for (const ptdb::Entry& proceso : candidatos.Entries()) {
    if (!vistos.insert(proceso.oid()).second) continue;
    resultado.AppendEntry(proceso);
    ++anadidos;
  }
  return anadidos > 0 ? pt::kOk : pt::kNothingFound;
}

int CopiarUsuarios(PtOnDemandSet& lista, PtObjectSet& resultado) {
  // An empty list answers what its query would, without the query (unless its base was closed).
  if (lista.GetNum() == 0 && !lista.GetBaseLink().Lapsed()) return pt::kNothingFound;
  PtQuery todos(lista.GetBase());
  return lista.Query(&todos, &resultado);
}

void RenombrarYOrdenarPorUnidad(PtObjectSet& procesos) {
  const int numero = procesos.GetNum();
  for (int k = 0; k < numero; ++k) {
    PtObject* objeto = nullptr;
    if (procesos.Get(objeto, k) < 0 || !objeto) continue;
    // The hold is given back also when the store raises.
    const std::unique_ptr<PtObject, std::function<void(PtObject*)>> retenido(
        objeto, [&procesos](PtObject* o) { procesos.Unget(o); });
    if (auto* proceso = dynamic_cast<Proceso*>(objeto)) {
      if (UnidadDeObra* unidad = proceso->UnidadDeObra()) {
        const PtString codigo = unidad->ObtenerCodigo();
        unidad->Forget();
        // A process that carries its unit's code already is not written again.
        if (!(proceso->ObtenerCodigo() == codigo)) {
          proceso->AsignarCodigo(codigo);
          proceso->Comprobar(proceso->Store(0));
        }
      }
    }
  }
  ProcesoQuery porCodigo(procesos.GetBase());
  porCodigo.Ordenar(Proceso::kCodigo);
  procesos.Query(&porCodigo, &procesos);
}

void RegistrarEnComponente(Turno* componente, Proceso* proceso) {
  if (auto* elemento = dynamic_cast<Elemento*>(componente)) elemento->RegistrarProceso(proceso);
  if (auto* unidad = dynamic_cast<UnidadDeObra*>(componente)) unidad->AnadirUsuario(proceso);
  if (auto* porcentaje = dynamic_cast<Porcentaje*>(componente)) porcentaje->AnadirProceso(proceso);
}
