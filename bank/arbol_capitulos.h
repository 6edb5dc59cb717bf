// The tree of a bank's chapter classes (unit chapters, element chapters): attaching, detaching,
// levels, deletes, copies into another database, the roots and the code-prefix collectors. Every
// walk visits a chapter at most once, so chapters attached under each other still end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "persistence/cadenas_persistentes.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "persistence/turno.h"

// Query over a chapter class: code, title and flag, the lists and the parent, and the sorts.
template <class T>
class ConsultaCapituloDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The stored code compared with a text ("*" in it is a pattern).
  int PonerCodigo(const PtString& codigo, int comparacion = 1) {
    return this->Filtrar(T::kCodigo, pt::Value(codigo), comparacion);
  }
  int PonerTitulo(const PtString& titulo, int comparacion = 1) {
    return this->Filtrar(T::kTitulo, pt::Value(titulo), comparacion);
  }
  int PonerEsSubcapitulo(int valor, int comparacion = 1) {
    return this->Filtrar(T::kEsSubcapitulo, pt::Value(valor), comparacion);
  }
  // The explicit list (units or elements), the subchapters or the articles hold the object; the
  // parent is the object.
  int CondicionExplicito(const PtObject* objeto) {
    return this->FiltrarObjeto(T::kListaExplicita, 1, 5, objeto);
  }
  int CondicionSubcapitulo(const PtObject* objeto) {
    return this->FiltrarObjeto(T::kSubcapitulos, 1, 5, objeto);
  }
  int CondicionPadre(const PtObject* objeto) { return this->FiltrarObjeto(T::kPadre, 1, 0, objeto); }
  int CondicionArticuloPliego(const PtObject* objeto) {
    return this->FiltrarObjeto(T::kArticulosPliego, 1, 5, objeto);
  }
  int OrdenarPorCodigo(int orden = 0) { return this->Ordenar(T::kCodigo, orden); }
  int OrdenarPorTitulo(int orden = 0) { return this->Ordenar(T::kTitulo, orden); }
  int OrdenarPorEsSubcapitulo(int orden = 0) { return this->Ordenar(T::kEsSubcapitulo, orden); }
};

namespace arbol_capitulos {

// The identifiers of the objects a walk has met.
using Visitados = std::unordered_set<uint64_t>;

// Whether the object's identifier was met; records it when not. An object not stored yet (no
// identifier) is never taken as met.
inline bool YaVisitado(Visitados& visitados, const PtObject& objeto) {
  const uint64_t id = objeto.GetObjId().Value();
  if (id == 0) return false;
  return !visitados.insert(id).second;
}

// A code in stored form: a leading run of '_' becomes the same number of '!'.
inline PtString Guardado(PtString codigo) {
  ReemplazarCaracteresIniciales('_', '!', codigo);
  return codigo;
}

// Whether `codigo` begins with `prefijo`, character by character ("*" is no wildcard here).
inline bool EmpiezaPor(const PtString& codigo, const PtString& prefijo) {
  const std::string c = PtStringATexto(codigo);
  const std::string p = PtStringATexto(prefijo);
  return c.size() >= p.size() && c.compare(0, p.size(), p) == 0;
}

// Adds to `resultado` the objects of class T of the database whose stored code begins with the
// stored prefix, read through the code index as a prefix range; in ascending code order when
// asked. A "*" of the prefix is taken literally (the results of such a prefix are compared again).
template <class T>
void AnadirPorPrefijo(PtBase* base, const PtString& prefijo, PtObjectSet& resultado, bool ordenar) {
  if (!base) return;
  PtAllSetOf<T> extension(base);
  ConsultaDe<T> consulta;
  consulta.Filtrar(T::kCodigo, pt::Value(prefijo + "*"), 1);
  if (ordenar) consulta.Ordenar(T::kCodigo, 0);
  const bool comodin = PtStringATexto(prefijo).find('*') != std::string::npos;
  PtObjectSet encontrados(base);
  PtObjectSet& destino = comodin ? encontrados : resultado;
  const int estado = extension.Query(&consulta, &destino);
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
  if (!comodin) return;
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* turno = dynamic_cast<Turno*>(objeto);
    if (turno && EmpiezaPor(Guardado(turno->ObtenerCodigo()), prefijo)) resultado.Append(objeto);
    encontrados.Unget(objeto);
  }
}

// Adds to `resultado` the entries of `lista` (objects of class T) whose stored code does not begin
// with the prefix: the explicit entries not already found by code. Deleted entries are skipped.
template <class T, class Lista>
void AnadirExplicitosSinPrefijo(Lista& lista, const PtString& prefijo, PtObjectSet& resultado) {
  for (int k = 0; k < lista.GetNum(); ++k) {
    T* objeto = nullptr;
    if (lista.Get(objeto, k, 0) < 0 || !objeto) continue;
    if (!EmpiezaPor(Guardado(objeto->ObtenerCodigo()), prefijo)) resultado.Append(objeto);
    objeto->Forget();
  }
}

// The chapter of class C whose stored code is the longest prefix of `codigo` (given as stored):
// one indexed equality query per prefix length, longest first. Held by the caller; null when none.
template <class C>
C* BuscarPorPrefijoMasLargo(PtBase* base, const PtString& codigo) {
  if (!base) return nullptr;
  const std::string texto = PtStringATexto(codigo);
  PtAllSetOf<C> extension(base);
  for (size_t largo = texto.size(); largo > 0; --largo) {
    const PtString prefijo(texto.substr(0, largo));
    ConsultaDe<C> consulta;
    // A "*" of the code would be a pattern: such a length is compared again below.
    consulta.Filtrar(C::kCodigo, pt::Value(prefijo), 1);
    PtObjectSet encontrados(base);
    const int estado = extension.Query(&consulta, &encontrados);
    if (estado == pt::kNothingFound) continue;
    ComprobarEstadoBase(estado);
    for (int k = 0; k < encontrados.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
      auto* capitulo = dynamic_cast<C*>(objeto);
      if (capitulo && capitulo->CodigoGuardado() == prefijo) return capitulo;
      encontrados.Unget(objeto);
    }
  }
  return nullptr;
}

// The first chapter of class C of the database whose explicit list (member `kLista`) holds the
// object; held by the caller, null when none.
template <class C>
C* CapituloQueLista(PtBase* base, int lista, const PtObject* objeto) {
  if (!base || !objeto) return nullptr;
  PtAllSetOf<C> extension(base);
  ConsultaDe<C> consulta;
  consulta.FiltrarObjeto(lista, 1, 5, objeto);
  PtObjectSet encontrados(base);
  const int estado = extension.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return nullptr;
  ComprobarEstadoBase(estado);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* encontrado = nullptr;
    if (encontrados.Get(encontrado, k, 0) < 0 || !encontrado) continue;
    if (auto* capitulo = dynamic_cast<C*>(encontrado)) return capitulo;
    encontrados.Unget(encontrado);
  }
  return nullptr;
}

// Removes the object from the explicit list (member `kLista`) of every chapter of class C of the
// database that holds it, storing each changed chapter.
template <class C>
void QuitarDeCapitulos(PtBase* base, int lista, PtObject* objeto) {
  if (!base || !objeto) return;
  PtAllSetOf<C> extension(base);
  ConsultaDe<C> consulta;
  consulta.FiltrarObjeto(lista, 1, 5, objeto);
  PtObjectSet encontrados(base);
  const int estado = extension.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return;
  ComprobarEstadoBase(estado);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    C* capitulo = nullptr;
    PtObject* encontrado = nullptr;
    if (encontrados.Get(encontrado, k, 0) < 0 || !(capitulo = dynamic_cast<C*>(encontrado))) continue;
    try {
      capitulo->QuitarObjetoExplicito(objeto);
      capitulo->Comprobar(capitulo->Store(0));
    } catch (...) {
      encontrados.Unget(encontrado);
      throw;
    }
    encontrados.Unget(encontrado);
  }
}

}  // namespace arbol_capitulos

// The tree operations shared by the chapter classes; C befriends it and has the members codigo_,
// titulo_, subcapitulos_, esSubcapitulo_, padre_, articulos_ and nivel_. Every walk keeps its own
// stack and a set of the chapters met, so a tree of any depth is walked in linear time.
template <class C>
struct ArbolCapitulos {
  using Visitados = arbol_capitulos::Visitados;

  static int AnadirSubcapitulo(C& padre, C* hijo) {
    padre.Comprobar(padre.subcapitulos_.Append(hijo));
    hijo->esSubcapitulo_ = 1;
    padre.Comprobar(hijo->padre_.SetReference(&padre));
    return hijo->Store(0);
  }

  static int QuitarSubcapitulo(C& padre, C* hijo) {
    const int busqueda = padre.subcapitulos_.Find(hijo);
    if (busqueda < 0) return busqueda;
    padre.Comprobar(padre.subcapitulos_.Delete());
    hijo->esSubcapitulo_ = 0;
    return hijo->Comprobar(hijo->Store(0));
  }

  // The parent through the reference (held by the caller); null when unset or not loadable.
  static C* Padre(C& capitulo) {
    if (capitulo.padre_.IsInvalid()) return nullptr;
    C* padre = nullptr;
    if (capitulo.padre_.Get(padre) < 0) return nullptr;
    return padre;
  }

  // 1 for a root; otherwise 1 plus the parent's level. A chapter met again ends the climb.
  static int Nivel(C& capitulo) {
    if (capitulo.nivel_ != -1) return capitulo.nivel_;
    Visitados visitados;
    arbol_capitulos::YaVisitado(visitados, capitulo);
    int nivel = 1;
    // The climb holds each parent it loads, also the chapter itself when a loop leads back to it.
    C* actual = &capitulo;
    bool retenido = false;
    while (C* padre = Padre(*actual)) {
      if (retenido) actual->Forget();
      actual = padre;
      retenido = true;
      if (arbol_capitulos::YaVisitado(visitados, *padre)) break;
      if (padre->nivel_ != -1) {
        nivel += padre->nivel_;
        break;
      }
      ++nivel;
    }
    if (retenido) actual->Forget();
    capitulo.nivel_ = nivel;
    return nivel;
  }

  // Calls `visitar` on the chapter and, while it answers true for a chapter, on that chapter's
  // subchapters: depth first, in list order, each chapter once. A throw of `visitar` passes on
  // with every chapter the walk loaded released.
  template <class Visitar>
  static void Recorrer(C& capitulo, Visitar visitar) {
    Visitados visitados;
    arbol_capitulos::YaVisitado(visitados, capitulo);
    if (!visitar(capitulo)) return;
    struct Marco {
      C* capitulo;
      int k;
    };
    std::vector<Marco> pila{{&capitulo, 0}};
    try {
      while (!pila.empty()) {
        Marco& marco = pila.back();
        if (marco.k >= marco.capitulo->subcapitulos_.GetNum()) {
          if (pila.size() > 1) marco.capitulo->Forget();
          pila.pop_back();
          continue;
        }
        C* hijo = nullptr;
        if (marco.capitulo->subcapitulos_.Get(hijo, marco.k++, 0) < 0 || !hijo) continue;
        if (arbol_capitulos::YaVisitado(visitados, *hijo)) {
          hijo->Forget();
          continue;
        }
        pila.push_back({hijo, 0});
        if (!visitar(*hijo)) {
          pila.pop_back();
          hijo->Forget();
        }
      }
    } catch (...) {
      for (size_t k = 1; k < pila.size(); ++k) pila[k].capitulo->Forget();
      throw;
    }
  }

  // Takes the chapter out of its parent's subchapter list (both stored); the reference stays. A
  // parent that no longer loads is no parent.
  static void SepararDelPadre(C& capitulo) {
    C* padre = Padre(capitulo);
    if (!padre) return;
    try {
      if (padre->subcapitulos_.Find(&capitulo) >= 0) {
        padre->Comprobar(padre->subcapitulos_.Delete());
        capitulo.esSubcapitulo_ = 0;
        capitulo.Comprobar(capitulo.Store(0));
      }
      padre->Comprobar(padre->Store(0));
    } catch (...) {
      padre->Forget();
      throw;
    }
    padre->Forget();
  }

  // The delete of a chapter in one transaction: detach from the parent and from the articles of the
  // bank's document, then with a depth delete the subtree (each chapter once, deepest first), or
  // without one make the subchapters roots; then the chapter. Nothing stays half-deleted: an error
  // leaves the transaction, which aborts.
  static int Borrar(C& capitulo, int depth, int lock, int watch) {
    PtTransaction transaccion(capitulo.GetBase());
    const int estado = BorrarArbol(capitulo, depth, lock, watch);
    capitulo.Comprobar(transaccion.Commit());
    return estado == pt::kNoSuchObject ? estado : capitulo.ObtenerEstado();
  }

  // A chapter as the delete meets it: out of its parent and its articles.
  static void Desligar(C& capitulo) {
    SepararDelPadre(capitulo);
    if constexpr (requires { capitulo.DesasociarArticulosPliego(); }) capitulo.DesasociarArticulosPliego();
  }

  // The walk of the delete: each chapter's subchapters from the last entry to the first (every
  // deletion takes an entry out of the list being walked), each deleted once its own are gone.
  static int BorrarArbol(C& capitulo, int depth, int lock, int watch) {
    struct Marco {
      C* capitulo;
      int k;
    };
    Visitados visitados;
    arbol_capitulos::YaVisitado(visitados, capitulo);
    Desligar(capitulo);
    std::vector<Marco> pila{{&capitulo, capitulo.subcapitulos_.GetNum() - 1}};
    int estado = 0;
    try {
      while (!pila.empty()) {
        Marco& marco = pila.back();
        auto& hijos = marco.capitulo->subcapitulos_;
        marco.k = std::min(marco.k, hijos.GetNum() - 1);
        if (marco.k < 0) {
          C* hecho = marco.capitulo;
          const bool raiz = pila.size() == 1;
          estado = raiz ? hecho->PtObject::Delete(depth, lock, watch) : hecho->PtObject::Delete(1, -1, -1);
          if (estado != pt::kNoSuchObject) hecho->Comprobar(estado);
          pila.pop_back();
          if (!raiz) hecho->Forget();
          continue;
        }
        C* hijo = nullptr;
        if (hijos.Get(hijo, marco.k--, 0) < 0 || !hijo) continue;
        try {
          if (pila.size() == 1 && depth == 0) {
            // A flat delete leaves the subchapters as roots.
            marco.capitulo->Comprobar(hijos.Delete());
            hijo->esSubcapitulo_ = 0;
            hijo->Comprobar(hijo->Store(0));
          } else if (arbol_capitulos::YaVisitado(visitados, *hijo)) {
            marco.capitulo->Comprobar(hijos.Delete());
          } else {
            Desligar(*hijo);
            pila.push_back({hijo, hijo->subcapitulos_.GetNum() - 1});
            continue;  // released once deleted
          }
        } catch (...) {
          hijo->Forget();
          throw;
        }
        hijo->Forget();
      }
    } catch (...) {
      for (size_t k = 1; k < pila.size(); ++k) pila[k].capitulo->Forget();
      throw;
    }
    return estado;
  }

  // The classes whose chapters are linked to articles of the bank's document link the copy;
  // specification chapters take no articles.
  static void LlevarArticulos(C& original, C& copia) {
    if constexpr (requires { original.LlevarArticulosA(copia); }) original.LlevarArticulosA(copia);
  }

  // The chapter with the original's code in the target database, held by the caller; null when
  // none.
  template <class Iterador, class Extension>
  static C* BuscarEnDestino(C& original, PtBase* destino) {
    Extension extension(destino);
    Iterador cursor(&extension);
    auto* existente = dynamic_cast<C*>(cursor.BuscarCodigo(original.CodigoGuardado()));
    if (existente) existente->Remember();
    return existente;
  }

  // A new chapter of the target database (held by the caller, stored) with the original's code,
  // title and Turno members 1 and 2.
  static C* NuevaCopia(C& original, PtBase* destino) {
    auto* copia = NuevoEnBase<C>(destino);
    try {
      copia->codigo_ = original.codigo_;
      copia->titulo_ = original.titulo_;
      copia->AsignarCadena1(original.ObtenerCadena1Generica());
      copia->AsignarCadena2(original.ObtenerCadena2());
      copia->Comprobar(copia->Store(0));
    } catch (...) {
      copia->Forget();
      throw;
    }
    return copia;
  }

  // The chapter of the target database with this code (held by the caller), made when absent with
  // the title and Turno members 1 and 2, its subchapters (unless `soloAscendientes`) and the chain
  // of its ancestors, each new ancestor holding the path towards it; each new chapter is linked to
  // the same-titled articles of its original's articles. A chapter of the subtree or the chain
  // whose code the target holds already is taken as it is there, and its own subtree is not copied.
  template <class Iterador, class Extension>
  static C* CopiarABase(C& capitulo, PtBase* destino, bool soloAscendientes) {
    Visitados visitados;
    arbol_capitulos::YaVisitado(visitados, capitulo);
    if (C* existente = BuscarEnDestino<Iterador, Extension>(capitulo, destino)) return existente;
    C* nuevo = NuevaCopia(capitulo, destino);
    try {
      if (!soloAscendientes) {
        CopiarSubarbol<Iterador, Extension>(capitulo, *nuevo, destino, visitados);
        nuevo->Comprobar(nuevo->Store(0));
      }
      CopiarAscendientes<Iterador, Extension>(capitulo, *nuevo, destino, visitados);
      LlevarArticulos(capitulo, *nuevo);
    } catch (...) {
      nuevo->Forget();
      throw;
    }
    return nuevo;
  }

  // Copies the original's subtree under `copia`, depth first: each new chapter is hung under its
  // parent's copy once its own subtree is copied, so siblings keep their order.
  template <class Iterador, class Extension>
  static void CopiarSubarbol(C& original, C& copia, PtBase* destino, Visitados& visitados) {
    struct Marco {
      C* original;
      C* copia;
      int k;
    };
    std::vector<Marco> pila{{&original, &copia, 0}};
    // Releases a frame's objects: a frame above the first one holds both.
    auto soltar = [](Marco& marco) {
      marco.original->Forget();
      marco.copia->Forget();
    };
    try {
      while (!pila.empty()) {
        Marco& marco = pila.back();
        if (marco.k < marco.original->subcapitulos_.GetNum()) {
          C* hijo = nullptr;
          if (marco.original->subcapitulos_.Get(hijo, marco.k++, 0) < 0 || !hijo) continue;
          C* copiaHijo = nullptr;
          try {
            if (!arbol_capitulos::YaVisitado(visitados, *hijo)) {
              if (C* existente = BuscarEnDestino<Iterador, Extension>(*hijo, destino))
                existente->Forget();
              else
                copiaHijo = NuevaCopia(*hijo, destino);
            }
          } catch (...) {
            hijo->Forget();
            throw;
          }
          if (copiaHijo)
            pila.push_back({hijo, copiaHijo, 0});
          else
            hijo->Forget();
          continue;
        }
        if (pila.size() == 1) {
          pila.pop_back();
          continue;
        }
        Marco hecho = marco;
        pila.pop_back();
        try {
          hecho.copia->Comprobar(AnadirSubcapitulo(*pila.back().copia, hecho.copia));
          LlevarArticulos(*hecho.original, *hecho.copia);
        } catch (...) {
          soltar(hecho);
          throw;
        }
        soltar(hecho);
      }
    } catch (...) {
      for (size_t k = 1; k < pila.size(); ++k) soltar(pila[k]);
      throw;
    }
  }

  // Hangs `copia` under the copy of the original's parent chain: the ancestors are copied without
  // their other subchapters up to the first one the target holds (or a root, or a chapter met
  // before); each new one holds the path towards the original's copy.
  template <class Iterador, class Extension>
  static void CopiarAscendientes(C& original, C& copia, PtBase* destino, Visitados& visitados) {
    struct Paso {
      C* original;  // held, except the first
      C* copia;     // held, except the first
    };
    std::vector<Paso> cadena{{&original, &copia}};
    C* ancla = nullptr;  // the target's chapter the new chain hangs under; held
    auto soltar = [&] {
      for (size_t k = 1; k < cadena.size(); ++k) {
        cadena[k].original->Forget();
        cadena[k].copia->Forget();
      }
      if (ancla) ancla->Forget();
    };
    try {
      for (C* padre = Padre(original); padre; padre = Padre(*cadena.back().original)) {
        if (arbol_capitulos::YaVisitado(visitados, *padre)) {
          padre->Forget();
          break;
        }
        C* existente = nullptr;
        try {
          existente = BuscarEnDestino<Iterador, Extension>(*padre, destino);
          if (!existente) cadena.push_back({padre, NuevaCopia(*padre, destino)});
        } catch (...) {
          padre->Forget();
          throw;
        }
        if (existente) {
          padre->Forget();
          ancla = existente;
          break;
        }
      }
      // From the top down, as each copy returns to the one below it.
      for (size_t k = cadena.size(); k-- > 0;) {
        C* arriba = k + 1 < cadena.size() ? cadena[k + 1].copia : ancla;
        if (arriba) {
          AnadirSubcapitulo(*arriba, cadena[k].copia);
          cadena[k].copia->Comprobar(cadena[k].copia->Store(0));
          arriba->Comprobar(arriba->Store(0));
        }
        if (k > 0) LlevarArticulos(*cadena[k].original, *cadena[k].copia);
      }
    } catch (...) {
      soltar();
      throw;
    }
    soltar();
  }

  // Turno member 1 (generic form) of the chapter and of its ancestors, nearest first, skipping
  // empty ones; the climb stops at a chapter met again.
  static void ReunirCadenas1(C& capitulo, PtStringLSet& lista) {
    Visitados visitados;
    arbol_capitulos::YaVisitado(visitados, capitulo);
    const PtString propio = capitulo.ObtenerCadena1Generica();
    if (!propio.IsEmpty()) lista.Append(propio);
    C* actual = &capitulo;
    bool retenido = false;  // as in Nivel
    while (C* padre = Padre(*actual)) {
      if (retenido) actual->Forget();
      actual = padre;
      retenido = true;
      if (arbol_capitulos::YaVisitado(visitados, *padre)) break;
      const PtString texto = padre->ObtenerCadena1Generica();
      if (!texto.IsEmpty()) lista.Append(texto);
    }
    if (retenido) actual->Forget();
  }

  // Adds the database's chapters with flag 0 to the set, in ascending code order.
  static void Raices(PtObjectSet& resultado) {
    PtBase* base = resultado.GetBase();
    if (!base) return;
    PtAllSetOf<C> extension(base);
    ConsultaDe<C> consulta;
    consulta.Filtrar(C::kEsSubcapitulo, pt::Value(0));
    consulta.Ordenar(C::kCodigo, 0);
    const int estado = extension.Query(&consulta, &resultado);
    if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
  }

  // Deletes (depth 1) each chapter of the database whose explicit list and article list are empty
  // and whose mode-3 collection finds nothing; walks the extent from the last chapter.
  template <class Recolectar>
  static void BorrarVacios(PtBase* base, Recolectar recolectar) {
    if (!base) return;
    PtAllSetOf<C> extension(base);
    for (int k = extension.GetNum() - 1; k >= 0; --k) {
      k = std::min(k, extension.GetNum() - 1);
      if (k < 0) break;
      C* capitulo = nullptr;
      if (extension.Get(capitulo, k, 0) < 0 || !capitulo) continue;
      try {
        if (capitulo->ListaExplicita().GetNum() == 0 && capitulo->articulos_.GetNum() == 0) {
          PtObjectSet encontrados(base);
          recolectar(*capitulo, encontrados);
          if (encontrados.GetNum() == 0) capitulo->Delete(1);
        }
      } catch (...) {
        capitulo->Forget();
        throw;
      }
      capitulo->Forget();
    }
  }

  // --- members both chapter classes write alike ---
  // Stores the code with a leading run of '_' as the same number of '!'.
  static void AsignarCodigo(C& capitulo, const PtString& codigo) {
    capitulo.codigo_ = arbol_capitulos::Guardado(codigo);
  }
  // The code with a leading run of '!' read back as '_'.
  static PtString ObtenerCodigo(const C& capitulo) {
    PtString codigo = capitulo.codigo_;
    ReemplazarCaracteresIniciales('!', '_', codigo);
    return codigo;
  }
  // Removes the object from the explicit list (the chapter is not stored); nothing when not listed.
  static void QuitarExplicito(C& capitulo, PtObject* objeto) {
    auto& lista = capitulo.ListaExplicita();
    if (lista.Find(objeto) < 0) return;
    capitulo.Comprobar(lista.Delete());
  }
  // Lists the article once (the chapter is not stored).
  static void AnadirArticuloPliego(C& capitulo, PtObject* articulo) {
    if (capitulo.articulos_.Find(articulo) >= 0) return;
    capitulo.Comprobar(capitulo.articulos_.Append(articulo));
  }
  static void QuitarArticuloPliego(C& capitulo, PtObject* articulo) {
    if (capitulo.articulos_.Find(articulo) < 0) return;
    capitulo.Comprobar(capitulo.articulos_.Delete());
  }

  // A concept's chapter copied into `destino` with its ancestors and without its subchapters;
  // `capitulo` (held by the caller, null for none) and the copy are given up here.
  static void CopiarAscendientesA(C* capitulo, PtBase* destino) {
    if (!capitulo) return;
    const Retenido<C> original(capitulo);
    const Retenido<C> copia(capitulo->CopiarABase(destino, true));
  }
};
