// Prices: construction, assignment that keeps decimals, the element operations of the price sets.
#include "bank/precio.h"

#include <gtest/gtest.h>

#include <array>
#include <new>

#include "bank/conjuntos_precio.h"

namespace {

// Checks a price's amount through CopiarDinero, its own decimals and its date; the date defaults
// to an empty PtDate.
void EsperarPrecio(const Precio& p, double valor, int decimales, const PtDate& fecha = PtDate()) {
  EXPECT_DOUBLE_EQ(CopiarDinero(p).Valor(), valor);
  EXPECT_EQ(p.Decimales(), decimales);
  EXPECT_EQ(p.Fecha(), fecha);
}

TEST(PrecioTest, ConstructionAndAssignmentFollowTheDecimalsOfTheAmount) {
  // A default price is 0 with 2 decimals and no date.
  EsperarPrecio(Precio(), 0.0, 2);
  EXPECT_TRUE(Precio().Fecha().IsEmpty());

  // Built with 2 decimals, 3.14159 is not rounded; an equal value changes nothing; another rounds.
  Precio pi(Dinero(3.14159, 5), 2);
  EsperarPrecio(pi, 3.14159, 2);
  pi.AsignarImporte(Dinero(3.14159, 5));
  EsperarPrecio(pi, 3.14159, 2);
  pi.AsignarImporte(Dinero(2.71828, 5));
  EsperarPrecio(pi, 2.72, 2);

  // Assigning takes the other's decimals first, so nothing is lost; the date comes along.
  const PtDate fecha(1, 2, 2024);
  Precio cuatro(Dinero(1.2345, 4), fecha);
  Precio dos(Dinero(9.99, 2));
  dos = cuatro;
  EsperarPrecio(dos, 1.2345, 4, fecha);
  dos.PonerDecimales(1);
  EsperarPrecio(dos, 1.2345, 1, fecha);  // no rounding
  // 1.2345 x 2 = 2.469, rounded to the 1 decimal now set, gives 2.5.
  dos.Multiplicar(2.0);
  EsperarPrecio(dos, 2.5, 1, fecha);

  // Packed dates read their year in the century window.
  EXPECT_EQ(Precio(Dinero(), FechaNumerica(25, 12, 2023)).Fecha(), PtDate(25, 12, 2023));
  // The two dates sit on either side of the century change, and both read back with their full
  // year.
  EXPECT_EQ(Precio(Dinero(), FechaNumerica(31, 12, 1999)).Fecha(), PtDate(31, 12, 1999));
  // Without an explicit count, the price takes the amount's 1 decimal and an empty date.
  EsperarPrecio(Precio(Dinero(7.5, 1)), 7.5, 1);
}

TEST(PrecioTest, ElementOperationsRepeatOneSourceOrCopyEachAndNeverOrder) {
  const std::array<Precio, 3> fuente = {Precio(Dinero(1.0, 0), PtDate(1, 1, 2001)),
                                        Precio(Dinero(2.25, 2), PtDate(2, 2, 2002)),
                                        Precio(Dinero(3.125, 3), PtDate(3, 3, 2003))};
  // This is raw aligned storage, so the operations below construct and destroy the prices; each
  // Construir or ConstruirCopia must be matched by a Destruir before the memory is reused or
  // released.
  alignas(Precio) unsigned char memoria[3 * sizeof(Precio)];
  auto* elementos = reinterpret_cast<Precio*>(memoria);

  // With the flag true, the single source fuente[1] is repeated into all three slots; Asignar with
  // false then copies slot by slot.
  OperacionesElementosPrecio::ConstruirCopia(elementos, &fuente[1], 3, true);
  for (int i = 0; i < 3; ++i) EsperarPrecio(elementos[i], 2.25, 2, PtDate(2, 2, 2002));
  OperacionesElementosPrecio::Asignar(elementos, fuente.data(), 3, false);
  for (int i = 0; i < 3; ++i) EsperarPrecio(elementos[i], CopiarDinero(fuente[i]).Valor(), fuente[i].Decimales(),
                                            fuente[i].Fecha());
  OperacionesElementosPrecio::Destruir(elementos, 3);
  OperacionesElementosPrecio::Construir(elementos, 3);
  EsperarPrecio(elementos[2], 0.0, 2);
  OperacionesElementosPrecio::Destruir(elementos, 3);

  // Comparar answers 0 even for unequal prices, so Ordenar keeps the appended reverse order and
  // slot i holds fuente[2 - i].
  EXPECT_EQ(OperacionesElementosPrecio::Comparar(fuente[0], fuente[2]), 0);
  PrecioLSet lista;
  for (int i = 2; i >= 0; --i) lista.Append(fuente[static_cast<size_t>(i)]);
  lista.Ordenar();
  Precio leido;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(lista.Get(leido, i), 0);
    EsperarPrecio(leido, CopiarDinero(fuente[static_cast<size_t>(2 - i)]).Valor(),
                  fuente[static_cast<size_t>(2 - i)].Decimales(), fuente[static_cast<size_t>(2 - i)].Fecha());
  }

  // Arrays of sets copy every price with its own decimals.
  auto copias = ConjuntosPrecio<PrecioLSet>(2, lista);
  // Slot 2 of each copy holds fuente[0], because the list was filled in reverse.
  ASSERT_EQ(copias.size(), 2u);
  ASSERT_EQ(copias[1].Get(leido, 2), 0);
  EsperarPrecio(leido, 1.0, 0, PtDate(1, 1, 2001));
  // The two empty sets take copies of copias, so slot 0 holds fuente[2] with its 3 decimals.
  auto vacias = ConjuntosPrecio<PrecioLSet>(2);
  AsignarConjuntosPrecio<PrecioLSet>(vacias, std::span<const PrecioLSet>(copias));
  ASSERT_EQ(vacias[0].Get(leido, 0), 0);
  EsperarPrecio(leido, 3.125, 3, PtDate(3, 3, 2003));
}

}  // namespace
