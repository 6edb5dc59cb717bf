// Elemento: the journal's copies, the copy into another database with its currency table, and the
// copies that carry articles and chapters.
#include "bank/capitulo_elementos.h"
#include "bank/conversion_moneda.h"
#include "bank/copias_comunes.h"
#include "bank/detalle_residuo.h"
#include "bank/elemento.h"
#include "bank/transporte.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "specs/articulos_banco.h"

namespace {

// The set's entry at the position as stored (its own decimals and date).
Precio Entrada(const PrecioCSet& conjunto, int posicion, Turno& estado) {
  // Get is not const, hence the cast. Its status is checked against estado, so a failed read is
  // reported by the object that was passed in.
  auto& lista = const_cast<PrecioCSet&>(conjunto);
  Precio precio;
  estado.Comprobar(lista.Get(precio, posicion));
  return precio;
}

}  // namespace

// Appends every entry of de to a and never clears a. Callers that replace the prices clear a
// first. With kComoGuardado the stored values pass unchanged. Otherwise each entry is read out of
// the source's currency, converted by the step, and stored in the destination's currency. A failed
// append is raised by destino.
void Elemento::PasarPrecios(const Elemento& origen, const PrecioCSet& de, Elemento& destino, PrecioCSet& a,
                            int paso) {
  const auto pasoPrecio = static_cast<PasoPrecio>(paso);
  PtBase* baseOrigen = origen.GetBase();
  PtBase* baseDestino = destino.GetBase();
  auto& fuente = const_cast<Elemento&>(origen);
  const int total = de.GetNum();
  for (int k = 0; k < total; ++k) {
    Precio precio = Entrada(de, k, fuente);
    if (pasoPrecio != PasoPrecio::kComoGuardado) {
      // Read out of the source's storage units with the entry's own decimals (1000 pesetas read
      // 6.01 euros), converted as the step says, written into the destination's storage units.
      if (origen.ConvierteMoneda()) precio = ConvertirPrecioAEuros(precio, baseOrigen);
      precio = ConvertirPorPaso(pasoPrecio, precio, baseOrigen, baseDestino);
      if (destino.ConvierteMoneda()) precio = ConvertirPrecioAPesetas(precio, baseDestino);
    }
    destino.Comprobar(a.Append(precio));
  }
}

// Fills this element as a journal copy of origen. When both databases store prices in the same
// unit, the entries pass as stored; otherwise they pass by their read value (kLeido).
void Elemento::CopiarParaDiario(const Elemento& origen, bool conGuardados) {
  codigo_ = origen.codigo_;
  texto_ = origen.texto_;
  resumen_ = origen.resumen_;
  unidad_ = origen.unidad_;
  tipo_ = origen.tipo_;
  const int paso = static_cast<int>(
      MismaUnidadDeGuardado(origen.GetBase(), GetBase()) ? PasoPrecio::kComoGuardado : PasoPrecio::kLeido);
  // A restore replaces: the snapshot's entries, never appended after the ones held.
  precios_.Clear();
  PasarPrecios(origen, origen.precios_, *this, precios_, paso);
  // The saved-price list is touched only when one of the two elements already has its occasional
  // block. When neither has it, the list is left alone.
  if (conGuardados && (ocasionales_.Hecho() || origen.ocasionales_.Hecho())) {
    PrecioCSet& guardados = ocasionales_.Escribir().preciosGuardados_;
    guardados.Clear();
    PasarPrecios(origen, origen.ocasionales_.Leer().preciosGuardados_, *this, guardados, paso);
  }
}

// The copy is made of this object's own dynamic class. Retenido holds it until Liberar hands it
// over, so the copy is not held twice.
Turno* Elemento::CopiarEnBaseRegistrando(PtBase* base, int tipo) {
  // Of this object's own class (a transport's snapshot is a transport).
  auto* copia = EmpezarCopiaDeDiario(*this, base, tipo, [this, base] {
    Retenido<Elemento> nueva(dynamic_cast<Elemento*>(NuevoDeMismaClase()));
    nueva->Comprobar(nueva->Assign(base));
    return nueva.Liberar();
  });
  copia->CopiarParaDiario(*this, DiarioConPreciosGuardados());
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

Turno* Elemento::CopiarEnBase(PtBase* base) {
  Comprobar(AsegurarIdentificador());
  Turno* copia = NuevaCopiaEn(base);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

void Elemento::CopiarDesde(const Turno& otro) {
  // A restore goes through the same copy as the snapshot, then MarcarUsuarios(false) is called on
  // this element.
  CopiarDesdeDiario(*this, otro, [this](const Elemento& elemento) {
    CopiarParaDiario(elemento, DiarioConPreciosGuardados());
    MarcarUsuarios(false);
  });
}

Turno* Elemento::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  return Turno::DuplicarEnBase(base, identificador);
}

// Copies attributes into another element that may live in another database. The code is written
// only when the destination has none. Prices are appended after the destination's own. Waste
// details are copied as new objects in the destination's database. Everything is stored once, and
// then the articles are moved.
void Elemento::CopiarAtributos(Elemento& destino, bool conCapitulo) {
  if (&destino == this) return;
  PtBase* baseDestino = destino.GetBase();
  // This keeps the destination's existing code: a destination found or created by code must not be
  // renamed.
  if (destino.codigo_.IsEmpty()) destino.codigo_ = codigo_;
  destino.AsignarCodigo2(ObtenerCodigo2());
  destino.resumen_ = resumen_;
  destino.texto_ = texto_;
  destino.unidad_ = unidad_;
  destino.tipo_ = tipo_;
  destino.AsignarCadena1(ObtenerCadena1Generica());
  destino.AsignarCadena2(ObtenerCadena2());
  const int paso = static_cast<int>(PasoPrecioElemento(GetBase(), baseDestino));
  PasarPrecios(*this, precios_, destino, destino.precios_, paso);
  if (conCapitulo && baseDestino) {
    CapituloElementos* capitulo = CapituloDirecto();
    // Only when conCapitulo is set and there is a destination database: the chapter and its
    // ancestors are copied into it. The direct chapter is used, or the one BuscarCapitulo finds.
    ArbolCapitulos<CapituloElementos>::CopiarAscendientesA(capitulo ? capitulo : BuscarCapitulo(),
                                                           baseDestino);
  }
  CopiarCadenasClavesDocumentos(*this, destino);
  const Ocasionales& propios = ocasionales_.Leer();
  Apartado<Ocasionales>& suyos = destino.ocasionales_;
  suyos.Poner(&Ocasionales::emisionCO2_, propios.emisionCO2_);
  suyos.Poner(&Ocasionales::energia_, propios.energia_);
  suyos.Poner(&Ocasionales::energiaParteA_, propios.energiaParteA_);
  destino.AsignarValorReal(ObtenerValorReal());
  destino.AsignarCadena1Numero(ObtenerCadena1Numero());
  suyos.Poner(&Ocasionales::masa_, propios.masa_);
  suyos.Poner(&Ocasionales::volumen_, propios.volumen_);
  suyos.Poner(&Ocasionales::codigoLER_, propios.codigoLER_);
  suyos.Poner(&Ocasionales::textoAuxiliar_, propios.textoAuxiliar_);
  // Without an occasional block there are no details to read, and the count stays 0.
  const int detalles = ocasionales_.Hecho() ? ocasionales_.Escribir().detallesResiduo_.GetNum() : 0;
  for (int k = 0; k < detalles; ++k) {
    auto& detallesResiduo = ocasionales_.Escribir().detallesResiduo_;
    PtObject* objeto = nullptr;
    const int estado = detallesResiduo.Get(objeto, k);
    // A missing entry is skipped. Any other failing status is raised by Comprobar before the entry
    // is used.
    if (estado == pt::kNoSuchObject || !objeto) continue;
    Comprobar(estado);
    auto* detalle = dynamic_cast<::DetalleResiduo*>(objeto);
    // Without a destination database no detail is copied, but the entry is still released below.
    if (detalle && baseDestino) {
      auto* copia = NuevoEnBase<::DetalleResiduo>(baseDestino);
      detalle->CopiarEn(*copia, conCapitulo);
      destino.AnadirDetalleResiduo(copia);
      copia->Forget();
    }
    detallesResiduo.Unget(objeto);
  }
  // An element without stored prices passes none (and leaves the destination's as they are).
  if (!propios.preciosGuardados_.Items().empty())
    PasarPrecios(*this, propios.preciosGuardados_, destino, suyos.Escribir().preciosGuardados_, paso);
  // Everything above is kept: the destination is stored once all of it is in place.
  Comprobar(destino.Store(0));
  // This runs after the store, so the articles are moved to a destination that is already saved
  // with its attributes.
  TrasladarArticulosDe(*this, baseDestino, false);
}

// Returns an element of the same code already in base without changing it. Otherwise it creates
// one with the code, stores it and copies the attributes into it. A transport dispatches to its
// own CopiarABase.
Elemento* Elemento::CopiarABase(PtBase* base, bool conCapitulo) {
  // A transport is made a transport there, with its own members.
  if (auto* transporte = dynamic_cast<Transporte*>(this))
    return transporte->Transporte::CopiarABase(base, conCapitulo);
  if (Elemento* encontrado = BuscarPorCodigoEnBase<Elemento, IteradorElemento>(base, codigo_))
    return encontrado;
  auto* nuevo = NuevoEnBaseComprobado<Elemento>(*this, base);
  nuevo->codigo_ = codigo_;
  return GuardarNuevoYCopiar(*this, nuevo, [&](Elemento& copia) { CopiarAtributos(copia, conCapitulo); });
}

// Appends the other element's articles to this element's list, storing this element after each
// append. An append happens only when Find on this element's list returns nonzero.
void Elemento::AnadirArticulosDe(const Elemento& otro) {
  // Without a block the other element has no articles.
  if (!otro.ocasionales_.Hecho()) return;
  auto& articulos = const_cast<Elemento&>(otro).ocasionales_.Escribir().articulos_;
  const int total = articulos.GetNum();
  for (int k = 0; k < total; ++k) {
    PtObject* articulo = nullptr;
    const int estado = articulos.Get(articulo, k);
    if (estado == pt::kNoSuchObject || !articulo) continue;
    Comprobar(estado);
    if (PtOnDemandSet& propios = ocasionales_.Escribir().articulos_; propios.Find(articulo) != 0) {
      Comprobar(propios.Append(articulo));
      Comprobar(Store(0));
    }
    articulos.Unget(articulo);
  }
}

// Copies otro's attributes and articles into this element, without chapters. The code is taken
// only when this element has none. A base is assigned when this element has none and otro has one,
// so the later stores have a database.
Elemento& Elemento::operator=(const Elemento& otro) {
  if (&otro == this) return *this;
  if (codigo_.IsEmpty()) AsignarCodigo(otro.ObtenerCodigo());
  if (!GetBase() && otro.GetBase()) Comprobar(Assign(otro.GetBase()));
  const_cast<Elemento&>(otro).CopiarAtributos(*this, false);
  AnadirArticulosDe(otro);
  return *this;
}

// Same as assignment in the other direction, without the base and code steps: attributes first,
// then articles.
void Elemento::CopiarConArticulos(Elemento& destino) {
  CopiarAtributos(destino, false);
  destino.AnadirArticulosDe(*this);
}

// Uses the same-code element of otraBase, and does nothing if there is none. Its chapter, or this
// element's found chapter, is copied into this database when it lives elsewhere. Then that
// element's articles are moved into this database.
void Elemento::CopiarRelacionesABase(PtBase* otraBase) {
  Retenido<Elemento> otro(BuscarPorCodigoEnBase<Elemento, IteradorElemento>(otraBase, codigo_));
  if (!otro) return;
  Retenido<CapituloElementos> capitulo(otro->CapituloDirecto());
  if (!capitulo) capitulo.Recibir() = BuscarCapitulo();
  if (capitulo && capitulo->GetBase() != GetBase()) {
    Retenido<CapituloElementos> copia(capitulo->CopiarABase(GetBase(), true));
  }
  TrasladarArticulosDe(*otro, GetBase(), true);
}
