// The recalculation after the last pass: the bank's mode and ~K text by issuing program, the
// indirect-costs adjustment, the completion of empty chapters with its report lines, the budget's
// sum, and a price bank's units priced again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "platform/objectdb/base.h"
#include "platform/toolkit/event.h"
#include "tests/validator/validacion_prueba.h"
#include "validator/informe_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

std::string CabeceraPrograma(const std::string& programa) {
  return "~V|EMPRESA|FIEBDC-3/2016|" + programa + "|cabecera|ANSI||2|||\r\n";
}

// The coefficients of the real file with the indirect costs given.
std::string RegistroK(const std::string& ci) {
  return "~K|0\\3\\2\\4\\2\\2\\2\\2\\|" + ci +
         "\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\EUR\\|\r\n";
}

class RecalculoTest : public ValidacionPrueba {
 protected:
  Banco* Banco_() { return dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco()); }
  double PrecioFichero(const std::string& codigo) {
    const int i = ventana_->Conceptos().Buscar(codigo);
    EXPECT_NE(i, ListaConceptosFiebdc::kNoEncontrado) << codigo;
    return i == ListaConceptosFiebdc::kNoEncontrado ? -1 : ventana_->Conceptos()[i].PrecioFichero();
  }
  double PrecioUnidad(const std::string& codigo) {
    Retenido<UnidadDeObra> unidad(Banco_()->BuscarUnidadDeObraPorCodigo(PtString(codigo)));
    EXPECT_TRUE(unidad) << codigo;
    return unidad ? unidad->PrecioGuardado(0).Importe().Valor() : -1;
  }
  CapituloPresupuesto* Capitulo(const std::string& codigo) {
    return dynamic_cast<CapituloPresupuesto*>(Banco_()->BuscarCapituloPresupuestoPorCodigo(PtString(codigo)));
  }
};

// The issuing program decides the bank's mode (0 for the named programs, case-sensitive) and
// whether the ~K text is written again in the stored form.
TEST_F(RecalculoTest, TheIssuingProgramSetsTheModeAndKeepsOrRewritesTheCoefficients) {
  struct Caso {
    const char* programa;
    int modo;
    bool reescrito;
  };
  const Caso casos[] = {
      {"PROGRAMA 1.0", 1, true}, {"TCQ 2000", 0, true}, {"MENFIS 8", 0, true},     {"ARQUIMEDES", 0, true},
      {"XGESTX", 0, true},       {"tcq", 1, true},      {"BORKAN 2016", 1, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.programa);
    Validar(CabeceraPrograma(caso.programa) + RegistroK("0") + "~C|R##||Obra|0|010116|0|\r\n");
    Banco* banco = Banco_();
    ASSERT_NE(banco, nullptr);
    EXPECT_EQ(banco->Modo(), caso.modo);
    DecimalesFiebdc reescritos = banco->ObtenerDecimales();
    reescritos.EscribirRegistroK(reescritos.Version(), true);
    EXPECT_EQ(banco->RegistroK().Narrow() == reescritos.CopiarPtString(), caso.reescrito)
        << banco->RegistroK().Narrow();
  }
}

// With the indirect costs at 13 % the factor is 1.13 on the file's prices of the units whose
// recalculated price carries them: a unit without decomposition priced 100.00 shows 113.00 and is
// stored at it; a decomposed unit priced at its lines' direct cost (100.00) shows 113.00, as its
// lines now make it; one stated at 113.00 where its lines give 100.00 shows 127.69 (its stated
// price is taken as a direct cost like every other, so it stays apart from its lines' 113.00); one
// with its own "%CI" line keeps the file's price, whatever its lines make. Without indirect costs
// no price changes.
TEST_F(RecalculoTest, TheIndirectCostsRaiseTheFilesPrices) {
  const std::string conceptos =
      "~C|R##||Obra|0|010116|0|\r\n"
      "~C|%CI||indirectos|13|010116|%|\r\n"
      "~C|C1#||Uno|0|010116|0|\r\n"
      "~C|U1|m2|sin descomponer|100|010116|EC|\r\n"
      "~C|U2|m2|con indirectos|113|010116|0|\r\n"
      "~C|U4|m2|coste directo|100|010116|0|\r\n"
      "~C|U5|m2|con su linea|100|010116|0|\r\n"
      "~C|E1|h|elemento|100|010116|1|\r\n"
      "~D|U2|E1\\1\\1\\|\r\n"
      "~D|U4|E1\\1\\1\\|\r\n"
      "~D|U5|E1\\1\\1\\%CI\\1\\0.13\\|\r\n"
      "~D|C1#|U1\\1\\1\\U2\\1\\1\\U4\\1\\1\\U5\\1\\1\\|\r\n"
      "~D|R##|C1#\\1\\1\\|\r\n";
  struct Caso {
    const char* ci;
    double u1, u2, u4, u5;
    double almacenadoU1;
  };
  for (const Caso& caso :
       {Caso{"13", 113.0, 127.69, 113.0, 100.0, 113.0}, Caso{"0", 100.0, 113.0, 100.0, 100.0, 100.0}}) {
    SCOPED_TRACE(caso.ci);
    EXPECT_EQ(Validar(CabeceraPrograma("PROGRAMA") + RegistroK(caso.ci) + conceptos), "");
    EXPECT_DOUBLE_EQ(PrecioFichero("U1"), caso.u1);
    EXPECT_DOUBLE_EQ(PrecioFichero("U2"), caso.u2);
    EXPECT_DOUBLE_EQ(PrecioFichero("U4"), caso.u4);
    EXPECT_DOUBLE_EQ(PrecioFichero("U5"), caso.u5);
    EXPECT_DOUBLE_EQ(PrecioFichero("E1"), 100.0);
    EXPECT_DOUBLE_EQ(PrecioUnidad("U1"), caso.almacenadoU1);
  }
}

// After the run every process of the working database is marked for recalculation with its kept
// price at 12 decimals: when the indirect costs priced units in the run (their processes lost the
// mark), when the chapters' amounts priced them (keeping the marks) and when nothing did (then the
// run need not read them to know).
TEST_F(RecalculoTest, EveryProcessIsLeftMarkedWhetherOrNotTheRunPricedIt) {
  const std::string conceptos =
      "~C|R##||Obra|0|010116|0|\r\n"
      "~C|%CI||indirectos|13|010116|%|\r\n"
      "~C|C1#||Uno|0|010116|0|\r\n"
      "~C|U1|m2|sin descomponer|100|010116|EC|\r\n"
      "~C|U2|m2|descompuesta|90|010116|0|\r\n"
      "~C|U3|m2|con auxiliar|50|010116|0|\r\n"
      "~C|E1|h|elemento|100|010116|1|\r\n"
      "~D|U2|E1\\1\\1\\|\r\n"
      "~D|U3|U2\\1\\1\\E1\\1\\2\\|\r\n"
      "~D|R##|C1#\\1\\1\\|\r\n";
  struct Caso {
    const char* ci;
    const char* capitulo;  // C1's decomposition
    bool marksLost;
  };
  for (const Caso& caso :
       {Caso{"13", "", true}, Caso{"0", "~D|C1#|U1\\1\\1\\U2\\1\\1\\U3\\1\\1\\|\r\n", false},
        Caso{"0", "", false}}) {
    SCOPED_TRACE(std::string(caso.ci) + caso.capitulo);
    const uint64_t antes = Proceso::SalidasDeMarca();
    EXPECT_EQ(Validar(CabeceraPrograma("PROGRAMA") + RegistroK(caso.ci) + conceptos + caso.capitulo), "");
    EXPECT_EQ(Proceso::SalidasDeMarca() != antes, caso.marksLost);
    ProcesoAllSet procesos(ventana_->BaseLocal()->ObtenerBase());
    ASSERT_GE(procesos.GetNum(), 2);
    std::map<std::string, double> guardados;  // the kept price of each decomposed unit's process
    for (int k = 0; k < procesos.GetNum(); ++k) {
      Retenido<Proceso> proceso;
      ASSERT_GE(procesos.Get(proceso.Recibir(), k), 0);
      ASSERT_TRUE(proceso);
      EXPECT_TRUE(proceso->Marcado()) << k;
      EXPECT_EQ(proceso->PrecioGuardado().Decimales(), Proceso::kDecimalesPrecio) << k;
      if (const Retenido<UnidadDeObra> unidad(proceso->UnidadDeObra());
          unidad && proceso->Consumos().GetNum() > 0)
        guardados[PtStringATexto(unidad->ObtenerCodigo())] = proceso->PrecioGuardado().Valor();
    }
    // The chapter's items priced U2 (E1) and then U3 (U2's new price and twice E1).
    if (*caso.capitulo) {
      EXPECT_EQ(guardados, (std::map<std::string, double>{{"U2", 100.0}, {"U3", 300.0}}));
    }
  }
}

// An empty chapter that stands in the budget with a stored amount gets a unit named after it
// (the next free letter), priced at the amount, and one item of quantity 1; the report gains one
// line without header. The budget's amounts are its chapters' amounts, worked out again.
TEST_F(RecalculoTest, AnEmptyChapterWithAnAmountGetsAUnitAndTheBudgetSumsItsChapters) {
  const std::string fichero = CabeceraPrograma("PROGRAMA") +
                              "~C|R##||Obra|0|010116|0|\r\n"
                              "~C|C1#||Uno|250|010116|0|\r\n"
                              "~C|C2#||Dos|40.5|010116|0|\r\n"
                              "~C|C1a|ud|ocupada|40.5|010116|EC|\r\n"
                              "~C|C3#||Tres|0|010116|0|\r\n"
                              "~D|C2#|C1a\\1\\1\\|\r\n"
                              "~D|R##|C1#\\1\\1\\C2#\\1\\1\\C3#\\1\\1\\|\r\n";
  EXPECT_EQ(Validar(fichero), "Se ha creado la unidad C1b para introducirla en el capitulo C1\n");
  EXPECT_TRUE(visores_.size() == 1);
  for (bool reabierta : {false, true}) {
    SCOPED_TRACE(reabierta);
    if (reabierta) {
      ventana_->BaseLocal()->Cerrar();
      ventana_->AbrirBaseLocal(false);
    }
    Retenido<UnidadDeObra> unidad(Banco_()->BuscarUnidadDeObraPorCodigo(PtString("C1b")));
    ASSERT_TRUE(unidad);
    EXPECT_EQ(unidad->ObtenerUnidad().Narrow(), "ud");
    EXPECT_EQ(unidad->ObtenerResumen().Narrow(), "Uno");
    EXPECT_DOUBLE_EQ(unidad->PrecioGuardado(0).Importe().Valor(), 250.0);
    Retenido<CapituloPresupuesto> c1(Capitulo("C1"));
    ASSERT_EQ(c1->Partidas().GetNum(), 1);
    Retenido<Partida> partida;
    ASSERT_EQ(c1->Partidas().Get(partida.Recibir(), 0), 0);
    EXPECT_DOUBLE_EQ(partida->Cantidad1(), 1.0);
    Retenido<Turno> precio(partida->ConceptoPrecio());
    EXPECT_EQ(precio.get(), unidad.get());
    EXPECT_DOUBLE_EQ(c1->SegundoImporte().Valor(), 250.0);
    Retenido<CapituloPresupuesto> c3(Capitulo("C3"));
    EXPECT_EQ(c3->Partidas().GetNum(), 0);  // no amount, no unit
    Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
    EXPECT_DOUBLE_EQ(material->Importe().Valor(), 290.5);
    EXPECT_DOUBLE_EQ(material->SegundoImporte().Valor(), 290.5);
  }
}

// Two chapters of one code, the second empty: the second takes the first's contents and the
// report says so. An empty chapter whose namesake is one of its parents is left as it is (the
// copy would hold itself).
TEST_F(RecalculoTest, AnEmptyChapterTakesTheContentsOfTheFirstOfItsCode) {
  EXPECT_EQ(Validar(CabeceraPrograma("PROGRAMA") + "~C|R##||Obra|0|010116|0|\r\n"
                                                   "~C|C1#||Uno|0|010116|0|\r\n"
                                                   "~C|C2#||Dos|0|010116|0|\r\n"
                                                   "~C|U1|m2|unidad|10|010116|EC|\r\n"
                                                   "~D|C1#|U1\\1\\3\\|\r\n"
                                                   "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"),
            "");
  PtBase* base = ventana_->BaseLocal()->ObtenerBase();
  Retenido<CapituloPresupuesto> c2(Capitulo("C2"));
  ASSERT_TRUE(c2);
  std::vector<Retenido<CapituloPresupuesto>> nuevos;
  for (const char* codigo : {"C1", "C2"}) {
    nuevos.emplace_back(new CapituloPresupuesto(PtString(codigo)));
    ASSERT_EQ(nuevos.back()->Assign(base), 0);
    c2->AnadirSubcapitulo(nuevos.back().get());
    ASSERT_EQ(nuevos.back()->Store(0), 0);
  }
  ASSERT_EQ(c2->Store(0), 0);
  BorrarInforme();
  {
    PtTransaction transaccion(base);
    ventana_->Ejecucion().CompletarCapitulos(*ventana_->BaseLocal()->ObtenerObra());
    ASSERT_EQ(transaccion.Commit(), 0);
  }
  EXPECT_EQ(LeerBytes(kInforme), "Se ha duplicado la informaci\xC3\xB3n del cap\xC3\xADtulo C1\n");
  ASSERT_EQ(nuevos[0]->Partidas().GetNum(), 1);
  Retenido<Partida> copia;
  ASSERT_EQ(nuevos[0]->Partidas().Get(copia.Recibir(), 0), 0);
  EXPECT_DOUBLE_EQ(copia->Cantidad1(), 3.0);
  EXPECT_EQ(nuevos[1]->Partidas().GetNum(), 0);
  EXPECT_EQ(nuevos[1]->Subcapitulos().GetNum(), 0);
}

// The chapters' completion and amounts write every chapter of the budget once more: one the
// completion left as it was, with what an earlier step changed in memory, and one whose item
// changed, with its new amount as both its first and its second.
TEST_F(RecalculoTest, TheChaptersAmountsWriteEveryChapterWithBothAmounts) {
  EXPECT_EQ(Validar(CabeceraPrograma("PROGRAMA") + "~C|R##||Obra|0|010116|0|\r\n"
                                                   "~C|C1#||Uno|0|010116|0|\r\n"
                                                   "~C|C2#||Dos|0|010116|0|\r\n"
                                                   "~C|C21#||Dos uno|0|010116|0|\r\n"
                                                   "~C|U1|m2|unidad|10|010116|EC|\r\n"
                                                   "~D|C1#|U1\\1\\3\\|\r\n"
                                                   "~D|C21#|U1\\1\\2\\|\r\n"
                                                   "~D|C2#|C21#\\1\\1\\|\r\n"
                                                   "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"),
            "");
  PtBase* base = ventana_->BaseLocal()->ObtenerBase();
  {
    Retenido<CapituloPresupuesto> c2(Capitulo("C2"));
    Retenido<CapituloPresupuesto> c21(Capitulo("C21"));
    ASSERT_TRUE(c2 && c21);
    EXPECT_DOUBLE_EQ(c2->SegundoImporte().Valor(), 20.0);
    c2->PonerValorEntero11(77);  // changed, not written
    ASSERT_EQ(c21->Partidas().GetNum(), 1);
    Retenido<Partida> partida;
    ASSERT_EQ(c21->Partidas().Get(partida.Recibir(), 0), 0);
    partida->PonerCantidad1(5.0);
    ASSERT_EQ(partida->Store(0), 0);
    Retenido<Presupuesto> material(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
    ASSERT_TRUE(material);
    PtTransaction transaccion(base);
    {
      const std::vector<Retenido<CapituloPresupuesto>> completados =
          ventana_->Ejecucion().CompletarCapitulos(*ventana_->BaseLocal()->ObtenerObra());
      ventana_->Ejecucion().RecalcularCapitulos(*material);
    }
    ASSERT_EQ(transaccion.Commit(), 0);
  }
  ventana_->BaseLocal()->Cerrar();
  ventana_->AbrirBaseLocal(false);
  Retenido<CapituloPresupuesto> c2(Capitulo("C2"));
  Retenido<CapituloPresupuesto> c21(Capitulo("C21"));
  Retenido<CapituloPresupuesto> c1(Capitulo("C1"));
  ASSERT_TRUE(c1 && c2 && c21);
  EXPECT_EQ(c2->ValorEntero11(), 77);
  for (const auto& [capitulo, importe] :
       {std::pair{&c1, 30.0}, std::pair{&c2, 50.0}, std::pair{&c21, 50.0}}) {
    SCOPED_TRACE((*capitulo)->ObtenerCodigo().Narrow());
    EXPECT_DOUBLE_EQ((*capitulo)->ImporteAlmacenado().Valor(), importe);
    EXPECT_DOUBLE_EQ((*capitulo)->SegundoImporte().Valor(), importe);
  }
}

// A line of the recalculation is cut at 99 bytes of the one-byte text, then written as UTF-8.
TEST_F(RecalculoTest, AReportLineIsCutBeforeItIsWrittenAsUtf8) {
  EscribirLineaInforme(std::string(98, 'x') + "\xED" + "yyyy");
  EscribirLineaInforme("Se ha duplicado la informaci\xF3n del cap\xEDtulo C1");
  EXPECT_EQ(
      LeerBytes(kInforme),
      std::string(98, 'x') + "\xC3\xAD\nSe ha duplicado la informaci\xC3\xB3n del cap\xC3\xADtulo C1\n");
}

// In a price bank the units whose stored price differs from the file's are computed again from
// their decomposition.
TEST_F(RecalculoTest, APriceBankPricesAgainTheUnitsThatDifferFromTheFile) {
  tipo_ = InformacionBancoDatos;
  Validar(CabeceraPrograma("PROGRAMA") +
          "~C|B##||Banco|0|010116|0|\r\n"
          "~C|E1|h|elemento|10|010116|1|\r\n"
          "~C|U1|m2|igual|10|010116|0|\r\n"
          "~C|U2|m2|distinta|99|010116|0|\r\n"
          "~D|U1|E1\\1\\1\\|\r\n"
          "~D|U2|E1\\1\\2\\|\r\n");
  EXPECT_DOUBLE_EQ(PrecioUnidad("U1"), 10.0);
  EXPECT_DOUBLE_EQ(PrecioUnidad("U2"), 20.0);
  EXPECT_DOUBLE_EQ(PrecioFichero("U2"), 99.0);
}

// A cancel that reaches the progress window during "Calculando precios" ends the run silently.
// Each poll of the window takes up to 100 queued events: a first run counts the polls before the
// price pass, a second queues the cancel for the first poll of that pass.
TEST_F(RecalculoTest, ACancelDuringThePricePassEndsTheRunSilently) {
  const std::string fichero = CabeceraPrograma("PROGRAMA") +
                              "~C|B##||Banco|0|010116|0|\r\n"
                              "~C|E1|h|elemento|10|010116|1|\r\n"
                              "~C|U1|m2|una|10|010116|0|\r\n"
                              "~D|U1|E1\\1\\1\\|\r\n";
  constexpr int kPorSondeo = 100;
  constexpr int kUnidades = 1;
  tipo_ = InformacionBancoDatos;
  int previos = 0;  // events to queue so that the price pass's first poll meets the cancel
  ventana_->PonerConfirmarOpciones([&](const ValidarFiebdc&, OpcionesValidacion& opciones) {
    opciones.tipoInformacion = InformacionBancoDatos;
    zafEventManager->Clear();
    for (int k = 0; k < previos; ++k) zafEventManager->Put(ZafEventStruct(S_UNKNOWN));
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_CANCEL));
    return true;
  });
  previos = 100000;
  Validar(fichero);
  ASSERT_EQ(Textos(), std::vector<std::wstring>{L"No se han encontrado errores"});
  const int sondeos = (previos + 1 - static_cast<int>(zafEventManager->Count())) / kPorSondeo;
  zafEventManager->Clear();
  previos = (sondeos - kUnidades) * kPorSondeo + 1;
  Validar(fichero);
  EXPECT_TRUE(Textos().empty());
  EXPECT_TRUE(visores_.empty());
  EXPECT_FALSE(ventana_->Lector().Abierto());
  EXPECT_EQ(zafEventManager->Count(), 0U);
}

}  // namespace
