// Movement records of the plain-record earthworks text model: their layers, figures and block.
#include "mdt/movimiento_mt.h"

#include <algorithm>
#include <limits>

#include "mdt/indice_catalogo_mt.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/texto_mdt.h"

// Moving the fields also moves the layers, which still designate `otro`; ApuntarCapas turns them
// to this record, or they would point at the moved-from record.
MovimientoMT& MovimientoMT::operator=(MovimientoMT&& otro) noexcept {
  if (this != &otro) {
    CamposMovimientoMT::operator=(static_cast<CamposMovimientoMT&&>(otro));
    ApuntarCapas(&otro);
  }
  return *this;
}

// Only layers designating `anterior` change; a layer designating some other record keeps it.
void MovimientoMT::ApuntarCapas(const MovimientoMT* anterior) {
  for (CapaMT& capa : capas_) {
    if (capa.GetMovimiento() == anterior) {
      capa.SetMovimiento(this);
    }
  }
}

// With no layers the stored volume is returned as it is, -1.0 while never set.
double MovimientoMT::VolumenCalculado() const { return capas_.empty() ? volumen_ : VolumenCapas(); }

double MovimientoMT::VolumenCapas() const {
  double suma = 0.0;
  for (const CapaMT& capa : capas_) {
    suma += capa.VolumenAjustado();
  }
  return suma;
}

// A direct movement takes a fixed 10.0 whatever its path says.
double MovimientoMT::DistanciaAcarreo() const { return directo_ ? 10.0 : camino_.distancia; }

std::string MovimientoMT::NombrePrimerNodo() const {
  return camino_.nodos.empty() ? std::string() : camino_.nodos.front().GetNombre();
}

std::string MovimientoMT::NombreUltimoNodo() const {
  return camino_.nodos.empty() ? std::string() : camino_.nodos.back().GetNombre();
}

// A borrow-pit or off-trunk origin has one haul station for both ends; only a trunk origin without
// borrow pit uses its own start and end stations.
double MovimientoMT::EstacionFinal() const {
  return dePrestamo_ || !troncal_ ? estacionAcarreoOrigen_ : estacionFinalOrigen_;
}

double MovimientoMT::EstacionInicial() const {
  return dePrestamo_ || !troncal_ ? estacionAcarreoOrigen_ : estacionInicialOrigen_;
}

double MovimientoMT::EstacionFinalDestinoAcarreo() const {
  return DestinoEnTerraplenTroncal() ? estacionFinalDestino_ : estacionAcarreoDestino_;
}

double MovimientoMT::EstacionInicialDestinoAcarreo() const {
  return DestinoEnTerraplenTroncal() ? estacionInicialDestino_ : estacionAcarreoDestino_;
}

namespace {

// Adds the haul time of each layer that `tomar` accepts; the time methods below differ only in
// that test.
template <typename Condicion>
double SumarTiempos(const std::vector<CapaMT>& capas, Condicion tomar) {
  double suma = 0.0;
  for (const CapaMT& capa : capas) {
    if (tomar(capa)) {
      suma += capa.TiempoAcarreo();
    }
  }
  return suma;
}

}  // namespace

double MovimientoMT::TiempoAcarreo() const {
  return SumarTiempos(capas_, [](const CapaMT&) { return true; });
}

double MovimientoMT::TiempoAcarreoSinPrestamo() const {
  return SumarTiempos(capas_, [](const CapaMT& capa) { return !capa.GetDePrestamo(); });
}

double MovimientoMT::TiempoAcarreoPrestamo() const {
  return SumarTiempos(capas_, [](const CapaMT& capa) { return capa.GetDePrestamo(); });
}

double MovimientoMT::TiempoAcarreoRocaSinPrestamo() const {
  return SumarTiempos(
      capas_, [](const CapaMT& capa) { return !capa.GetDePrestamo() && capa.GetMaterial().GetClase() > 2; });
}

double MovimientoMT::TiempoAcarreoClaseSinPrestamo(std::int32_t clase) const {
  return SumarTiempos(capas_, [clase](const CapaMT& capa) {
    return !capa.GetDePrestamo() && capa.GetMaterial().GetClase() == clase;
  });
}

// The layers' loads are summed in long long so that many layers cannot overflow before the clamp
// below.
int MovimientoMT::NumeroCargas() const {
  long long suma = 0;
  for (const CapaMT& capa : capas_) {
    suma += capa.NumeroCargas();
  }
  // Loads beyond the int range count as the most an int holds.
  return static_cast<int>(std::min<long long>(suma, std::numeric_limits<int>::max()));
}

double MovimientoMT::VolumenClase(std::int32_t clase) const {
  double suma = 0.0;
  for (const CapaMT& capa : capas_) {
    if (capa.GetMaterial().GetClase() == clase) {
      suma += capa.VolumenAjustado();
    }
  }
  return suma;
}

double MovimientoMT::VolumenMaterial(const std::string& codigo) const {
  return SumarVolumenMaterial(capas_, codigo);
}

double MovimientoMT::VelocidadPrimeraCapa() const {
  return capas_.empty() ? 0.0 : capas_.front().Velocidad();
}

// Only the first layer of the class counts: with coefficient 0.2 it gives 1.2, even if later
// layers of the class differ.
double MovimientoMT::FactorClase(int coeficiente, std::int32_t clase) const {
  if (directo_) {
    return 1.0;
  }
  for (const CapaMT& capa : capas_) {
    if (capa.GetMaterial().GetClase() == clase) {
      return 1.0 + capa.GetMaterial().GetCoeficiente(coeficiente);
    }
  }
  return 1.0;
}

// A new catalogue index is built on each call; readers of many blocks use the overload below with
// one index.
std::istream& LeerMovimientoMT(std::istream& ist, MovimientoMT& movimiento,
                               const std::vector<MaterialMT>& catalogo) {
  return LeerMovimientoMT(ist, movimiento, IndiceCatalogoMT(catalogo));
}

std::istream& LeerMovimientoMT(std::istream& ist, MovimientoMT& movimiento,
                               const IndiceCatalogoMT& catalogo) {
  movimiento.SetDirecto(mdt::LeerIndicadorMT(ist));
  // A movement with layers writes their sum of adjusted volumes here, which may pass the bound of
  // the other reals; it is read back unused. Only a movement without layers has its magnitude checked.
  const std::string campoVolumen = LeerLineaModeloMT(ist);
  // The volume line is kept so that a later magnitude check can report where the field stood.
  const long lineaVolumen = mdt::LineaCampoMT(ist);
  movimiento.SetVolumen(mdt::RealAdmitidoMT(ist, campoVolumen, false));
  movimiento.SetSegundaCantidad(mdt::LeerRealMT(ist));
  movimiento.SetEstacionInicialOrigen(mdt::LeerRealMT(ist));
  movimiento.SetEstacionFinalOrigen(mdt::LeerRealMT(ist));
  movimiento.SetEstacionOrigen(mdt::LeerRealMT(ist));
  movimiento.SetEstacionInicialDestino(mdt::LeerRealMT(ist));
  movimiento.SetEstacionFinalDestino(mdt::LeerRealMT(ist));
  movimiento.SetEstacionDestino(mdt::LeerRealMT(ist));
  movimiento.SetEstacionAcarreoOrigen(mdt::LeerRealMT(ist));
  movimiento.SetEstacionAcarreoDestino(mdt::LeerRealMT(ist));

  // Every writer writes the path: without its marker the block does not begin where its row puts it.
  CaminoMT camino = movimiento.GetCamino();
  // Without the path marker the rest of the row is skipped and the record's path stays as it was.
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaCaminoMT) != mdt::kMarcaCaminoMT) {
    mdt::FinFilasMT(ist);
  } else {
    camino.distancia = mdt::LeerRealMT(ist);
    const std::int32_t nodos = mdt::LeerEnteroMT(ist);
    mdt::LeerMarcaMT(ist, mdt::kMarcaNodosMT);
    // Stops at the given node count or at the end of input, whichever comes first; any node named
    // "P" marks the movement as from a borrow pit.
    for (std::int32_t i = 0; i < nodos && !mdt::FinEntradaMT(ist); ++i) {
      NodoMT nodo;
      LeerNodoMT(ist, nodo);
      if (nodo.GetNombre() == "P") {
        movimiento.SetDePrestamo(true);
      }
      camino.nodos.push_back(std::move(nodo));
    }
    movimiento.SetCamino(camino);
  }

  // Without a layers marker only the volume is checked; the layers' haul time is then left unset.
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaCapasMT) != mdt::kMarcaCapasMT) {
    mdt::ComprobarMagnitudMT(lineaVolumen, movimiento.GetVolumen(), campoVolumen);
    return ist;
  }
  const std::int32_t capas = mdt::LeerEnteroMT(ist);
  // The path distance is in metres, the layers take kilometres: 2500 becomes 2.5.
  const double distanciaKm = camino.distancia / 1000.0;
  for (std::int32_t i = 0; i < capas && !mdt::FinEntradaMT(ist); ++i) {
    // Each layer designates this movement; a direct layer gets no distance, and the borrow-pit
    // flag is set after reading so that the layer row cannot clear it.
    CapaMT capa(&movimiento);
    if (movimiento.GetDirecto()) {
      capa.SetDirecto(true);
    } else {
      capa.SetDistancia(distanciaKm);
    }
    LeerCapaMT(ist, capa, catalogo);
    if (movimiento.GetDePrestamo()) {
      capa.SetDePrestamo(true);
    }
    movimiento.AnadirCapa(capa);
  }
  // Checked only when no layer was added, whether the count was 0 or the input ended first.
  if (movimiento.GetCapas().empty()) {
    mdt::ComprobarMagnitudMT(lineaVolumen, movimiento.GetVolumen(), campoVolumen);
  }
  // A count of 0 builds one borrow-pit layer from the stored volume (VolumenCalculado gives that
  // while the record has no layers), of the catalogue's last class-1 material or a default one.
  if (capas == 0) {
    movimiento.SetDePrestamo(true);
    CapaMT capa(&movimiento);
    capa.SetDePrestamo(true);
    const MaterialMT* ultimo = catalogo.UltimoDeClase(1);
    capa.SetMaterial(ultimo == nullptr ? MaterialMT{} : *ultimo);
    capa.SetVolumen(movimiento.VolumenCalculado());
    mdt::ComprobarVolumenAjustadoMT(ist, capa);
    capa.SetDistancia(distanciaKm);
    movimiento.AnadirCapa(capa);
    // Marked after AnadirCapa, which clears the flag; in the other order the record would not be
    // written back with a count of 0.
    movimiento.MarcarCapaSupuesta();
  }
  // The haul time is summed once here from the layers just read; a direct movement stores 0.
  movimiento.SetTiempoAcarreoCapas(movimiento.GetDirecto() ? 0.0 : movimiento.TiempoAcarreo());
  return ist;
}

std::istream& LeerMovimientoMT(std::istream& ist, MovimientoMT& movimiento) {
  const std::vector<MaterialMT>* catalogo = ModeloTextoMT::CatalogoActual();
  // With no current catalogue the layers are read against an empty one.
  return LeerMovimientoMT(ist, movimiento, catalogo == nullptr ? std::vector<MaterialMT>{} : *catalogo);
}

std::ostream& EscribirMovimientoMT(std::ostream& ost, const MovimientoMT& movimiento) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  const bool supuesta = movimiento.GetCapaSupuesta();
  // A record read with a count of 0 writes the volume its layer was made from, so that it reads
  // back the same; any other writes its computed volume.
  const double volumen =
      supuesta ? movimiento.GetCapas().front().GetVolumen() : movimiento.VolumenCalculado();
  ost << '|' << (movimiento.GetDirecto() ? 1 : 0) << '|' << mdt::RealMT{volumen} << '|'
      << mdt::RealMT{movimiento.GetSegundaCantidad()} << '|'
      << mdt::RealMT{movimiento.GetEstacionInicialOrigen()} << '|'
      << mdt::RealMT{movimiento.GetEstacionFinalOrigen()} << '|'
      << mdt::RealMT{movimiento.GetEstacionOrigen()} << '|'
      << mdt::RealMT{movimiento.GetEstacionInicialDestino()} << '|'
      << mdt::RealMT{movimiento.GetEstacionFinalDestino()} << '|'
      << mdt::RealMT{movimiento.GetEstacionDestino()} << '|'
      << mdt::RealMT{movimiento.GetEstacionAcarreoOrigen()} << '|'
      << mdt::RealMT{movimiento.GetEstacionAcarreoDestino()} << "|\n";
  const CaminoMT& camino = movimiento.GetCamino();
  // The path is written even when empty, because the reader needs its marker to find where the
  // block goes on.
  ost << "**CAMINO|" << mdt::RealMT{camino.distancia} << '|' << camino.nodos.size() << "|\n***NODOS";
  for (const NodoMT& nodo : camino.nodos) {
    ost << '|' << nodo.GetNombre() << '|' << mdt::RealMT{nodo.GetValor()};
  }
  ost << "|\n";
  // A layer made from the volume is written as a count of 0; a record without layers writes no
  // layer line, since a 0 would read back as a borrow-pit layer.
  if (supuesta) {
    ost << "**CAPAS|0\n";
  } else if (movimiento.NumeroCapas() > 0) {
    ost << "**CAPAS|" << movimiento.NumeroCapas();
    for (const CapaMT& capa : movimiento.GetCapas()) {
      // Each layer writes its material code and its volume as read, not its adjusted volume.
      ost << '|' << capa.GetMaterial().GetCodigo() << '|' << mdt::RealMT{capa.GetVolumen()};
    }
    ost << '\n';
  }
  return ost;
}
