// The tree of a bank's chapter classes (unit chapters, element chapters): attaching, detaching,
// levels, deletes, copies into another database, the roots and the code-prefix collectors. Every
// walk visits a chapter at most once, so chapters attached under each other still end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/cadenas_persistentes.h"
#include "persistence/conversiones_ptstring.h"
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

// Whether the object's identifier was met; records it when not.
inline bool YaVisitado(std::vector<uint64_t>& visitados, const PtObject& objeto) {
  const uint64_t id = objeto.GetObjId().Value();
  if (id == 0) return false;
  if (std::find(visitados.begin(), visitados.end(), id) != visitados.end()) return true;
  visitados.push_back(id);
  return false;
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
// titulo_, subcapitulos_, esSubcapitulo_, padre_, articulos_ and nivel_.
template <class C>
struct ArbolCapitulos {
  using Visitados = std::vector<uint64_t>;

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
  // bank's document, then with a depth delete
  // the subtree (each chapter once), or without one make the subchapters roots; then the chapter.
  // Nothing stays half-deleted: an error leaves the transaction, which aborts.
  static int Borrar(C& capitulo, int depth, int lock, int watch) {
    Visitados visitados;
    PtTransaction transaccion(capitulo.GetBase());
    const int estado = BorrarEn(capitulo, depth, lock, watch, visitados);
    capitulo.Comprobar(transaccion.Commit());
    return estado == pt::kNoSuchObject ? estado : capitulo.ObtenerEstado();
  }

  static int BorrarEn(C& capitulo, int depth, int lock, int watch, Visitados& visitados) {
    arbol_capitulos::YaVisitado(visitados, capitulo);
    SepararDelPadre(capitulo);
    if constexpr (requires { capitulo.DesasociarArticulosPliego(); }) capitulo.DesasociarArticulosPliego();
    auto& hijos = capitulo.subcapitulos_;
    for (int k = hijos.GetNum() - 1; k >= 0; --k) {
      k = std::min(k, hijos.GetNum() - 1);
      if (k < 0) break;
      C* hijo = nullptr;
      if (hijos.Get(hijo, k, 0) < 0 || !hijo) continue;
      try {
        if (depth == 0) {
          // A flat delete leaves the subchapters as roots.
          capitulo.Comprobar(hijos.Delete());
          hijo->esSubcapitulo_ = 0;
          hijo->Comprobar(hijo->Store(0));
        } else if (arbol_capitulos::YaVisitado(visitados, *hijo)) {
          capitulo.Comprobar(hijos.Delete());
        } else {
          const int estado = BorrarEn(*hijo, 1, -1, -1, visitados);
          if (estado != pt::kNoSuchObject) hijo->Comprobar(estado);
        }
      } catch (...) {
        hijo->Forget();
        throw;
      }
      hijo->Forget();
    }
    const int estado = capitulo.PtObject::Delete(depth, lock, watch);
    if (estado == pt::kNoSuchObject) return estado;
    return capitulo.Comprobar(estado);
  }

  // The classes whose chapters are linked to articles of the bank's document link the copy.
  static void LlevarArticulos(C& original, C& copia) {
    if constexpr (requires { original.LlevarArticulosA(copia); }) original.LlevarArticulosA(copia);
  }

  // The chapter of the target database with this code (held by the caller), made when absent with
  // the title and Turno members 1 and 2, its subchapters (unless `soloAscendientes`) and the chain
  // of its ancestors, each new ancestor holding the path towards it; each new chapter is linked to
  // the same-titled articles of its original's articles.
  template <class Iterador, class Extension>
  static C* CopiarABase(C& capitulo, PtBase* destino, bool soloAscendientes) {
    Visitados visitados;
    return CopiarEn<Iterador, Extension>(capitulo, destino, soloAscendientes, visitados);
  }

  template <class Iterador, class Extension>
  static C* CopiarEn(C& capitulo, PtBase* destino, bool soloAscendientes, Visitados& visitados) {
    arbol_capitulos::YaVisitado(visitados, capitulo);
    {
      Extension extension(destino);
      Iterador cursor(&extension);
      if (auto* existente = dynamic_cast<C*>(cursor.BuscarCodigo(capitulo.CodigoGuardado()))) {
        existente->Remember();
        return existente;
      }
    }
    auto* nuevo = new C();
    try {
      nuevo->Comprobar(nuevo->Assign(destino));
      nuevo->codigo_ = capitulo.codigo_;
      nuevo->titulo_ = capitulo.titulo_;
      nuevo->AsignarCadena1(capitulo.ObtenerCadena1Generica());
      nuevo->AsignarCadena2(capitulo.ObtenerCadena2());
      nuevo->Comprobar(nuevo->Store(0));
      if (!soloAscendientes) {
        for (int k = 0; k < capitulo.subcapitulos_.GetNum(); ++k) {
          C* hijo = nullptr;
          if (capitulo.subcapitulos_.Get(hijo, k, 0) < 0 || !hijo) continue;
          if (arbol_capitulos::YaVisitado(visitados, *hijo)) {
            hijo->Forget();
            continue;
          }
          C* copia = nullptr;
          try {
            copia = CopiarHijo<Iterador, Extension>(*hijo, destino, *nuevo, visitados);
          } catch (...) {
            hijo->Forget();
            throw;
          }
          hijo->Forget();
          if (copia) copia->Forget();
        }
        nuevo->Comprobar(nuevo->Store(0));
      }
      if (C* padre = Padre(capitulo)) {
        C* copiaPadre = nullptr;
        try {
          if (!arbol_capitulos::YaVisitado(visitados, *padre))
            copiaPadre = CopiarEn<Iterador, Extension>(*padre, destino, true, visitados);
        } catch (...) {
          padre->Forget();
          throw;
        }
        padre->Forget();
        if (copiaPadre) {
          try {
            AnadirSubcapitulo(*copiaPadre, nuevo);
            nuevo->Comprobar(nuevo->Store(0));
            copiaPadre->Comprobar(copiaPadre->Store(0));
          } catch (...) {
            copiaPadre->Forget();
            throw;
          }
          copiaPadre->Forget();
        }
      }
      LlevarArticulos(capitulo, *nuevo);
    } catch (...) {
      nuevo->Forget();
      throw;
    }
    return nuevo;
  }

  // A subchapter's copy hung under the parent copy being made (the copy of a subtree).
  template <class Iterador, class Extension>
  static C* CopiarHijo(C& hijo, PtBase* destino, C& copiaPadre, Visitados& visitados) {
    C* copia = nullptr;
    {
      Extension extension(destino);
      Iterador cursor(&extension);
      if (auto* existente = dynamic_cast<C*>(cursor.BuscarCodigo(hijo.CodigoGuardado()))) {
        existente->Remember();
        return existente;
      }
    }
    // The child's own ancestors are this copy's: copy it without its parent step.
    copia = new C();
    try {
      copia->Comprobar(copia->Assign(destino));
      copia->codigo_ = hijo.codigo_;
      copia->titulo_ = hijo.titulo_;
      copia->AsignarCadena1(hijo.ObtenerCadena1Generica());
      copia->AsignarCadena2(hijo.ObtenerCadena2());
      copia->Comprobar(copia->Store(0));
      for (int k = 0; k < hijo.subcapitulos_.GetNum(); ++k) {
        C* nieto = nullptr;
        if (hijo.subcapitulos_.Get(nieto, k, 0) < 0 || !nieto) continue;
        if (arbol_capitulos::YaVisitado(visitados, *nieto)) {
          nieto->Forget();
          continue;
        }
        C* copiaNieto = nullptr;
        try {
          copiaNieto = CopiarHijo<Iterador, Extension>(*nieto, destino, *copia, visitados);
        } catch (...) {
          nieto->Forget();
          throw;
        }
        nieto->Forget();
        if (copiaNieto) copiaNieto->Forget();
      }
      AnadirSubcapitulo(copiaPadre, copia);
      copia->Comprobar(copia->Store(0));
      copiaPadre.Comprobar(copiaPadre.Store(0));
      LlevarArticulos(hijo, *copia);
    } catch (...) {
      copia->Forget();
      throw;
    }
    return copia;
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
};
