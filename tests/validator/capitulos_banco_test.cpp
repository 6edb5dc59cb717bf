// The bank chapters that decompositions build: unit chapters of a price-bank file through the run,
// and the chapter rules of elements, parametric concepts and waste applied to a read record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/capitulo_elementos.h"
#include "bank/capitulo_residuos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/residuo.h"
#include "fiebdc/busqueda_registro.h"
#include "persistence/retenido.h"
#include "specs/capitulo_conceptos.h"
#include "specs/concepto_parametrico.h"
#include "tests/validator/validacion_prueba.h"
#include "validator/registro_descomposicion.h"
#include "works/obra_gbd.h"

namespace {

using Codigos = std::vector<std::string>;

class CapitulosBancoTest : public ValidacionPrueba {
 protected:
  Banco* Banco_() { return dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco()); }
  PtBase* Base() { return ventana_->BaseLocal()->ObtenerBase(); }

  template <class L>
  static Codigos CodigosDe(L& lista) {
    Codigos codigos;
    for (int k = 0; k < lista.GetNum(); ++k) {
      PtObject* objeto = nullptr;
      if (lista.Get(objeto, k) != 0 || !objeto) continue;
      codigos.push_back(dynamic_cast<Turno*>(objeto)->ObtenerCodigo().Narrow());
      objeto->Forget();
    }
    return codigos;
  }

  // A new stored object of the working database, held.
  template <class T>
  T* Nuevo(T* objeto, const std::string& codigo) {
    EXPECT_EQ(objeto->Assign(Base()), 0);
    objeto->AsignarCodigo(PtString(codigo));
    EXPECT_EQ(objeto->Store(0), 0);
    return objeto;
  }

  // The record `texto` read as the run reads a ~D.
  RegistroDescomposicion Leer(const std::string& texto) {
    EscribirBytes("d.bc3", texto);
    LectorFiebdc lector(true);
    lector.Abrir("d.bc3", 4);
    lector.Rebobinar();
    lector.LeerCaracter();
    EXPECT_TRUE(BuscarInicioRegistro(lector));
    lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    ListaAcotada<std::string> errores;
    RegistroDescomposicion registro(Base());
    registro.Leer(lector, errores);
    lector.Cerrar();
    return registro;
  }
};

// A price bank: a chapter takes parentless chapters and units; a chapter above it, itself or one
// that hangs elsewhere is not taken, and no message is given.
TEST_F(CapitulosBancoTest, UnitChaptersOfAPriceBank) {
  tipo_ = 10001;
  const std::string informe = Validar(std::string(kCabecera) +
                                      "~C|R##||raiz|0|010116|0|\r\n"
                                      "~C|B1#||uno|0|010116|0|\r\n"
                                      "~C|B2#||dos|0|010116|0|\r\n"
                                      "~C|B3#||tres|0|010116|0|\r\n"
                                      "~C|U1|m|unidad|1|010116|0|\r\n"
                                      "~D|B1#|B2#\\1\\1\\U1\\1\\1\\B1#\\1\\1\\|\r\n"
                                      "~D|B2#|B1#\\1\\1\\|\r\n"
                                      "~D|B3#|B2#\\1\\1\\U1\\1\\1\\|\r\n");
  EXPECT_EQ(informe.find("\t-"), std::string::npos) << informe;
  ventana_->BaseLocal()->Cerrar();
  ventana_->AbrirBaseLocal(false);
  auto capitulo = [&](const char* codigo) {
    return Retenido<CapituloUnidades>(
        dynamic_cast<CapituloUnidades*>(Banco_()->BuscarCapituloUnidadesPorCodigo(codigo)));
  };
  Retenido<CapituloUnidades> b1 = capitulo("B1");
  Retenido<CapituloUnidades> b2 = capitulo("B2");
  Retenido<CapituloUnidades> b3 = capitulo("B3");
  ASSERT_TRUE(b1 && b2 && b3);
  EXPECT_EQ(CodigosDe(b1->Subcapitulos()), Codigos{"B2"});
  EXPECT_EQ(CodigosDe(b1->Unidades()), Codigos{"U1"});
  EXPECT_TRUE(b2->TienePadre());
  EXPECT_EQ(CodigosDe(b2->Subcapitulos()), Codigos{});
  EXPECT_EQ(CodigosDe(b3->Subcapitulos()), Codigos{});
  EXPECT_EQ(CodigosDe(b3->Unidades()), Codigos{"U1"});
}

// The rules nothing in the run calls, on one pattern: element chapters take elements and
// parentless element chapters, concept chapters parametric concepts and concept chapters, waste
// chapters waste and waste chapters; the fixed waste chapters of another issuer take no chapter.
TEST_F(CapitulosBancoTest, ChaptersOfElementsConceptsAndWaste) {
  Validar(std::string(kCabecera) + "~C|R##||raiz|0|010116|0|\r\n");
  ASSERT_NE(Banco_(), nullptr);

  Retenido<CapituloElementos> ce1(Nuevo(new CapituloElementos(), "CE1"));
  Retenido<CapituloElementos> ce2(Nuevo(new CapituloElementos(), "CE2"));
  Retenido<Elemento> e1(Nuevo(new Elemento(), "E1"));
  Leer("~D|CE1#|CE2#\\1\\1\\E1\\1\\1\\CE1#\\1\\1\\NADA\\1\\1\\|\r\n")
      .AplicarCapituloElementos(*ce1, ventana_->Ejecucion());
  Leer("~D|CE2#|CE1#\\1\\1\\|\r\n").AplicarCapituloElementos(*ce2, ventana_->Ejecucion());
  EXPECT_EQ(CodigosDe(ce1->Subcapitulos()), Codigos{"CE2"});
  EXPECT_EQ(CodigosDe(ce1->Elementos()), Codigos{"E1"});
  EXPECT_EQ(CodigosDe(ce2->Subcapitulos()), Codigos{});

  Retenido<CapituloConceptos> cc1(Nuevo(new CapituloConceptos(), "CC1"));
  Retenido<CapituloConceptos> cc2(Nuevo(new CapituloConceptos(), "CC2"));
  Retenido<ConceptoParametrico> p1(Nuevo(new ConceptoParametrico("P1$"), "P1$"));
  Leer("~D|CC1#|CC2#\\1\\1\\P1$\\1\\1\\|\r\n").AplicarCapituloConceptos(*cc1, ventana_->Ejecucion());
  EXPECT_EQ(CodigosDe(cc1->Subcapitulos()), Codigos{"CC2"});
  EXPECT_EQ(CodigosDe(cc1->Conceptos()), Codigos{"P1$"});

  Retenido<CapituloResiduos> r1(Nuevo(new CapituloResiduos(), "R1"));
  Retenido<CapituloResiduos> r2(Nuevo(new CapituloResiduos(), "R2"));
  Retenido<CapituloResiduos> zr(Nuevo(new CapituloResiduos(), "ZR"));
  Retenido<CapituloResiduos> r3(Nuevo(new CapituloResiduos(), "R3"));
  Retenido<Residuo> w1(Nuevo(new Residuo(), "W1"));
  Leer("~D|R1#|R2#\\1\\1\\W1\\1\\1\\|\r\n").AplicarCapituloResiduos(*r1, ventana_->Ejecucion());
  EXPECT_EQ(CodigosDe(r1->Subcapitulos()), Codigos{"R2"});
  EXPECT_EQ(CodigosDe(r1->Residuos()), Codigos{"W1"});
  Leer("~D|ZR#|R3#\\1\\1\\W1\\1\\1\\|\r\n").AplicarCapituloResiduos(*zr, ventana_->Ejecucion());
  EXPECT_EQ(CodigosDe(zr->Subcapitulos()), Codigos{});
  EXPECT_EQ(CodigosDe(zr->Residuos()), Codigos{"W1"});
}

}  // namespace
