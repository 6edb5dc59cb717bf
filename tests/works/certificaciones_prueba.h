// Fixture of the certification tests: a database with a bank of a chosen currency, a work whose
// PREEJEMAT budget is set, and budgets that each carry one certification, archived in the work's
// certification list when asked.
#pragma once

#include <string>

#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "tests/works/mediciones_prueba.h"
#include "works/obra.h"
#include "works/partida_precio.h"

class CertificacionesTest : public MedicionesTest {
 protected:
  // The database `nombre` with a bank of the currency kind, a stored work and its PREEJEMAT
  // budget (without certification); both held by the test.
  void BaseConObra(const std::string& nombre, int tipoMoneda = kMonedaPeseta) {
    base_ = CrearBase(nombre);
    GuardarBanco(base_, [&](Banco& b) { b.PonerTipoMoneda(tipoMoneda); });
    obra_ = Retener(Guardar(base_, new Obra()));
    pem_ = NuevoPresupuesto("PREEJEMAT");
    obra_->PonerPresupuestoEjecucionMaterial(pem_);
    EXPECT_EQ(obra_->Store(0), 0);
  }

  // A stored budget with the code, held by the test.
  Presupuesto* NuevoPresupuesto(const std::string& codigo) {
    auto* p = Retener(new Presupuesto());
    EXPECT_EQ(p->Assign(base_), 0);
    p->PonerCodigo(codigo.c_str());
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }

  // A stored certification numbered n given to the budget (which is stored); held by the test.
  Certificacion* Certificar(Presupuesto* p, int n) {
    auto* c = Retener(Guardar(base_, new Certificacion()));
    c->PonerNumero(n);
    EXPECT_EQ(c->Store(0), 0);
    p->AnadirCertificacion(c);
    EXPECT_EQ(p->Store(0), 0);
    return c;
  }

  // A budget "CERT<n>" with certification n, archived in the work's member 13 (stored).
  Presupuesto* Archivado(int n) {
    Presupuesto* p = NuevoPresupuesto("CERT" + std::to_string(n));
    Certificar(p, n);
    obra_->AnadirPresupuestoCertificacion(p);
    EXPECT_EQ(obra_->Store(0), 0);
    return p;
  }

  // An own item of the budget, quantity 2 (an own item's quantities 2 and 3 read quantity 1), of a
  // unit "U" priced 10 in column 1 and 20 in column 2; held by the test.
  PartidaPrecio* PartidaDeDosColumnas(Presupuesto* p) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo("U");
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(10.0, 2)));
    unidad->AsignarPrecioGuardado(1, ::Precio(Dinero(20.0, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    auto* partida = Retener(new PartidaPrecio(p));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(unidad);
    partida->PonerCantidad1(2.0);
    p->AnadirPartida(partida);
    EXPECT_EQ(p->Store(0), 0);
    return partida;
  }

  // After Reabrir_: the work and its PREEJEMAT budget loaded again (held by the test).
  Obra* ObraCargada() {
    ObraAllSet obras(base_);
    Obra* obra = nullptr;
    EXPECT_EQ(obras.Get(obra, 0), 0);
    obra_ = Retener(obra);
    pem_ = Retener(obra_->PresupuestoEjecucionMaterial());
    return obra_;
  }

  Obra* obra_ = nullptr;
  Presupuesto* pem_ = nullptr;
};
