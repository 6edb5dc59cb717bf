// CapituloElementos: declaration, code and lists, the collectors, the delete and the copy.
#include "bank/capitulo_elementos.h"

#include <vector>

#include "bank/registro_clases_modelos.h"
#include "specs/articulos_banco.h"
#include "specs/concepto_parametrico.h"

KALVIO_CLASE(CapituloElementos, Turno);

using ArbolElementos = ArbolCapitulos<CapituloElementos>;

void CapituloElementos::AsignarCodigo(const PtString& codigo) {
  codigo_ = codigo;
  ReemplazarCaracteresIniciales('_', '!', codigo_);
}

PtString CapituloElementos::ObtenerCodigo() const {
  PtString codigo = codigo_;
  ReemplazarCaracteresIniciales('!', '_', codigo);
  return codigo;
}

void CapituloElementos::AnadirElemento(Elemento* elemento) { Comprobar(elementos_.Append(elemento)); }

void CapituloElementos::QuitarElemento(Elemento* elemento) { QuitarObjetoExplicito(elemento); }

void CapituloElementos::QuitarObjetoExplicito(PtObject* objeto) {
  if (elementos_.Find(objeto) < 0) return;
  Comprobar(elementos_.Delete());
}

void CapituloElementos::AnadirArticuloPliego(PtObject* articulo) {
  if (articulos_.Find(articulo) >= 0) return;
  Comprobar(articulos_.Append(articulo));
}

void CapituloElementos::QuitarArticuloPliego(PtObject* articulo) {
  if (articulos_.Find(articulo) < 0) return;
  Comprobar(articulos_.Delete());
}

void CapituloElementos::DesasociarArticulosPliego() { QuitarDeArticulosBanco(*this); }

void CapituloElementos::LlevarArticulosA(CapituloElementos& copia) { LlevarArticulosACopia(*this, copia); }

void CapituloElementos::Reunir(PtObjectSet& resultado, int modo, bool parametricos,
                               std::vector<uint64_t>& visitados) {
  arbol_capitulos::YaVisitado(visitados, *this);
  if (!parametricos && modo == 0 && subcapitulos_.GetNum() > 0) return;
  PtBase* base = GetBase();
  arbol_capitulos::AnadirPorPrefijo<Elemento>(base, codigo_, resultado, false);
  arbol_capitulos::AnadirExplicitosSinPrefijo<Elemento>(elementos_, codigo_, resultado);
  if (parametricos) arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(base, codigo_, resultado, true);
  if (modo != 3) return;
  for (int k = 0; k < subcapitulos_.GetNum(); ++k) {
    CapituloElementos* hijo = nullptr;
    if (subcapitulos_.Get(hijo, k, 0) < 0 || !hijo) continue;
    try {
      if (!arbol_capitulos::YaVisitado(visitados, *hijo)) {
        visitados.pop_back();  // the child marks itself
        hijo->Reunir(resultado, 3, parametricos, visitados);
      }
    } catch (...) {
      hijo->Forget();
      throw;
    }
    hijo->Forget();
  }
}

void CapituloElementos::ReunirElementos(PtObjectSet& resultado, int modo) {
  std::vector<uint64_t> visitados;
  Reunir(resultado, modo, false, visitados);
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloElementos::ReunirConceptos(PtObjectSet& resultado, int modo) {
  std::vector<uint64_t> visitados;
  Reunir(resultado, modo, true, visitados);
  if (modo == 3) QuitarDuplicados(resultado);
}

void CapituloElementos::ReunirElementosPorCodigo(PtObjectSet& resultado) {
  std::vector<uint64_t> visitados;
  ReunirPorCodigo(resultado, visitados);
}

void CapituloElementos::ReunirPorCodigo(PtObjectSet& resultado, std::vector<uint64_t>& visitados) {
  arbol_capitulos::YaVisitado(visitados, *this);
  const int antes = resultado.GetNum();
  arbol_capitulos::AnadirPorPrefijo<Elemento>(GetBase(), codigo_, resultado, false);
  if (resultado.GetNum() != antes) return;
  for (int k = 0; k < subcapitulos_.GetNum(); ++k) {
    CapituloElementos* hijo = nullptr;
    if (subcapitulos_.Get(hijo, k, 0) < 0 || !hijo) continue;
    try {
      if (!arbol_capitulos::YaVisitado(visitados, *hijo)) {
        visitados.pop_back();
        hijo->ReunirPorCodigo(resultado, visitados);
      }
    } catch (...) {
      hijo->Forget();
      throw;
    }
    hijo->Forget();
  }
}

void CapituloElementos::ReunirConceptosParametricos(PtObjectSet& resultado) {
  arbol_capitulos::AnadirPorPrefijo<ConceptoParametrico>(GetBase(), codigo_, resultado, true);
}

int CapituloElementos::Delete(int depth, int lock, int watch) {
  return ArbolElementos::Borrar(*this, depth, lock, watch);
}

CapituloElementos* CapituloElementos::CopiarABase(PtBase* destino, bool soloAscendientes) {
  return ArbolElementos::CopiarABase<IteradorCapituloElementos, CapituloElementosAllSet>(*this, destino,
                                                                                         soloAscendientes);
}

void BuscarCapitulosElementosRaiz(PtObjectSet& resultado) { ArbolElementos::Raices(resultado); }

void BorrarCapitulosElementosVacios(PtBase* base) {
  ArbolElementos::BorrarVacios(base, [](CapituloElementos& capitulo, PtObjectSet& encontrados) {
    capitulo.ReunirElementos(encontrados, 3);
  });
}
