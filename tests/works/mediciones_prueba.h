// Fixture of the measurement tests: a database with or without a bank root whose ~K settings a
// test chooses, and helpers that build measurements and lines as the validator does.
#pragma once

#include <initializer_list>
#include <vector>

#include "tests/works/obras_prueba.h"

class MedicionesTest : public BancoTest {
 protected:
  void TearDown() override {
    Soltar();
    if (base_) CerrarBase(base_);
    BancoTest::TearDown();
  }

  // A database "nombre" whose bank root carries the counts (none when `conBanco` is false).
  PtBase* Base(const std::string& nombre, bool conBanco, int dn = 3, int dd = 3, int dsp = 3) {
    base_ = CrearBase(nombre);
    if (conBanco) {
      const std::string k = RegistroK([&](DecimalesFiebdc& d) {
        d.PonerDecimalesDN(dn);
        d.PonerDecimalesDD(dd);
        d.PonerDecimalesDSP(dsp);
      });
      GuardarBanco(base_, [&](Banco& b) { b.AsignarRegistroK(k); });
    }
    return base_;
  }

  // Gives up every object the test holds and closes and opens the base again.
  void Reabrir_() {
    Soltar();
    Reabrir(base_);
  }

  template <class T>
  T* Retener(T* objeto) {
    retenidos_.push_back(objeto);
    return objeto;
  }

  Medicion* NuevaMedicion(int tipo = 1, const char* codigo = "M") {
    auto* m = Retener(Guardar(base_, new Medicion()));
    m->AsignarCodigo(codigo);
    m->PonerTipo(tipo);
    EXPECT_EQ(m->Store(0), 0);
    return m;
  }

  // A line of the measurement with the values (as given, unrounded) and flags, stored.
  template <class L = LineaMedicion>
  L* NuevaLinea(Medicion* m, std::initializer_list<double> valores, int32_t banderas = 0) {
    L* l = LineaAnadida<L>(m, valores, banderas);
    EXPECT_EQ(m->Store(0), 0);
    return l;
  }

  // `cuantas` lines of the measurement with the same values, stored; the measurement is stored
  // once at the end (storing it after each line writes its whole list each time).
  void NuevasLineas(Medicion* m, int cuantas, std::initializer_list<double> valores) {
    for (int i = 0; i < cuantas; ++i) LineaAnadida<LineaMedicion>(m, valores, 0);
    EXPECT_EQ(m->Store(0), 0);
  }

  // The validator's columns of a formula-kind measurement.
  static void ColumnasEstandar(Medicion& m) {
    for (const char* t : {"Unidades", "Largo", "Alto", "Ancho", "Parcial"}) m.AnadirTituloColumna(t);
    for (const char* v : {"unidades", "largo", "alto", "ancho", "parcial", "parcial1", "parcial2"})
      m.AnadirVariableColumna(v);
    for (const char* f : {"valores(1)", "valores(2)", "valores(3)", "valores(4)",
                          "(ancho=0)?parcial2:((parcial2=0)?ancho:(ancho*parcial2))",
                          "(largo=0)?unidades:((unidades=0)?largo:(largo*unidades))",
                          "(alto=0)?parcial1:((parcial1=0)?alto:(alto*parcial1))"})
      m.AnadirFormulaColumna(f);
  }

  void Soltar() {
    for (auto it = retenidos_.rbegin(); it != retenidos_.rend(); ++it)
      if (*it != nullptr) (*it)->Forget();
    retenidos_.clear();
  }

  PtBase* base_ = nullptr;
  std::vector<PtObject*> retenidos_;

 private:
  // A line with the values and flags appended to the measurement and stored (the measurement not).
  template <class L>
  L* LineaAnadida(Medicion* m, std::initializer_list<double> valores, int32_t banderas) {
    auto* l = Retener(new L());
    EXPECT_EQ(l->Assign(base_), 0);
    for (double v : valores) l->Valores().Append(v);
    l->PonerBanderas(banderas);
    m->AnadirLinea(l);
    EXPECT_EQ(l->Store(0), 0);
    return l;
  }
};
