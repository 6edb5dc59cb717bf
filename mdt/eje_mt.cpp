// Axis records of the plain-record earthworks text model and their rows of the axes section.
#include "mdt/eje_mt.h"

#include <algorithm>

#include "mdt/indice_catalogo_mt.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/texto_mdt.h"

// The fields are moved as a whole, then the rows are re-pointed. A self-move is skipped, so the
// record's own vectors are never moved onto themselves.
EjeMT& EjeMT::operator=(EjeMT&& otro) noexcept {
  if (this != &otro) {
    CamposEjeMT::operator=(static_cast<CamposEjeMT&&>(otro));
    // After the move, the rows sit in this record's vectors but still name `otro` as their owner.
    // Without this step, FilaEjeMT::GetModelo on a row would reach the moved-from record.
    ApuntarFilas(&otro);
  }
  return *this;
}

// Only rows that named `anterior` change owner. A row held here that points at another record, or
// at none, keeps its pointer. For example, copying record A gives rows that point to A, and after
// this call they point to the copy.
void EjeMT::ApuntarFilas(const EjeMT* anterior) {
  for (TerraplenMT& fila : terraplenes_) {
    if (fila.GetEjePropietario() == anterior) {
      fila.SetEjePropietario(this);
    }
  }
  for (DesmonteMT& fila : desmontes_) {
    if (fila.GetEjePropietario() == anterior) {
      fila.SetEjePropietario(this);
    }
  }
}

// Adds the six values in index order. An unread record holds -1.0 in each slot, so it sums to
// -6.0.
double EjeMT::SumaValores() const {
  double suma = 0.0;
  for (const double valor : valores_) {
    suma += valor;
  }
  return suma;
}

// On a row not flagged as spoil tip the call does nothing, so VertederoIndicado stays false for it
// whatever is passed.
void TerraplenMT::SetIndicadorVertedero(bool indicador) {
  if (esVertedero_) {
    datosVertedero_.indicador_ = indicador;
  }
}

// A row reaches its model only through its owning axis record, so a row not yet placed in a record
// has no model.
ModeloTextoMT* FilaEjeMT::GetModelo() const {
  return ejePropietario_ == nullptr ? nullptr : ejePropietario_->GetModelo();
}

namespace {

// The model's totals for the cut-row shares (0 without model).
TotalesCuotasMT TotalesDe(const ModeloTextoMT* modelo) {
  // Without a model both totals stay 0, and the layer shares are then computed over zero totals.
  if (modelo == nullptr) {
    return {};
  }
  return {modelo->VolumenTierra(), modelo->VolumenRocaPrecorte()};
}

// The count of a group (none when 0 or less); the rows stop at the end of the input.
std::int32_t LeerCuentaFilas(std::istream& ist) { return std::max(mdt::LeerEnteroMT(ist), 0); }

// The catalogue a row's layers take their materials from: its model's, else the current one.
const std::vector<MaterialMT>& CatalogoDe(const ModeloTextoMT* modelo) {
  // A static empty catalogue gives the returned reference something to refer to when there is
  // neither a model nor a current catalogue.
  static const std::vector<MaterialMT> ninguno;
  if (modelo != nullptr) {
    return modelo->GetMateriales();
  }
  const std::vector<MaterialMT>* actual = ModeloTextoMT::CatalogoActual();
  return actual != nullptr ? *actual : ninguno;
}

}  // namespace

// Each shorter overload fills in one argument and passes on: first the totals from the axis's
// model, then a catalogue index built from that model's catalogue.
void LeerEjeMT(std::istream& ist, EjeMT& eje) { LeerEjeMT(ist, eje, TotalesDe(eje.GetModelo())); }

void LeerEjeMT(std::istream& ist, EjeMT& eje, const TotalesCuotasMT& totales) {
  // A new IndiceCatalogoMT is built on each call. A caller reading many axes can build one and
  // pass it to the four-argument form.
  LeerEjeMT(ist, eje, totales, IndiceCatalogoMT(CatalogoDe(eje.GetModelo())));
}

void LeerEjeMT(std::istream& ist, EjeMT& eje, const TotalesCuotasMT& totales,
               const IndiceCatalogoMT& catalogo) {
  // Fields are read in the order EscribirEjeMT writes them after the tag: type, code, the six
  // values, then transit, earth, topsoil and fill volumes.
  eje.SetTipo(LeerLineaModeloMT(ist));
  eje.SetCodigo(LeerLineaModeloMT(ist));
  for (int i = 1; i <= 6; ++i) {
    eje.SetValor(i, mdt::LeerRealMT(ist));
  }
  eje.SetVolumenDesmonteTransito(mdt::LeerRealMT(ist));
  eje.SetVolumenDesmonteTierra(mdt::LeerRealMT(ist));
  eje.SetVolumenTierraVegetal(mdt::LeerRealMT(ist));
  eje.SetVolumenTerraplen(mdt::LeerRealMT(ist));
  // The stretches group is read only when its marker is present. A count of 0 or less reads
  // nothing, and the loop also stops at the end of the input.
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaTramosMT) == mdt::kMarcaTramosMT) {
    const std::int32_t tramos = LeerCuentaFilas(ist);
    for (std::int32_t i = 0; i < tramos && !mdt::FinEntradaMT(ist); ++i) {
      eje.AnadirTramo(LeerLineaModeloMT(ist));
    }
  }
  // Without the VOLINFOS marker, no fill or cut rows are read, and the axis keeps only what was
  // read above.
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaVolinfosMT) != mdt::kMarcaVolinfosMT) {
    return;
  }
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaTerraplenesMT) == mdt::kMarcaTerraplenesMT) {
    const std::int32_t filas = LeerCuentaFilas(ist);
    for (std::int32_t i = 0; i < filas && !mdt::FinEntradaMT(ist); ++i) {
      TerraplenMT fila;
      // The owner is set before the row is moved into the vector, so the stored row names `eje`.
      // If `eje` itself is later copied or moved, ApuntarFilas re-points it.
      fila.SetEjePropietario(&eje);
      LeerTerraplenMT(ist, fila);
      eje.GetTerraplenes().push_back(std::move(fila));
    }
  }
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaDesmontesMT) == mdt::kMarcaDesmontesMT) {
    const std::int32_t filas = LeerCuentaFilas(ist);
    for (std::int32_t i = 0; i < filas && !mdt::FinEntradaMT(ist); ++i) {
      DesmonteMT fila;
      fila.SetEjePropietario(&eje);
      // Cut rows get the totals and catalogue passed in, not ones looked up through their own
      // owner.
      LeerDesmonteMT(ist, fila, totales, catalogo);
      eje.GetDesmontes().push_back(std::move(fila));
    }
  }
}

std::ostream& EscribirEjeMT(std::ostream& ost, const EjeMT& eje) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  // A tag spelt like a marker is written after a tab (which the reader drops), so that it does not
  // start its line and reads back as a tag.
  if (mdt::EsMarcaMT(eje.GetCabecera())) {
    ost << '\t';
  }
  ost << eje.GetCabecera() << '|' << eje.GetTipo() << '|' << eje.GetCodigo();
  for (int i = 1; i <= 6; ++i) {
    ost << '|' << mdt::RealMT{eje.GetValor(i)};
  }
  ost << '|' << mdt::RealMT{eje.GetVolumenDesmonteTransito()} << '|'
      << mdt::RealMT{eje.GetVolumenDesmonteTierra()} << '|' << mdt::RealMT{eje.GetVolumenTierraVegetal()}
      << '|' << mdt::RealMT{eje.GetVolumenTerraplen()} << "|\n";
  // Each group's count is written before its items, which is what LeerCuentaFilas reads back as
  // the number of items.
  ost << "***TRAMOS|" << eje.GetTramos().size();
  for (const std::string& tramo : eje.GetTramos()) {
    ost << '|' << tramo;
  }
  // Each fill row is followed by a newline here. A cut row ends its own lines inside
  // EscribirDesmonteMT.
  ost << "|\n***VOLINFOS|\n****TERRAPLENES|" << eje.GetTerraplenes().size();
  for (const TerraplenMT& fila : eje.GetTerraplenes()) {
    EscribirTerraplenMT(ost, fila);
    ost << '\n';
  }
  ost << "|\n****DESMONTES|" << eje.GetDesmontes().size();
  for (const DesmonteMT& fila : eje.GetDesmontes()) {
    EscribirDesmonteMT(ost, fila);
  }
  ost << "|\n";
  return ost;
}

void LeerTerraplenMT(std::istream& ist, TerraplenMT& fila) {
  fila.SetEsVertedero(mdt::LeerIndicadorMT(ist));
  fila.SetVolumen(mdt::LeerRealMT(ist));
  fila.SetVolumenActual(mdt::LeerRealMT(ist));
  fila.SetNombre(LeerLineaModeloMT(ist));
  fila.SetEstacion(mdt::LeerRealMT(ist));
  // A spoil-tip row is followed by its extra data. Any other row has a layers marker and one line
  // after it, which are read and dropped.
  if (fila.GetEsVertedero()) {
    // The data is edited on a copy and set back, because the getter gives only a const reference.
    DatosVertederoMT datos = fila.GetDatosVertedero();
    LeerDatosVertederoMT(ist, datos);
    fila.SetDatosVertedero(datos);
  } else {
    mdt::LeerMarcaMT(ist, mdt::kMarcaCapasFilaMT);
    LeerLineaModeloMT(ist);
  }
}

std::ostream& EscribirTerraplenMT(std::ostream& ost, const TerraplenMT& fila) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << (fila.GetEsVertedero() ? 1 : 0) << '|' << mdt::RealMT{fila.GetVolumen()} << '|'
      << mdt::RealMT{fila.GetVolumenActual()} << '|' << fila.GetNombre() << '|'
      << mdt::RealMT{fila.GetEstacion()};
  if (fila.GetEsVertedero()) {
    EscribirDatosVertederoMT(ost, fila.GetDatosVertedero());
  } else {
    // A fill row that is not a spoil tip always writes an empty layers group, which
    // LeerTerraplenMT skips.
    ost << "|\n*****Capas|0";
  }
  return ost;
}

void LeerDatosVertederoMT(std::istream& ist, DatosVertederoMT& datos) {
  // The flag is set directly here (as a friend) whether or not the row is a spoil tip, unlike
  // TerraplenMT::SetIndicadorVertedero.
  datos.indicador_ = mdt::LeerIndicadorMT(ist);
  datos.SetValor1(mdt::LeerRealMT(ist));
  datos.SetValor2(mdt::LeerRealMT(ist));
  datos.SetValor3(mdt::LeerRealMT(ist));
  datos.SetTexto(LeerLineaModeloMT(ist));
}

std::ostream& EscribirDatosVertederoMT(std::ostream& ost, const DatosVertederoMT& datos) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << (datos.GetIndicador() ? 1 : 0) << '|' << mdt::RealMT{datos.GetValor1()} << '|'
      << mdt::RealMT{datos.GetValor2()} << '|' << mdt::RealMT{datos.GetValor3()} << '|' << datos.GetTexto();
  return ost;
}

void LeerDesmonteMT(std::istream& ist, DesmonteMT& fila) {
  LeerDesmonteMT(ist, fila, TotalesDe(fila.GetModelo()));
}

void LeerDesmonteMT(std::istream& ist, DesmonteMT& fila, const TotalesCuotasMT& totales) {
  LeerDesmonteMT(ist, fila, totales, IndiceCatalogoMT(CatalogoDe(fila.GetModelo())));
}

void LeerDesmonteMT(std::istream& ist, DesmonteMT& fila, const TotalesCuotasMT& totales,
                    const IndiceCatalogoMT& catalogo) {
  fila.SetEsPrestamo(mdt::LeerIndicadorMT(ist));
  fila.SetVolumen(mdt::LeerRealMT(ist));
  fila.SetVolumenActual(mdt::LeerRealMT(ist));
  fila.SetNombre(LeerLineaModeloMT(ist));
  fila.SetEstacion(mdt::LeerRealMT(ist));
  // Each layer's earth and pre-split rock shares are worked out from the totals and stored in the
  // layer before it is appended.
  if (mdt::LeerMarcaMT(ist, mdt::kMarcaCapasFilaMT) == mdt::kMarcaCapasFilaMT) {
    const std::int32_t capas = LeerCuentaFilas(ist);
    for (std::int32_t i = 0; i < capas && !mdt::FinEntradaMT(ist); ++i) {
      CapaMT capa;
      LeerCapaMT(ist, capa, catalogo);
      capa.SetCuotaTierra(capa.CuotaTierra(totales.tierra));
      capa.SetCuotaRocaPrecorte(capa.CuotaRocaPrecorte(totales.rocaPrecorte));
      fila.AnadirCapa(capa);
    }
  }
  // The borrow-pit data comes after the layers, the same order EscribirDesmonteMT uses.
  if (fila.GetEsPrestamo()) {
    DatosPrestamoMT datos = fila.GetDatosPrestamo();
    LeerDatosPrestamoMT(ist, datos);
    fila.SetDatosPrestamo(datos);
  }
}

std::ostream& EscribirDesmonteMT(std::ostream& ost, const DesmonteMT& fila) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << (fila.GetEsPrestamo() ? 1 : 0) << '|' << mdt::RealMT{fila.GetVolumen()} << '|'
      << mdt::RealMT{fila.GetVolumenActual()} << '|' << fila.GetNombre() << '|'
      << mdt::RealMT{fila.GetEstacion()} << "|\n";
  // A cut row with no layers writes no layers group at all. The reader takes the group only when
  // its marker is there.
  if (!fila.GetCapas().empty()) {
    ost << "*****Capas|" << fila.GetCapas().size();
    for (const CapaMT& capa : fila.GetCapas()) {
      EscribirCapaMT(ost, capa);
    }
  }
  if (fila.GetEsPrestamo()) {
    EscribirDatosPrestamoMT(ost, fila.GetDatosPrestamo());
    ost << '\n';
  }
  return ost;
}

// Unlike the spoil-tip data, borrow-pit data has no flag of its own, only three values and a text.
void LeerDatosPrestamoMT(std::istream& ist, DatosPrestamoMT& datos) {
  datos.SetValor1(mdt::LeerRealMT(ist));
  datos.SetValor2(mdt::LeerRealMT(ist));
  datos.SetValor3(mdt::LeerRealMT(ist));
  datos.SetTexto(LeerLineaModeloMT(ist));
}

std::ostream& EscribirDatosPrestamoMT(std::ostream& ost, const DatosPrestamoMT& datos) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  ost << '|' << mdt::RealMT{datos.GetValor1()} << '|' << mdt::RealMT{datos.GetValor2()} << '|'
      << mdt::RealMT{datos.GetValor3()} << '|' << datos.GetTexto();
  return ost;
}
