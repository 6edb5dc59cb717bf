// The members an item, a process and a unit line keep in a block made on their first write: each
// written alone is stored and read back as the member table declares it, one never written reads
// as made after a store and a load, and a copied block is the copy's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/consumo.h"
#include "bank/proceso.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/record_load.h"
#include "platform/objectdb/record_members.h"
#include "works/partida_precio.h"

namespace {

std::string Texto(const Dinero& d) { return std::to_string(d.Valor()) + "/" + std::to_string(d.Decimales()); }

std::string Miembros(PtObject& o) {
  if (auto* p = dynamic_cast<PartidaPrecio*>(&o))
    return std::to_string(p->CantidadGuardada1()) + "|" + std::to_string(p->CantidadGuardada2()) + "|" +
           std::to_string(p->CantidadGuardada3()) + "|" + std::to_string(p->ImporteGuardado2()) + "|" +
           std::to_string(p->ImporteGuardado3()) + "|" + Texto(p->Acumulado1()) + "|" +
           Texto(p->Acumulado2()) + "|" + Texto(p->Acumulado3()) + "|" + std::to_string(p->FactorGuardado());
  if (auto* p = dynamic_cast<Proceso*>(&o))
    return p->ObtenerCodigo().Narrow() + "|" + p->ObtenerTexto().Narrow() + "|" +
           std::to_string(p->Cantidad()) + "|" + std::to_string(p->Tiempo().ToInt()) + "|" +
           Texto(p->TotalDesglose());
  auto& c = dynamic_cast<Consumo&>(o);
  std::string s = std::to_string(c.Tiempo().ToInt()) + "|" + Texto(c.ImporteAcumulado()) + "|" +
                  std::to_string(c.MarcasElemento()) + "|" + std::to_string(c.Indicador()) + "|" +
                  std::to_string(c.Factor());
  for (int k = 0; k < 5; ++k) s += "|" + std::to_string(c.Valor(k));
  return s;
}

struct Caso {
  const char* nombre;
  std::function<PtObject*()> crear;
};

template <class T>
std::function<PtObject*()> Con(std::function<void(T&)> poner) {
  return [poner] {
    auto* o = new T();
    poner(*o);
    return o;
  };
}

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos{
      {"item as made", Con<PartidaPrecio>([](PartidaPrecio&) {})},
      {"item quantity 1", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerCantidadGuardada1(2.5); })},
      {"item quantity 2", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerCantidad2(3.25); })},
      {"item quantity 3", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerCantidadGuardada3(-1.0); })},
      {"item amount 3", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerImporteGuardado3(7.0); })},
      {"item running total 1",
       Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerAcumulado1(Dinero(12.345, 3)); })},
      {"item running total 2 rounded to its own decimals",
       Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerImporteAcumulado2(Dinero(1.236, 3)); })},
      {"item factor 1 written again", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerFactor(1.0); })},
      // The level then holds only defaults: it is read back through the defaults' path.
      {"item factor 0", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerFactor(0.0); })},
      {"item factor -0", Con<PartidaPrecio>([](PartidaPrecio& p) { p.PonerFactor(-0.0); })},
      {"process as made", Con<Proceso>([](Proceso&) {})},
      {"process code and text",
       Con<Proceso>([](Proceso& p) { p.AsignarCodigo("P1"), p.AsignarTexto("uno"); })},
      {"process wide empty code",
       Con<Proceso>([](Proceso& p) { p.AsignarCodigo(PtString(std::u16string())); })},
      {"process time", Con<Proceso>([](Proceso& p) { p.AsignarTiempo(PtTime::FromInt(1020304)); })},
      {"process breakdown total", Con<Proceso>([](Proceso& p) { p.AsignarTotalDesglose(Dinero(4.5, 2)); })},
      {"line as made", Con<Consumo>([](Consumo&) {})},
      {"line factor 0", Con<Consumo>([](Consumo& c) { c.AsignarFactor(0.0); })},
      {"line kept amount", Con<Consumo>([](Consumo& c) { c.AsignarImporte(Dinero(3.5, 2)); })},
      {"line indicator", Con<Consumo>([](Consumo& c) { c.AsignarIndicador(true); })},
      {"line values", Con<Consumo>([](Consumo& c) { c.PonerValor(Dinero(2.5, 2), 2); })},
      {"line element marks", Con<Consumo>([](Consumo& c) { c.ActivarMarcasElemento(0x4000); })},
  };
  return casos;
}

}  // namespace

// Each case stored and read back (through the record reader and the record applied to a new
// object) writes the same bytes and answers the same members, set or left as made.
TEST(MiembrosApartados, EachMemberIsStoredAndReadBackWhetherSetOrAsMade) {
  for (const Caso& caso : Casos()) {
    SCOPED_TRACE(caso.nombre);
    PtObject* o = caso.crear();
    const pt::ClassDef& clase = o->GetClassDef();
    const std::string bytes = ptdb::EncodeObject(*o);
    PtObject* leido = nullptr;
    ASSERT_EQ(ptdb::ReadStoredObject(bytes, &clase, nullptr, leido), pt::kOk);
    ptdb::Record registro;
    ASSERT_TRUE(ptdb::Decode(bytes, registro));
    PtObject* aplicado = clase.factory();
    ptdb::ApplyRecord(*aplicado, registro, nullptr);
    for (PtObject* otro : {leido, aplicado}) {
      EXPECT_EQ(ptdb::EncodeObject(*otro), bytes);
      EXPECT_EQ(Miembros(*otro), Miembros(*o));
      otro->Forget();
    }
    o->Forget();
  }
}

// The members as made are those of an object whose members were never written.
TEST(MiembrosApartados, MembersNeverWrittenReadAsMade) {
  PartidaPrecio partida;
  EXPECT_EQ(partida.FactorGuardado(), 1.0);
  EXPECT_EQ(partida.Acumulado1().Decimales(), Dinero().Decimales());
  Proceso proceso;
  EXPECT_EQ(proceso.TotalDesglose().Decimales(), Proceso::kDecimalesPrecio);
  EXPECT_TRUE(proceso.ObtenerCodigo().IsEmpty());
  Consumo linea;
  EXPECT_EQ(linea.Valor(0), 0.0);
  EXPECT_EQ(linea.ImporteAcumulado().Decimales(), 2);
}

namespace {
struct Bloque {
  double cifra = 1.0;
  PtString texto;
};
}  // namespace

// A copy takes a block of its own: writing either one later leaves the other as it was.
TEST(MiembrosApartados, ACopiedBlockIsTheCopysOwn) {
  const Turno dueno;
  Apartados<Bloque> original;
  original.Poner(dueno, &Bloque::cifra, 2.0);
  Apartados<Bloque> copia(original);
  copia.Poner(dueno, &Bloque::cifra, 3.0);
  EXPECT_EQ(original.Leidos().cifra, 2.0);
  original.Poner(dueno, &Bloque::texto, PtString("x"));
  EXPECT_TRUE(copia.Leidos().texto.IsEmpty());

  Apartados<Bloque> asignado;
  asignado = original;
  asignado.Poner(dueno, &Bloque::texto, PtString("y"));
  EXPECT_EQ(original.Leidos().texto.Narrow(), "x");
  // Writing the value as made into an object without a block makes none.
  Apartados<Bloque> sinBloque;
  sinBloque.Poner(dueno, &Bloque::cifra, 1.0);
  EXPECT_EQ(sinBloque.Bloque(), nullptr);
}
