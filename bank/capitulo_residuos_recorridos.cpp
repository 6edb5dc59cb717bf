// CapituloResiduos: the collectors of waste concepts and the copy into another database. A chapter
// tree read from a file may loop (a chapter under its own subchapter, related chapters naming each
// other): every walk visits a chapter once, and a copy reuses the copy of a chapter it is making.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "bank/capitulo_residuos.h"
#include "bank/identidad_objeto.h"

struct CapituloResiduos::Visitados {
  std::unordered_set<uint64_t> claves;
  // False when the chapter was visited already.
  bool Entrar(const CapituloResiduos* capitulo) { return claves.insert(IdentidadObjeto(capitulo)).second; }
};

// The copies made by one copy, by source chapter; each held here until the copy ends.
struct CapituloResiduos::Copia {
  std::unordered_map<uint64_t, CapituloResiduos*> hechas;
  Copia() = default;
  Copia(const Copia&) = delete;
  Copia& operator=(const Copia&) = delete;
  ~Copia() {
    for (auto& [clave, copia] : hechas) copia->Forget();
  }
};

namespace {

bool EmpiezaPor(const PtString& codigo, const PtString& prefijo) {
  return codigo.Narrow().starts_with(prefijo.Narrow());
}

// Runs `accion` on each chapter of the list that loads, in list order.
template <class Accion>
void ParaCadaCapitulo(CapituloResiduosOnDemandLSet& lista, Accion accion) {
  for (int k = 0; k < lista.GetNum(); ++k) {
    CapituloResiduos* capitulo = nullptr;
    if (lista.Get(capitulo, k) < 0 || !capitulo) continue;
    try {
      accion(*capitulo);
    } catch (...) {
      capitulo->Forget();
      throw;
    }
    capitulo->Forget();
  }
}

}  // namespace

// --- collectors ---

void CapituloResiduos::ReunirPorCodigo(PtObjectSet& resultado) {
  PtBase* base = GetBase();
  if (!base) return;
  ResiduoAllSet todos(base);
  ResiduoQuery porCodigo(base);
  // The database's "*" is a pattern anywhere in the text: the results are compared again with the
  // chapter's code taken literally.
  porCodigo.Filtrar(Residuo::kCodigo, pt::Value(codigo_ + PtString("*")));
  ResiduoOnDemandLSet hallados(base);
  const int estado = todos.Query(&porCodigo, &hallados);
  if (estado == pt::kNothingFound) return;
  Comprobar(estado);
  for (int k = 0; k < hallados.GetNum(); ++k) {
    ::Residuo* residuo = nullptr;
    if (hallados.Get(residuo, k) < 0 || !residuo) continue;
    if (EmpiezaPor(residuo->ObtenerCodigo(), codigo_)) Comprobar(resultado.Append(residuo));
    residuo->Forget();
  }
}

void CapituloResiduos::ReunirResiduos(PtObjectSet& resultado, int modo) {
  Visitados visitados;
  ReunirResiduos(resultado, modo, visitados);
  if (modo == kModoConSubcapitulos) QuitarDuplicados(resultado);
}

void CapituloResiduos::ReunirResiduos(PtObjectSet& resultado, int modo, Visitados& visitados) {
  if (!visitados.Entrar(this)) return;
  ReunirPorCodigo(resultado);
  for (int k = 0; k < residuos_.GetNum(); ++k) {
    ::Residuo* residuo = nullptr;
    if (residuos_.Get(residuo, k) < 0 || !residuo) continue;
    if (!EmpiezaPor(residuo->ObtenerCodigo(), codigo_)) Comprobar(resultado.Append(residuo));
    residuo->Forget();
  }
  if (modo != kModoConSubcapitulos) return;
  ParaCadaCapitulo(subcapitulos_, [&](CapituloResiduos& sub) {
    if (&sub != this) sub.ReunirResiduos(resultado, modo, visitados);
  });
}

void CapituloResiduos::ReunirResiduosPorCodigo(PtObjectSet& resultado) {
  Visitados visitados;
  ReunirResiduosPorCodigo(resultado, visitados);
}

void CapituloResiduos::ReunirResiduosPorCodigo(PtObjectSet& resultado, Visitados& visitados) {
  if (!visitados.Entrar(this)) return;
  const int antes = resultado.GetNum();
  ReunirPorCodigo(resultado);
  if (resultado.GetNum() != antes) return;
  ParaCadaCapitulo(subcapitulos_, [&](CapituloResiduos& sub) {
    if (&sub != this) sub.ReunirResiduosPorCodigo(resultado, visitados);
  });
}

// --- copy ---

CapituloResiduos* CapituloResiduos::CopiarABase(PtBase* destino, bool soloAscendientes) {
  if (!destino) return nullptr;
  Copia copia;
  return CopiarABase(destino, soloAscendientes, copia);
}

CapituloResiduos* CapituloResiduos::CopiarABase(PtBase* destino, bool soloAscendientes, Copia& copia) {
  const uint64_t clave = IdentidadObjeto(this);
  if (auto hecha = copia.hechas.find(clave); hecha != copia.hechas.end()) {
    Comprobar(hecha->second->Remember());
    return hecha->second;
  }
  {
    CapituloResiduosAllSet todos(destino);
    IteradorCapituloResiduos cursor(&todos);
    if (auto* existente = dynamic_cast<CapituloResiduos*>(cursor.Buscar(codigo_))) {
      Comprobar(existente->Remember());
      return existente;
    }
  }
  auto* nuevo = new CapituloResiduos();
  nuevo->AsignarCodigo(codigo_);
  nuevo->AsignarTitulo(titulo_);
  nuevo->AsignarTipo(tipo_);
  nuevo->AsignarCadena1(ObtenerCadena1Generica());
  nuevo->AsignarCadena2(ObtenerCadena2());
  nuevo->AsignarTextoAdicional(textoAdicional_);
  const int asignado = nuevo->Assign(destino);
  if (asignado < 0) {
    nuevo->Forget();
    Comprobar(asignado);
  }
  GuardarNuevo(*this, *nuevo, 0);
  Comprobar(nuevo->Remember());  // the copy's own hold, given up when the whole copy ends
  copia.hechas.emplace(clave, nuevo);
  try {
    if (!soloAscendientes) {
      ParaCadaCapitulo(subcapitulos_,
                       [&](CapituloResiduos& sub) { sub.CopiarABase(destino, false, copia)->Forget(); });
      Comprobar(nuevo->Store(0));
    }
    if (CapituloResiduos* padre = Padre()) {
      CapituloResiduos* copiaPadre = nullptr;
      try {
        copiaPadre = padre->CopiarABase(destino, true, copia);
      } catch (...) {
        padre->Forget();
        throw;
      }
      padre->Forget();
      try {
        Comprobar(copiaPadre->subcapitulos_.Append(nuevo));
        nuevo->tienePadre_ = 1;
        Comprobar(nuevo->padre_.SetReference(copiaPadre));
        nuevo->tipo_ = copiaPadre->tipo_;
        Comprobar(copiaPadre->Store(0));
        Comprobar(nuevo->Store(0));
      } catch (...) {
        copiaPadre->Forget();
        throw;
      }
      copiaPadre->Forget();
    }
    ParaCadaCapitulo(relacionados_, [&](CapituloResiduos& relacionado) {
      CapituloResiduos* suPadre = relacionado.Padre();
      const bool raiz = suPadre == nullptr;
      if (suPadre) suPadre->Forget();
      CapituloResiduos* copiaRelacionado = relacionado.CopiarABase(destino, raiz, copia);
      if (!copiaRelacionado) return;
      if (nuevo->relacionados_.GetNum() < kMaximoRelacionados &&
          nuevo->relacionados_.Find(copiaRelacionado) < 0)
        Comprobar(nuevo->relacionados_.Append(copiaRelacionado));
      copiaRelacionado->Forget();
      Comprobar(nuevo->Store(3));
    });
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  return nuevo;
}
