// The parametric tests' fixture and description.
#include "tests/specs/parametrico_prueba.h"

#include "calculator/calculadora.h"
#include "calculator/expresion.h"
#include "core/globales.h"

// SetUp only delegates; all of this fixture's extra work happens in TearDown.
void ParametricoTest::SetUp() { BancoTest::SetUp(); }

// The calculator settings are process-wide, so a test that changes them would affect later tests.
// They are put back before the bank fixture's own tear down runs.
void ParametricoTest::TearDown() {
  PonerModoAplicacion(0);
  Calculadora::PonerMostrarErrores(true);
  PonerVentanaErrorExpresion(nullptr);
  BancoTest::TearDown();
}

void LlenarDescripcion(ConceptoParametrico& c) {
  c.AsignarResumenConcepto("Viga de hormig\xF3n");  // "ó"
  c.AsignarUnidad("m");
  c.AsignarComentario("Comentario de prueba");
  c.AsignarComercial("Marca comercial");
  c.AsignarResumen("Elemento $A con acero $G (%A%G)");
  c.AsignarTextoParametrico("Texto: $A, $B, $C");
  c.AsignarClaves("$A");
  c.AsignarTextoPliego("Pliego %A");
  c.AsignarTextoAdicional("Adicional $F");
  c.AnadirParametro("TIPO");
  // Backslashes separate the options, and each list ends with one. This list gives three options,
  // and the second keeps its escaped double quote inside the option text.
  c.AnadirOpciones("Pilar\\Viga 12\" de ancho\\Losa\\");
  c.AnadirParametro("ACABADO");
  c.AnadirOpciones("Visto\\Revestido\\");
  c.AnadirParametro("CEMENTO");
  c.AnadirOpciones("CEM I\\CEM II\\");
  c.AnadirParametro("ARIDO");
  c.AnadirOpciones("Rodado\\Machaqueo\\");
  c.AnadirParametro("CONTROL");
  c.AnadirOpciones("Normal\\Intenso\\");
  c.AnadirParametro("ACERO");
  c.AnadirOpciones("!x B400\\!y B500\\");
  // BASE and FACTOR are defined before PRECIO, which uses both. For a "Losa" (A = 3) with B500
  // steel (G = 2): BASE = 100+10*3 = 130, FACTOR = 1+2/4 = 1.5, PRECIO = 130*1.5 = 195.
  c.AnadirDefinicion("BASE=100+10*%A");
  c.AnadirDefinicion("FACTOR=1+%G/4");
  c.AnadirDefinicion("PRECIO=BASE*FACTOR");
  c.AnadirLineaError("$E=\"Losa con acero B500\"");
  // The product of the two comparisons is nonzero only when A = 3 and G = 2, so only that
  // combination gets the message on the previous line.
  c.AnadirLineaError("%E=(%A=3)*(%G=2)");
  c.AnadirLineaDescomposicion("HA$C:0.5*%A");
  c.AnadirLineaDescomposicion("X$A:FACTOR");
  c.AnadirLineaDescomposicion("%CI:3");
  c.AsignarLineaPorcentaje("%:2*%A");
  c.AsignarLineaDosPuntos("PRECIO*1.5");
  c.AsignarExpresionCe("0.25*%A");
  c.AsignarExpresionECO2("1.5+%G");
  c.AsignarExpresionM("2.5");
  c.AsignarExpresionV("BASE/4");
  c.AsignarExpresionD("10/4");
  c.AsignarCadena10("BASE+0.5");
}

// Narrows each item of the list, in the list's own order.
std::vector<std::string> Textos(PtStringLSet& lista) {
  std::vector<std::string> textos;
  for (const PtString& t : lista.Items()) textos.push_back(t.Narrow());
  return textos;
}
