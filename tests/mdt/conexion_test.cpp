// Connections, nodes, cuts and coordinates: checks, figures, comparisons and rows.
#include "mdt/conexion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "ayudas_prueba.h"
#include "mdt/corte.h"
#include "mdt/eje.h"
#include "mdt/movimiento.h"

namespace {

TEST(MdtConexion, ChecksAndFigures) {
  auto troncal = std::make_shared<mdt::Eje>("TR", "Eje principal", 0, 1000, true);
  // The second flag of an Area marks a borrow pit, as OrigenEsPrestamo shows for a connection
  // leaving "P1".
  auto pozo = std::make_shared<mdt::Area>("P1", "Prestamo 1", false, true, false, false);
  // A distance of 0 is accepted and anything below it, such as -0.001, throws. The message is
  // matched on its start only, through rfind at 0.
  EXPECT_NO_THROW(mdt::Conexion(pozo, troncal, "C", "", 0, 0, 0, false));
  EXPECT_EQ(TextoHastaLinea([&] {
              mdt::Conexion(pozo, troncal, "C", "", 0, 0, -0.001, false);
            }).rfind("La distancia no puede ser menor que ", 0),
            0U);
  mdt::Conexion c(troncal, pozo, std::string("C1"), std::string("t"), 100, 0, 350, false);
  // The setter keeps the constructor's rule.
  EXPECT_THROW(c.SetDistancia(-3), std::domain_error);
  // The rejected value leaves the distance at 350.
  EXPECT_EQ(c.GetDistancia(), 350.0);
  // 249.5 gives the whole distance 250, and 0.4 gives 0.
  for (const auto& [distancia, entera] : {std::pair{249.5, 250}, std::pair{0.4, 0}}) {
    c.SetDistancia(distancia);
    EXPECT_EQ(c.GetDistanciaEntera(), entera) << distancia;
  }
  c.SetDistancia(2000);
  EXPECT_DOUBLE_EQ(c.GetDistanciaPorFactor(), 3.73);
  const mdt::Conexion alTroncal(pozo, troncal, "C", "", 0, 250, 10, false);
  // The relative position is the destination station over the axis length: 250 on an axis from 0
  // to 1000 gives 0.25. Between two areas there is no axis, and the position is 0.
  EXPECT_EQ(alTroncal.GetPosicionRelativa(), 0.25);
  EXPECT_TRUE(alTroncal.OrigenEsPrestamo());
  auto otroPozo = std::make_shared<mdt::Area>("P2", "Prestamo 2", false, true, false, false);
  EXPECT_EQ(mdt::Conexion(pozo, otroPozo, "C", "", 0, 250, 10, false).GetPosicionRelativa(), 0.0);
  // The destination node carries the axis code and the connection's destination station.
  EXPECT_EQ(alTroncal.GetNodoDestino().GetCodigo(), "TR");
  EXPECT_EQ(alTroncal.GetNodoDestino().GetEstacion(), 250);
  // A default-constructed connection has the text "pruebas".
  EXPECT_EQ(mdt::Conexion().GetTexto(), "pruebas");
}

TEST(MdtConexion, SameConnectionIgnoresCodeTextAndDistance) {
  auto a = std::make_shared<mdt::Area>("A", "A", false, false, false, false);
  auto b = std::make_shared<mdt::Area>("B", "B", false, false, false, false);
  const mdt::Conexion uno(a, b, "C1", "x", 10, 20, 5, false);
  // The same origin, destination and both stations make the same connection, whatever the code,
  // text, distance and flag. Swapping the ends or changing a station does not.
  EXPECT_TRUE(mdt::MismaConexion(uno, mdt::Conexion(a, b, "C2", "y", 10, 20, 99, true)));
  EXPECT_FALSE(mdt::MismaConexion(uno, mdt::Conexion(b, a, "C1", "x", 10, 20, 5, false)));
  EXPECT_FALSE(mdt::MismaConexion(uno, mdt::Conexion(a, b, "C1", "x", 10, 21, 5, false)));
}

TEST(MdtConexion, RowOfTheTextModel) {
  auto tr = std::make_shared<mdt::Area>("TR", "Troncal", true, false, false, false);
  auto p1 = std::make_shared<mdt::Area>("P1", "Prestamo", false, true, false, false);
  std::ostringstream salida;
  mdt::Conexion(tr, p1, "C", "", 100, 0, 350, false).EscribirFila(salida);
  // The row fields are origin code, origin station, destination code, destination station and
  // distance, with numbers in six decimals. A null origin leaves its code field empty.
  EXPECT_EQ(salida.str(), "|TR|100.000000|P1|0.000000|350.000000");
  std::ostringstream sinArea;
  mdt::Conexion({}, p1, "C", "", 1500, 0, 0, false).EscribirFila(sinArea);
  EXPECT_EQ(sinArea.str(), "||1500.000000|P1|0.000000|0.000000");
}

TEST(MdtNodo, ChecksAndComparisons) {
  EXPECT_EQ(TextoHastaLinea([] { mdt::Nodo("", 1); }),
            "El codigo no puede ser la cadena vacia. Archivo: conexion.cpp");
  // The same code and station make the same node.
  const mdt::Nodo a("A", 10), b("B", 5), a20("A", 20);
  EXPECT_TRUE(mdt::MismoNodo(a, mdt::Nodo("A", 10)));
  EXPECT_FALSE(mdt::MismoNodo(a, a20));
  EXPECT_TRUE(mdt::NodoMenor(a, a20));
  // The greater code with the smaller station: neither comes first.
  EXPECT_FALSE(mdt::NodoMenor(a, b));
  EXPECT_FALSE(mdt::NodoMenor(b, a));
  // Adding the same node twice keeps both entries in the path.
  mdt::Movimiento m("D1_10", "T1_20", nullptr);
  m.AgregarNodo(a);
  m.AgregarNodo(a);
  EXPECT_EQ(m.GetCamino().size(), 2U);
  EXPECT_EQ(m.GetCantidad(), 1.0);
  EXPECT_EQ(m.GetDistancia(), 1);
  EXPECT_EQ(m.GetSegundoValor(), 0.0);
  EXPECT_EQ(m.GetValorReal(), 0.0);
  EXPECT_EQ(m.GetPeriodo(), -1);
  EXPECT_TRUE(m.GetIndicador6());
  const mdt::Movimiento copia(m);
  EXPECT_EQ(copia.GetCamino().front(), m.GetCamino().front());
  // Once the destination is direct, clearing indicator 6 has no effect.
  m.SetIndicadorDestinoDirecto(true);
  m.SetIndicador6(false);
  EXPECT_TRUE(m.GetIndicador6());
}

TEST(MdtCorte, ChecksOrderAndRow) {
  auto eje = std::make_shared<mdt::Eje>("E-1", "Eje 1", 0, 1000, false);
  const ZafDateData enero(2026, 1, 10), febrero(2026, 2, 1);
  // A station of 0 throws here, unlike for a coordinate, and so does an end date before the start;
  // equal dates are accepted.
  EXPECT_EQ(TextoHastaLinea([&] { mdt::Corte("C", "", eje, 0, enero, febrero); }),
            "La estacion no puede ser cero. Archivo: corte.cpp");
  EXPECT_EQ(TextoHastaLinea([&] { mdt::Corte("C", "", eje, 5, febrero, enero); }),
            "Tiempo de inicio no puede ser despues que tiempo fin. Archivo: corte.cpp");
  const mdt::Corte corte("C", "", eje, 250, enero, enero);
  EXPECT_EQ(corte.GetEje(), eje.get());
  std::ostringstream salida;
  corte.EscribirFila(salida);
  EXPECT_EQ(salida.str(), "|E-1|250");
  // Comparing by station ignores code and dates.
  EXPECT_TRUE(mdt::MayorOIgualEstacion(corte, mdt::Corte("B", "", eje, 250, enero, febrero)));
  // MenorCodigo looks at the codes only, so "B" at station 1 comes before "C" at 250.
  EXPECT_TRUE(mdt::MenorCodigo(mdt::Corte("B", "", eje, 1, enero, febrero), corte));
  // The cut does not keep the axis alive: once the last shared_ptr is reset, it reports null.
  eje.reset();
  EXPECT_EQ(corte.GetEje(), nullptr);
}

TEST(MdtCoordenada, ChecksAndComparisons) {
  // A coordinate accepts station 0 and rejects negatives. Equality and order look at the station
  // alone, and GetValor1 returns the fourth argument.
  EXPECT_NO_THROW(Coordenada(0, 1, 2, 3, 4));
  EXPECT_EQ(TextoHastaLinea([] { Coordenada(-1, 1, 2, 3, 4); }),
            "La estacion no puede ser menor que 0. Archivo: corte.cpp");
  EXPECT_TRUE(Coordenada(5, 0, 0, 0, 0) == Coordenada(5, 9, 9, 1, 1));
  EXPECT_TRUE(Coordenada(4, 0, 0, 0, 0) < Coordenada(5, 0, 0, 0, 0));
  EXPECT_EQ(Coordenada(1, 0, 0, 0.5F, 0).GetValor1(), 0.5);
}

}  // namespace
