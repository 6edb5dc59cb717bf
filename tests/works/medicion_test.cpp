// Measurements over a real store, closing and reopening it: exact totals, deletion of lines and of
// measurements in one transaction, the one-level source, copies, keyword figures and certified
// measurements.
#include <string>

#include "persistence/operacion.h"
#include "platform/objectdb/testhooks.h"
#include "tests/works/mediciones_prueba.h"

namespace {

// The 1995 lines of 0.1 plus one of 0.0005 add to exactly 199.5005, and the exact sum rounds half
// up to 199.501 at three decimals; the excluded line of 100 and the empty subtotal line add
// nothing.
TEST_F(MedicionesTest, TotalsAddPartialsExactlyBeforeRounding) {
  // Without item the total has 3 decimals.
  Base("total", true, 4, 4, 4);
  Medicion* m = NuevaMedicion(1);
  // NuevasLineas stores the measurement once after all 1995 lines, not after each of them.
  NuevasLineas(m, 1995, {0.1});
  NuevaLinea(m, {0.0005});
  NuevaLinea(m, {100}, LineaMedicion::kExcluida);
  NuevaLinea(m, {}, LineaMedicion::kSubtotal);
  // Doubles added one by one give 199.50049999..., which rounds to 199.500.
  EXPECT_DOUBLE_EQ(m->CalcularTotal(), 199.501);
  ASSERT_EQ(m->Store(0), 0);
  Reabrir_();
  Medicion* guardada = Retener(Buscar<Medicion>(base_, "M"));
  EXPECT_DOUBLE_EQ(guardada->Total(), 199.501);
  // 1995 + 3 = 1998: the excluded and subtotal lines stay in the stored list even though the total
  // leaves them out.
  EXPECT_EQ(guardada->Lineas().GetNum(), 1998);
}

TEST_F(MedicionesTest, AnEmptyMeasurementTotalsZeroAndEstaVaciaCountsLines) {
  Base("vacia", false);
  Medicion* m = NuevaMedicion(1);
  EXPECT_TRUE(m->EstaVacia());
  EXPECT_EQ(m->CalcularTotal(), 0.0);
  NuevaLinea(m, {});
  // One line still counts as empty; only the second line makes EstaVacia false.
  EXPECT_TRUE(m->EstaVacia());
  NuevaLinea(m, {});
  EXPECT_FALSE(m->EstaVacia());
  m->InsertarLinea(Retener(Guardar(base_, new LineaMedicion())), 2);  // at the count: nothing
  EXPECT_EQ(m->Lineas().GetNum(), 2);
}

// B lists the shared line twice, so the deletion must remove every occurrence from every list: A
// drops from 2 lines to 1, B from 2 to 0.
TEST_F(MedicionesTest, DeletingALineRemovesItFromEveryMeasurement) {
  Base("borrarlinea", false);
  Medicion* a = NuevaMedicion(1, "A");
  Medicion* b = NuevaMedicion(1, "B");
  LineaMedicion* compartida = NuevaLinea(a, {2});
  NuevaLinea(a, {3});
  b->Lineas().Append(compartida);
  b->Lineas().Append(compartida);
  ASSERT_EQ(b->Store(0), 0);
  LineaMedicion* suelta = Retener(Guardar(base_, new LineaMedicion()));
  EXPECT_EQ(compartida->Delete(0), 0);
  EXPECT_EQ(suelta->Delete(0), 0);  // listed nowhere: only the line goes
  Reabrir_();
  Medicion* a2 = Retener(Buscar<Medicion>(base_, "A"));
  Medicion* b2 = Retener(Buscar<Medicion>(base_, "B"));
  EXPECT_EQ(a2->Lineas().GetNum(), 1);
  EXPECT_EQ(b2->Lineas().GetNum(), 0);
  EXPECT_DOUBLE_EQ(a2->CalcularTotal(), 3);
  // Only the line with value 3 is left in the store; the shared line and the stray line are both
  // gone.
  EXPECT_EQ(LineaMedicionAllSet(base_).GetNum(), 1);
}

TEST_F(MedicionesTest, AFailedLineDeletionLeavesTheStoreUnchanged) {
  Base("fallolinea", false);
  Medicion* a = NuevaMedicion(1, "A");
  Medicion* b = NuevaMedicion(1, "B");
  LineaMedicion* l = NuevaLinea(a, {2});
  b->Lineas().Append(l);
  ASSERT_EQ(b->Store(0), 0);
  pt::testing::InjectWriteFailuresAfter(1, 1);  // the first measurement is stored, then a failure
  // The write failure makes the deletion throw after one measurement was already rewritten.
  EXPECT_THROW(l->Delete(0), error_poet);
  pt::testing::InjectWriteFailures(0);
  // A depth of 0 shows the deletion's transaction was closed on the error, and the reopened store
  // still lists the line in A and in B.
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  Reabrir_();
  EXPECT_EQ(Retener(Buscar<Medicion>(base_, "A"))->Lineas().GetNum(), 1);
  EXPECT_EQ(Retener(Buscar<Medicion>(base_, "B"))->Lineas().GetNum(), 1);
  EXPECT_EQ(LineaMedicionAllSet(base_).GetNum(), 1);
}

TEST_F(MedicionesTest, TheSourceIsOneLevelAndDeletingItRecalculatesDependants) {
  Base("origen", true);
  Medicion* origen = NuevaMedicion(1, "O");
  NuevaLinea(origen, {4});
  Medicion* derivada = NuevaMedicion(1, "D");
  Medicion* otra = NuevaMedicion(1, "X");
  derivada->PonerOrigen(origen);
  ASSERT_TRUE(derivada->TieneOrigen());
  otra->PonerOrigen(derivada);  // has a source of its own: refused
  EXPECT_FALSE(otra->TieneOrigen());
  // OrigenNoAdmitido gives the reason setters refuse: the candidate already has a source. A null
  // candidate is not refused by this test.
  EXPECT_TRUE(otra->OrigenNoAdmitido(derivada));
  EXPECT_FALSE(otra->OrigenNoAdmitido(nullptr));
  auto* f = NuevaLinea<LineaFormula>(derivada, {});
  f->PonerFormula("MED*2");
  ASSERT_EQ(derivada->Store(0), 0);
  // MED takes the source's total from its one line of 4, so MED*2 gives 8.
  EXPECT_DOUBLE_EQ(derivada->CalcularTotal(), 8);
  // Stored again so the computed total of 8 is what the source's deletion must later recalculate.
  ASSERT_EQ(derivada->Store(0), 0);
  EXPECT_EQ(origen->NumeroDerivadas(), 1);
  // Deleting the source clears D's reference and recalculates D, which after reopening reads no
  // source and a total of 0.
  EXPECT_EQ(origen->Delete(0), 0);
  Reabrir_();
  Medicion* d = Retener(Buscar<Medicion>(base_, "D"));
  EXPECT_FALSE(d->TieneOrigen());
  EXPECT_DOUBLE_EQ(d->Total(), 0);  // MED reads 0 without a source
  EXPECT_EQ(Buscar<Medicion>(base_, "O"), nullptr);
}

TEST_F(MedicionesTest, DeletingAMeasurementTakesItOutOfItsItem) {
  Base("item", true);
  auto* partida = Retener(Guardar(base_, new PartidaPrecio()));
  partida->PonerCodigo("P");
  Medicion* listada = NuevaMedicion(1, "L");
  Medicion* otra = NuevaMedicion(1, "O");
  Medicion* noListada = NuevaMedicion(1, "N");
  Medicion* derivada = NuevaMedicion(1, "D");
  // All three measurements point at the item, but only L and O are appended to its list below,
  // which is what ListadaPorSuPartida checks.
  for (Medicion* m : {listada, otra, noListada}) {
    m->PonerPartida(partida);
    ASSERT_EQ(m->Store(0), 0);
  }
  partida->Mediciones()->Append(listada);
  partida->Mediciones()->Append(otra);
  auto* mc = Retener(Guardar(base_, new MedicionCertificacion()));
  // L is also held by a certification of the item, and deleting L must empty that certification
  // too.
  mc->AnadirMedicion(listada);
  ASSERT_EQ(mc->Store(0), 0);
  partida->MedicionesCertificacion()->Append(mc);
  ASSERT_EQ(partida->Store(0), 0);
  derivada->PonerOrigen(noListada);
  ASSERT_EQ(derivada->Store(0), 0);
  EXPECT_FALSE(noListada->ListadaPorSuPartida());
  EXPECT_TRUE(listada->ListadaPorSuPartida());

  EXPECT_EQ(listada->Delete(0), 0);
  EXPECT_EQ(noListada->Delete(0), 0);  // not listed: its dependants are left alone
  Reabrir_();
  auto* p = Retener(Buscar<PartidaPrecio>(base_, "P"));
  // The item's list keeps only O once L is deleted.
  EXPECT_EQ(Nombres(*p->Mediciones()), (std::vector<std::string>{"O"}));
  MedicionCertificacion* mc2 = nullptr;
  ASSERT_EQ(p->MedicionesCertificacion()->Get(mc2, 0), 0);
  Retener(mc2);
  EXPECT_EQ(mc2->Mediciones().GetNum(), 0);
  EXPECT_TRUE(Retener(Buscar<Medicion>(base_, "D"))->TieneOrigen());
}

TEST_F(MedicionesTest, NewLinesWithoutACertificationAreAllTheSelectableLines) {
  Base("nuevas", true);
  Medicion* m = NuevaMedicion(1);
  NuevaLinea(m, {2});
  NuevaLinea(m, {3}, LineaMedicion::kFueraDeSelecciones);
  NuevaLinea(m, {4}, LineaMedicion::kExcluida);
  m->PonerTotal(99);
  // Both new-line totals count only the plain line of 2, leaving out the line outside selections
  // and the excluded one, and neither call touches the stored total.
  EXPECT_DOUBLE_EQ(m->TotalLineasNuevas1(), 2);
  EXPECT_DOUBLE_EQ(m->TotalLineasNuevas2(), 2);
  EXPECT_DOUBLE_EQ(m->Total(), 99);  // unchanged
  LineaMedicionIndirectLSet seleccion(base_);
  m->SeleccionarLineas(seleccion);
  EXPECT_EQ(seleccion.GetNum(), 2);
  m->IncluirLineasExcluidas();
  // After IncluirLineasExcluidas both flagged lines count, so the total is 2 + 3 + 4 = 9.
  EXPECT_DOUBLE_EQ(m->CalcularTotal(), 2 + 3 + 4);
}

TEST_F(MedicionesTest, ResolvingTheSourceWritesItsTotalIntoTheFormulas) {
  Base("resolver", true);
  Medicion* origen = NuevaMedicion(1, "O");
  NuevaLinea(origen, {-2.5});
  origen->CalcularTotal();
  ASSERT_EQ(origen->Store(0), 0);
  Medicion* m = NuevaMedicion(1, "D");
  m->PonerOrigen(origen);
  auto* f = NuevaLinea<LineaFormula>(m, {});
  f->PonerFormula("MED^2+MED");
  NuevaLinea<LineaFormula>(m, {})->PonerFormula("1");
  // With MED = -2.5, MED^2+MED gives 6.25 - 2.5 = 3.75, plus the line "1", so the total before
  // resolving is 4.75.
  const double antes = m->CalcularTotal();
  m->ResolverOrigen();
  EXPECT_FALSE(m->TieneOrigen());
  // Each MED becomes the source total in parentheses, so (-2.5)^2 squares the negative number and
  // the result stays 4.75.
  EXPECT_EQ(f->Formula().Narrow(), "(-2.5)^2+(-2.5)");
  EXPECT_DOUBLE_EQ(m->CalcularTotal(), antes);
  Reabrir_();
  Medicion* d = Retener(Buscar<Medicion>(base_, "D"));
  // The reopened measurement still has no source, so ResolverOrigen's change was written to the
  // store.
  EXPECT_FALSE(d->TieneOrigen());
}

TEST_F(MedicionesTest, CopyingAMeasurementCopiesColumnsKindTotalAndLines) {
  Base("copia", true);
  Medicion* origen = NuevaMedicion(1, "O");
  NuevaLinea(origen, {3});
  origen->CalcularTotal();
  ASSERT_EQ(origen->Store(0), 0);
  Medicion* m = NuevaMedicion(0, "M");
  ColumnasEstandar(*m);
  m->PonerOrigen(origen);
  NuevaLinea(m, {2, 5})->PonerComentario("uno");
  auto* f = NuevaLinea<LineaFormula>(m, {1});
  f->PonerFormula("MED+1");
  ASSERT_EQ(f->Store(0), 0);
  // Through the standard columns the line (2, 5) gives 5 * 2 = 10, and the formula line gives MED
  // + 1 = 3 + 1 = 4.
  m->CalcularTotal();
  ASSERT_EQ(m->Store(0), 0);
  Medicion* destino = NuevaMedicion(1, "");
  m->CopiarEn(destino);
  Reabrir_();
  Medicion* copia = nullptr;
  {
    MedicionAllSet todas(base_);
    for (int i = 0; i < todas.GetNum(); ++i) {
      Medicion* x = nullptr;
      ASSERT_EQ(todas.Get(x, i), 0);
      Retener(x);
      // The copy is told apart from M by having no source, because copying resolves the source
      // into its formula lines.
      if (Nombre(x) == "M" && !x->TieneOrigen()) copia = x;
    }
  }
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->Tipo(), 0);
  EXPECT_EQ(copia->NumeroTitulosColumnas(), 5);
  EXPECT_EQ(copia->Variables().GetNum(), 7);
  ASSERT_EQ(copia->Lineas().GetNum(), 2);
  LineaMedicion* l1 = nullptr;
  ASSERT_EQ(copia->Lineas().Get(l1, 0), 0);
  Retener(l1);
  EXPECT_EQ(l1->Comentario().Narrow(), "uno");
  EXPECT_EQ(l1->Valores().Items(), (std::vector<double>{2, 5}));
  LineaMedicion* l2 = nullptr;
  ASSERT_EQ(copia->Lineas().Get(l2, 1), 0);
  Retener(l2);
  auto* f2 = dynamic_cast<LineaFormula*>(l2);
  ASSERT_NE(f2, nullptr);  // a formula line stays one, with the source resolved into it
  EXPECT_EQ(f2->Formula().Narrow(), "(3)+1");
  // The copy carries the stored total 10 + 4, and recalculating it gives the same value.
  EXPECT_DOUBLE_EQ(copia->Total(), 10 + 4);
  EXPECT_DOUBLE_EQ(copia->CalcularTotal(), 14);
}

TEST_F(MedicionesTest, KeywordFiguresAreWrittenIndependentlyOfTheLocale) {
  Base("claves", false);
  Medicion* m = NuevaMedicion(1);
  EXPECT_EQ(m->DatoReal0(), 0);
  EXPECT_EQ(m->DatoEntero3(), 0);
  m->ObtenerClaves().Clear();
  m->PonerDatoEntero3(7);
  // Setting the entry at position 3 on empty keys leaves four keys, so the positions before it are
  // filled in.
  EXPECT_EQ(m->ObtenerClaves().GetNum(), 4);
  m->PonerDatoReal1(0.1);
  // Setting another entry keeps the integer figure and leaves DatoReal0 at 0.
  EXPECT_EQ(m->DatoReal1(), 0.1);
  EXPECT_EQ(m->DatoEntero3(), 7);
  EXPECT_EQ(m->DatoReal0(), 0);
}

TEST_F(MedicionesTest, CertifiedMeasurementsTotalInsertAndDeleteInOneTransaction) {
  Base("certificada", true);
  Medicion* a = NuevaMedicion(1, "A");
  NuevaLinea(a, {2.5});
  Medicion* b = NuevaMedicion(1, "B");
  NuevaLinea(b, {4});
  Medicion* c = NuevaMedicion(1, "C");
  auto* mc = Retener(Guardar(base_, new MedicionCertificacion()));
  mc->AnadirMedicion(a);
  mc->InsertarMedicion(b, 1);  // at the count: appended
  mc->InsertarMedicion(c, 3);  // beyond: nothing
  EXPECT_EQ(mc->Mediciones().GetNum(), 2);
  EXPECT_DOUBLE_EQ(mc->Total(0), 0);
  // The first Total(0) reads 0 and the same call after Total(3) reads 6.5, so Total(3) leaves its
  // sum 2.5 + 4 for later Total(0) calls.
  EXPECT_DOUBLE_EQ(mc->Total(3), 6.5);
  EXPECT_DOUBLE_EQ(mc->Total(0), 6.5);
  ASSERT_EQ(mc->Store(0), 0);

  // A dangling entry: removed by Total, skipped by CopiarEnPartida, an error for CopiarEn.
  mc->AnadirMedicion(c);
  ASSERT_EQ(mc->Store(0), 0);
  // The qualified call runs PtObject's Delete instead of Medicion's, which took deleted
  // measurements out of their certification in the item test, so mc keeps a dangling entry for C.
  ASSERT_EQ(c->PtObject::Delete(0), 0);
  auto* destino = Retener(Guardar(base_, new MedicionCertificacion()));
  destino->PonerEntero(42);
  mc->PonerEntero(5);
  mc->CopiarEnPartida(destino, nullptr);
  // CopiarEnPartida copies the two live measurements but not the integer, which keeps 42.
  EXPECT_EQ(destino->Entero(), 42);
  EXPECT_EQ(destino->Mediciones().GetNum(), 2);
  auto* otro = Retener(Guardar(base_, new MedicionCertificacion()));
  EXPECT_THROW(mc->CopiarEn(otro, nullptr), error_poet);
  EXPECT_DOUBLE_EQ(mc->Total(0), 6.5);
  // Total dropped the dangling entry, so only A and B remain listed.
  EXPECT_EQ(mc->Mediciones().GetNum(), 2);
  ASSERT_EQ(mc->Store(0), 0);

  // A failure half-way through BorrarMediciones leaves the store as it was.
  const int antes = MedicionAllSet(base_).GetNum();
  pt::testing::InjectWriteFailuresAfter(1, 1);
  EXPECT_THROW(mc->BorrarMediciones(), error_poet);
  pt::testing::InjectWriteFailures(0);
  Reabrir_();
  // Both measurements survive the failed BorrarMediciones after reopening, so the partial deletion
  // was undone.
  EXPECT_EQ(MedicionAllSet(base_).GetNum(), antes);
  MedicionCertificacion* guardada = nullptr;
  {
    PtAllSetOf<Turno> todos(base_);
    for (int i = 0; i < todos.GetNum() && !guardada; ++i) {
      Turno* t = nullptr;
      if (todos.Get(t, i) < 0) continue;
      auto* x = dynamic_cast<MedicionCertificacion*>(t);
      // Two entries and the integer 5 single out mc among the certifications; every other object
      // read is released at once.
      if (x && x->Mediciones().GetNum() == 2 && x->Entero() == 5) {
        guardada = x;
      } else {
        t->Forget();
      }
    }
  }
  ASSERT_NE(guardada, nullptr);
  Retener(guardada);
  guardada->BorrarMediciones();
  EXPECT_EQ(guardada->Mediciones().GetNum(), 0);
  // Without a failure BorrarMediciones empties the list and deletes both measurements from the
  // store.
  EXPECT_EQ(MedicionAllSet(base_).GetNum(), antes - 2);
}

// Journal copies into a second store.
TEST_F(MedicionesTest, AFormulaLineCopiedWithTheJournalKeepsItsIdentity) {
  // The second store is created before Base, which replaces base_, and it is closed at the end of
  // the test.
  PtBase* copias = CrearBase("copias");
  Base("diario", true);
  Medicion* m = NuevaMedicion(1);
  auto* f = NuevaLinea<LineaFormula>(m, {1.23456, 2});
  f->PonerFormula("2*3");
  f->AsignarCodigo("F");
  // Recalcular rounds the first value to 1.235 at the default DN of 3, and the copy shows that
  // rounded value.
  f->Recalcular();
  Turno* copia = f->CopiarEnBaseRegistrando(copias, 2);
  auto* fc = dynamic_cast<LineaFormula*>(copia);
  ASSERT_NE(fc, nullptr);
  EXPECT_EQ(fc->ObtenerIdentificador(), f->ObtenerIdentificador());
  EXPECT_FALSE(fc->ObtenerIdentificador().IsEmpty());
  EXPECT_EQ(fc->Formula().Narrow(), "2*3");
  EXPECT_EQ(fc->Valores().Items(), (std::vector<double>{1.235, 2}));
  EXPECT_DOUBLE_EQ(fc->Parcial(), f->Parcial());
  copia->Forget();
  OperacionBaseAllSet entradas(base_);
  // Copying with the journal writes a copy entry and then a modification entry into the source
  // store.
  ASSERT_EQ(entradas.GetNum(), 2);
  OperacionBase* primera = nullptr;
  OperacionBase* segunda = nullptr;
  ASSERT_EQ(entradas.Get(primera, 0), 0);
  ASSERT_EQ(entradas.Get(segunda, 1), 0);
  EXPECT_EQ(primera->ObtenerTipo(), kOperacionCopia);
  EXPECT_EQ(segunda->ObtenerTipo(), kOperacionModificacion);
  primera->Forget();
  segunda->Forget();

  Turno* sola = f->CopiarEnBase(copias);
  auto* fs = dynamic_cast<LineaFormula*>(sola);
  ASSERT_NE(fs, nullptr);
  // Without the journal the copy keeps only its kind: no formula, no values and a partial of 0.
  EXPECT_TRUE(fs->Formula().IsEmpty());
  EXPECT_EQ(fs->NumeroValores(), 0);
  EXPECT_EQ(fs->Parcial(), 0);
  sola->Forget();

  // The last entry refers to the owner: no line; one more copy entry of the line finds it.
  EXPECT_EQ(LineaMedicionDeUltimaOperacion(base_), nullptr);
  (new OperacionBase(f, copias, kOperacionCopia))->Forget();
  LineaMedicion* hallada = LineaMedicionDeUltimaOperacion(base_);
  // The lookup hands back the same object as f, and the extra reference it holds is released.
  EXPECT_EQ(hallada, f);
  if (hallada) hallada->Forget();
  CerrarBase(copias);
}

}  // namespace
