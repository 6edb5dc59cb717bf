// The progress window half-way, drawn by the Qt display into a PNG (KALVIO_PNG_DIR keeps it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/dialogo_estado_interacion.h"
#include "core/literales.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/recursos_prueba.h"

namespace {

TEST(DialogoProgresoPngTest, HalfWayWindowRendersToPng) {
  ZafQtStart(0, nullptr);
  zafEventManager->Clear();
  CargarLiterales("es", "ES");
  {
    RecursosDelPrograma recursos;
    auto dialogo = std::make_unique<DialogoEstadoInteracion>("Copiando la base de datos");
    dialogo->PonerTotal(10);
    dialogo->Avanzar("Leyendo conceptos", "obra.bc3", 5);
    const char* guardar = std::getenv("KALVIO_PNG_DIR");
    const auto dir = guardar ? std::filesystem::path(guardar) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    const auto ruta = dir / "progreso_mitad.png";
    ASSERT_TRUE(ZafRenderWindowToPng(*dialogo, ruta.string().c_str()));
    EXPECT_GT(std::filesystem::file_size(ruta), 500u);
    if (!guardar) std::filesystem::remove(ruta);
  }
  zafEventManager->Clear();
  ZafQtStop();
}

}  // namespace
