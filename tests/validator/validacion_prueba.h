// The validation harness: the real run on the headless toolkit in a fresh working directory, with
// the models registered, the object database started, the notices answered and recorded, the
// confirmation answered as the test says and the viewer's starts recorded.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lista_acotada.h"
#include "core/literales.h"
#include "fiebdc/busqueda_registro.h"
#include "fiebdc/lector_fiebdc.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "tests/core/avisos_prueba.h"
#include "tests/support/directorio_temporal.h"
#include "tests/validator/cabeceras_prueba.h"
#include "validator/validar_fiebdc.h"

inline std::string LeerBytes(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void EscribirBytes(const std::string& ruta, std::string_view bytes) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens the file for a run and reads up to the first record's type, as the run does before a
// record reads its fields; answers whether there was a record.
inline bool AbrirEnPrimerRegistro(LectorFiebdc& lector, const std::string& ruta) {
  lector.Abrir(ruta, 4);
  lector.Rebobinar();
  lector.LeerCaracter();
  if (!BuscarInicioRegistro(lector)) return false;
  lector.LeerCaracter();
  lector.LeerCampo("|", RecorteAmbos);
  return true;
}

// The values in use of a list of texts, in order.
inline std::vector<std::string> Valores(const ListaAcotada<std::string>& lista) {
  std::vector<std::string> valores;
  for (int i = 0; i < lista.Numero(); ++i) valores.push_back(lista[i]);
  return valores;
}

class ValidacionPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    ASSERT_EQ(InitPOET(), 0);
    avisos_ = std::make_unique<AvisosPrueba>();
    ventana_ = std::make_unique<ValidarFiebdc>();
    ventana_->PonerAbrirVisor([this](const std::string& ruta) {
      visores_.push_back(ruta);
      return true;
    });
    ventana_->PonerConfirmarOpciones([this](const ValidarFiebdc&, OpcionesValidacion& opciones) {
      mostradas_.push_back(opciones);
      if (!aceptar_) return false;
      if (version_ != 0) opciones.version = version_;
      if (tipo_ != 0) opciones.tipoInformacion = tipo_;
      return true;
    });
  }
  void TearDown() override {
    ventana_.reset();  // every database manager goes before DeinitPOET
    avisos_.reset();
    DeinitPOET();
  }

  // Writes the file into the working directory and validates it; answers the report's bytes.
  std::string Validar(std::string_view contenido, const std::string& nombre = "obra.bc3") {
    EscribirBytes(nombre, contenido);
    AvisosPrueba::Lista().clear();
    ventana_->ValidarFichero(nombre);
    return LeerBytes(kInforme);
  }
  static std::vector<std::wstring> Textos() {
    std::vector<std::wstring> textos;
    for (const Aviso& a : AvisosPrueba::Lista()) {
      EXPECT_EQ(a.titulo, L"Aviso");
      textos.push_back(a.texto);
    }
    return textos;
  }

  static constexpr const char* kInforme = "fiebdc.err";
  DirectorioTemporal directorio_;
  std::unique_ptr<AvisosPrueba> avisos_;
  std::unique_ptr<ValidarFiebdc> ventana_;
  std::vector<std::string> visores_;
  std::vector<OpcionesValidacion> mostradas_;
  bool aceptar_ = true;
  int version_ = 0;
  int tipo_ = 0;
};
