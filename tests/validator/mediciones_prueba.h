// Fixture of the measurement record tests: the validator window with its working database, a
// budget structure built there through the works model, and the records of a small file checked
// one by one as the last pass checks them (~V and ~M/~N), each record's messages kept.
#pragma once

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "fiebdc/busqueda_registro.h"
#include "tests/validator/validacion_prueba.h"
#include "validator/registro_medicion.h"
#include "works/capitulo_presupuesto.h"
#include "works/linea_formula.h"
#include "works/medicion.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/partida_alzada.h"
#include "works/partida_base.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

class MedicionesPrueba : public ValidacionPrueba {
 protected:
  void SetUp() override {
    ValidacionPrueba::SetUp();
    ventana_->AbrirBaseLocal(true);
    base_ = ventana_->BaseLocal()->ObtenerBase();
    Decimales(2, 2, 2);
  }
  void TearDown() override {
    Soltar();
    ValidacionPrueba::TearDown();
  }

  // The DN, DD and DS decimals of the working database's settings (DSP stays as it is).
  void Decimales(int dn, int dd, int ds) {
    Banco* banco = ObtenerBanco(base_);
    banco->ObtenerDecimales().PonerDecimalesDN(dn);
    banco->ObtenerDecimales().PonerDecimalesDD(dd);
    banco->ObtenerDecimales().PonerDecimalesDS(ds);
    banco->Forget();
  }

  template <class T>
  T* Retener(T* objeto) {
    retenidos_.push_back(objeto);
    return objeto;
  }
  void Soltar() {
    ventana_->Ejecucion().OlvidarIndiceMediciones();
    for (PtObject* o : retenidos_) o->Forget();
    retenidos_.clear();
  }
  template <class T>
  T* Guardar(T* objeto) {
    EXPECT_EQ(objeto->Assign(base_), 0);
    EXPECT_EQ(objeto->Store(0), 0);
    return Retener(objeto);
  }

  Presupuesto* Material() {
    return Retener(ventana_->BaseLocal()->ObtenerObra()->PresupuestoEjecucionMaterial());
  }
  // A stored first-level chapter of the budget of execution by materials.
  CapituloPresupuesto* Capitulo(const char* codigo) {
    auto* c = Guardar(new CapituloPresupuesto(PtString(codigo)));
    Presupuesto* material = Material();
    material->AnadirCapitulo(c);
    EXPECT_EQ(material->Store(0), 0);
    return c;
  }
  CapituloPresupuesto* Sub(CapituloPresupuesto* padre, const char* codigo) {
    auto* c = Guardar(new CapituloPresupuesto(PtString(codigo)));
    padre->AnadirSubcapitulo(c);
    EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(padre->Store(0), 0);
    return c;
  }
  UnidadDeObra* Unidad(const char* codigo) {
    auto* u = Retener(new UnidadDeObra(1, 0, base_));
    u->AsignarCodigo(PtString(codigo));
    EXPECT_EQ(u->Store(0), 0);
    return u;
  }
  // A priced item of the unit of that code appended to the chapter (both stored).
  PartidaPrecio* Partida(CapituloPresupuesto* capitulo, const char* unidad) {
    auto* p = Guardar(new PartidaPrecio(capitulo, Unidad(unidad)));
    capitulo->AnadirPartida(p);
    EXPECT_EQ(p->Store(0), 0);
    EXPECT_EQ(capitulo->Store(0), 0);
    return p;
  }

  // Checks the records of the text as the last pass does, after the header; answers the messages
  // of each record (empty for a record without any). With `registro`, the last ~M/~N record is
  // read and applied into it instead (its messages are the window's record errors).
  std::vector<std::vector<std::string>> Comprobar(const std::string& registros, int version = 2016,
                                                  const std::string& programa = "PROGRAMA 1.0",
                                                  std::unique_ptr<RegistroMedicion>* registro = nullptr) {
    const std::string texto = "~V|EMPRESA|FIEBDC-3/" + std::to_string(version) + "|" + programa +
                              "|cabecera|ANSI||" + tipoInformacion_ + "|||\r\n" + registros;
    EscribirBytes("mediciones.bc3", texto);
    const auto ultimo = static_cast<int64_t>(texto.rfind('~')) + 1;
    LectorFiebdc& lector = ventana_->Lector();
    lector.Abrir("mediciones.bc3", 4);
    lector.Rebobinar();
    lector.LeerCaracter();
    std::vector<std::vector<std::string>> mensajes;
    while (BuscarInicioRegistro(lector)) {
      const char letra = lector.LeerCaracter();
      lector.LeerCampo("|", RecorteAmbos);
      ventana_->ErroresRegistro().Vaciar();
      if (letra == 'V') {
        ventana_->ComprobarRegistroV();
        continue;
      }
      if (registro && lector.Posicion().desplazamiento >= ultimo) {
        *registro = std::make_unique<RegistroMedicion>(letra == 'M', base_);
        (*registro)->Leer(lector, ventana_->ErroresRegistro());
        (*registro)->AplicarObra(*ventana_->BaseLocal()->ObtenerObra(), ventana_->Ejecucion());
      } else {
        ventana_->ComprobarRegistroM(letra == 'M');
      }
      std::vector<std::string> deEste;
      for (int i = 0; i < ventana_->ErroresRegistro().Numero(); ++i)
        deEste.push_back(ventana_->ErroresRegistro()[i]);
      mensajes.push_back(deEste);
    }
    lector.Cerrar();
    ventana_->Ejecucion().OlvidarIndiceMediciones();
    return mensajes;
  }

  // The item's measurement lines in order, each held by the fixture.
  std::vector<LineaMedicion*> Lineas(::Partida* partida, int medicion = 0) {
    std::vector<LineaMedicion*> lineas;
    Medicion* m = nullptr;
    EXPECT_EQ(partida->Mediciones()->Get(m, medicion, 0), 0);
    if (!m) return lineas;
    Retener(m);
    for (int i = 0; i < m->Lineas().GetNum(); ++i) {
      LineaMedicion* l = nullptr;
      EXPECT_EQ(m->Lineas().Get(l, i, 0), 0);
      lineas.push_back(Retener(l));
    }
    return lineas;
  }
  static std::string Formula(LineaMedicion* linea) {
    auto* f = dynamic_cast<LineaFormula*>(linea);
    return f ? f->Formula().Narrow() : "(plain)";
  }

  PtBase* base_ = nullptr;
  // The information type of the header: "2" budget, "1" price bank.
  std::string tipoInformacion_ = "2";
  std::vector<PtObject*> retenidos_;
};
