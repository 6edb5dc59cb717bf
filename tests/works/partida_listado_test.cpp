// The item's listing records: fixed widths in bytes, numbers without the point and independent of
// the locale, outside texts copied as data, "P07" cut every 77 characters, "P11" letters.
#include <clocale>
#include <string>

#include "tests/works/mediciones_prueba.h"

namespace {

class PartidaListadoTest : public MedicionesTest {
 protected:
  // Builds a peseta bank with a chapter and a unit whose codes and summary hold "%s" and "%n", so
  // every record must copy them as data; the unit's price is -12.5 and the item's quantity 1 is
  // 1234.5678.
  PartidaPrecio* Preparar(const std::string& texto, const std::string& nombre = "listado",
                          const char* resumen = "Resumen %s %n de la unidad que pasa de treinta caracteres") {
    base_ = CrearBase(nombre);
    GuardarBanco(base_, [](Banco& b) { b.PonerTipoMoneda(kMonedaPeseta); });
    auto* capitulo = Retener(Guardar(base_, new CapituloPresupuesto("C%s1")));
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo("U%n");
    unidad->AsignarUnidad("m2");
    unidad->AsignarResumen(resumen);
    unidad->AsignarTexto(PtString(texto));
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(-12.5, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    auto* p = Retener(Guardar(base_, new PartidaPrecio(capitulo, unidad)));
    p->PonerCantidad1(1234.5678);
    EXPECT_EQ(p->Store(0), 0);
    return p;
  }
};

TEST_F(PartidaListadoTest, RecordsKeepTheirWidthsAndWriteNumbersWithoutThePoint) {
  // A Spanish locale writes a comma as the decimal mark, so the expected records prove the number
  // formatting does not follow the locale.
  std::setlocale(LC_ALL, "es_ES.UTF-8");
  PartidaPrecio* p = Preparar("");
  const auto r = p->RegistrosListado("XXXresto", 6);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "P04resto");
  // Price -12.5 becomes 11 bytes "-0000012500" and quantity 1234.5678 becomes 12 bytes
  // "000001234568": three decimals, rounded, without the point. The summary is cut to its first 30
  // characters.
  EXPECT_EQ(r[1], std::string("P05") + "C%s1007        " + "U%n            " + "m2   " + "-0000012500" +
                      "000001234568" + "Resumen %s %n de la unidad que");
  std::setlocale(LC_ALL, "C");
}

TEST_F(PartidaListadoTest, ConceptTextsAreCutEverySeventySevenCharacters) {
  struct Caso {
    size_t largo;
    size_t registros;
  };
  // 154 characters fill exactly two "P07" records of 77 after the "P06" header (3 in all), 155
  // needs a fourth holding one character, and an empty text leaves only the header.
  for (const Caso& c : {Caso{154, 3}, Caso{155, 4}, Caso{0, 1}}) {
    SCOPED_TRACE(c.largo);
    // (A unit without text reads its summary: both empty here.)
    PartidaPrecio* p = Preparar(std::string(c.largo, 'a'), "listado" + std::to_string(c.largo), "");
    const auto r = p->RegistrosTextoListado("texto", 0);
    ASSERT_EQ(r.size(), c.registros);
    EXPECT_EQ(r[0], "P06C%s1001        texto");
    if (c.largo == 155) {
      EXPECT_EQ(r[3], "P07a");
    }
    if (c.largo == 154) {
      // A full record is the 3-byte prefix plus 77 characters.
      EXPECT_EQ(r[2].size(), 80u);
    }
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PartidaListadoTest, MeasurementLinesAreMarkedDOrS) {
  PartidaPrecio* p = Preparar("");
  Medicion* m = NuevaMedicion(1);
  NuevaLinea(m, {2, -1.25})->PonerComentario("%s linea");
  NuevaLinea(m, {}, LineaMedicion::kSubtotal);
  NuevaLinea(m, {}, LineaMedicion::kPorcentaje);
  p->AnadirMedicion(m);
  const auto r = p->RegistrosMedicionListado("x", 0);
  // One record comes before the three measurement lines.
  ASSERT_EQ(r.size(), 4u);
  // The comment is padded with spaces to its fixed width; 2 and -1.25 take 12 and 11 bytes with
  // three implied decimals.
  EXPECT_EQ(r[1], "P11D" + std::string("%s linea") + std::string(92, ' ') + "000000002000" + "-0000001250");
  EXPECT_EQ(r[2].substr(0, 4), "P11S");
  EXPECT_EQ(r[3].substr(0, 4), "P11D");  // not simple, but counted in the total
}

}  // namespace
