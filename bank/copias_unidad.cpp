// UnidadDeObra: the journal's copies and the copies into other databases.
#include "bank/capitulo_unidades.h"
#include "bank/copias_comunes.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "specs/articulos_aplicables.h"
#include "specs/articulos_banco.h"

// Makes this unit a journal copy of origen. When both databases share a storage unit, the prices
// are added raw through AnadirPrecioDirecto; otherwise they are read converted and added through
// AnadirPrecio.
void UnidadDeObra::CopiarParaDiario(const UnidadDeObra& origen) {
  auto& fuente = const_cast<UnidadDeObra&>(origen);
  codigo_ = origen.codigo_;
  texto_ = origen.texto_;
  resumen_ = origen.resumen_;
  unidadMedida_ = origen.unidadMedida_;
  orden_ = origen.orden_;
  decimales_ = origen.decimales_;
  AsignarCategoria(origen.Categoria());
  euroDosDecimales_ = origen.euroDosDecimales_;
  const bool comoGuardado = MismaUnidadDeGuardado(origen.GetBase(), GetBase());
  // A restore replaces: the snapshot's entries in their positions, never after the ones held.
  PreciosRecordados::Cambio();
  precios_.Clear();
  const int total = origen.precios_.GetNum();
  for (int k = 0; k < total; ++k) {
    if (comoGuardado) {
      AnadirPrecioDirecto(fuente.PrecioGuardadoSinConvertir(k));
    } else {
      AnadirPrecio(fuente.PrecioGuardado(k));
    }
  }
}

Turno* UnidadDeObra::CopiarEnBaseRegistrando(PtBase* base, int tipo) {
  // A snapshot carries no alternatives: their own journal entries keep them.
  auto* copia = EmpezarCopiaDeDiario(*this, base, tipo, [base] { return new UnidadDeObra(0, 0, base); });
  copia->CopiarParaDiario(*this);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

// Unlike the other classes, the copy is filled through CopiarCamposEn rather than NuevaCopiaEn.
Turno* UnidadDeObra::CopiarEnBase(PtBase* base) {
  Comprobar(AsegurarIdentificador());
  auto* copia = new UnidadDeObra(0, 0, base);
  CopiarCamposEn(*copia);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

void UnidadDeObra::CopiarDesde(const Turno& otro) {
  CopiarDesdeDiario(*this, otro, [this](const UnidadDeObra& unidad) { CopiarParaDiario(unidad); });
}

Turno* UnidadDeObra::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  // The copy is made first and the identity assigned after it; the new unit is stored once both
  // are in place. This is the reverse of Proceso::DuplicarEnBase. A failed copy releases the new
  // unit.
  auto* nuevo = new UnidadDeObra(0, kProcesosNuevos, base);
  try {
    nuevo->CopiarDesde(*this);
  } catch (...) {
    nuevo->Forget();
    throw;
  }
  nuevo->AsignarIdentificador(identificador);
  GuardarNuevo(*nuevo, *nuevo, 0);
  return nuevo;
}

UnidadDeObra* UnidadDeObra::CopiarABase(PtBase* base, bool conCapitulo) {
  // An existing unit of the same code in base is returned unchanged, so its lines are not copied
  // again.
  if (UnidadDeObra* encontrada = BuscarPorCodigoEnBase<UnidadDeObra, IteradorUnidadDeObra>(base, codigo_))
    return encontrada;
  auto* nueva = new UnidadDeObra(0, 0, base);
  nueva->codigo_ = codigo_;
  // Stored with its code before its lines are copied.
  return GuardarNuevoYCopiar(*this, nueva, [&](UnidadDeObra& copia) { CopiarAtributos(copia, conCapitulo); });
}

// Copies attributes, prices, chapters, article associations and every alternative into destino,
// then stores it. Prices and alternatives are appended after the ones destino holds. The code is
// written only when destino has none.
void UnidadDeObra::CopiarAtributos(UnidadDeObra& destino, bool conCapitulo) {
  if (&destino == this) return;
  PtBase* baseDestino = destino.GetBase();
  if (destino.codigo_.IsEmpty()) destino.codigo_ = codigo_;
  destino.AsignarCodigo2(ObtenerCodigo2());
  destino.resumen_ = resumen_;
  destino.texto_ = texto_;
  destino.unidadMedida_ = unidadMedida_;
  destino.AsignarCadena1(ObtenerCadena1Generica());
  destino.AsignarCadena2(ObtenerCadena2());
  destino.AsignarCategoria(Categoria());
  destino.AsignarValorUnidad(ValorUnidad());

  const PasoPrecio paso = PasoPrecioUnidad(GetBase(), baseDestino);
  const int total = precios_.GetNum();
  for (int k = 0; k < total; ++k) {
    if (paso == PasoPrecio::kComoGuardado) {
      destino.AnadirPrecioDirecto(PrecioGuardadoSinConvertir(k));
    } else {
      // Prices are converted by the step between the two databases and added through AnadirPrecio.
      destino.AnadirPrecio(ConvertirPorPaso(paso, PrecioGuardado(k), GetBase(), baseDestino));
    }
  }

  if (conCapitulo && baseDestino) {
    CapituloUnidades* capitulo = CapituloPropio();
    ArbolCapitulos<CapituloUnidades>::CopiarAscendientesA(capitulo ? capitulo : BuscarCapitulo(),
                                                          baseDestino);
  }
  CopiarCadenasClavesDocumentos(*this, destino);
  // The articles that apply to this unit give their associations (the target among them) to the
  // same-titled articles of the target's database.
  if (baseDestino && baseDestino != GetBase()) {
    ConArticulosAplicables(
        GetBase(),
        [this](Pliego& documento, Pliego& temporal) { documento.ReunirArticulosUnidad(this, temporal); },
        [baseDestino](ArticuloPliego& articulo) {
          Retenido<ArticuloPliego> suyo(articulo.TrasladarAsociaciones(baseDestino, false));
        });
  }

  const int alternativas = procesos_.GetNum();
  for (int k = 0; k < alternativas; ++k) {
    Proceso* fuente = nullptr;
    const int estado = procesos_.Get(fuente, k);
    if (estado == pt::kNoSuchObject || !fuente) continue;
    Comprobar(estado);
    auto* nuevo = new Proceso();
    try {
      // The new alternative gets its database and its owner before CopiarEn, because CopiarEn
      // stores its lines and the process.
      nuevo->Comprobar(nuevo->Assign(baseDestino));
      nuevo->AsignarUnidadDeObra(&destino);
      fuente->CopiarEn(*nuevo, conCapitulo);
      destino.AnadirProceso(nuevo);
    } catch (...) {
      nuevo->Forget();
      procesos_.Unget(fuente);
      throw;
    }
    nuevo->Forget();
    procesos_.Unget(fuente);
  }
  Dinero precio;
  destino.ObtenerPrecio(precio, 2);
  Comprobar(destino.Store(0));
}

// Adds each of the other unit's articles through AnadirArticulo. Missing entries are skipped, and
// other failing statuses are raised.
void UnidadDeObra::AnadirArticulosDe(UnidadDeObra& otra) {
  // Without a block the other unit has no articles.
  if (!otra.ocasionales_.Hecho()) return;
  auto& articulos = otra.ocasionales_.Escribir().articulos_;
  const int total = articulos.GetNum();
  for (int k = 0; k < total; ++k) {
    PtObject* articulo = nullptr;
    const int estado = articulos.Get(articulo, k);
    if (estado == pt::kNoSuchObject || !articulo) continue;
    Comprobar(estado);
    AnadirArticulo(articulo);
    articulos.Unget(articulo);
  }
}

// Attributes first, then the articles, then one store of the destination.
void UnidadDeObra::CopiarAtributosYArticulos(UnidadDeObra& destino) {
  CopiarAtributos(destino, false);
  destino.AnadirArticulosDe(*this);
  Comprobar(destino.Store(0));
}

void UnidadDeObra::CopiarComoVariante(UnidadDeObra& destino) {
  // The variant's code is this code with one "_" appended. Its base is assigned when it has none.
  destino.codigo_ = codigo_ + PtString("_");
  if (!destino.GetBase()) Comprobar(destino.Assign(GetBase()));
  CopiarAtributosYArticulos(destino);
  Comprobar(destino.Store(0));
}

// Does nothing unless base has a unit of this code. That unit is only checked for and released.
// This unit's chapter, own or found, is copied into base with its ancestors, and this unit's
// articles are moved there.
void UnidadDeObra::CopiarRelacionesABase(PtBase* base) {
  UnidadDeObra* otra = BuscarPorCodigoEnBase<UnidadDeObra, IteradorUnidadDeObra>(base, codigo_);
  if (!otra) return;
  otra->Forget();
  Retenido<CapituloUnidades> capitulo(CapituloPropio());
  if (!capitulo) capitulo.Recibir() = BuscarCapitulo();
  if (capitulo) Retenido<CapituloUnidades> copia(capitulo->CopiarABase(base, true));
  TrasladarArticulosDe(*this, base, true);
}
