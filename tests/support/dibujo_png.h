// Test scaffolding: a window drawn into a PNG picture and read back for the test to look at.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/toolkit/qt/backend.h"

// Draws the window into <name>.png of the directory and reads the picture back; with
// KALVIO_PNG_DIR set, the picture is also copied there to be looked at.
inline QImage DibujarPng(ZafWindow& ventana, const std::filesystem::path& directorio,
                         const std::string& nombre) {
  const std::filesystem::path ruta = directorio / (nombre + ".png");
  EXPECT_TRUE(ZafRenderWindowToPng(ventana, ruta.c_str())) << nombre;
  if (const char* guardar = std::getenv("KALVIO_PNG_DIR")) {
    std::filesystem::create_directories(guardar);
    std::filesystem::copy_file(ruta, std::filesystem::path(guardar) / ruta.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  return QImage(QString::fromStdString(ruta.string())).convertToFormat(QImage::Format_RGB32);
}
