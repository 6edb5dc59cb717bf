// The offscreen display restarted with one screen of a given size (and logical dots per inch: 120
// draws every text a quarter larger, as a desktop set to 125 % does), for tests of what a window
// shows on a screen of that size; the platform the tests started with comes back when it goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/toolkit/qt/backend.h"
#include "tests/validator/ventana_prueba.h"

class PantallaPrueba {
 public:
  PantallaPrueba(int ancho, int alto, int puntos = 96)
      : anterior_(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "") {
    const std::filesystem::path ruta =
        std::filesystem::current_path() /
        ("pantalla_" + std::to_string(ancho) + "_" + std::to_string(puntos) + ".json");
    std::ofstream(ruta) << "{\"screens\": [{\"name\": \"prueba\", \"x\": 0, \"y\": 0, \"width\": " << ancho
                        << ", \"height\": " << alto << ", \"logicalDpi\": " << puntos
                        << ", \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    ZafQtStop();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ruta.string()).c_str(), 1);
    ZafQtStart(0, nullptr);
  }
  ~PantallaPrueba() {
    ZafQtStop();
    setenv("QT_QPA_PLATFORM", anterior_.c_str(), 1);
    ZafQtStart(0, nullptr);
  }
  PantallaPrueba(const PantallaPrueba&) = delete;
  PantallaPrueba& operator=(const PantallaPrueba&) = delete;

 private:
  std::string anterior_;
};

// The validator's test fixture with the Qt display started for each test and stopped after it.
class VentanaPruebaQt : public VentanaPrueba {
 protected:
  void SetUp() override {
    VentanaPrueba::SetUp();
    ZafQtStart(0, nullptr);
  }
  void TearDown() override {
    VentanaPrueba::TearDown();
    ZafQtStop();
  }
};
