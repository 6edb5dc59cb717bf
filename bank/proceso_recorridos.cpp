// Proceso: the walks over a decomposition's components and over the users of its unit. Every walk
// keeps its own stack, so a chain of nested auxiliary units as long as a file can hold never
// exhausts the program's stack; walks that only collect visit each unit once, walks whose value
// depends on the path stop at a unit met again on its own path.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/identidad_objeto.h"
#include "bank/marco_lineas.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

namespace {

// Keys of the objects a set already holds.
std::unordered_set<uint64_t> IdentidadesDe(PtObjectSet& conjunto) {
  std::unordered_set<uint64_t> claves;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k) < 0 || !objeto) continue;
    claves.insert(IdentidadObjeto(objeto));
    conjunto.Unget(objeto);
  }
  return claves;
}

// Walks the lines of `inicio` and, once per unit, of the current alternatives of its auxiliary
// units, depth first in line order. `visitar` gets each loaded line and answers the unit to descend
// into (held by the caller; null for none).
template <class Visitar>
void RecorrerLineas(Proceso* inicio, Visitar visitar) {
  PilaMarcos<MarcoLineas> pila;
  pila.marcos.push_back({inicio, true});
  while (!pila.marcos.empty()) {
    MarcoLineas& marco = pila.marcos.back();
    ConsumoOnDemandLSet& lineas = marco.proceso->Consumos();
    if (marco.siguiente >= lineas.GetNum()) {
      pila.Sacar();
      continue;
    }
    Consumo* consumo = nullptr;
    const int posicion = marco.siguiente++;
    if (lineas.Get(consumo, posicion) < 0 || !consumo) continue;
    UnidadDeObra* unidad = visitar(*consumo);
    lineas.Unget(consumo);
    if (!unidad) continue;
    Proceso* actual = unidad->ProcesoActual();
    unidad->Forget();
    if (actual) pila.marcos.push_back({actual, false});
  }
}

}  // namespace

void Proceso::ReunirUnidadesAuxiliares(PtObjectSet& conjunto) {
  std::unordered_set<uint64_t> vistas = IdentidadesDe(conjunto);
  ReunirUnidadesAuxiliares(conjunto, vistas);
}

void Proceso::ReunirUnidadesAuxiliares(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas) {
  RecorrerLineas(this, [&](Consumo& consumo) -> ::UnidadDeObra* {
    if (!consumo.TieneUnidadDeObra()) return nullptr;
    ::UnidadDeObra* unidad = consumo.UnidadDeObra();
    if (!unidad) return nullptr;
    if (!vistas.insert(IdentidadObjeto(unidad)).second) {
      unidad->Forget();
      return nullptr;
    }
    Comprobar(conjunto.Append(unidad));
    return unidad;
  });
}

void Proceso::ReunirElementos(PtObjectSet& conjunto) {
  std::unordered_set<uint64_t> elementos = IdentidadesDe(conjunto);
  ReunirElementos(conjunto, elementos);
}

void Proceso::ReunirElementos(PtObjectSet& conjunto, std::unordered_set<uint64_t>& elementos) {
  std::unordered_set<uint64_t> unidades;
  RecorrerLineas(this, [&](Consumo& consumo) -> ::UnidadDeObra* {
    if (consumo.TieneElemento()) {
      if (Elemento* elemento = consumo.Elemento()) {
        if (elementos.insert(IdentidadObjeto(elemento)).second) Comprobar(conjunto.Append(elemento));
        elemento->Forget();
      }
      return nullptr;
    }
    if (!consumo.TieneUnidadDeObra()) return nullptr;
    ::UnidadDeObra* unidad = consumo.UnidadDeObra();
    if (unidad && !unidades.insert(IdentidadObjeto(unidad)).second) {
      unidad->Forget();
      return nullptr;
    }
    return unidad;
  });
}

bool Proceso::UnidadUsaPropietario(::UnidadDeObra* unidad) {
  if (!unidad) return false;
  ::UnidadDeObra* propietario = UnidadDeObra();
  if (!propietario) return false;
  ProcesoOnDemandLSet usuarios(GetBase());
  propietario->BuscarUsuarios(usuarios);
  propietario->Forget();
  bool usa = false;
  for (int k = 0; k < usuarios.GetNum() && !usa; ++k) {
    Proceso* usuario = nullptr;
    if (usuarios.Get(usuario, k) < 0 || !usuario) continue;
    usa = usuario->ReferenciaUnidad().Refers(unidad);
    usuarios.Unget(usuario);
  }
  return usa;
}

int Proceso::ComprobarConsumoUnidad(::UnidadDeObra* unidad) {
  if (!unidad) return 0;
  ::UnidadDeObra* propietario = UnidadDeObra();
  if (!propietario) return 0;
  int resultado = IdentidadObjeto(propietario) == IdentidadObjeto(unidad) ? 1 : 0;
  if (resultado == 0) {
    if (Proceso* actual = unidad->ProcesoActual()) {
      UnidadDeObraOnDemandLSet auxiliares(GetBase());
      actual->ReunirUnidadesAuxiliares(auxiliares);
      actual->Forget();
      if (auxiliares.Find(propietario) == 0) resultado = 1;
    }
  }
  propietario->Forget();
  if (resultado == 0 && UnidadUsaPropietario(unidad)) resultado = 1;
  return resultado;
}

int Proceso::TipoComun() {
  std::unordered_map<uint64_t, int> conocidos;
  return TipoComun(conocidos);
}

int Proceso::TipoComun(std::unordered_map<uint64_t, int>& conocidos) {
  struct Marco {
    MarcoLineas lineas;
    uint64_t unidad;  // the owner on the walk's path (0 for none)
    int tipo = 0;
  };
  std::vector<Marco> marcos;
  std::unordered_set<uint64_t> camino;
  struct Liberar {
    std::vector<Marco>& marcos;
    ~Liberar() {
      for (auto& m : marcos)
        if (!m.lineas.propio) m.lineas.proceso->Forget();
    }
  } liberar{marcos};

  const uint64_t propia = unidad_.IsInvalid() ? 0 : unidad_.GetObjId().Value();
  marcos.push_back({{this, true}, propia});
  if (propia) camino.insert(propia);
  // The kind of a line joins the frame's: false when the frame's answer is 0.
  auto unir = [](Marco& marco, int tipo) {
    if (tipo == 0 || (marco.lineas.siguiente > 1 && tipo != marco.tipo)) return false;
    marco.tipo = tipo;
    return true;
  };
  // Ends the top frame with `valor` and hands it to the frames below; answers true when the walk
  // is over (the answer in `valor`).
  auto terminar = [&](int& valor) {
    while (true) {
      Marco fin = marcos.back();
      marcos.pop_back();
      if (fin.unidad) {
        camino.erase(fin.unidad);
        conocidos[fin.unidad] = valor;
      }
      if (!fin.lineas.propio) fin.lineas.proceso->Forget();
      if (marcos.empty()) return true;
      if (unir(marcos.back(), valor)) return false;
      valor = 0;
    }
  };

  while (true) {
    Marco& marco = marcos.back();
    ConsumoOnDemandLSet& lineas = marco.lineas.proceso->Consumos();
    int valor = 0;
    if (marco.lineas.siguiente >= lineas.GetNum()) {
      valor = marco.lineas.siguiente == 0 ? 0 : marco.tipo;
      if (terminar(valor)) return valor;
      continue;
    }
    Consumo* consumo = nullptr;
    const int posicion = marco.lineas.siguiente++;
    if (lineas.Get(consumo, posicion) < 0 || !consumo) {
      if (terminar(valor)) return valor;
      continue;
    }
    if (!consumo->TieneElemento() && !consumo->TienePorcentaje() && consumo->TieneUnidadDeObra()) {
      ::UnidadDeObra* unidad = consumo->UnidadDeObra();
      lineas.Unget(consumo);
      int tipo = 0;
      if (unidad) {
        const uint64_t clave = IdentidadObjeto(unidad);
        if (camino.count(clave)) LanzarCicloUnidad(unidad);
        if (auto conocido = conocidos.find(clave); conocido != conocidos.end()) {
          tipo = conocido->second;
        } else if (Proceso* actual = unidad->ProcesoActual()) {
          unidad->Forget();
          camino.insert(clave);
          marcos.push_back({{actual, false}, clave});
          continue;
        }
        unidad->Forget();
      }
      if (!unir(marcos.back(), tipo) && terminar(valor)) return valor;
      continue;
    }
    const int tipo = consumo->TipoComponente();
    lineas.Unget(consumo);
    if (!unir(marco, tipo) && terminar(valor)) return valor;
  }
}

int Proceso::ContarDependientes(int cuenta) {
  struct Marco {
    ProcesoOnDemandLSet usuarios;
    uint64_t unidad;
    int cuenta;
    int siguiente = 0;
  };
  std::vector<Marco> marcos;
  std::unordered_set<uint64_t> camino;
  // The users of a process's owner into a new frame; false when it has no owner or no users.
  auto abrir = [&](Proceso& proceso, int entrada) {
    ::UnidadDeObra* unidad = proceso.UnidadDeObra();
    if (!unidad) return false;
    const uint64_t clave = IdentidadObjeto(unidad);
    if (camino.count(clave)) LanzarCicloUnidad(unidad);
    const Retenido<::UnidadDeObra> retenida(unidad);  // given up also when the search raises
    Marco marco{ProcesoOnDemandLSet(GetBase()), clave, 0};
    unidad->BuscarUsuarios(marco.usuarios);
    const int usuarios = marco.usuarios.GetNum();
    if (usuarios == 0) return false;
    marco.cuenta = entrada + usuarios - 1;
    camino.insert(clave);
    marcos.push_back(std::move(marco));
    return true;
  };
  if (!abrir(*this, cuenta)) return cuenta;
  while (true) {
    Marco& marco = marcos.back();
    if (marco.siguiente >= marco.usuarios.GetNum()) {
      const int resultado = marco.cuenta;
      camino.erase(marco.unidad);
      marcos.pop_back();
      if (marcos.empty()) return resultado;
      marcos.back().cuenta = resultado;
      continue;
    }
    Proceso* usuario = nullptr;
    const int posicion = marco.siguiente++;
    if (marco.usuarios.Get(usuario, posicion) < 0 || !usuario) continue;
    // Without owner or users the count carries on unchanged. The user is held until its frame is
    // open, and given up also when opening it meets a cycle (a stored cycle raises there).
    const Retenido<Proceso> retenido(usuario);
    abrir(*usuario, marco.cuenta);
  }
}
