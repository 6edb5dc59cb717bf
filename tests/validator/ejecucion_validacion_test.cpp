// The validation run without a window: the same report bytes as the window's run, its notices in
// boxes that belong to no window, the file's data taken as read when nobody confirms it, and the
// working database and report gone with the run.
#include "validator/ejecucion_validacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/avisos_prueba.h"
#include "tests/support/directorio_temporal.h"
#include "tests/validator/cabeceras_prueba.h"
#include "tests/validator/validacion_prueba.h"
#include "validator/validar_fiebdc.h"

namespace {

// A notice as the run showed it: its text and whether a window owned its box.
struct AvisoVisto {
  std::wstring texto;
  bool conPropietaria;
};

std::vector<AvisoVisto>& AvisosVistos() {
  static std::vector<AvisoVisto> avisos;
  return avisos;
}

class EjecucionValidacionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    ASSERT_EQ(InitPOET(), 0);
    avisos_ = std::make_unique<AvisosPrueba>();
    AvisosVistos().clear();
    zafModalHook = [](ZafDialogWindow& dialogo) {
      if (auto* caja = dynamic_cast<ZafMessageWindow*>(&dialogo))
        AvisosVistos().push_back({caja->Message(), caja->Owner() != nullptr});
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
    };
    ejecucion_ = std::make_unique<EjecucionValidacion>();
    ejecucion_->PonerAbrirVisor([this](const std::string& ruta) {
      visores_.push_back(ruta);
      return true;
    });
  }
  void TearDown() override {
    ejecucion_.reset();  // every database manager goes before DeinitPOET
    avisos_.reset();
    DeinitPOET();
  }

  std::string Validar(const std::string& contenido) {
    EscribirBytes("obra.bc3", contenido);
    AvisosVistos().clear();
    ejecucion_->ValidarFichero("obra.bc3");
    return LeerBytes("fiebdc.err");
  }

  DirectorioTemporal directorio_;
  std::unique_ptr<AvisosPrueba> avisos_;
  std::unique_ptr<EjecucionValidacion> ejecucion_;
  std::vector<std::string> visores_;
};

// The window's golden reports, written by the run alone; the viewer is started on each.
TEST_F(EjecucionValidacionTest, TheRunAloneWritesTheWindowsGoldenReports) {
  struct Caso {
    std::string contenido;
    const char* golden;
  };
  const Caso casos[] = {
      {std::string(kCabecera) + "~Z|ESPA\xD1" +
           "A|\r\n~b|nada|\r\n~h|dos\r\nlineas|\r\n~U|a~X|b|\r\n~9|cifra|\r\n",
       "sin_comprobacion.err"},
      {"~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|UTF8||7|||\n", "cabecera.err"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.golden);
    visores_.clear();
    EXPECT_EQ(Validar(caso.contenido), LeerBytes(std::string(kGolden) + caso.golden));
    EXPECT_EQ(visores_, std::vector<std::string>{"fiebdc.err"});
    EXPECT_TRUE(AvisosVistos().empty());
  }
  // No window was made for any of it.
  EXPECT_EQ(zafWindowManager ? zafWindowManager->First() : nullptr, nullptr);
}

// Without a confirmation the header's values stand: a price bank's header is refused at the
// second pass, in a notice no window owns; a file without breaches says so the same way.
TEST_F(EjecucionValidacionTest, WithoutAConfirmationTheFilesDataStandsAndNoticesHaveNoOwner) {
  EXPECT_EQ(Validar("~V|E|FIEBDC-3/2016|P|c|ANSI||1|||\n~Z|x|\n"),
            "Errores encontrados en fichero obra.bc3\n\n~Z|x|\n\t-Registro no valido.\n");
  ASSERT_EQ(AvisosVistos().size(), 1U);
  EXPECT_EQ(AvisosVistos()[0].texto, L"No se comprueban ficheros con BANCOS DE DATOS.");
  EXPECT_FALSE(AvisosVistos()[0].conPropietaria);

  EXPECT_EQ(Validar(std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n"), "");
  ASSERT_EQ(AvisosVistos().size(), 1U);
  EXPECT_EQ(AvisosVistos()[0].texto, L"No se han encontrado errores");
  EXPECT_FALSE(AvisosVistos()[0].conPropietaria);
  EXPECT_EQ(ejecucion_->Cabecera().version, 2016);
  EXPECT_EQ(ejecucion_->CodigoRaiz(), "OBRA");
  ASSERT_NE(ejecucion_->BaseLocal(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory("RUROROVE"));

  // The run's end takes its working database with it.
  ejecucion_.reset();
  EXPECT_FALSE(std::filesystem::exists("RUROROVE"));
  EXPECT_FALSE(std::filesystem::exists("fiebdc.err"));
}

// The window's run shows its notices over the window.
TEST_F(EjecucionValidacionTest, TheWindowsRunShowsItsNoticesOverTheWindow) {
  ejecucion_.reset();
  auto ventana = std::make_unique<ValidarFiebdc>();
  ventana->PonerConfirmarOpciones([](const ValidarFiebdc&, OpcionesValidacion&) { return true; });
  EscribirBytes("obra.bc3", std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n");
  AvisosVistos().clear();
  ventana->ValidarFichero("obra.bc3");
  ASSERT_EQ(AvisosVistos().size(), 1U);
  EXPECT_EQ(AvisosVistos()[0].texto, L"No se han encontrado errores");
  EXPECT_TRUE(AvisosVistos()[0].conPropietaria);
  EXPECT_EQ(&ventana->Ejecucion().Conceptos(), &ventana->Conceptos());
}

}  // namespace
