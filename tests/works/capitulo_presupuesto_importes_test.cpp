// Chapter amounts over a real store: the recomputation of a tree and what it stores, the
// multipliers, the column and stored forms, the validator's sequence of stored amounts, the repair
// of the item list, and the item's figures of its parent chapter.
#include <string>

#include "tests/works/capitulo_importes_prueba.h"

namespace {

using CapituloImportesTest = CapituloImportesPrueba;

TEST_F(CapituloImportesTest, AnEmptyChapterStoresZeroInTheDecimalsOfTheBank) {
  struct Caso {
    bool conBanco;
    int dc;
  };
  // Each case opens its own store, without a bank or with a bank of 3 or 0 decimals, and expects
  // 2, 3 or 0 decimals in turn.
  for (const Caso& c : {Caso{false, 2}, Caso{true, 3}, Caso{true, 0}}) {
    SCOPED_TRACE(c.dc);
    if (c.conBanco)
      BaseBanco("vacio" + std::to_string(c.dc), c.dc);
    else
      Base("vacio", false);
    CapituloPresupuesto* capitulo = Capitulo("C");
    // The stored 5.0 at four decimals does not survive: Importe recomputes the empty chapter to
    // zero at the case's decimals, and the reopened store holds that zero, not the 5.0.
    capitulo->PonerImporteAlmacenado(Dinero(5.0, 4));
    const Dinero importe = capitulo->Importe();
    EXPECT_EQ(importe.Valor(), 0.0);
    EXPECT_EQ(importe.Decimales(), c.dc);
    Reabrir_();
    const Dinero guardado = CapituloGuardado("C")->ImporteAlmacenado();
    EXPECT_EQ(guardado.Valor(), 0.0);
    EXPECT_EQ(guardado.Decimales(), c.dc);
    // The store is closed at the end of each case so that the next case can open another one in
    // base_.
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(CapituloImportesTest, EveryChapterOfATreeHoldsItsAmountAfterReopening) {
  BaseBanco("arbol", 2);
  UnidadDeObra* u10 = Unidad("U10", 10.0, 0.0);
  UnidadDeObra* u5 = Unidad("U5", 5.0, 0.0);
  CapituloPresupuesto* raiz = Capitulo("R");
  CapituloPresupuesto* s1 = Sub(raiz, "S1");
  CapituloPresupuesto* s11 = Sub(s1, "S11");
  Sub(raiz, "S2");
  Item(raiz, u10, 1.5, "I1");
  Item(s1, u5, 2, "I2");
  Item(s11, u10, 0.333, "I3");  // 3.33
  // Each chapter adds its own items to its subchapters' amounts: S11 is 3.33, S1 is 2 × 5 + 3.33 =
  // 13.33, and R is 1.5 × 10 + 13.33 = 28.33.
  EXPECT_DOUBLE_EQ(raiz->Importe().Valor(), 15.0 + 10.0 + 3.33);
  Reabrir_();
  // One Importe call on the root is enough to leave every level's amount stored, S2 with its zero
  // included.
  for (const auto& [codigo, importe] :
       {std::pair<const char*, double>{"R", 28.33}, {"S1", 13.33}, {"S11", 3.33}, {"S2", 0.0}}) {
    SCOPED_TRACE(codigo);
    EXPECT_DOUBLE_EQ(CapituloGuardado(codigo)->ImporteAlmacenado().Valor(), importe);
  }
  // The item keeps its own rounded amount as well, not only the chapters above it.
  EXPECT_DOUBLE_EQ(PartidaGuardada("I3")->Importe1().Valor(), 3.33);
}

TEST_F(CapituloImportesTest, FactorAndYieldApplyOnlyWhenTheBankMarksItsDecimals) {
  struct Caso {
    bool conBanco;
    bool modificados;
    double importe;
  };
  // The items sum to 4 + 6 = 10. Factor 2 and yield 3 turn that into 60 only when the bank marks
  // its decimals as modified.
  const Caso casos[] = {{false, false, 10.0}, {true, false, 10.0}, {true, true, 60.0}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    const std::string nombre = "factor" + std::to_string(n++);
    if (c.conBanco)
      BaseBanco(nombre, 2, c.modificados);
    else
      Base(nombre, false);
    CapituloPresupuesto* capitulo = Capitulo("C");
    capitulo->PonerFactor(2.0);
    capitulo->PonerRendimiento(3.0);
    Item(capitulo, Unidad("U", 4.0, 0.0), 1, "I1");
    Item(capitulo, Unidad("V", 6.0, 0.0), 1, "I2");
    EXPECT_DOUBLE_EQ(capitulo->Importe().Valor(), c.importe);
    Reabrir_();
    CapituloPresupuesto* guardado = CapituloGuardado("C");
    EXPECT_DOUBLE_EQ(guardado->ImporteAlmacenado().Valor(), c.importe);
    // The factor is stored as given in every case, but Factor answers 1 when the bank does not
    // apply it.
    EXPECT_DOUBLE_EQ(guardado->FactorGuardado(), 2.0);
    EXPECT_DOUBLE_EQ(guardado->Factor(), c.modificados ? 2.0 : 1.0);
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(CapituloImportesTest, EachMultiplicationIsRoundedToTheDecimalsOfTheSum) {
  BaseBanco("redondeo", 2, true);
  CapituloPresupuesto* capitulo = Capitulo("C");
  capitulo->PonerFactor(1.1);       // 0.25 x 1.1 = 0.275 -> 0.28
  capitulo->PonerRendimiento(1.1);  // 0.28 x 1.1 = 0.308 -> 0.31; one rounding would give 0.30
  Item(capitulo, Unidad("U", 0.25, 0.0), 1, "I");
  EXPECT_DOUBLE_EQ(capitulo->Importe().Valor(), 0.31);
}

TEST_F(CapituloImportesTest, TheSecondColumnPricesEveryItemAndIsWhatStays) {
  BaseBanco("columna2", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 20.0);
  CapituloPresupuesto* raiz = Capitulo("R");
  CapituloPresupuesto* sub = Sub(raiz, "S");
  Item(raiz, u, 1, "I1");
  Item(sub, u, 2, "I2");
  // Each item is priced by its unit's column: the first column gives 1 × 10 + 2 × 10 = 30, and the
  // second gives 1 × 20 + 2 × 20 = 60.
  EXPECT_DOUBLE_EQ(raiz->Importe().Valor(), 30.0);  // the current column: the first
  const Dinero dos = raiz->Importe1Precio2();
  EXPECT_DOUBLE_EQ(dos.Valor(), 60.0);
  EXPECT_EQ(dos.Decimales(), 2);
  EXPECT_DOUBLE_EQ(raiz->Importe1Precio1().Valor(), 30.0);
  EXPECT_DOUBLE_EQ(raiz->Importe1Precio2().Valor(), 60.0);
  Reabrir_();
  // The last call priced the tree by the second column, so S stores 2 × 20 = 40, R stores 20 + 40
  // = 60, and the items store 20 and 40.
  EXPECT_DOUBLE_EQ(CapituloGuardado("R")->ImporteAlmacenado().Valor(), 60.0);
  EXPECT_DOUBLE_EQ(CapituloGuardado("S")->ImporteAlmacenado().Valor(), 40.0);
  EXPECT_DOUBLE_EQ(PartidaGuardada("I1")->Importe1().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(PartidaGuardada("I2")->Importe1().Valor(), 40.0);
}

TEST_F(CapituloImportesTest, UpdatingAmountTwoAddsTheSubchaptersStoredAmountsWithoutRecomputingThem) {
  BaseBanco("actualizar2", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 0.0);
  CapituloPresupuesto* raiz = Capitulo("R");
  CapituloPresupuesto* sub = Sub(raiz, "S");
  PartidaPrecio* propia = Item(raiz, u, 1, "I1", 1);
  Item(sub, u, 1, "I2", 3);
  propia->RecalcularImporte2Actual();                              // kept: 10.00
  // ActualizarImporte2 sums R's own item with the second amount S already holds. S was never
  // recomputed, so that amount is 0 and the result is 10 + 0.
  EXPECT_DOUBLE_EQ(raiz->ActualizarImporte2(0, 0).Valor(), 10.0);  // S never recomputed: 0
  EXPECT_DOUBLE_EQ(sub->SegundoImporte().Valor(), 0.0);
  EXPECT_DOUBLE_EQ(sub->Importe2().Valor(), 30.0);
  // After S's Importe2 has given it 30, the same kind of update on R comes to 10 + 30 = 40.
  EXPECT_DOUBLE_EQ(raiz->ActualizarImporte2Precio1().Valor(), 40.0);
  // The full recomputation reaches every level.
  EXPECT_DOUBLE_EQ(raiz->Importe2().Valor(), 40.0);
  EXPECT_DOUBLE_EQ(raiz->Importe3().Valor(), 0.0);
  Reabrir_();
  // The second amount that reaches the store is the one from the last update.
  EXPECT_DOUBLE_EQ(CapituloGuardado("R")->SegundoImporte().Valor(), 40.0);
}

TEST_F(CapituloImportesTest, TheValidatorKeepsTheFilesPriceBesideTheComputedAmount) {
  BaseBanco("validador", 2);
  CapituloPresupuesto* capitulo = Capitulo("C");
  Item(capitulo, Unidad("U", 10.0, 0.0), 3, "I");
  const Dinero delFichero(123.45, 2);
  // A price read from a file is visible in ImporteAlmacenado only until the next recomputation
  // overwrites it with 3 × 10 = 30. It is therefore written to SegundoImporte, where it survives
  // reopening.
  capitulo->PonerImporteAlmacenado(delFichero);
  EXPECT_DOUBLE_EQ(capitulo->ImporteAlmacenado().Valor(), 123.45);
  EXPECT_DOUBLE_EQ(capitulo->Importe().Valor(), 30.0);
  EXPECT_DOUBLE_EQ(capitulo->ImporteAlmacenado().Valor(), 30.0);
  capitulo->PonerSegundoImporte(delFichero);
  ASSERT_EQ(capitulo->Store(0), 0);
  Reabrir_();
  CapituloPresupuesto* guardado = CapituloGuardado("C");
  EXPECT_DOUBLE_EQ(guardado->ImporteAlmacenado().Valor(), 30.0);
  EXPECT_DOUBLE_EQ(guardado->SegundoImporte().Valor(), 123.45);
  // The setters take the given decimals.
  guardado->PonerTercerImporte(Dinero(1.23456, 4));
  EXPECT_EQ(guardado->TercerImporte().Decimales(), 4);
  // At four decimals, 1.23456 rounds to 1.2346.
  EXPECT_DOUBLE_EQ(guardado->TercerImporte().Valor(), 1.2346);
}

TEST_F(CapituloImportesTest, TheCurrentPriceFormAdoptsStrayItemsAndDropsDeletedOnes) {
  BaseBanco("reparar", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 0.0);
  CapituloPresupuesto* capitulo = Capitulo("C");
  CapituloPresupuesto* otro = Capitulo("O");
  PartidaPrecio* ajena = Item(capitulo, u, 1, "AJENA");
  // AJENA now names O as its parent but is still listed in C, so C's list holds an item that
  // points elsewhere.
  ajena->PonerCapituloPadre(otro);
  ASSERT_EQ(ajena->Store(0), 0);
  PartidaPrecio* borrada = Item(capitulo, u, 5, "BORRADA");
  Item(capitulo, u, 2, "PROPIA");
  // Deleted behind the chapter's back: its entry stays in the list.
  ASSERT_EQ(borrada->PtObject::Delete(0, -1, -1), 0);
  // The other recomputations pass over the entry and leave the list alone.
  EXPECT_DOUBLE_EQ(capitulo->Importe().Valor(), 30.0);
  // Importe passes over the deleted entry and still counts AJENA, giving 10 + 2 × 10 = 30. It
  // leaves all three entries in the list.
  EXPECT_EQ(capitulo->Partidas().GetNum(), 3);
  // ImporteConPrecioActual gives the same 30 but drops the deleted entry. After reopening, AJENA's
  // parent reference points back at C.
  EXPECT_DOUBLE_EQ(capitulo->ImporteConPrecioActual().Valor(), 30.0);
  EXPECT_EQ(capitulo->Partidas().GetNum(), 2);
  Reabrir_();
  CapituloPresupuesto* guardado = CapituloGuardado("C");
  EXPECT_EQ(Nombres(guardado->Partidas()), (std::vector<std::string>{"AJENA", "PROPIA"}));
  EXPECT_TRUE(PartidaGuardada("AJENA")->CapituloPadre().Refers(guardado));
  EXPECT_DOUBLE_EQ(guardado->ImporteAlmacenado().Valor(), 30.0);
}

TEST_F(CapituloImportesTest, AChapterListedBelowItselfEndsTheRecomputation) {
  Base("ciclo", false);
  CapituloPresupuesto* a = Capitulo("A");
  CapituloPresupuesto* b = Sub(a, "B");
  // B lists A, its own parent, so walking down from A reaches A again.
  b->Subcapitulos().Append(a);
  ASSERT_EQ(b->Store(0), 0);
  // Importe, ImportePesetas and CantidadCe each detect the loop and throw error_datos instead of
  // recursing without end.
  EXPECT_THROW(a->Importe(), error_datos);
  EXPECT_THROW(a->ImportePesetas(), error_datos);
  EXPECT_THROW(a->CantidadCe(), error_datos);
  // The path is empty again: a sound chapter recomputes.
  EXPECT_EQ(Capitulo("SANO")->Importe().Valor(), 0.0);
}

TEST_F(CapituloImportesTest, AnItemAnswersItsChaptersAmounts) {
  BaseBanco("partida", 2);
  UnidadDeObra* u = Unidad("U", 10.0, 20.0);
  CapituloPresupuesto* capitulo = Capitulo("C");
  PartidaPrecio* a = Item(capitulo, u, 1, "A", 1);
  Item(capitulo, u, 2, "B", 1);
  // The item answers its chapter's figures: A and B give 10 + 20 = 30 in the first column.
  EXPECT_DOUBLE_EQ(a->ImporteCapitulo1().Valor(), 30.0);
  // Asking through the item also leaves the chapter's amount recomputed and stored.
  EXPECT_DOUBLE_EQ(capitulo->ImporteAlmacenado().Valor(), 30.0);  // recomputed and stored
  EXPECT_DOUBLE_EQ(a->ImporteActualCapitulo().Valor(), 30.0);
  EXPECT_DOUBLE_EQ(a->ImporteCapitulo2().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(a->ImporteCapitulo1Precio2().Valor(), 60.0);
  EXPECT_DOUBLE_EQ(a->ImporteCapitulo2Precio2().Valor(), 40.0);
  // Here the pending figures equal the first minus the second: 30 − 20 = 10, and with the second
  // price 60 − 40 = 20.
  EXPECT_DOUBLE_EQ(a->ImporteCapituloPendiente2().Valor(), 10.0);
  EXPECT_DOUBLE_EQ(a->ImporteCapituloPendiente2Precio2().Valor(), 20.0);
  EXPECT_DOUBLE_EQ(a->ImporteParcialCapitulo2().Valor(), 20.0);  // no previous certification
  // An item that belongs to no chapter answers every chapter figure as zero at the bank's 2
  // decimals.
  auto* suelta = Retener(Guardar(base_, new PartidaPrecio()));
  suelta->PonerUnidad(u);
  suelta->PonerCantidad1(1);
  for (const Dinero& d : {suelta->ImporteCapitulo1(), suelta->ImporteCapitulo2(), suelta->ImporteCapitulo3(),
                          suelta->ImporteCapitulo1Precio3(), suelta->ImporteCapituloPendiente3()}) {
    EXPECT_EQ(d.Valor(), 0.0);
    EXPECT_EQ(d.Decimales(), 2);
  }
  // The euro figure takes the item's euro decimals rather than the bank's.
  EXPECT_EQ(suelta->ImporteEurosCapitulo().Decimales(), suelta->DecimalesEuros());
}

}  // namespace
