// Fixture of the percentage item tests: a database whose bank has a chosen currency (DC and DUO 2),
// stored chapters, priced items of a given amount (price per column, quantity 1) and percentage
// items appended to a chapter as the validator makes them.
#pragma once

#include <string>

#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "tests/works/mediciones_prueba.h"
#include "works/obra.h"

class PorcentajesTest : public MedicionesTest {
 protected:
  // The database `nombre` with a bank of the currency kind; with `conObra` also a stored work
  // valued in column 1 (held by the test).
  void BaseMoneda(const std::string& nombre, int moneda, bool conObra = false) {
    base_ = CrearBase(nombre);
    const std::string k = RegistroK([](DecimalesFiebdc& d) {
      d.PonerDecimalesDC(2);
      d.PonerDecimalesDUO(2);
    });
    GuardarBanco(base_, [&](Banco& b) {
      b.PonerTipoMoneda(moneda);
      b.AsignarRegistroK(k);
    });
    if (conObra) obra_ = Retener(Guardar(base_, new Obra()));
  }

  // A stored chapter with the code, held by the test.
  CapituloPresupuesto* Capitulo(const char* codigo) {
    return Retener(Guardar(base_, new CapituloPresupuesto(PtString(codigo))));
  }

  // A stored priced item appended to the chapter (stored), whose unit `codigo` has the stored
  // prices of columns 1 and 2; quantity 1 and quantity 2 as given.
  PartidaPrecio* Precio(CapituloPresupuesto* c, const std::string& codigo, double precio1,
                        double precio2 = 0.0, double cantidad2 = 0.0) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo(PtString(codigo.c_str()));
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(precio1, 2)));
    unidad->AsignarPrecioGuardado(1, ::Precio(Dinero(precio2, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    auto* partida = Retener(new PartidaPrecio(c));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerUnidad(unidad);
    partida->PonerCantidad1(1.0);
    partida->PonerCantidad2(cantidad2);
    EXPECT_EQ(partida->Store(0), 0);
    c->AnadirPartida(partida);
    EXPECT_EQ(c->Store(0), 0);
    return partida;
  }

  // A stored percentage concept with the values of columns 1 and 2, held by the test.
  Porcentaje* NuevoPorcentaje(const char* codigo, double valor1, double valor2 = 0.0) {
    auto* p = Retener(new Porcentaje());
    EXPECT_EQ(p->Assign(base_), 0);
    p->AsignarCodigo(PtString(codigo));
    p->AsignarTexto(PtString((std::string("texto ") + codigo).c_str()));
    p->AnadirValor(valor1);
    p->AnadirValor(valor2);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }

  // A percentage item of the chapter on the percentage, stored and appended (chapter stored).
  PartidaPorcentaje* EnPorcentaje(CapituloPresupuesto* c, Porcentaje* porcentaje) {
    auto* partida = Retener(new PartidaPorcentaje(c));
    partida->PonerPorcentaje(porcentaje);
    EXPECT_EQ(partida->Store(0), 0);
    c->AnadirPartida(partida);
    EXPECT_EQ(c->Store(0), 0);
    return partida;
  }

  Obra* obra_ = nullptr;
};
