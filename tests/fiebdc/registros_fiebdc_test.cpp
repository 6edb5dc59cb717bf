/*
 * Checks the FIEBDC record types. Numeric texts read the same under a Spanish locale as under "C":
 * leading blanks are skipped, reading stops after a decimal number with optional exponent, and
 * infinities, NaN, hexadecimal and overflowing values give 0. New records start uncalculated and
 * lines are numbered from 0 as added. Copies keep figures but drop measurement lines and comments.
 * Growing and moved lists keep each line's measurement lines, and concepts compare by code alone.
 */
#include "fiebdc/registros_fiebdc.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(RegistrosFiebdcTest, NumbersAreReadAsTheCLibraryReadsThemWhateverTheLocale) {
  std::setlocale(LC_ALL, "es_ES.UTF-8");  // where installed, atof would read "12,50" as 12.5
  struct Caso {
    const char* texto;
    double valor;
  } casos[] = {
      {"12,50", 12}, {"", 0},    {"  7.25abc", 7.25}, {"-3", -3},   {"1e2", 100}, {".5", 0.5},
      {"inf", 0},    {"nan", 0}, {"0x10", 0},         {"1e999", 0}, {"abc", 0},
  };
  // Every numeric field goes through the same reading: the concept's file price, a decomposition
  // line's factor and yield, and a measurement line's units and height.
  for (const Caso& caso : casos) {
    EXPECT_EQ(ConceptoFiebdc("A", "m", "Resumen", caso.texto, ConceptoUnidad).PrecioFichero(), caso.valor)
        << caso.texto;
    const LineaDescompuestoFiebdc linea("B", caso.texto, caso.texto);
    EXPECT_EQ(linea.Factor(), caso.valor) << caso.texto;
    EXPECT_EQ(linea.Rendimiento(), caso.valor) << caso.texto;
    // The kind "2,5" is read up to the comma, as 2.
    const LineaMedicionFiebdc medicion("2,5", "", caso.texto, caso.texto, caso.texto, caso.texto);
    EXPECT_EQ(medicion.Tipo(), 2) << caso.texto;
    EXPECT_EQ(medicion.Unidades(), caso.valor) << caso.texto;
    EXPECT_EQ(medicion.Altura(), caso.valor) << caso.texto;
  }
  // Puts the C locale back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(RegistrosFiebdcTest, NewRecordsStartUncalculated) {
  const ConceptoFiebdc concepto("C01", "", "Cap\xEDtulo", "", ConceptoCapitulo);  // Capítulo
  EXPECT_EQ(concepto.PrecioCalculado(), 0);
  EXPECT_EQ(concepto.PrecioFichero(), 0);
  EXPECT_EQ(concepto.Tipo(), ConceptoCapitulo);
  EXPECT_EQ(concepto.Lineas().Numero(), 0);
  const ConceptoFiebdc vacio;
  EXPECT_EQ(vacio.Tipo(), 10009);
  EXPECT_EQ(vacio.Codigo(), "");

  const LineaMedicionFiebdc medicion("", "comentario", "", "", "", "");
  EXPECT_EQ(medicion.Unidades(), 0);
  // A partial of -1 is what a line not yet calculated holds, for measurement and decomposition
  // lines alike and whatever factor and yield.
  EXPECT_EQ(medicion.ParcialCalculado(), -1);
  EXPECT_EQ(LineaDescompuestoFiebdc().ParcialCalculado(), -1);
  EXPECT_EQ(LineaDescompuestoFiebdc("A", "1", "2").ParcialCalculado(), -1);
}

TEST(RegistrosFiebdcTest, LinesAreNumberedInTheOrderAdded) {
  ConceptoFiebdc concepto("U01", "m3", "Unidad", "10", ConceptoUnidad);
  for (const char* codigo : {"A", "B", "C"})
    EXPECT_TRUE(concepto.AnadirLinea(LineaDescompuestoFiebdc(codigo, "1", "1")));
  ASSERT_EQ(concepto.Lineas().Numero(), 3);
  // Each line's number is its place in the order added, counted from 0.
  EXPECT_EQ(concepto.Lineas()[2].NumeroLinea(), 2);
  EXPECT_EQ(concepto.Lineas()[2].CodigoComponente(), "C");

  LineaDescompuestoFiebdc& linea = concepto.Lineas()[1];
  // Measurement lines are numbered the same way within their decomposition line.
  for (int i = 0; i < 3; ++i) linea.AnadirMedicion(LineaMedicionFiebdc("", "c", "1", "", "", ""));
  EXPECT_EQ(linea.Mediciones()[2].NumeroLinea(), 2);
}

TEST(RegistrosFiebdcTest, CopiesLeaveMeasurementLinesAndCommentsBehind) {
  ConceptoFiebdc concepto("U01", "m3", "Unidad", "10", ConceptoUnidad);
  concepto.AnadirLinea(LineaDescompuestoFiebdc("A", "1", "2"));
  LineaDescompuestoFiebdc& enLista = concepto.Lineas()[0];
  enLista.AnadirMedicion(LineaMedicionFiebdc("1", "planta baja", "2", "3", "", ""));
  enLista.PonerParcialCalculado(6);
  // A line handed over whole keeps its comment; the list's own line keeps its measurement lines.
  ASSERT_EQ(enLista.Mediciones().Numero(), 1);
  EXPECT_EQ(enLista.Mediciones()[0].Comentario(), "planta baja");

  // A line built as a copy takes its code, yield and computed partial but none of its measurement
  // lines; the source keeps them.
  const LineaDescompuestoFiebdc copia(enLista);
  EXPECT_EQ(copia.Mediciones().Numero(), 0);
  EXPECT_EQ(copia.CodigoComponente(), "A");
  EXPECT_EQ(copia.Rendimiento(), 2);
  EXPECT_EQ(copia.ParcialCalculado(), 6);
  EXPECT_EQ(enLista.Mediciones().Numero(), 1);

  LineaDescompuestoFiebdc asignada("Z", "5", "5");
  asignada.AnadirMedicion(LineaMedicionFiebdc("", "propia", "", "", "", ""));
  // Assignment takes the other line's figures but keeps the target's own measurement line.
  asignada = enLista;
  EXPECT_EQ(asignada.CodigoComponente(), "A");
  ASSERT_EQ(asignada.Mediciones().Numero(), 1);
  EXPECT_EQ(asignada.Mediciones()[0].Comentario(), "propia");

  const LineaMedicionFiebdc& medicion = enLista.Mediciones()[0];
  // A copied measurement line drops its comment; an assigned one keeps its own comment and takes
  // the figures.
  const LineaMedicionFiebdc medicionCopiada(medicion);
  EXPECT_EQ(medicionCopiada.Comentario(), "");
  EXPECT_EQ(medicionCopiada.Longitud(), 3);
  LineaMedicionFiebdc medicionAsignada("", "suya", "", "", "", "");
  medicionAsignada = medicion;
  EXPECT_EQ(medicionAsignada.Comentario(), "suya");
  EXPECT_EQ(medicionAsignada.Unidades(), 2);
  // A copied line added to a decomposition line has no comment.
  enLista.AnadirMedicion(medicion);
  EXPECT_EQ(enLista.Mediciones()[1].Comentario(), "");

  // A concept's copy, built or assigned, and its decomposition's copy carry no measurement lines.
  const ConceptoFiebdc copiado(concepto);
  EXPECT_EQ(copiado.Codigo(), "U01");
  ASSERT_EQ(copiado.Lineas().Numero(), 1);
  EXPECT_EQ(copiado.Lineas()[0].Mediciones().Numero(), 0);
  // Descomposicion gives the lines without their measurement lines, while Lineas still has the two
  // added above.
  EXPECT_EQ(concepto.Descomposicion()[0].Mediciones().Numero(), 0);
  ConceptoFiebdc asignado("X", "", "", "", ConceptoOtro);
  asignado.AnadirLinea(LineaDescompuestoFiebdc("Y", "1", "1"));
  asignado.Lineas()[0].AnadirMedicion(LineaMedicionFiebdc("", "", "1", "", "", ""));
  // Assignment replaces the target's lines and their measurement lines with the source's lines,
  // bare; the source keeps its two.
  asignado = concepto;
  EXPECT_EQ(asignado.Codigo(), "U01");
  ASSERT_EQ(asignado.Lineas().Numero(), 1);
  EXPECT_EQ(asignado.Lineas()[0].CodigoComponente(), "A");
  EXPECT_EQ(asignado.Lineas()[0].Mediciones().Numero(), 0);
  EXPECT_EQ(concepto.Lineas()[0].Mediciones().Numero(), 2);
}

TEST(RegistrosFiebdcTest, ListsThatGrowKeepEveryLinesMeasurementLines) {
  ConceptoFiebdc concepto("U01", "m3", "Unidad", "10", ConceptoUnidad);
  // A hundred lines make the list grow while earlier lines already hold measurement lines.
  for (int i = 0; i < 100; ++i) {
    concepto.AnadirLinea(LineaDescompuestoFiebdc("A" + std::to_string(i), "1", "1"));
    concepto.Lineas()[i].AnadirMedicion(LineaMedicionFiebdc("", "l" + std::to_string(i), "1", "", "", ""));
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(concepto.Lineas()[i].Mediciones().Numero(), 1) << i;
    EXPECT_EQ(concepto.Lineas()[i].Mediciones()[0].Comentario(), "l" + std::to_string(i));
  }
  // Moving the concept keeps them too.
  ConceptoFiebdc movido(std::move(concepto));
  EXPECT_EQ(movido.Lineas()[99].Mediciones().Numero(), 1);
}

TEST(RegistrosFiebdcTest, ConceptsAreEqualByTheirCodeOnly) {
  // Equal by code despite different units, summaries, prices and kinds; the code comparison is
  // case-sensitive.
  EXPECT_EQ(ConceptoFiebdc("A1", "m", "uno", "1", ConceptoUnidad),
            ConceptoFiebdc("A1", "", "", "", ConceptoOtro));
  EXPECT_NE(ConceptoFiebdc("A1", "", "", "", ConceptoOtro), ConceptoFiebdc("a1", "", "", "", ConceptoOtro));
}

}  // namespace
