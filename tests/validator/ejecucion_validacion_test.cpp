// The validation run without a window: the same report bytes as the window's run, no window made
// (its notices kept, its passes without progress) unless seams give it them, the file's data taken
// as read when nobody confirms it, and the working database and report gone with the run.
#include "validator/ejecucion_validacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/literales.h"
#include "core/progreso_lectura.h"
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

// While the run alone reads, no window is made: no progress box before the second pass, none
// while the passes go, no box for its notices (kept for whoever runs it).
TEST_F(EjecucionValidacionTest, TheRunAloneMakesNoWindow) {
  std::vector<ZafWindow*> ventanas;
  std::vector<bool> conProgreso;
  ejecucion_->PonerConfirmarOpciones([&](const EjecucionValidacion& ejecucion, OpcionesValidacion&) {
    ventanas.push_back(zafWindowManager ? zafWindowManager->First() : nullptr);
    conProgreso.push_back(const_cast<EjecucionValidacion&>(ejecucion).Lector().Progreso() != nullptr);
    return true;
  });
  for (const std::string& contenido : {std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n~Z|x|\r\n",
                                       std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n"}) {
    Validar(contenido);
    EXPECT_TRUE(AvisosVistos().empty());
  }
  EXPECT_EQ(ventanas, (std::vector<ZafWindow*>{nullptr, nullptr}));
  EXPECT_EQ(conProgreso, (std::vector<bool>{false, false}));
  EXPECT_EQ(ejecucion_->Avisos(), std::vector<std::string>{"No se han encontrado errores"});
}

// A progress given through the seam: its total set at the start, shown from the second pass on,
// each pass's steps within the total; a cancel it raises ends the run silently, leaving the
// report of the passes before it. Notices given a seam go there and are not kept.
TEST_F(EjecucionValidacionTest, TheProgressAndTheNoticesGoWhereTheSeamsSay) {
  struct Progreso : ProgresoLectura {
    int* total;
    int* mostrado;
    int* pasos;
    int cancelarEn;
    Progreso(int* t, int* m, int* p, int c) : total(t), mostrado(m), pasos(p), cancelarEn(c) {}
    void PonerTotal(int t) override { *total = t; }
    void Mostrar() override { ++*mostrado; }
    void Avanzar(int paso) override {
      EXPECT_LE(paso, *total);
      if (++*pasos == cancelarEn) throw std::runtime_error("Interrupci\xF3n del proceso.");
    }
    void AvanzarTexto(const std::string&, int paso) override { Avanzar(paso); }
    uint64_t CambiosDeTexto() const override { return 0; }
  };
  std::vector<std::string> mostrados;
  ejecucion_->PonerMostrarAviso([&mostrados](const std::string& texto) { mostrados.push_back(texto); });
  const std::string contenido = std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n~Z|x|\r\n";
  for (const int cancelarEn : {0, 1}) {
    SCOPED_TRACE(cancelarEn);
    int total = 0, mostrado = 0, pasos = 0;
    ejecucion_->PonerCrearProgreso(
        [&] { return std::make_unique<Progreso>(&total, &mostrado, &pasos, cancelarEn); });
    mostrados.clear();
    const std::string informe = Validar(contenido);
    EXPECT_GT(total, 0);
    EXPECT_EQ(mostrado, 1);
    EXPECT_TRUE(AvisosVistos().empty());
    EXPECT_TRUE(ejecucion_->Avisos().empty());
    if (cancelarEn == 0) {
      EXPECT_GT(pasos, 4);
      EXPECT_EQ(informe.rfind("Errores encontrados en fichero obra.bc3", 0), 0U);
      EXPECT_EQ(mostrados, std::vector<std::string>{});
      EXPECT_EQ(visores_.size(), 1U);
    } else {
      // Cancelled at the first step of the second pass: only the first pass's block, no notice.
      EXPECT_EQ(informe, "Errores encontrados en fichero obra.bc3\n\n~Z|x|\n\t-Registro no valido.\n");
      EXPECT_EQ(mostrados, std::vector<std::string>{});
    }
    visores_.clear();
  }
  // A run without breaches: its notice goes to the seam.
  ejecucion_->PonerCrearProgreso(nullptr);
  mostrados.clear();
  Validar(std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n");
  EXPECT_EQ(mostrados, std::vector<std::string>{"No se han encontrado errores"});
  EXPECT_TRUE(ejecucion_->Avisos().empty());
}

// Without a confirmation the header's values stand: a price bank's header is refused at the
// second pass, in a notice the run keeps; a file without breaches says so the same way.
TEST_F(EjecucionValidacionTest, WithoutAConfirmationTheFilesDataStandsAndNoticesAreKept) {
  EXPECT_EQ(Validar("~V|E|FIEBDC-3/2016|P|c|ANSI||1|||\n~Z|x|\n"),
            "Errores encontrados en fichero obra.bc3\n\n~Z|x|\n\t-Registro no valido.\n");
  EXPECT_EQ(ejecucion_->Avisos(), std::vector<std::string>{"No se comprueban ficheros con BANCOS DE DATOS."});
  EXPECT_TRUE(AvisosVistos().empty());

  EXPECT_EQ(Validar(std::string(kCabecera) + "~C|OBRA##||Obra|0|010116|0|\r\n"), "");
  EXPECT_EQ(ejecucion_->Avisos(), std::vector<std::string>{"No se han encontrado errores"});
  EXPECT_TRUE(AvisosVistos().empty());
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
