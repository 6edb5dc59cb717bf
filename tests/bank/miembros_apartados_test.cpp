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

std::string TextoDinero(const Dinero& d) {
  return std::to_string(d.Valor()) + "/" + std::to_string(d.Decimales());
}

std::string LosMiembros(PtObject& o) {
  if (auto* p = dynamic_cast<PartidaPrecio*>(&o))
    return std::to_string(p->CantidadGuardada1()) + "|" + std::to_string(p->CantidadGuardada2()) + "|" +
           std::to_string(p->CantidadGuardada3()) + "|" + std::to_string(p->ImporteGuardado2()) + "|" +
           std::to_string(p->ImporteGuardado3()) + "|" + TextoDinero(p->Acumulado1()) + "|" +
           TextoDinero(p->Acumulado2()) + "|" + TextoDinero(p->Acumulado3()) + "|" +
           std::to_string(p->FactorGuardado());
  if (auto* p = dynamic_cast<Proceso*>(&o))
    return p->ObtenerCodigo().Narrow() + "|" + p->ObtenerTexto().Narrow() + "|" +
           std::to_string(p->Cantidad()) + "|" + std::to_string(p->Tiempo().ToInt()) + "|" +
           TextoDinero(p->TotalDesglose());
  auto& c = dynamic_cast<Consumo&>(o);
  std::string s = std::to_string(c.Tiempo().ToInt()) + "|" + TextoDinero(c.ImporteAcumulado()) + "|" +
                  std::to_string(c.MarcasElemento()) + "|" + std::to_string(c.Indicador()) + "|" +
                  std::to_string(c.Factor());
  for (int k = 0; k < 5; ++k) s += "|" + std::to_string(c.Valor(k));
  return s;
}

struct CasoApartado {
  const char* nombre;
  std::function<PtObject*()> crear;
};

template <class T>
std::function<PtObject*()> Nuevo(std::function<void(T&)> poner) {
  return [poner] {
    auto* o = new T();
    poner(*o);
    return o;
  };
}

const std::vector<CasoApartado>& CasosApartados() {
  static const std::vector<CasoApartado> casos{
      {"item as made", Nuevo<PartidaPrecio>([](PartidaPrecio&) {})},
      {"item quantity 1", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerCantidadGuardada1(2.5); })},
      {"item quantity 2", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerCantidad2(3.25); })},
      {"item quantity 3", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerCantidadGuardada3(-1.0); })},
      {"item amount 3", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerImporteGuardado3(7.0); })},
      {"item running total 1",
       Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerAcumulado1(Dinero(12.345, 3)); })},
      {"item running total 2 rounded to its own decimals",
       Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerImporteAcumulado2(Dinero(1.236, 3)); })},
      {"item factor 1 written again", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerFactor(1.0); })},
      // The level then holds only defaults: it is read back through the defaults' path.
      {"item factor 0", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerFactor(0.0); })},
      {"item factor -0", Nuevo<PartidaPrecio>([](PartidaPrecio& p) { p.PonerFactor(-0.0); })},
      {"process as made", Nuevo<Proceso>([](Proceso&) {})},
      {"process code and text",
       Nuevo<Proceso>([](Proceso& p) { p.AsignarCodigo("P1"), p.AsignarTexto("uno"); })},
      {"process wide empty code",
       Nuevo<Proceso>([](Proceso& p) { p.AsignarCodigo(PtString(std::u16string())); })},
      {"process time", Nuevo<Proceso>([](Proceso& p) { p.AsignarTiempo(PtTime::FromInt(1020304)); })},
      {"process breakdown total", Nuevo<Proceso>([](Proceso& p) { p.AsignarTotalDesglose(Dinero(4.5, 2)); })},
      {"line as made", Nuevo<Consumo>([](Consumo&) {})},
      {"line factor 0", Nuevo<Consumo>([](Consumo& c) { c.AsignarFactor(0.0); })},
      {"line kept amount", Nuevo<Consumo>([](Consumo& c) { c.AsignarImporte(Dinero(3.5, 2)); })},
      {"line indicator", Nuevo<Consumo>([](Consumo& c) { c.AsignarIndicador(true); })},
      {"line values", Nuevo<Consumo>([](Consumo& c) { c.PonerValor(Dinero(2.5, 2), 2); })},
      {"line element marks", Nuevo<Consumo>([](Consumo& c) { c.ActivarMarcasElemento(0x4000); })},
  };
  return casos;
}

}  // namespace

// Each case stored and read back (through the record reader and the record applied to a new
// object) writes the same bytes and answers the same members, set or left as made.
TEST(MiembrosApartados, EachMemberIsStoredAndReadBackWhetherSetOrAsMade) {
  for (const CasoApartado& caso : CasosApartados()) {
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
      EXPECT_EQ(LosMiembros(*otro), LosMiembros(*o));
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
struct BloquePrueba {
  double cifra = 1.0;
  PtString texto;
};
}  // namespace

// A copy takes a block of its own: writing either one later leaves the other as it was.
TEST(MiembrosApartados, ACopiedBlockIsTheCopysOwn) {
  Apartado<BloquePrueba> original;
  original.Poner(&BloquePrueba::cifra, 2.0);
  Apartado<BloquePrueba> copia(original);
  copia.Poner(&BloquePrueba::cifra, 3.0);
  EXPECT_EQ(original.Leer().cifra, 2.0);
  original.Poner(&BloquePrueba::texto, PtString("x"));
  EXPECT_TRUE(copia.Leer().texto.IsEmpty());

  Apartado<BloquePrueba> asignado;
  asignado = original;
  asignado.Poner(&BloquePrueba::texto, PtString("y"));
  EXPECT_EQ(original.Leer().texto.Narrow(), "x");
  // Writing the value as made into an object without a block makes none; writing the type's
  // default over a made value that differs from it makes one.
  Apartado<BloquePrueba> sinBloque;
  sinBloque.Poner(&BloquePrueba::cifra, 1.0);
  EXPECT_FALSE(sinBloque.Hecho());
  sinBloque.Poner(&BloquePrueba::cifra, 0.0);
  EXPECT_TRUE(sinBloque.Hecho());
  EXPECT_EQ(sinBloque.Leer().cifra, 0.0);
}
