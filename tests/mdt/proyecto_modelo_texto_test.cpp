// The text model file written from a project: a new project's exact lines, movement counts, the
// axis block with mixed locations read back row for row, and the export that replaces a file only
// when complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/modelo_texto.h"
#include "mdt/perfil.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "tests/mdt/movimientos_obra.h"
#include "tests/support/directorio_temporal.h"

namespace {

const std::string kCarpetaProyectoMT = KALVIO_SOURCE_DIR "/tests/mdt/golden/";

std::string EscritoProyecto(mdt::Proyecto& proyecto) {
  std::ostringstream salida;
  proyecto.EscribirModeloMT(salida);
  return salida.str();
}

void LeerProyectoMT(const std::string& texto, ModeloTextoMT& modelo) {
  std::istringstream entrada(texto);
  LeerModeloMT(entrada, modelo);
}

// An axis EJE1 after the trunk: cut stretches at 100-200 (cut task, borrow pit and a formation
// layer at 100), at 700 (only a formation layer there) and at 900 (no location); fills at 500 and
// 900, the second listed after seven other locations, and a fill holding 0.4.
struct ProyectoBloque {
  mdt::Proyecto proyecto{"P", ""};
  std::shared_ptr<mdt::Eje> troncal = std::make_shared<mdt::Eje>("TR", "TR", 0, 1000, true);
  std::shared_ptr<mdt::Eje> eje = std::make_shared<mdt::Eje>("EJE1", "Eje 1", 0, 1000, false);

  ProyectoBloque() {
    proyecto.AgregarElemento(mdt::Elemento("M", &proyecto, false));
    const auto material = proyecto.GetElementos().front();
    proyecto.AgregarArea(troncal);
    proyecto.AgregarArea(eje);
    for (const auto& [estacion, desmonte, terraplen] :
         {std::tuple{100.0, 300.0, 0.0}, {200.0, 200.0, 0.0}, {500.0, 0.0, -400.0}, {700.0, 50.0, 0.0}}) {
      auto p = std::make_shared<Perfil>();
      p->SetEstacion(estacion);
      if (desmonte != 0.0) p->SetVolumenDesmonte("DesmonteTierra", desmonte);
      if (terraplen != 0.0) p->SetVolumenTerraplen(terraplen);
      eje->GetPerfiles().push_back(p);
    }
    auto* perfiles = &eje->GetPerfiles();
    eje->GetPerfilesDesmonte() = {{100, 200, perfiles, 1}, {700, 700, perfiles, 2}, {900, 900, perfiles, 3}};
    eje->GetPerfilesTerraplen() = {{500, 500, perfiles, 1}};
    Ubicar(std::make_shared<mdt::Tarea>("T1_EJE1", "", "m3", -500, -500), 400, 600, 500);
    auto capa = std::make_shared<mdt::Tarea>("E1_EJE1", "", "m3", -100, -100);
    capa->SetEsExplanada(true);
    Ubicar(capa, 100, 150, 100);
    Ubicar(std::make_shared<mdt::TareaConAcarreos>("D1_EJE1_M", "", "m3", 300, 280, material), 100, 200, 300);
    Ubicar(std::make_shared<mdt::Prestamo>("PR1", "", "m3", 100, 90, *material, 0, 7), 100, 200, 100);
    auto otra = std::make_shared<mdt::Tarea>("E2_EJE1", "", "m3", -60, -60);
    otra->SetEsExplanada(true);
    Ubicar(otra, 700, 750, 60);
    Ubicar(std::make_shared<mdt::Tarea>("T3_EJE1", "", "m3", -0.4, -0.4), 300, 310, 0.4);
    Ubicar(std::make_shared<mdt::Tarea>("T2_EJE1", "", "m3", -200, -200), 800, 1000, 200);
  }

  void Ubicar(const std::shared_ptr<mdt::Tarea>& t, int inicial, int final, double cantidad) {
    proyecto.AgregarTarea(t);
    t->SetUbicacion(std::make_shared<Ubicacion>(t, eje, inicial, final, cantidad));
  }
};

TEST(ProyectoModeloMT, NewProjectWritesTheGoldenLinesInAnyLocale) {
  mdt::Proyecto proyecto;
  const std::string golden = LeerTextoFichero(kCarpetaProyectoMT + "proyecto_nuevo.txt");
  EXPECT_EQ(EscritoProyecto(proyecto), golden);

  std::ostringstream coma;
  coma.imbue(std::locale("es_ES.UTF-8"));
  proyecto.EscribirModeloMT(coma);
  EXPECT_EQ(coma.str(), golden);
  const std::locale anterior = std::locale::global(std::locale("es_ES.UTF-8"));
  std::ostringstream global;
  proyecto.EscribirModeloMT(global);
  std::locale::global(anterior);
  EXPECT_EQ(global.str(), golden);

  ModeloTextoMT modelo;
  LeerProyectoMT(golden, modelo);
  ASSERT_EQ(modelo.NumeroEjes(), 1U);
  EXPECT_TRUE(modelo.GetEjes().front().GetTroncal());
  EXPECT_EQ(modelo.GetEjes().front().GetCodigo(), "Troncal");
  EXPECT_EQ(modelo.NumeroMateriales() + modelo.NumeroConexiones() + modelo.NumeroCortes() +
                modelo.NumeroMovimientos() + modelo.NumeroAcarreosDistancia(),
            0U);
}

TEST(ProyectoModeloMT, CountsWhatItWrites) {
  ObraMovimientos o;
  auto d1 = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(o.proyecto.BuscarTareaDeCodigo("D1"));
  ASSERT_TRUE(d1);
  d1->AgregarMovimiento(o.Mover("D1_100", "E2.1_TR_2100", {}, 10, 500));
  o.material.SetFactor2(1.0);
  o.proyecto.AgregarElemento(o.material);

  std::string texto = EscritoProyecto(o.proyecto);
  // The movement to a formation layer is neither counted nor written.
  EXPECT_NE(texto.find("*Movimientos|0\n|\n|\n*AcarreoDistancias|\n"), std::string::npos);
  // The axes only: the pit, tip and stockpile areas are not listed; the second axis is numbered.
  EXPECT_NE(texto.find("*Ejes|2|\n**TR|Ejes|TR|"), std::string::npos);
  EXPECT_NE(texto.find("\n**EJE1|Ejes|E1|"), std::string::npos);
  EXPECT_NE(texto.find("*CatalogoMateriales|1\n|M|"), std::string::npos);
  EXPECT_NE(texto.find("|1.000000|1.300000|1.400000|0.000000|0.000000|"), std::string::npos);

  d1->AgregarMovimiento(o.Mover("D1_100", "T1_1200", {}, 40, 300));
  texto = EscritoProyecto(o.proyecto);
  EXPECT_NE(texto.find("*Movimientos|1\n|0|40.000000|"), std::string::npos);
  ModeloTextoMT modelo;
  LeerProyectoMT(texto, modelo);
  EXPECT_EQ(modelo.NumeroMovimientos(), 1U);
  EXPECT_EQ(modelo.NumeroEjes(), 2U);
}

TEST(ProyectoModeloMT, AxisBlockWritesEveryRowAndReadsBack) {
  ProyectoBloque caso;
  std::ostringstream bloque;
  caso.eje->EscribirTramos(bloque, 1, caso.proyecto);
  EXPECT_EQ(bloque.str(), LeerTextoFichero(kCarpetaProyectoMT + "eje_bloque.txt"));

  ModeloTextoMT modelo;
  LeerProyectoMT(EscritoProyecto(caso.proyecto), modelo);
  ASSERT_EQ(modelo.NumeroEjes(), 2U);
  EXPECT_EQ(modelo.NumeroConexiones(), 0U);
  const EjeMT& leido = modelo.GetEjes()[1];
  EXPECT_EQ(leido.GetCabecera(), "**EJE1");
  EXPECT_EQ(leido.GetCodigo(), "EJE1");
  ASSERT_EQ(leido.GetTerraplenes().size(), 2U);
  EXPECT_EQ(leido.GetTerraplenes()[0].GetVolumen(), 500.0);
  EXPECT_EQ(leido.GetTerraplenes()[1].GetVolumen(), 200.0);
  EXPECT_EQ(leido.GetTerraplenes()[1].GetEstacion(), 900.0);
  ASSERT_EQ(leido.GetDesmontes().size(), 2U);
  const DesmonteMT& primero = leido.GetDesmontes()[0];
  EXPECT_FALSE(primero.GetEsPrestamo());
  EXPECT_EQ(primero.GetVolumen(), 500.0);
  EXPECT_EQ(primero.GetEstacion(), 150.0);
  ASSERT_EQ(primero.GetCapas().size(), 2U);
  EXPECT_EQ(primero.GetCapas()[0].GetMaterial().GetCodigo(), "M");
  EXPECT_EQ(primero.GetCapas()[1].GetVolumen(), 90.0);
  const DesmonteMT& segundo = leido.GetDesmontes()[1];
  EXPECT_EQ(segundo.GetVolumen(), 50.0);
  EXPECT_EQ(segundo.GetVolumenActual(), 0.0);
  EXPECT_EQ(segundo.GetNombre(), "");
  EXPECT_EQ(segundo.GetEstacion(), 700.0);
  ASSERT_EQ(segundo.GetCapas().size(), 1U);
  EXPECT_EQ(segundo.GetCapas()[0].GetVolumen(), 0.0);
}

TEST(ProyectoModeloMT, TrunkWithoutCutOrFillAndTunnelHeaders) {
  mdt::Proyecto proyecto{"P", ""};
  const mdt::Eje troncal("TR", "TR", 0, 100, true);
  std::ostringstream salida;
  troncal.EscribirTramos(salida, 0, proyecto);
  std::string cabecera = "**TR|Ejes|TR";
  for (int i = 0; i < 10; ++i) cabecera += "|0.000000";
  EXPECT_EQ(salida.str().substr(0, salida.str().find('\n') + 1), cabecera + "|\n");

  const mdt::Tunel tunel("TU", "Tunel", 0, 100);
  std::ostringstream deTunel;
  tunel.EscribirTramos(deTunel, 3, proyecto);
  EXPECT_EQ(deTunel.str().substr(0, 15), "Tunel3|Ejes|TU|");
}

TEST(ProyectoModeloMT, ExportReplacesOnlyWithACompleteFile) {
  DirectorioTemporal directorio;
  const std::string ruta = (directorio.Ruta() / "modelo.txt").string();
  mdt::Proyecto proyecto;
  {
    std::ofstream previo(ruta, std::ios::binary);
    previo << "previo";
  }
  proyecto.ExportarModeloMT(ruta);
  EXPECT_EQ(LeerTextoFichero(ruta), LeerTextoFichero(kCarpetaProyectoMT + "proyecto_nuevo.txt"));

  const std::string sinCarpeta = (directorio.Ruta() / "no" / "existe.txt").string();
  try {
    proyecto.ExportarModeloMT(sinCarpeta);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "No se puede abrir el fichero." + sinCarpeta);
  }
  EXPECT_FALSE(std::filesystem::exists(sinCarpeta));

  // A folder in the target's place cannot be replaced: the error leaves it and no new file.
  const std::string carpeta = (directorio.Ruta() / "carpeta").string();
  std::filesystem::create_directory(carpeta);
  EXPECT_THROW(proyecto.ExportarModeloMT(carpeta), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(carpeta));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directorio.Ruta()), {}), 2);
}

// A material's factors are written so that the model read back holds them exactly: a factor the
// material takes (1e-7) was written 0.000000, and the model read back divided by 0 (an infinite
// total volume). Factors of at most six decimals keep their bytes.
TEST(ProyectoModeloMT, FactorsReadBackExactly) {
  for (const double factor : {1e-7, 1.0 / 3.0, 1.2345678, 1.25, 1e15}) {
    SCOPED_TRACE(factor);
    mdt::Proyecto proyecto("P", "");
    mdt::Elemento material("M", &proyecto, false);
    material.SetFactor1(factor);
    material.SetFactor4(factor);
    proyecto.AgregarElemento(material);
    const std::string texto = EscritoProyecto(proyecto);
    ModeloTextoMT modelo;
    LeerProyectoMT(texto, modelo);
    ASSERT_EQ(modelo.NumeroMateriales(), 1U);
    EXPECT_EQ(modelo.GetMateriales().front().GetCoeficiente(1), factor);
    EXPECT_EQ(modelo.GetMateriales().front().GetCoeficiente(4), factor);
    if (factor == 1.25) {
      EXPECT_NE(texto.find("|1.250000|"), std::string::npos) << texto;
    }
  }
}

// A project value that the text model's reader refuses (a fill of 2e15 m3, beyond the magnitude its
// reals take) is not exported: the export fails with the reader's error naming the line, and the
// file it would have replaced keeps its bytes. The greatest magnitude the reader takes is exported
// and reads.
TEST(ProyectoModeloMT, AnExportItsReaderWouldRefuseFailsBeforeReplacingTheFile) {
  DirectorioTemporal directorio;
  const std::string ruta = (directorio.Ruta() / "modelo.txt").string();
  for (const double volumen : {2e15, 1e15}) {
    SCOPED_TRACE(volumen);
    {
      std::ofstream previo(ruta, std::ios::binary | std::ios::trunc);
      previo << "previo";
    }
    mdt::Proyecto proyecto("P", "");
    auto eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 1000, true);
    proyecto.AgregarArea(eje);
    for (const double estacion : {10.0, 20.0}) {
      Perfil perfil;
      perfil.SetEstacion(estacion);
      perfil.SetVolumenTerraplen(estacion == 10.0 ? volumen : 0.0);
      eje->AgregarPerfil(perfil);
    }
    eje->CalcularVolumenes(&proyecto, 0.0);
    if (volumen > 1e15) {
      try {
        proyecto.ExportarModeloMT(ruta);
        ADD_FAILURE() << "exported";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("Valor no admitido en la linea "), 0U) << e.what();
      }
      EXPECT_EQ(LeerTextoFichero(ruta), "previo");
    } else {
      proyecto.ExportarModeloMT(ruta);
      const std::string escrito = LeerTextoFichero(ruta);
      EXPECT_NE(escrito.find("|1000000000000000.000000|"), std::string::npos) << escrito;
      ModeloTextoMT modelo;
      EXPECT_NO_THROW(LeerProyectoMT(escrito, modelo));
      EXPECT_EQ(modelo.NumeroEjes(), 1U);
    }
  }
}

}  // namespace
