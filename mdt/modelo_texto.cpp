// The plain-record earthworks text model: reading, writing and the current material catalogue.
#include "mdt/modelo_texto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <streambuf>

#include "mdt/modelo_texto_campos.h"
#include "mdt/texto_mdt.h"
#include "platform/os/files.h"

namespace {

// The material list of the model that read a catalogue last; cleared by that model's destructor.
std::vector<MaterialMT>* catalogoActual = nullptr;

// An input buffer over an open file: one read of the C library per block, none per character. A
// read error raises "ist is bad".
class BufferFicheroMT : public std::streambuf {
 public:
  // The buffer reads from the file but does not close it; LeerFichero's unique_ptr does.
  explicit BufferFicheroMT(std::FILE* fichero) : fichero_(fichero) {}

 protected:
  // Called when the get area is used up; it returns the next character without consuming it.
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    // A read of 0 bytes means either end of file or an error; ferror tells them apart.
    const std::size_t leidos = std::fread(bloque_.data(), 1, bloque_.size(), fichero_);
    if (leidos == 0) {
      if (std::ferror(fichero_) != 0) {
        throw std::runtime_error("ist is bad");
      }
      return traits_type::eof();
    }
    // The get area spans exactly the bytes read: a last block of 100 bytes yields 100 characters,
    // and the next underflow reads 0 and reports end of file.
    setg(bloque_.data(), bloque_.data(), bloque_.data() + leidos);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::FILE* fichero_;
  std::array<char, 65536> bloque_{};
};

struct CerrarFichero {
  void operator()(std::FILE* fichero) const { std::fclose(fichero); }
};

}  // namespace

// Destroying a model whose list is not the current catalogue leaves the current catalogue as it
// is.
ModeloTextoMT::~ModeloTextoMT() {
  if (catalogoActual == &materiales_) {
    catalogoActual = nullptr;
  }
}

void ModeloTextoMT::LeerFichero(std::string_view nombre) {
  const std::unique_ptr<std::FILE, CerrarFichero> fichero(os::OpenFile(nombre, "rb"));
  if (!fichero) {
    throw std::runtime_error("No se puede abrir el fichero." + std::string(nombre));
  }
  // Locals are destroyed in reverse order, so the stream and then the buffer go before the file is
  // closed.
  auto buffer = std::make_unique<BufferFicheroMT>(fichero.get());
  std::istream entrada(buffer.get());
  LeerModeloMT(entrada, *this);
  // The sort covers the whole list, movements held before this reading included.
  OrdenarMovimientos();
}

void ModeloTextoMT::OrdenarMovimientos() {
  // A strict order also with stations that are not numbers: those go last.
  std::stable_sort(movimientos_.begin(), movimientos_.end(),
                   [](const MovimientoMT& a, const MovimientoMT& b) {
                     const double x = a.GetEstacionOrigen();
                     const double y = b.GetEstacionOrigen();
                     if (std::isnan(x)) {
                       return false;
                     }
                     return std::isnan(y) || x < y;
                   });
}

const EjeMT* ModeloTextoMT::BuscarEje(std::string_view codigo) const {
  const auto eje =
      std::find_if(ejes_.begin(), ejes_.end(), [codigo](const EjeMT& e) { return e.GetCodigo() == codigo; });
  // The pointer goes into ejes_ and is valid only until that list changes.
  return eje == ejes_.end() ? nullptr : &*eje;
}

std::string ModeloTextoMT::EjeTroncal() const {
  const auto eje = std::find_if(ejes_.begin(), ejes_.end(), [](const EjeMT& e) { return e.GetTroncal(); });
  // An empty answer also comes from a trunk axis whose code is empty.
  return eje == ejes_.end() ? std::string() : eje->GetCodigo();
}

void ModeloTextoMT::EjecutarMovimiento(const MovimientoMT& movimiento) {
  const auto eje = std::find_if(ejes_.begin(), ejes_.end(), [&movimiento](const EjeMT& e) {
    return e.GetCodigo() == movimiento.GetNombreProyecto();
  });
  if (eje == ejes_.end()) {
    return;
  }
  std::vector<DesmonteMT>& desmontes = eje->GetDesmontes();
  // Stations are compared with exact double equality, and only the first matching row is changed.
  const auto desmonte = std::find_if(
      desmontes.begin(), desmontes.end(),
      [&movimiento](const DesmonteMT& fila) { return fila.GetEstacion() == movimiento.GetEstacionOrigen(); });
  if (desmonte != desmontes.end()) {
    // Each layer lowers the adjusted volume of the cut layer with the same text; a layer with no
    // such cut layer changes nothing there.
    for (const CapaMT& capa : movimiento.GetCapas()) {
      std::vector<CapaMT>& capas = desmonte->GetCapas();
      const auto propia = std::find_if(capas.begin(), capas.end(),
                                       [&capa](const CapaMT& c) { return c.GetTexto() == capa.GetTexto(); });
      if (propia != capas.end()) {
        propia->SetVolumenAjustado(propia->VolumenAjustado() - capa.VolumenAjustado());
      }
    }
    // The row's current volume drops by the movement's whole layer volume, whether or not its
    // layers matched.
    desmonte->SetVolumenActual(desmonte->GetVolumenActual() - movimiento.VolumenCapas());
  }
  std::vector<TerraplenMT>& terraplenes = eje->GetTerraplenes();
  const auto terraplen =
      std::find_if(terraplenes.begin(), terraplenes.end(), [&movimiento](const TerraplenMT& fila) {
        return fila.GetEstacion() == movimiento.GetEstacionDestino();
      });
  if (terraplen != terraplenes.end()) {
    for (const CapaMT& capa : movimiento.GetCapas()) {
      // The fill row matches no layers by text: it drops by the adjusted volume of every layer,
      // one at a time.
      terraplen->SetVolumenActual(terraplen->GetVolumenActual() - capa.VolumenAjustado());
    }
  }
}

std::ostream& EscribirModeloMT(std::ostream& ost, const ModeloTextoMT& modelo) {
  mdt::PrepararSalidaMT(ost);
  const mdt::LocaleClasico clasico(ost);
  // Sections are written in a fixed order, each header carrying its list's count; the line breaks
  // after the counts differ from section to section.
  ost << "*ModeloMT|\n";
  EscribirVersionModeloMT(ost, modelo.GetVersion());
  ost << "*CatalogoMateriales|" << modelo.NumeroMateriales() << '\n';
  for (const MaterialMT& material : modelo.GetMateriales()) {
    EscribirMaterialMT(ost, material);
    ost << '\n';
  }
  ost << "|\n";
  EscribirDatosGeneralesMT(ost, modelo.GetDatosGenerales());
  ost << "*Ejes|" << modelo.NumeroEjes() << "|\n";
  for (const EjeMT& eje : modelo.GetEjes()) {
    EscribirEjeMT(ost, eje);
  }
  ost << "*ConexionesCortes|\n**CONEXIONES|" << modelo.NumeroConexiones();
  for (const ConexionMT& conexion : modelo.GetConexiones()) {
    EscribirConexionMT(ost, conexion);
  }
  ost << "|\n**CORTES|" << modelo.NumeroCortes();
  for (const CorteMT& corte : modelo.GetCortes()) {
    EscribirCorteMT(ost, corte);
  }
  ost << "|\n";
  ost << "*Movimientos|" << modelo.NumeroMovimientos() << '\n';
  for (const MovimientoMT& movimiento : modelo.GetMovimientos()) {
    EscribirMovimientoMT(ost, movimiento);
  }
  ost << "|\n";
  ost << "*AcarreoDistancias|" << modelo.NumeroAcarreosDistancia();
  for (const AcarreoDistanciaMT& fila : modelo.GetAcarreosDistancia()) {
    EscribirAcarreoDistanciaMT(ost, fila);
  }
  ost << "|\n";
  ost << "*FIN\n";
  return ost;
}

// The catalogue is one pointer shared by every model, and the last call wins.
void ModeloTextoMT::HacerCatalogoActual() { catalogoActual = &materiales_; }

const std::vector<MaterialMT>* ModeloTextoMT::CatalogoActual() { return catalogoActual; }

// The static material calls change the list of whichever model is current, not of any particular
// model.
void ModeloTextoMT::AnadirMaterialCatalogo(const MaterialMT& material) {
  if (catalogoActual != nullptr) {
    catalogoActual->push_back(material);
  }
}

void ModeloTextoMT::InsertarMaterialCatalogo(const MaterialMT& material) {
  if (catalogoActual != nullptr) {
    // Inserting at the front shifts every index, so no IndiceCatalogoMT may be open over that list
    // then.
    catalogoActual->insert(catalogoActual->begin(), material);
  }
}

void ModeloTextoMT::QuitarUltimoMaterialCatalogo() {
  if (catalogoActual != nullptr) {
    QuitarUltimo(*catalogoActual);
  }
}

std::size_t ModeloTextoMT::NumeroMaterialesCatalogo() {
  return catalogoActual == nullptr ? 0 : catalogoActual->size();
}

// The default material answers both a missing catalogue and a missing code, so the two cases
// cannot be told apart.
MaterialMT ModeloTextoMT::BuscarMaterialCatalogo(std::string_view codigo) {
  if (catalogoActual == nullptr) {
    return {};
  }
  const int indice = IndiceMaterial(*catalogoActual, codigo);
  return indice < 0 ? MaterialMT{} : catalogoActual->at(static_cast<std::size_t>(indice));
}

MaterialMT ModeloTextoMT::BuscarMaterialClaseCatalogo(std::int32_t clase) {
  if (catalogoActual == nullptr) {
    return {};
  }
  // Searching backwards gives the last material of the class, whereas IndiceMaterialClase gives
  // the first.
  const auto ultimo = std::find_if(catalogoActual->rbegin(), catalogoActual->rend(),
                                   [clase](const MaterialMT& m) { return m.GetClase() == clase; });
  return ultimo == catalogoActual->rend() ? MaterialMT{} : *ultimo;
}

int ModeloTextoMT::IndiceMaterial(const std::vector<MaterialMT>& materiales, std::string_view codigo) {
  const auto primero = std::find_if(materiales.begin(), materiales.end(),
                                    [codigo](const MaterialMT& m) { return m.GetCodigo() == codigo; });
  return primero == materiales.end() ? -1 : static_cast<int>(primero - materiales.begin());
}

int ModeloTextoMT::IndiceMaterialClase(const std::vector<MaterialMT>& materiales, std::int32_t clase) {
  const auto primero = std::find_if(materiales.begin(), materiales.end(),
                                    [clase](const MaterialMT& m) { return m.GetClase() == clase; });
  return primero == materiales.end() ? -1 : static_cast<int>(primero - materiales.begin());
}
