// The works classes' stored layout: every member comes back after a close and a reopen in another
// process; fresh objects show their defaults; each class answers its number and version and comes
// back as itself through its base's extent and lists.
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/works/obras_prueba.h"
#include "works/consulta_dinero.h"

namespace {

using EsquemaObrasTest = BancoTest;

// Fixed date and time; after reopening they are compared through ToInt.
PtDate Fecha() { return {14, 3, 2025}; }
PtTime Hora() { return {10, 20, 30}; }

// Amounts with 3 decimals, so a rounding to 2 on the way through storage would show up as a
// mismatch.
Dinero Tres(double valor) { return Dinero(valor, 3); }

// Converts the lists to vectors so EXPECT_EQ can compare them whole.
std::vector<double> Valores(const doubleLSet& lista) { return lista.Items(); }
std::vector<std::string> Textos(const PtStringLSet& lista) {
  std::vector<std::string> out;
  for (const PtString& s : lista.Items()) out.push_back(s.Narrow());
  return out;
}

// Stores one object of every class with every member set away from its default; run in the child.
void PoblarBase(PtBase* base) {
  // Unit and percentage are stored at once because later objects point to them; the rest are
  // stored in the final loop, after every link is set.
  auto* unidad = Guardar(base, new UnidadDeObra());
  unidad->AsignarCodigo("U1");
  unidad->Store(0);
  auto* porcentaje = Guardar(base, new Porcentaje());
  porcentaje->AsignarCodigo("%GG");
  porcentaje->Store(0);

  auto* sub1 = Guardar(base, new Presupuesto());
  sub1->PonerCodigo("SUB1");
  auto* sub2 = Guardar(base, new Presupuesto());
  sub2->PonerCodigo("SUB2");
  // A chapter takes its code in the constructor; C1, C2 and C3 are looked up by it after
  // reopening.
  auto* c1 = Guardar(base, new CapituloPresupuesto("C1"));
  auto* c2 = Guardar(base, new CapituloPresupuesto("C2"));
  auto* c3 = Guardar(base, new CapituloPresupuesto("C3"));

  auto* m1 = Guardar(base, new Medicion());
  auto* m2 = Guardar(base, new Medicion());
  m1->AsignarCodigo("M1");
  m2->AsignarCodigo("M2");
  auto* linea = Guardar(base, new LineaMedicion());
  auto* formula = Guardar(base, new LineaFormula());
  linea->AsignarCodigo("L1");
  linea->PonerComentario("comentario");
  linea->Valores().Append(1.5);
  linea->Valores().Append(2.5);
  linea->PonerMedicion(m1);
  // The flag value is only read back unchanged; its bits are not checked one by one.
  linea->PonerBanderas(0x1001);
  linea->PonerParcial(3.75);
  formula->AsignarCodigo("LF");
  formula->PonerFormula("a*b");
  formula->PonerMedicion(m1);

  // Measurement certifications are looked up by number, as MC1 and MC2.
  auto* mc1 = Guardar(base, new MedicionCertificacion());
  auto* mc2 = Guardar(base, new MedicionCertificacion());
  mc1->PonerNumero(1);
  mc2->PonerNumero(2);
  mc1->PonerFecha(Fecha());
  mc1->PonerValor(4.5);
  mc1->AnadirMedicion(m1);
  mc1->AnadirMedicion(m2);

  auto* cert1 = Guardar(base, new Certificacion());
  auto* cert2 = Guardar(base, new Certificacion());
  cert1->PonerNumero(7);
  cert2->PonerNumero(8);
  cert1->PonerFecha(Fecha());
  cert1->AsignarTexto("cert");
  cert1->PonerImporteGuardado1(Tres(1.111));
  cert1->PonerImporteGuardado2(Tres(2.222));
  cert1->PonerImporteGuardado3(Tres(3.333));
  cert1->PonerFactor(0.75);

  // An item on a unit takes the unit's code, so it is found as U1 after reopening; an item on a
  // budget takes that budget's code, as SUB1.
  auto* precio = Guardar(base, new PartidaPrecio(c1, unidad));
  precio->PonerCantidadCongelada(3.25);
  precio->PonerCantidadGuardada1(1.1);
  precio->PonerCantidadGuardada2(2.2);
  precio->PonerCantidadGuardada3(3.3);
  precio->PonerImporteGuardado1(4.4);
  precio->PonerImporteGuardado2(5.5);
  precio->PonerImporteGuardado3(6.6);
  precio->Mediciones()->Append(m1);
  precio->Mediciones()->Append(m2);
  precio->MedicionesCertificacion()->Append(mc1);
  precio->MedicionesCertificacion()->Append(mc2);
  precio->PonerAcumulado1(Tres(7.007));
  precio->PonerAcumulado2(Tres(8.008));
  precio->PonerAcumulado3(Tres(9.009));
  precio->PonerFactor(1.5);

  auto* referida = Guardar(base, new PartidaPresupuesto(c1, sub1));
  referida->PonerCantidadGuardada1(1.25);
  referida->PonerCantidadGuardada2(2.25);
  referida->PonerCantidadGuardada3(3.25);
  referida->PonerImporteGuardado1(Tres(1.001));
  referida->PonerImporteGuardado2(Tres(2.002));
  referida->PonerImporteGuardado3(Tres(3.003));
  referida->MedicionesCertificacion()->Append(mc1);
  referida->MedicionesCertificacion()->Append(mc2);
  referida->Mediciones()->Append(m2);
  referida->Mediciones()->Append(m1);
  referida->PonerFactor(2.5);
  referida->PonerTextoPropio("texto referida");

  // Making the lump sum to be justified on sub2 sets sub2's AlzadaAJustificar to 1, checked after
  // reopening.
  auto* aJustificar = Guardar(base, new PartidaAlzadaAJustificar(c1, sub2));
  aJustificar->PonerTextoPropio("texto a justificar");

  // Code __P is stored as !!P, while lookups still use __P.
  auto* budget = Guardar(base, new Presupuesto());
  auto* alzada = Guardar(base, new PartidaAlzada(budget));
  alzada->PonerCodigo("PA");
  alzada->AsignarCodigo("ALZ");
  alzada->AsignarResumen("resumen");
  alzada->AsignarTexto("texto");
  alzada->PonerPrecioGuardado(Tres(12.345));
  alzada->ConjuntoMedicionesCertificacion().Append(mc1);
  alzada->ConjuntoMedicionesCertificacion().Append(mc2);
  alzada->PonerCantidad1(2.0);
  alzada->PonerCantidad2(3.0);

  auto* enPorcentaje = Guardar(base, new PartidaPorcentaje(budget));
  enPorcentaje->PonerCodigo("PPC");
  enPorcentaje->PonerTextoPropio("propio");
  enPorcentaje->PonerPorcentaje(porcentaje);
  // Base 2 keeps its 3 decimals and base 3 stays unset, so its stored default is what comes back.
  enPorcentaje->PonerImporteBase(Tres(100.125));  // rounded to base 1's 2 decimals
  enPorcentaje->PonerBase2(Tres(200.125));

  m1->AsignarTexto("texto M1");
  m1->Titulos().Append("Unidades");
  m1->Titulos().Append("Largo");
  m1->Formulas().Append("valores(1)");
  m1->Formulas().Append("valores(2)");
  m1->Variables().Append("unidades");
  m1->Variables().Append("largo");
  m1->AnadirLinea(linea);
  m1->AnadirLinea(formula);
  m1->PonerTipo(3);
  m1->PonerPartida(precio);
  m1->PonerTotal(9.5);
  // The origin reference points to m2; nothing else in the database sets it.
  m1->ReferenciaOrigen().SetReference(m2);

  c1->AsignarTitulo("titulo C1");
  c1->AnadirSubcapitulo(c2);
  c1->AnadirSubcapitulo(c3);
  c1->AnadirPartida(precio);
  c1->AnadirPartida(referida);
  c1->Presupuestos().Append(sub1);
  c1->Presupuestos().Append(sub2);
  c1->PonerImporte1(Tres(1.5));
  c1->PonerImporte2(Tres(2.5));
  c1->PonerImporte3(Tres(3.5));
  c1->PonerOrden(7);
  c1->PonerFactor(2.5);
  c1->PonerRendimiento(0.5);
  c1->PonerValorEntero11(11);
  c1->PonerOrigen(c2);
  // Parent is set straight to c3 by reference, apart from the subchapter list, and comes back as
  // C3.
  c1->Padre().SetReference(c3);
  c1->PonerNivel(4);

  budget->PonerCodigo("__P");
  budget->PonerTitulo("titulo");
  budget->AsignarTexto("texto");
  budget->PonerValorPorcentajeCI(6.5F);
  budget->PonerFecha(Fecha());
  budget->PonerTextoContrata("contrata");
  budget->AnadirSubpresupuesto(sub1);
  budget->AnadirSubpresupuesto(sub2);
  budget->AnadirCapitulo(c1);
  budget->AnadirCapitulo(c2);
  budget->Partidas().Append(alzada);
  budget->Partidas().Append(enPorcentaje);
  budget->Certificaciones().Append(cert1);
  budget->Certificaciones().Append(cert2);
  budget->PonerImporte(Tres(10.001));
  budget->PonerSegundoImporte(Tres(11.001));
  budget->PonerTercerImporte(Tres(12.001));
  budget->PonerImportePesetasGuardado(Tres(13.001));
  // Four additional amounts, 21.001 to 24.001, one per index.
  for (int i = 0; i < 4; ++i) budget->PonerImporteAdicional(i, Tres(21.001 + i));
  budget->AsignarUnidad("m2");
  budget->PonerDecimales(5);
  budget->PonerTextoAuxiliar("auxiliar");
  budget->PonerFactor(1.25);
  budget->PonerCantidadProceso(2.5);
  budget->PonerCoeficiente(0.5);
  budget->PonerHora(Hora());
  // Member 14 is the frozen-quantities counter: no setter of its own; left at 0 here.

  for (Turno* t :
       std::vector<Turno*>{unidad, porcentaje, sub1,     sub2,        c1,     c2,     c3,
                           m1,     m2,         linea,    formula,     mc1,    mc2,    cert1,
                           cert2,  precio,     referida, aJustificar, budget, alzada, enPorcentaje}) {
    if (t->Store(0) != 0) ::_exit(2);
    t->Forget();
  }
}

// Runs `hijo` in a new process that starts from no open database; true when it ended with 0.
template <class Hijo>
bool TerminaBienEnOtroProceso(Hijo hijo) {
  // The child works on its own copy of the process and ends with _exit, which runs no atexit
  // handlers and flushes no stdio. A crash, a signal or _exit(2) all show as failure.
  const pid_t pid = ::fork();
  if (pid == 0) {
    hijo();
    DeinitPOET();
    ::_exit(0);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  // True only for a normal exit with status 0; a child killed by a signal fails the check.
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

TEST_F(EsquemaObrasTest, EveryMemberComesBackInAnotherProcess) {
  // The database is built and closed in the child, so everything read below comes from storage and
  // not from objects held in memory.
  ASSERT_TRUE(TerminaBienEnOtroProceso([] {
    PtBase* base = CrearBase("ida");
    PoblarBase(base);
    CerrarBase(base);
  }));
  PtBase* base = AbrirBase("ida");
  ASSERT_NE(base, nullptr);

  auto* p = Buscar<Presupuesto>(base, "__P");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CodigoGuardado(), "!!P");
  EXPECT_EQ(p->ObtenerTitulo(), "titulo");
  EXPECT_EQ(p->ObtenerTexto(), "texto");
  EXPECT_EQ(p->ValorPorcentajeCI(), 6.5F);
  EXPECT_EQ(p->Fecha().ToInt(), Fecha().ToInt());
  EXPECT_EQ(p->TextoContrata(), "contrata");
  // Lists come back in the order they were appended.
  EXPECT_EQ(Nombres(p->Subpresupuestos()), (std::vector<std::string>{"SUB1", "SUB2"}));
  EXPECT_EQ(Nombres(p->CapitulosPrimerNivel()), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(Nombres(p->Partidas()), (std::vector<std::string>{"PA", "PPC"}));
  // Certifications 7 and 8 are listed as C7 and C8.
  EXPECT_EQ(Nombres(p->Certificaciones()), (std::vector<std::string>{"C7", "C8"}));
  EXPECT_EQ(p->Importe(), Tres(10.001));
  EXPECT_EQ(p->SegundoImporte(), Tres(11.001));
  EXPECT_EQ(p->TercerImporte(), Tres(12.001));
  EXPECT_EQ(p->ImportePesetasGuardado(), Tres(13.001));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p->ImporteAdicional(i), Tres(21.001 + i)) << i;
  // The budget itself keeps 0; only sub2 was given a lump sum to be justified.
  EXPECT_EQ(p->AlzadaAJustificar(), 0);
  // The two unit accessors differ: Unidad answers the stored m2, ObtenerUnidad answers empty.
  EXPECT_EQ(p->Unidad(), "m2");
  EXPECT_EQ(p->ObtenerUnidad(), "");
  EXPECT_EQ(p->ObtenerDecimales(), 5);
  EXPECT_EQ(p->TextoAuxiliar(), "auxiliar");
  EXPECT_EQ(p->Factor(), 1.25);
  EXPECT_EQ(p->CantidadProceso(), 2.5);
  EXPECT_EQ(p->Coeficiente(), 0.5);
  EXPECT_EQ(p->Hora().ToInt(), Hora().ToInt());
  // No chapter range pointer comes back after reopening.
  EXPECT_EQ(p->PrimerCapituloRango(), nullptr);
  p->Forget();

  auto* sub2 = Buscar<Presupuesto>(base, "SUB2");
  ASSERT_NE(sub2, nullptr);
  EXPECT_EQ(sub2->AlzadaAJustificar(), 1);  // set by the lump sum to be justified
  sub2->Forget();

  auto* c1 = Buscar<CapituloPresupuesto>(base, "C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->ObtenerTitulo(), "titulo C1");
  EXPECT_EQ(Nombres(c1->Subcapitulos()), (std::vector<std::string>{"C2", "C3"}));
  // Items are listed by their own codes, which came from the unit and the referenced budget.
  EXPECT_EQ(Nombres(c1->Partidas()), (std::vector<std::string>{"U1", "SUB1"}));
  EXPECT_EQ(Nombres(c1->Presupuestos()), (std::vector<std::string>{"SUB1", "SUB2"}));
  EXPECT_EQ(c1->Importe1Guardado(), Tres(1.5));
  EXPECT_EQ(c1->Importe2Guardado(), Tres(2.5));
  EXPECT_EQ(c1->Importe3Guardado(), Tres(3.5));
  EXPECT_EQ(c1->Orden(), 7);
  EXPECT_EQ(c1->FactorGuardado(), 2.5);
  EXPECT_EQ(c1->RendimientoGuardado(), 0.5);
  EXPECT_EQ(c1->ValorEntero11(), 11);
  PtObject* origen = nullptr;
  // Get answers 0 on success and hands back a held object that must be released with Forget.
  ASSERT_EQ(c1->Origen().Get(origen), 0);
  EXPECT_EQ(Nombre(origen), "C2");
  origen->Forget();
  PtObject* padre = nullptr;
  ASSERT_EQ(c1->Padre().Get(padre), 0);
  EXPECT_EQ(Nombre(padre), "C3");
  padre->Forget();
  EXPECT_EQ(c1->NivelAlmacenado(), 4);
  c1->Forget();

  auto* precio = Buscar<PartidaPrecio>(base, "U1");
  ASSERT_NE(precio, nullptr);
  PtObject* capituloPadre = nullptr;
  ASSERT_EQ(precio->CapituloPadre().Get(capituloPadre), 0);
  EXPECT_EQ(Nombre(capituloPadre), "C1");
  capituloPadre->Forget();
  // This item was made on a chapter, so its budget parent stays invalid.
  EXPECT_TRUE(precio->PresupuestoPadre().IsInvalid());
  EXPECT_EQ(precio->CantidadCongeladaGuardada(), 3.25);
  EXPECT_EQ(precio->CantidadGuardada1(), 1.1);
  EXPECT_EQ(precio->CantidadGuardada2(), 2.2);
  EXPECT_EQ(precio->CantidadGuardada3(), 3.3);
  EXPECT_EQ(precio->ImporteGuardado1(), 4.4);
  EXPECT_EQ(precio->ImporteGuardado2(), 5.5);
  EXPECT_EQ(precio->ImporteGuardado3(), 6.6);
  EXPECT_EQ(Nombres(*precio->Mediciones()), (std::vector<std::string>{"M1", "M2"}));
  EXPECT_EQ(Nombres(*precio->MedicionesCertificacion()), (std::vector<std::string>{"MC1", "MC2"}));
  PtObject* unidad = nullptr;
  ASSERT_EQ(precio->ReferenciaUnidad().Get(unidad), 0);
  EXPECT_EQ(Nombre(unidad), "U1");
  unidad->Forget();
  EXPECT_EQ(precio->Acumulado1(), Tres(7.007));
  EXPECT_EQ(precio->Acumulado2(), Tres(8.008));
  EXPECT_EQ(precio->Acumulado3(), Tres(9.009));
  EXPECT_EQ(precio->FactorGuardado(), 1.5);
  precio->Forget();

  auto* referida = Buscar<PartidaPresupuesto>(base, "SUB1");
  ASSERT_NE(referida, nullptr);
  EXPECT_EQ(referida->CantidadGuardada1(), 1.25);
  EXPECT_EQ(referida->CantidadGuardada2(), 2.25);
  EXPECT_EQ(referida->CantidadGuardada3(), 3.25);
  EXPECT_EQ(referida->ImporteGuardado1(), Tres(1.001));
  EXPECT_EQ(referida->ImporteGuardado2(), Tres(2.002));
  EXPECT_EQ(referida->ImporteGuardado3(), Tres(3.003));
  PtObject* presupuesto = nullptr;
  ASSERT_EQ(referida->ReferenciaPresupuesto().Get(presupuesto), 0);
  EXPECT_EQ(Nombre(presupuesto), "SUB1");
  presupuesto->Forget();
  EXPECT_EQ(Nombres(*referida->MedicionesCertificacion()), (std::vector<std::string>{"MC1", "MC2"}));
  // M2 before M1, as appended; the list is not sorted.
  EXPECT_EQ(Nombres(*referida->Mediciones()), (std::vector<std::string>{"M2", "M1"}));
  EXPECT_EQ(referida->FactorGuardado(), 2.5);
  EXPECT_EQ(referida->TextoPropio(), "texto referida");
  referida->Forget();

  auto* aJustificar = Buscar<PartidaAlzadaAJustificar>(base, "SUB2");
  ASSERT_NE(aJustificar, nullptr);
  EXPECT_EQ(aJustificar->TextoPropio(), "texto a justificar");
  aJustificar->Forget();

  auto* alzada = Buscar<PartidaAlzada>(base, "PA");
  ASSERT_NE(alzada, nullptr);
  PtObject* presupuestoPadre = nullptr;
  ASSERT_EQ(alzada->PresupuestoPadre().Get(presupuestoPadre), 0);
  EXPECT_EQ(Nombre(presupuestoPadre), "__P");
  presupuestoPadre->Forget();
  EXPECT_EQ(alzada->ObtenerCodigo(), "ALZ");
  EXPECT_EQ(alzada->ObtenerResumen(), "resumen");
  EXPECT_EQ(alzada->ObtenerTexto(), "texto");
  EXPECT_EQ(alzada->PrecioGuardado(), Tres(12.345));
  EXPECT_EQ(Nombres(alzada->ConjuntoMedicionesCertificacion()), (std::vector<std::string>{"MC1", "MC2"}));
  EXPECT_EQ(alzada->Cantidad1(), 2.0);
  EXPECT_EQ(alzada->Cantidad2(), 3.0);
  alzada->Forget();

  auto* enPorcentaje = Buscar<PartidaPorcentaje>(base, "PPC");
  ASSERT_NE(enPorcentaje, nullptr);
  EXPECT_EQ(enPorcentaje->TextoPropio(), "propio");
  PtObject* porcentaje = nullptr;
  ASSERT_EQ(enPorcentaje->ReferenciaPorcentaje().Get(porcentaje), 0);
  EXPECT_EQ(Nombre(porcentaje), "%GG");
  porcentaje->Forget();
  // Base 1 is rounded to 2 decimals: 100.125 comes back as 100.13.
  EXPECT_EQ(enPorcentaje->ImporteBase(), Dinero(100.13, 2));
  EXPECT_EQ(enPorcentaje->Base2(), Tres(200.125));
  EXPECT_EQ(enPorcentaje->Base3(), Dinero());
  enPorcentaje->Forget();

  auto* m1 = Buscar<Medicion>(base, "M1");
  ASSERT_NE(m1, nullptr);
  EXPECT_EQ(m1->ObtenerTexto(), "texto M1");
  EXPECT_EQ(Textos(m1->Titulos()), (std::vector<std::string>{"Unidades", "Largo"}));
  EXPECT_EQ(Textos(m1->Formulas()), (std::vector<std::string>{"valores(1)", "valores(2)"}));
  EXPECT_EQ(Textos(m1->Variables()), (std::vector<std::string>{"unidades", "largo"}));
  EXPECT_EQ(Nombres(m1->Lineas()), (std::vector<std::string>{"L1", "LF"}));
  EXPECT_EQ(m1->Tipo(), 3);
  PtObject* medida = nullptr;
  ASSERT_EQ(m1->ReferenciaPartida().Get(medida), 0);
  EXPECT_EQ(Nombre(medida), "U1");
  medida->Forget();
  EXPECT_EQ(m1->Total(), 9.5);
  PtObject* fuente = nullptr;
  ASSERT_EQ(m1->ReferenciaOrigen().Get(fuente), 0);
  EXPECT_EQ(Nombre(fuente), "M2");
  fuente->Forget();
  // The keys were never set, so they keep the four zeros a fresh measurement has.
  EXPECT_EQ(Textos(m1->ObtenerClaves()), (std::vector<std::string>{"0", "0", "0", "0"}));

  // The line list gives the formula line back as itself.
  LineaMedicion* linea = nullptr;
  // The line list keeps each line's own class: the first is a plain line, the second casts to
  // LineaFormula.
  ASSERT_EQ(m1->Lineas().Get(linea, 0), 0);
  EXPECT_EQ(linea->ObtenerCodigo(), "L1");
  EXPECT_EQ(linea->Comentario(), "comentario");
  EXPECT_EQ(Valores(linea->Valores()), (std::vector<double>{1.5, 2.5}));
  PtObject* duena = nullptr;
  ASSERT_EQ(linea->ReferenciaMedicion().Get(duena), 0);
  EXPECT_EQ(Nombre(duena), "M1");
  duena->Forget();
  EXPECT_EQ(linea->Banderas(), 0x1001);
  EXPECT_EQ(linea->Parcial(), 3.75);
  linea->Forget();
  LineaMedicion* segunda = nullptr;
  ASSERT_EQ(m1->Lineas().Get(segunda, 1), 0);
  auto* formula = dynamic_cast<LineaFormula*>(segunda);
  ASSERT_NE(formula, nullptr);
  EXPECT_EQ(formula->Formula(), "a*b");
  // For a formula line TextoFormula answers the formula; a fresh plain line answers empty.
  EXPECT_EQ(formula->TextoFormula(), "a*b");
  segunda->Forget();
  m1->Forget();

  auto* mc1 = Buscar<MedicionCertificacion>(base, "MC1");
  ASSERT_NE(mc1, nullptr);
  EXPECT_EQ(mc1->Fecha().ToInt(), Fecha().ToInt());
  EXPECT_EQ(mc1->Valor(), 4.5);
  EXPECT_EQ(Nombres(mc1->Mediciones()), (std::vector<std::string>{"M1", "M2"}));
  mc1->Forget();

  // Only cert1 had its members set, so it alone is checked.
  auto* cert = Buscar<Certificacion>(base, "C7");
  ASSERT_NE(cert, nullptr);
  EXPECT_EQ(cert->Fecha().ToInt(), Fecha().ToInt());
  EXPECT_EQ(cert->ObtenerTexto(), "cert");
  EXPECT_EQ(cert->ImporteGuardado1(), Tres(1.111));
  EXPECT_EQ(cert->ImporteGuardado2(), Tres(2.222));
  EXPECT_EQ(cert->ImporteGuardado3(), Tres(3.333));
  EXPECT_EQ(cert->Factor(), 0.75);
  cert->Forget();

  CerrarBase(base);
}

TEST_F(EsquemaObrasTest, FreshObjectsHoldTheirDefaults) {
  Medicion medicion;
  // A fresh measurement has type 1, which PoblarBase changed to 3.
  EXPECT_EQ(medicion.Tipo(), 1);
  EXPECT_EQ(Textos(medicion.ObtenerClaves()), (std::vector<std::string>{"0", "0", "0", "0"}));
  Presupuesto presupuesto;
  EXPECT_EQ(presupuesto.ObtenerDecimales(), 3);
  EXPECT_EQ(presupuesto.Factor(), 1.0);
  EXPECT_EQ(presupuesto.CantidadProceso(), 1.0);
  EXPECT_EQ(presupuesto.Coeficiente(), 1.0);
  EXPECT_EQ(presupuesto.Importe(), Dinero(0.0, 2));
  Certificacion certificacion;
  EXPECT_EQ(certificacion.Numero(), 1);
  EXPECT_EQ(certificacion.Factor(), 1.0);
  CapituloPresupuesto capitulo("X");
  EXPECT_EQ(capitulo.ObtenerCodigo(), "X");
  // A fresh chapter stores level -1, and factor and yield start at 1.
  EXPECT_EQ(capitulo.NivelAlmacenado(), -1);
  EXPECT_EQ(capitulo.FactorGuardado(), 1.0);
  EXPECT_EQ(capitulo.RendimientoGuardado(), 1.0);
  PartidaAlzada alzada;
  EXPECT_EQ(alzada.Cantidad1(), 1.0);
  EXPECT_EQ(alzada.Cantidad2(), 0.0);
  EXPECT_EQ(alzada.ObtenerUnidad(), "ud");
  PartidaPrecio precio;
  EXPECT_EQ(precio.FactorGuardado(), 1.0);
  PartidaPresupuesto referida;
  EXPECT_EQ(referida.FactorGuardado(), 1.0);
  EXPECT_EQ(referida.ImporteGuardado1(), Dinero(0.0, 2));
  PartidaPorcentaje enPorcentaje;
  EXPECT_EQ(enPorcentaje.ImporteBase(), Dinero(0.0, 2));
  EXPECT_TRUE(enPorcentaje.ReferenciaPorcentaje().IsInvalid());
  // With no percentage set, the own amount for columns 0 and 0 is a zero amount with 0 decimals.
  EXPECT_EQ(enPorcentaje.ImportePropio(0, 0), Dinero(0, 0));
  LineaMedicion linea;
  EXPECT_EQ(linea.Banderas(), 0);
  EXPECT_EQ(linea.Parcial(), 0.0);
  EXPECT_EQ(linea.TextoFormula(), "");
  DatosListado datos;
  // A default listing reports 2 decimals, the same as one on a work whose database has no bank.
  EXPECT_EQ(datos.Decimales(), 2);
  EXPECT_EQ(datos.Texto(6), "");
}

TEST_F(EsquemaObrasTest, ConstructorsWithAParentOnlySetMembers) {
  PtBase* base = CrearBase("padres");
  auto* unidad = Guardar(base, new UnidadDeObra());
  unidad->AsignarCodigo("_U");
  auto* presupuesto = Guardar(base, new Presupuesto());
  presupuesto->PonerCodigo("__PR");
  // Codigo answers the code as given; only the stored code has the leading underscores replaced by
  // !.
  EXPECT_EQ(presupuesto->Codigo(), "__PR");
  EXPECT_EQ(presupuesto->CodigoGuardado(), "!!PR");
  // A_B keeps its inner underscore.
  presupuesto->PonerCodigo("A_B");  // only a leading run is replaced
  EXPECT_EQ(presupuesto->CodigoGuardado(), "A_B");
  auto* capitulo = Guardar(base, new CapituloPresupuesto("_C"));
  EXPECT_EQ(capitulo->ObtenerCodigo(), "_C");  // a chapter code is stored as given

  // Made on the stack with a parent: it takes the unit's code and holds the chapter, but nothing
  // stores it.
  PartidaPrecio precio(capitulo, unidad);
  EXPECT_EQ(precio.Codigo(), "_U");
  EXPECT_FALSE(precio.CapituloPadre().IsInvalid());
  EXPECT_FALSE(precio.IsStored());

  // Making an item on a budget leaves the flag at 0; only the lump sum to be justified raises it
  // to 1.
  PartidaPresupuesto referida(capitulo, presupuesto);
  EXPECT_EQ(referida.Codigo(), "A_B");
  EXPECT_EQ(presupuesto->AlzadaAJustificar(), 0);
  PartidaAlzadaAJustificar aJustificar(capitulo, presupuesto);
  EXPECT_EQ(presupuesto->AlzadaAJustificar(), 1);

  // A percentage item made on a parent of a database belongs to it, not stored.
  auto* enPorcentaje = new PartidaPorcentaje(presupuesto);
  EXPECT_EQ(enPorcentaje->GetBase(), base);
  EXPECT_FALSE(enPorcentaje->IsStored());
  EXPECT_FALSE(enPorcentaje->PresupuestoPadre().IsInvalid());
  EXPECT_TRUE(enPorcentaje->CapituloPadre().IsInvalid());
  enPorcentaje->PonerCapituloPadre(capitulo);
  EXPECT_TRUE(enPorcentaje->PresupuestoPadre().IsInvalid());
  enPorcentaje->Forget();
  // With a null chapter parent there is no database to take.
  auto* sinBase = new PartidaPorcentaje(static_cast<CapituloPresupuesto*>(nullptr));
  EXPECT_EQ(sinBase->GetBase(), nullptr);
  sinBase->Forget();

  unidad->Forget();
  presupuesto->Forget();
  capitulo->Forget();
  CerrarBase(base);
}

struct Identidad {
  const pt::ClassDef& clase;
  int numero;
  int version;
};

// Each class's number and version are compared with fixed values, so changing either fails here.
TEST_F(EsquemaObrasTest, EachClassAnswersItsNumberAndVersion) {
  const Identidad tabla[] = {
      {LineaMedicion::PtClass(), 141, 11},
      {LineaFormula::PtClass(), 142, 11},
      {Medicion::PtClass(), 150, 12},
      {MedicionCertificacion::PtClass(), 207, 13},
      {Partida::PtClass(), 102, 11},
      {PartidaPrecio::PtClass(), 163, 17},
      {PartidaBase::PtClass(), 248, 13},
      {PartidaPresupuesto::PtClass(), 218, 17},
      {PartidaAlzadaAJustificar::PtClass(), 249, 13},
      {PartidaAlzada::PtClass(), 154, 14},
      {PartidaPorcentaje::PtClass(), 159, 14},
      {CapituloPresupuesto::PtClass(), 109, 15},
      {Presupuesto::PtClass(), 167, 25},
      {Certificacion::PtClass(), 244, 10},
      {DatosListado::PtClass(), 185, 0},
  };
  for (const Identidad& fila : tabla) {
    SCOPED_TRACE(fila.clase.name);
    EXPECT_EQ(fila.clase.Identifier().GetLocalClassId(), fila.numero);
    EXPECT_EQ(fila.clase.Identifier().GetVersion(), fila.version);
  }
  // Partida has no factory, while PartidaBase has one.
  EXPECT_EQ(Partida::PtClass().factory, nullptr);  // abstract: never made by the database
  EXPECT_NE(PartidaBase::PtClass().factory, nullptr);
  // DatosListado declares no persistent members and has version 0.
  EXPECT_TRUE(DatosListado::PtClass().members.empty());
  EXPECT_EQ(DineroQuery::Identificador().GetLocalClassId(), 100);

  // The class cast of a formula line answers for its own class and its persistent bases.
  LineaFormula formula;
  // The cast answers the object itself for its own class and for each base up to Turno; for an
  // unrelated class it answers null.
  EXPECT_EQ(formula.ConvertirAClase(LineaFormula::PtClass().Identifier()), &formula);
  EXPECT_EQ(formula.ConvertirAClase(LineaMedicion::PtClass().Identifier()), &formula);
  EXPECT_EQ(formula.ConvertirAClase(Turno::PtClass().Identifier()), &formula);
  EXPECT_EQ(formula.ConvertirAClase(Medicion::PtClass().Identifier()), nullptr);
  DatosListado datos;
  EXPECT_EQ(datos.ConvertirAClase(DatosListado::PtClass().Identifier()), &datos);
  // DatosListado is not a Turno, so that cast answers null.
  EXPECT_EQ(datos.ConvertirAClase(Turno::PtClass().Identifier()), nullptr);
}

TEST_F(EsquemaObrasTest, ItemsOfEveryKindComeBackAsThemselvesThroughTheItemExtent) {
  PtBase* base = CrearBase("partidas");
  auto* unidad = Guardar(base, new UnidadDeObra());
  auto* presupuesto = Guardar(base, new Presupuesto());
  auto* capitulo = Guardar(base, new CapituloPresupuesto("C"));
  // One item of each of the five kinds, all on the same chapter; each is stored and released at
  // once.
  std::vector<Partida*> partidas = {new PartidaPrecio(capitulo, unidad),
                                    new PartidaPresupuesto(capitulo, presupuesto),
                                    new PartidaAlzadaAJustificar(capitulo, presupuesto),
                                    new PartidaAlzada(capitulo), new PartidaPorcentaje(capitulo)};
  for (Partida* p : partidas) Guardar(base, p)->Forget();
  unidad->Forget();
  presupuesto->Forget();
  capitulo->Forget();
  // Reopened, so the extent is read from storage.
  Reabrir(base);

  PartidaAllSet todas(base);
  ASSERT_EQ(todas.GetNum(), 5);
  std::vector<int> numeros;
  for (int i = 0; i < todas.GetNum(); ++i) {
    Partida* partida = nullptr;
    ASSERT_EQ(todas.Get(partida, i), 0);
    numeros.push_back(partida->GetClassIdentifier().GetLocalClassId());
    partida->Forget();
  }
  // The extent gives the items back in the order they were stored, each with its own class number
  // from the table above.
  EXPECT_EQ(numeros, (std::vector<int>{163, 218, 249, 154, 159}));
  PartidaBaseQuery referidas;
  // Only two of the five items match the query on PartidaBase.
  EXPECT_EQ(Consultar(todas, referidas).size(), 2U);
  CerrarBase(base);
}

}  // namespace
