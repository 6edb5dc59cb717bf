// Volumes over the movements of the plain-record earthworks text model.
#include "mdt/modelo_texto.h"

namespace {

// The adjusted volume of the layers of every movement that `tomar` takes.
template <typename Condicion>
double SumarCapas(const std::vector<MovimientoMT>& movimientos, Condicion tomar) {
  // Weights by each layer's adjusted volume, not by the movement's calculated volume. Every layer
  // of every movement is visited, so each call costs the total layer count.
  double suma = 0.0;
  for (const MovimientoMT& movimiento : movimientos) {
    for (const CapaMT& capa : movimiento.GetCapas()) {
      if (tomar(capa)) {
        suma += capa.VolumenAjustado();
      }
    }
  }
  return suma;
}

}  // namespace

// Sums the movements' calculated volume, unlike the class and material sums below, which add the
// layers' adjusted volume.
double ModeloTextoMT::VolumenTotal() const {
  double suma = 0.0;
  for (const MovimientoMT& movimiento : movimientos_) {
    suma += movimiento.VolumenCalculado();
  }
  return suma;
}

double ModeloTextoMT::VolumenTierra() const { return VolumenClase(1, false); }

double ModeloTextoMT::VolumenRocaPrecorte() const {
  return SumarCapas(movimientos_, [](const CapaMT& capa) { return capa.EsRocaPrecorte(); });
}

double ModeloTextoMT::VolumenClase(std::int32_t clase, bool desde) const {
  return SumarCapas(movimientos_, [clase, desde](const CapaMT& capa) {
    const std::int32_t propia = capa.GetMaterial().GetClase();
    // With `desde`, clase 3 takes layers of class 3, 4 and any higher class; without it, only
    // class 3.
    return desde ? propia >= clase : propia == clase;
  });
}

double ModeloTextoMT::VolumenMaterial(const std::string& codigo) const {
  return SumarCapas(movimientos_,
                    [&codigo](const CapaMT& capa) { return capa.GetMaterial().GetCodigo() == codigo; });
}

std::int32_t ModeloTextoMT::ClaseMaterialCapa(const CapaMT& capa) const {
  const int indice = IndiceMaterial(materiales_, capa.GetMaterial().GetCodigo());
  // A material code not found in materiales_ (negative index) counts as class 1.
  return indice < 0 ? 1 : materiales_.at(static_cast<std::size_t>(indice)).GetClase();
}
