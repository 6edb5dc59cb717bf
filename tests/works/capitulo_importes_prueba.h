// Fixture of the chapter amount tests: a peseta bank with the DC decimals a test chooses (or no
// bank root), units with stored prices of the first two columns, and chapters holding priced
// items, all stored.
#pragma once

#include <string>

#include "bank/unidad_de_obra.h"
#include "tests/works/mediciones_prueba.h"

class CapituloImportesPrueba : public MedicionesTest {
 protected:
  // A peseta bank with DC (and DUO 2), its decimals marked as modified when asked.
  void BaseBanco(const std::string& nombre, int dc, bool modificados = false,
                 int tipoMoneda = kMonedaPeseta) {
    base_ = CrearBase(nombre);
    const std::string k = RegistroK([&](DecimalesFiebdc& d) {
      d.PonerDecimalesDC(dc);
      d.PonerDecimalesDUO(2);
      d.PonerModificado(modificados);
    });
    GuardarBanco(base_, [&](Banco& b) {
      b.PonerTipoMoneda(tipoMoneda);
      b.AsignarRegistroK(k);
    });
  }
  // A unit whose stored prices of the first and second columns are the values (2 decimals).
  UnidadDeObra* Unidad(const char* codigo, double precio1, double precio2) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo(codigo);
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(precio1, 2)));
    unidad->AsignarPrecioGuardado(1, ::Precio(Dinero(precio2, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    return unidad;
  }
  // A stored chapter with the code, held by the test.
  CapituloPresupuesto* Capitulo(const char* codigo) {
    return Retener(Guardar(base_, new CapituloPresupuesto(PtString(codigo))));
  }
  // A stored chapter appended under `padre` (both stored).
  CapituloPresupuesto* Sub(CapituloPresupuesto* padre, const char* codigo) {
    CapituloPresupuesto* c = Capitulo(codigo);
    padre->AnadirSubcapitulo(c);
    EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(padre->Store(0), 0);
    return c;
  }
  // A priced item of the unit under the chapter, named by member 3, with quantities 1 and 2.
  PartidaPrecio* Item(CapituloPresupuesto* capitulo, UnidadDeObra* unidad, double cantidad1,
                      const char* nombre, double cantidad2 = 0.0) {
    auto* partida = Retener(new PartidaPrecio(capitulo, unidad));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCodigo(PtString(nombre));
    partida->PonerCantidad1(cantidad1);
    partida->PonerCantidad2(cantidad2);
    EXPECT_EQ(partida->Store(0), 0);
    capitulo->AnadirPartida(partida);
    EXPECT_EQ(capitulo->Store(0), 0);
    return partida;
  }
  // The stored chapter / item with the name after a reopening, held by the test.
  CapituloPresupuesto* CapituloGuardado(const std::string& codigo) {
    return Retener(Buscar<CapituloPresupuesto>(base_, codigo));
  }
  PartidaPrecio* PartidaGuardada(const std::string& nombre) {
    return Retener(Buscar<PartidaPrecio>(base_, nombre));
  }
};
