// Presupuesto: the duplicate of a budget in its own database and the copy of a budget into another
// database.
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "works/camino_copias.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// A budget keeps one certification through this copy: the copy of the source's last one replaces
// the target's former ones, which are deleted.
void DuplicarCertificacion(Presupuesto& origen, Presupuesto& destino) {
  CertificacionOnDemandLSet& fuentes = origen.Certificaciones();
  const int numero = fuentes.GetNum();
  if (numero == 0) return;
  Retenido<Certificacion> ultima;
  origen.Comprobar(fuentes.Get(ultima.Recibir(), numero - 1, 0));
  if (!ultima) return;
  Retenido<Certificacion> copia(NuevoEnBaseComprobado<Certificacion>(destino, destino.GetBase()));
  ultima->CopiarEn(*copia);  // in one database: every amount as stored, the fourth too
  destino.AnadirCertificacion(copia.get());
}

// Appends the item to the target's own items, makes the target its parent and stores it unless
// the database is open in mode 1.
void AnadirPropia(Presupuesto& destino, Partida& nueva) {
  destino.Comprobar(destino.Partidas().Append(&nueva));
  nueva.PonerPresupuestoPadre(&destino);
  PtBase* base = nueva.GetBase();
  if (base && base->GetOpenMode() != 1) nueva.Comprobar(nueva.Store(0));
}

void CopiarDatos(Presupuesto& origen, Presupuesto& destino) {
  destino.AsignarCodigo(origen.CodigoGuardado());
  destino.AsignarCodigo2(origen.ObtenerCodigo2());
  destino.AsignarTitulo(origen.ObtenerTitulo());
  destino.AsignarTexto(origen.ObtenerTexto());
  destino.AsignarUnidad(origen.Unidad());
}

void Duplicar(Presupuesto& origen, Presupuesto& destino, CaminoCopia& camino) {
  CaminoCopia::Paso paso(camino, origen, "M_COPIAPRESUP_2");
  PtBase* base = destino.GetBase();
  CopiarDatos(origen, destino);
  // The "%CI" value travels unnarrowed: a float would change the percentage it is written back to.
  const double ci = origen.PorcentajeCI();
  destino.EscribirPorcentajeCI(ci);
  destino.PonerValorPorcentajeCI(static_cast<float>(ci));
  destino.PonerFecha(origen.Fecha());
  destino.PonerTextoContrata(origen.TextoContrata());
  destino.PonerImporte(origen.Importe());
  destino.PonerSegundoImporte(origen.SegundoImporte());
  destino.PonerImportePesetasGuardado(origen.ImportePesetasGuardado());
  destino.PonerAlzadaAJustificar(origen.AlzadaAJustificar());
  destino.AsignarUnidad(origen.Unidad());
  destino.PonerDecimales(origen.ObtenerDecimales());
  destino.PonerTextoAuxiliar(origen.TextoAuxiliar());
  destino.AsignarCadena1(origen.ObtenerCadena1Generica());
  destino.AsignarCadena2(origen.ObtenerCadena2());
  // The duplicate lives in the same database: it joins the source's articles.
  ParaCadaDe<ArticuloPliego>(origen, origen.ArticulosPliego(), true, [&](ArticuloPliego& articulo) {
    articulo.AsociarPresupuesto(&destino);
    articulo.Comprobar(articulo.Store(0));
  });

  DuplicarCertificacion(origen, destino);

  ParaCadaDe<Presupuesto>(origen, origen.Subpresupuestos(), true, [&](Presupuesto& incluido) {
    Retenido<Presupuesto> nuevo(NuevoEnBase<Presupuesto>(base));
    Duplicar(incluido, *nuevo, camino);
    destino.AnadirSubpresupuesto(nuevo.get());
  });
  ParaCadaDe<CapituloPresupuesto>(
      origen, origen.CapitulosPrimerNivel(), true, [&](CapituloPresupuesto& capitulo) {
        Retenido<CapituloPresupuesto> nuevo(NuevoEnBase<CapituloPresupuesto>(base));
        nuevo->AsignarCodigo(capitulo.ObtenerCodigo());
        nuevo->AsignarCadena1(capitulo.ObtenerCadena1Generica());
        nuevo->AsignarCadena2(capitulo.ObtenerCadena2());
        // A first-level chapter: its sub-chapters take their levels from it as they are made, and
        // the budget is found from every one of them before any walk computes a level.
        nuevo->PonerNivel(1);
        capitulo.CopiarContenidoEn(nuevo.get());
        destino.AnadirCapitulo(nuevo.get());
      });
  ParaCadaDe<Partida>(origen, origen.Partidas(), true, [&](Partida& partida) {
    Retenido<Partida> nueva(partida.NuevaDeSuClase());
    if (!nueva) return;
    nueva->Comprobar(nueva->Assign(base));
    nueva->PonerPresupuestoPadre(&destino);
    partida.CopiarEnConTextos(nueva.get());
    AnadirPropia(destino, *nueva);
  });
  destino.Comprobar(destino.Store(0));
}

void Copiar(Presupuesto& origen, Presupuesto& destino, CaminoCopia& camino) {
  CaminoCopia::Paso paso(camino, origen, "M_COPIAPRESUP_2");
  PtBase* base = destino.GetBase();
  CopiarDatos(origen, destino);
  destino.PonerFecha(origen.Fecha());
  destino.PonerTextoContrata(origen.TextoContrata());
  destino.PonerAlzadaAJustificar(origen.AlzadaAJustificar());
  destino.AsignarCadena1(origen.ObtenerCadena1Generica());
  destino.AsignarCadena2(origen.ObtenerCadena2());
  destino.PonerTextoAuxiliar(origen.TextoAuxiliar());

  ParaCadaDe<Presupuesto>(origen, origen.Subpresupuestos(), true, [&](Presupuesto& incluido) {
    Retenido<Presupuesto> nuevo(NuevoEnBase<Presupuesto>(base));
    Copiar(incluido, *nuevo, camino);
    destino.AnadirSubpresupuesto(nuevo.get());
  });
  ParaCadaDe<CapituloPresupuesto>(
      origen, origen.CapitulosPrimerNivel(), true, [&](CapituloPresupuesto& capitulo) {
        Retenido<CapituloPresupuesto> nuevo(NuevoEnBase<CapituloPresupuesto>(base));
        nuevo->PonerNivel(1);  // as in the duplicate
        capitulo.CopiarEn(nuevo.get());
        destino.AnadirCapitulo(nuevo.get());
      });
  ParaCadaDe<Partida>(origen, origen.Partidas(), true, [&](Partida& partida) {
    Retenido<Partida> nueva(partida.NuevaDeSuClase());
    if (!nueva) return;
    nueva->Comprobar(nueva->Assign(base));
    nueva->PonerPresupuestoPadre(&destino);
    partida.CopiarEn(nueva.get());
    AnadirPropia(destino, *nueva);
  });

  if (destino.AlzadaAJustificar() == 0) {
    ObraAllSet obras(base);
    if (obras.GetNum() > 0) {
      Retenido<Obra> obra;
      destino.Comprobar(obras.Get(obra.Recibir(), 0));
      obra->AnadirSubpresupuesto(&destino);
      obra->Comprobar(obra->Store(0));
    }
  }
  destino.Comprobar(destino.Store(0));
  // The copy joins the same-titled articles of its database, matched there by code.
  ParaCadaDe<ArticuloPliego>(origen, origen.ArticulosPliego(), true, [&](ArticuloPliego& articulo) {
    Retenido<ArticuloPliego> suyo(articulo.TrasladarAsociaciones(base, false));
  });
  destino.Comprobar(destino.Store(0));
}

}  // namespace

void Presupuesto::DuplicarEn(Presupuesto* destino) {
  if (!destino || destino == this) return;
  PtTransaction grupo(destino->GetBase());
  CaminoCopia camino;
  Duplicar(*this, *destino, camino);
  Comprobar(grupo.Commit());
}

void Presupuesto::CopiarEn(Presupuesto* destino) {
  if (!destino || destino == this) return;
  PtTransaction grupo(destino->GetBase());
  CaminoCopia camino;
  Copiar(*this, *destino, camino);
  Comprobar(grupo.Commit());
}
