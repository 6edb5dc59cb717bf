// Pliego: the transfer of every article's associations to another database, and the rebuild of
// this database's associations from another one, with its progress window.
#include <memory>

#include "bank/acceso_banco.h"
#include "bank/unidad_de_obra.h"
#include "core/dialogo_estado_interacion.h"
#include "core/literales.h"
#include "persistence/retenido.h"
#include "platform/toolkit/window_manager.h"
#include "specs/articulo_pliego.h"
#include "specs/pliego.h"

namespace {

// Takes the progress window out of the window manager and destroys it.
struct QuitarVentana {
  void operator()(DialogoEstadoInteracion* ventana) const {
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
};

// Whether a unit of the database carries specification articles.
bool AlgunaUnidadConArticulos(PtBase* base) {
  UnidadDeObraAllSet unidades(base);
  for (int k = 0; k < unidades.GetNum(); ++k) {
    Retenido<UnidadDeObra> unidad;
    if (unidades.Get(unidad.Recibir(), k, 0) < 0 || !unidad) continue;
    if (unidad->ArticulosPliego().GetNum() > 0) return true;
  }
  return false;
}

}  // namespace

Pliego* Pliego::TrasladarArticulos(PtBase* destino, bool crear) {
  // The list as it stands now: articles the transfer appends to this document are not walked.
  PtOnDemandSetOf<ArticuloPliego> articulos(Articulos());
  for (int k = 0; k < articulos.GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    if (articulos.Get(articulo.Recibir(), k, 0) < 0 || !articulo) continue;
    Retenido<ArticuloPliego> trasladado(articulo->TrasladarAsociaciones(destino, crear));
  }
  PliegoAllSet pliegos(destino);
  Pliego* pliego = nullptr;
  if (pliegos.GetNum() == 0 || pliegos.Get(pliego, 0, 0) < 0) return nullptr;
  return pliego;
}

void Pliego::ActualizarAsociacionesArticulos(Turno* fuente) {
  PtBase* origen = fuente ? fuente->GetBase() : nullptr;
  PtBase* base = GetBase();
  if (!origen || !base) return;
  Retenido<Pliego> pliegoOrigen(ObtenerPliegoBanco(origen));
  if (!pliegoOrigen || AlgunaUnidadConArticulos(origen)) return;
  const std::unique_ptr<DialogoEstadoInteracion, QuitarVentana> ventana(
      new DialogoEstadoInteracion(BuscarLiteral("L_PLIEGO_1")));
  zafWindowManager->Add(ventana.get());
  // The list as it stands now: articles made in this document on the way are not walked.
  PtOnDemandSetOf<ArticuloPliego> articulos(Articulos());
  ventana->PonerTotal(articulos.GetNum());
  for (int i = 0; i < articulos.GetNum(); ++i) {
    {
      Retenido<ArticuloPliego> articulo;
      if (articulos.Get(articulo.Recibir(), i, 0) >= 0 && articulo) {
        // Found through the title index, not by reading the source's list for each article.
        if (Retenido<ArticuloPliego> suyo(pliegoOrigen->ArticuloTitulado(articulo->ObtenerTitulo())); suyo) {
          Retenido<ArticuloPliego> trasladado(suyo->TrasladarAsociaciones(base, true));
        }
      }
    }
    ventana->Avanzar("", "", i);
  }
}
