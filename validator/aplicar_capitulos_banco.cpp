// The chapters of a bank built from decompositions: unit chapters (price-bank files), and the
// chapters of parametric concepts, of elements and of waste, which follow the same pattern.
#include <functional>
#include <string>

#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_residuos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/residuo.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/iterador.h"
#include "persistence/retenido.h"
#include "specs/capitulo_conceptos.h"
#include "specs/concepto_parametrico.h"
#include "validator/ascendientes.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_descomposicion.h"
#include "validator/valores_linea.h"
#include "works/obra_gbd.h"

namespace {

// The fixed waste classification chapters, which only a file of their own issuer restructures.
constexpr const char* kCapitulosResiduosFijos[] = {"ZZ", "ZR", "ZC"};
constexpr const char* kEmisorResiduos = "ITEC";

Banco* BancoDe(EjecucionValidacion& ejecucion) {
  return ejecucion.BaseLocal() ? dynamic_cast<Banco*>(ejecucion.BaseLocal()->ObtenerBanco()) : nullptr;
}

// The object of that class an untyped find answers (held), null when none or of another class.
template <class T>
T* Como(PtObject* hallado) {
  auto* objeto = dynamic_cast<T*>(hallado);
  if (!objeto && hallado) hallado->Forget();
  return objeto;
}

// The object of the code in the set through a typed cursor, held by the caller; null when none.
template <class T, class Cursor>
T* BuscarEn(PtAllSet* conjunto, const std::string& codigo) {
  if (!conjunto) return nullptr;
  Cursor cursor(conjunto);
  auto* objeto = dynamic_cast<T*>(cursor.Buscar(PtString(codigo)));
  if (objeto) objeto->Remember();  // the cursor gives up its own hold
  return objeto;
}

// How the rules reach one kind of bank chapter.
template <class C>
struct ArbolBanco {
  std::function<C*(const std::string&)> buscar;        // the chapter of the code, held; null when none
  std::function<C*(C&)> padre;                         // its parent, held; null when none
  std::function<void(C&, C&)> colgar;                  // makes the second a sub-chapter of the first
  std::function<void(C&, const std::string&)> listar;  // the concept of the code into the chapter
};

// Each line's code (without its chapter mark) names a parentless chapter of the kind, which
// becomes a sub-chapter, or else a concept the chapter lists. A chapter above this one (or this one)
// is never taken: the tree would close on itself. No message is given.
template <class C>
void AplicarLineas(C& capitulo, const ListaAcotada<std::string>& codigos, const ArbolBanco<C>& arbol,
                   bool tomaSubcapitulos) {
  for (int i = 0; i < codigos.Numero(); ++i) {
    std::string codigo = codigos[i];
    if (TerminaEn(codigo, "#")) codigo = SinMarcaCapitulo(codigo);
    if (Retenido<C> sub(arbol.buscar(codigo)); sub) {
      Retenido<C> padre(arbol.padre(*sub));
      if (!padre && tomaSubcapitulos) {
        capitulo.Remember();  // the walk takes this hold
        if (!EsAscendiente(&capitulo, *sub, arbol.padre)) arbol.colgar(capitulo, *sub);
      }
      continue;
    }
    arbol.listar(capitulo, codigo);
  }
}

}  // namespace

void RegistroDescomposicion::AplicarCapituloBanco(CapituloUnidades& capitulo,
                                                  EjecucionValidacion& ejecucion) {
  capitulo.Remember();
  Retenido<CapituloUnidades> retenido(&capitulo);
  Banco* banco = BancoDe(ejecucion);
  if (!banco) return;
  PtAllSet* capitulos = banco->CapitulosUnidades();
  PtAllSet* unidades = banco->UnidadesDeObra();
  if ((!capitulos || capitulos->GetNum() == 0) && (!unidades || unidades->GetNum() == 0)) return;
  ArbolBanco<CapituloUnidades> arbol{
      [&](const std::string& c) {
        return Como<CapituloUnidades>(banco->BuscarCapituloUnidadesPorCodigo(PtString(c)));
      },
      [](CapituloUnidades& c) { return c.Padre(); },
      [](CapituloUnidades& padre, CapituloUnidades& hijo) {
        ComprobarEstadoBase(padre.AnadirSubcapitulo(&hijo));
      },
      [&](CapituloUnidades& c, const std::string& codigo) {
        if (Retenido<UnidadDeObra> unidad(ejecucion.BuscarUnidad(PtString(codigo))); unidad)
          c.AnadirUnidad(unidad.get());
      }};
  AplicarLineas(capitulo, codigos_, arbol, true);
  ComprobarEstadoBase(capitulo.Store(0));
}

void RegistroDescomposicion::AplicarCapituloElementos(CapituloElementos& capitulo,
                                                      EjecucionValidacion& ejecucion) {
  capitulo.Remember();
  Retenido<CapituloElementos> retenido(&capitulo);
  Banco* banco = BancoDe(ejecucion);
  if (!banco) return;
  ArbolBanco<CapituloElementos> arbol{
      [&](const std::string& c) {
        return Como<CapituloElementos>(banco->BuscarCapituloElementosPorCodigo(PtString(c)));
      },
      [](CapituloElementos& c) { return c.Padre(); },
      [](CapituloElementos& padre, CapituloElementos& hijo) {
        ComprobarEstadoBase(padre.AnadirSubcapitulo(&hijo));
      },
      [&](CapituloElementos& c, const std::string& codigo) {
        if (Retenido<Elemento> elemento(banco->BuscarElementoPorCodigo(PtString(codigo))); elemento)
          c.AnadirElemento(elemento.get());
      }};
  AplicarLineas(capitulo, codigos_, arbol, true);
  ComprobarEstadoBase(capitulo.Store(0));
}

void RegistroDescomposicion::AplicarCapituloConceptos(CapituloConceptos& capitulo,
                                                      EjecucionValidacion& ejecucion) {
  capitulo.Remember();
  Retenido<CapituloConceptos> retenido(&capitulo);
  Banco* banco = BancoDe(ejecucion);
  if (!banco) return;
  ArbolBanco<CapituloConceptos> arbol{
      [&](const std::string& c) {
        return Como<CapituloConceptos>(banco->BuscarCapituloConceptosPorCodigo(PtString(c)));
      },
      [](CapituloConceptos& c) { return c.CapituloPadre(); },
      [](CapituloConceptos& padre, CapituloConceptos& hijo) { padre.AnadirSubcapitulo(&hijo); },
      [&](CapituloConceptos& c, const std::string& codigo) {
        Retenido<ConceptoParametrico> concepto(
            Como<ConceptoParametrico>(banco->BuscarConceptoParametricoPorCodigo(PtString(codigo))));
        if (concepto) c.AnadirConceptoParametrico(concepto.get());
      }};
  AplicarLineas(capitulo, codigos_, arbol, true);
  ComprobarEstadoBase(capitulo.Store(0));
}

void RegistroDescomposicion::AplicarCapituloResiduos(CapituloResiduos& capitulo,
                                                     EjecucionValidacion& ejecucion) {
  capitulo.Remember();
  Retenido<CapituloResiduos> retenido(&capitulo);
  Banco* banco = BancoDe(ejecucion);
  if (!banco) return;
  ArbolBanco<CapituloResiduos> arbol{
      [&](const std::string& c) {
        return BuscarEn<CapituloResiduos, IteradorCapituloResiduos>(banco->CapitulosResiduos(), c);
      },
      [](CapituloResiduos& c) { return c.Padre(); },
      [](CapituloResiduos& padre, CapituloResiduos& hijo) {
        padre.AnadirSubcapitulo(&hijo);
        ComprobarEstadoBase(hijo.Store(0));
      },
      [&](CapituloResiduos& c, const std::string& codigo) {
        Retenido<Residuo> residuo(BuscarEn<Residuo, IteradorResiduo>(banco->Residuos(), codigo));
        if (!residuo) return;
        c.AnadirResiduo(residuo.get());
        ComprobarEstadoBase(residuo->Store(0));  // its chapter reference
      }};
  // The fixed classification chapters keep the tree their issuer gave them: a file of another
  // program lists waste in them but hangs no chapter under them.
  bool tomaSubcapitulos = true;
  const std::string codigo = capitulo.ObtenerCodigo().Narrow();
  if (ejecucion.ProgramaEmisor().find(kEmisorResiduos) == std::string::npos) {
    for (const char* fijo : kCapitulosResiduosFijos)
      if (codigo == fijo) tomaSubcapitulos = false;
  }
  AplicarLineas(capitulo, codigos_, arbol, tomaSubcapitulos);
  ComprobarEstadoBase(capitulo.Store(0));
}
