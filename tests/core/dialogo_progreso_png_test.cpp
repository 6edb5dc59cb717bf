// The progress window drawn by the Qt display into PNG files of the test's own temporary
// directory (KALVIO_PNG_DIR, when set, keeps a copy of each): the bar's filled part follows the
// progress and the two texts are drawn above the bar.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/dialogo_estado_interacion.h"
#include "core/literales.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/dibujo_png.h"
#include "tests/support/directorio_temporal.h"

namespace {

// The smallest rectangle holding every pixel where two pictures of one size differ; empty when
// they are the same.
QRect Diferencia(const QImage& a, const QImage& b) {
  QRect caja;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) caja |= QRect(x, y, 1, 1);
    }
  }
  return caja;
}

class DialogoProgresoPngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZafQtStart(0, nullptr);
    zafEventManager->Clear();
    CargarLiterales("es", "ES");
  }
  void TearDown() override {
    zafEventManager->Clear();
    ZafQtStop();
  }

  // Draws the window into <name>.png of the temporary directory and reads the picture back.
  QImage Dibujar(DialogoEstadoInteracion& dialogo, const std::string& nombre) {
    return DibujarPng(dialogo, directorio_.Ruta(), nombre);
  }

  DirectorioTemporal directorio_;
  RecursosDelPrograma recursos_;
};

TEST_F(DialogoProgresoPngTest, BarFollowsTheProgressAndTextsAreDrawnAboveIt) {
  auto dialogo = std::make_unique<DialogoEstadoInteracion>("Copiando la base de datos");
  dialogo->PonerTotal(10);
  dialogo->Avanzar("Leyendo conceptos", "obra.bc3", 0);
  const QImage cero = Dibujar(*dialogo, "progreso_cero");
  dialogo->Avanzar("Leyendo conceptos", "obra.bc3", 5);
  const QImage mitad = Dibujar(*dialogo, "progreso_mitad");
  dialogo->AvanzarBarra(10);
  const QImage lleno = Dibujar(*dialogo, "progreso_lleno");
  dialogo->Avanzar("", "", 5);
  const QImage sinTextos = Dibujar(*dialogo, "progreso_sin_textos");
  for (const QImage* imagen : {&cero, &mitad, &lleno, &sinTextos}) {
    ASSERT_FALSE(imagen->isNull());
    ASSERT_EQ(imagen->size(), cero.size());
  }

  // The bar: what changes from empty to full is a wide strip of few lines.
  const QRect barra = Diferencia(cero, lleno);
  ASSERT_FALSE(barra.isEmpty());
  EXPECT_GT(barra.width(), cero.width() / 2);
  EXPECT_LT(barra.height(), cero.height() / 4);

  // Half-way: the first half of the strip is filled, the second is not.
  const QRect primeraMitad = Diferencia(cero, mitad);
  const QRect segundaMitad = Diferencia(mitad, lleno);
  ASSERT_FALSE(primeraMitad.isEmpty());
  ASSERT_FALSE(segundaMitad.isEmpty());
  EXPECT_TRUE(barra.contains(primeraMitad));
  EXPECT_TRUE(barra.contains(segundaMitad));
  const int centro = barra.left() + barra.width() / 2;
  const int margen = barra.width() / 10;
  EXPECT_NEAR(primeraMitad.left(), barra.left(), margen);
  EXPECT_NEAR(primeraMitad.right(), centro, margen);
  EXPECT_NEAR(segundaMitad.left(), centro, margen);
  EXPECT_NEAR(segundaMitad.right(), barra.right(), margen);

  // The texts: drawn above the bar, and only there.
  const QRect textos = Diferencia(sinTextos, mitad);
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_LT(textos.bottom(), barra.top());
  EXPECT_GT(textos.width(), 8 * 4);  // "Leyendo conceptos" is more than a few characters wide
}

}  // namespace
