// The earthworks text model file written from a project: its sections in order, the rows written by
// the model classes, and the export that replaces a file only with a complete one.
#include <cstddef>
#include <cstdio>
#include <locale>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/eje.h"
#include "mdt/indice_tareas.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/modelo_texto_registros.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/texto_mdt.h"
#include "platform/os/files.h"

namespace mdt {

namespace {

// The movement blocks that the writer writes: routed movements to neither a formation layer nor a
// replacement cut.
bool SeEscribe(const Movimiento& movimiento) {
  return !movimiento.EsInalcanzable() && !movimiento.DestinoEsExplanada() && !movimiento.DestinoEsSaneo();
}

[[noreturn]] void NoSePuedeAbrir(const std::string& ruta) {
  throw std::runtime_error("No se puede abrir el fichero." + ruta);
}

// Writes `contenido` to a new file beside `destino` and renames it into its place; false (and no
// new file left behind) when a step fails.
bool EscribirReemplazando(const std::string& destino, const std::string& contenido) {
  for (int n = 0; n < 1000; ++n) {
    const std::string temporal = destino + "." + std::to_string(n) + ".tmp";
    bool existe = false;
    std::FILE* fichero = os::CreateNewFile(temporal, &existe);
    if (!fichero) {
      if (existe) continue;
      return false;
    }
    const bool escrito = std::fwrite(contenido.data(), 1, contenido.size(), fichero) == contenido.size() &&
                         os::SyncFile(fichero);
    const bool cerrado = std::fclose(fichero) == 0;
    if (escrito && cerrado && os::ReplaceFile(temporal, destino)) return true;
    os::RemoveFile(temporal);
    return false;
  }
  return false;
}

}  // namespace

void Proyecto::ExportarModeloMT(const std::string& ruta) {
  std::ostringstream texto;
  texto.imbue(std::locale::classic());
  EscribirModeloMT(texto);
  // A value the reader refuses (a volume beyond the magnitude its reals take) is not written: the
  // text is read back first, and the reader's error fails the export before the file is replaced.
  {
    std::istringstream leido(texto.str());
    ModeloTextoMT modelo;
    LeerModeloMT(leido, modelo);
  }
  const std::optional<std::string> destino = os::SaveTarget(ruta);
  if (!destino || !EscribirReemplazando(*destino, texto.str())) NoSePuedeAbrir(ruta);
}

void Proyecto::EscribirModeloMT(std::ostream& salida) {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  salida << "*ModeloMT" << '|' << '\n';
  salida << CabeceraVersionModeloMT();
  EscribirCatalogoMateriales(salida);
  EscribirDatosGenerales(salida);
  EscribirEjes(salida);
  salida << "*ConexionesCortes" << '|' << '\n';

  std::vector<std::shared_ptr<Conexion>> conexiones;
  ListarConexiones(conexiones);
  std::erase(conexiones, nullptr);
  salida << "**CONEXIONES" << '|' << conexiones.size();
  for (const auto& conexion : conexiones) conexion->EscribirFila(salida);
  salida << '|' << '\n';

  std::vector<std::shared_ptr<Corte>> cortes;
  ListarCortes(cortes);
  std::erase(cortes, nullptr);
  salida << "**CORTES" << '|' << cortes.size();
  for (const auto& corte : cortes) corte->EscribirFila(salida);
  salida << '|' << '\n';

  {
    // The destination tests look tasks up by code, once per movement.
    const IndiceTareasAbierto indice(*this);
    Movimientos conRuta;
    ListarMovimientosConRuta(conRuta);
    Movimientos escritos;
    for (const auto& movimiento : conRuta) {
      if (movimiento && SeEscribe(*movimiento)) escritos.push_back(movimiento);
    }
    salida << "*Movimientos" << '|' << escritos.size() << '\n';
    for (const auto& movimiento : escritos) movimiento->EscribirTexto(salida);
  }
  salida << '|' << '\n' << '|' << '\n';
  salida << "*AcarreoDistancias" << '|' << '\n';
  salida << "*FIN" << '\n';
}

void Proyecto::EscribirCatalogoMateriales(std::ostream& salida) {
  const LocaleClasico clasico(salida);
  std::size_t materiales = 0;
  for (const auto& elemento : elementos_) {
    if (elemento) ++materiales;
  }
  salida << "*CatalogoMateriales" << '|' << materiales << '\n';
  for (const auto& elemento : elementos_) {
    if (elemento) elemento->EscribirFila(salida);
  }
  salida << '|' << '\n';
}

void Proyecto::EscribirDatosGenerales(std::ostream& salida) {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  salida << "*DatosGenerales" << '|' << nombre_;
  for (int i = 0; i < 4; ++i) salida << '|' << 0.0;
  salida << '|' << RealMT{valorGeneral1_} << '|' << RealMT{valorGeneral3_} << '|' << RealMT{valorGeneral2_}
         << '|' << (indicadorGeneral5_ ? 1 : 0) << '|' << 0 << '|' << std::endl;
}

void Proyecto::EscribirEjes(std::ostream& salida) {
  const LocaleClasico clasico(salida);
  std::vector<std::shared_ptr<Eje>> ejes;
  ListarEjes(ejes);
  salida << "*Ejes" << '|' << ejes.size() << '|' << '\n';
  int indice = 0;
  for (const auto& eje : ejes) eje->EscribirTramos(salida, indice++, *this);
}

}  // namespace mdt
