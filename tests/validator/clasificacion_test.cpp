// What the ~C check leaves in the working database and in the concept list, read through the
// model after closing and reopening the database; and the real budget file's passes 0 and 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "platform/objectdb/testhooks.h"
#include "tests/validator/validacion_prueba.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

namespace {

const char* const kConceptosClasificados =
    "~C|R##||Titulo de la obra|0|010116|0|\r\n"
    "~C|C1#||Capitulo uno|12.345|010116|0|\r\n"
    "~C|PA1|u|alzada|5|010116|PA|\r\n"
    "~C|EF1|u|ejecucion|6|010116|EF|\r\n"
    "~C|PU1|u|unitario|7|010116|PU|\r\n"
    "~C|%IVA||iva|21|010116|0|\r\n"
    "~C|CI||indirectos|7|010116|%|\r\n"
    "~C|EC1|m2|compuesto|10|010116|EC|\r\n"
    "~C|U1|m2|descompuesto|11|010116|0|\r\n"
    "~C|E1|h|simple|3|010116|1|\r\n"
    "~C|P$|u|parametrico|0|010116|0|\r\n"
    "~D|U1|E1\\1\\1\\|\r\n";

class ClasificacionTest : public ValidacionPrueba {
 protected:
  // Closes the working database and opens it again, so every later check reads what was written to
  // it rather than objects still held in memory; the dynamic_cast gives null when the stored bank
  // is not a Banco.
  Banco* Reabrir() {
    ventana_->BaseLocal()->Cerrar();
    ventana_->AbrirBaseLocal(false);
    return dynamic_cast<Banco*>(ventana_->BaseLocal()->ObtenerBanco());
  }
  std::vector<std::string> Codigos() const {
    std::vector<std::string> codigos;
    const ListaConceptosFiebdc& lista = ventana_->Conceptos();
    // Codes are collected in list order, so comparisons against this vector also check the order
    // the check left.
    for (int i = 0; i < lista.Numero(); ++i) codigos.push_back(lista[i].Codigo());
    return codigos;
  }
  int Tipo(const std::string& codigo) const {
    const int i = ventana_->Conceptos().Buscar(codigo);
    // A code missing from the list gives -1, a value no expected type has, so a missing concept
    // fails the comparison.
    return i == ListaConceptosFiebdc::kNoEncontrado ? -1 : ventana_->Conceptos()[i].Tipo();
  }
};

TEST_F(ClasificacionTest, ConceptsOfABudgetFile) {
  Validar(std::string(kCabecera) + kConceptosClasificados);
  const std::pair<const char*, int> tipos[] = {
      {"R", 10000},  {"C1", 10002},  {"PA1", 10007}, {"EF1", 10005}, {"PU1", 10005}, {"%IVA", 10006},
      {"CI", 10006}, {"EC1", 10008}, {"U1", 10008},  {"E1", 10008},  {"P$", 10009}};
  // Codes are looked up without their '#' marks: "R##" is found as "R" and "C1#" as "C1". "U1" has
  // type 0 in its ~C but is decomposed by the ~D, and "%IVA" has type 0 but its code starts with
  // '%'.
  for (const auto& [codigo, tipo] : tipos) EXPECT_EQ(Tipo(codigo), tipo) << codigo;
  EXPECT_EQ(ventana_->CodigoRaiz(), "R");

  Banco* banco = Reabrir();
  ASSERT_NE(banco, nullptr);
  Obra* obra = ventana_->BaseLocal()->ObtenerObra();
  EXPECT_EQ(obra->ObtenerTitulo().Narrow(), "Titulo de la obra");

  auto* capitulo = dynamic_cast<CapituloPresupuesto*>(banco->BuscarCapituloPresupuestoPorCodigo("C1"));
  ASSERT_NE(capitulo, nullptr);
  EXPECT_EQ(capitulo->ObtenerTitulo().Narrow(), "Capitulo uno");
  // The file's amount 12.345 comes back as 12.35, so the stored chapter amount is rounded to two
  // decimals.
  EXPECT_DOUBLE_EQ(capitulo->ImporteAlmacenado().Valor(), 12.35);
  // Each object a lookup returns is handed back with Forget once it has been checked.
  capitulo->Forget();

  // Only PA1 goes to the lump-sum list; EF1 and PU1 both go to the sub-budget list, hence 1 and 2.
  EXPECT_EQ(obra->PresupuestosAlzados().GetNum(), 1);
  EXPECT_EQ(obra->Subpresupuestos().GetNum(), 2);
  for (const char* codigo : {"PA1", "EF1", "PU1"}) {
    auto* presupuesto = dynamic_cast<Presupuesto*>(banco->BuscarPresupuestoPorCodigo(codigo));
    ASSERT_NE(presupuesto, nullptr) << codigo;
    // EF1 and PU1 share one list yet both compare with 0, so 0 here means the budget is in the
    // list, not a position.
    EXPECT_EQ(std::string(codigo) == "PA1" ? obra->PresupuestosAlzados().Find(presupuesto)
                                           : obra->Subpresupuestos().Find(presupuesto),
              0)
        << codigo;
    presupuesto->Forget();
  }

  const std::pair<const char*, double> porcentajes[] = {{"%IVA", 21}, {"CI", 7}};
  for (const auto& [codigo, valor] : porcentajes) {
    Porcentaje* porcentaje = banco->BuscarPorcentajePorCodigo(codigo);
    ASSERT_NE(porcentaje, nullptr) << codigo;
    // The percentage value is the price field of its ~C record: 21 for "%IVA", 7 for "CI".
    EXPECT_EQ(porcentaje->Valor(0), valor) << codigo;
    porcentaje->Forget();
  }
  for (const char* codigo : {"EC1", "U1"}) {
    UnidadDeObra* unidad = banco->BuscarUnidadDeObraPorCodigo(codigo);
    ASSERT_NE(unidad, nullptr) << codigo;
    // EC1 has type EC and U1 has type 0 with a decomposition; both become units of work, told
    // apart by their summaries.
    EXPECT_EQ(unidad->ObtenerResumen().Narrow(), std::string(codigo) == "U1" ? "descompuesto" : "compuesto");
    unidad->Forget();
  }
  // U1 is decomposed, so it is stored as a unit of work and never as an element.
  EXPECT_EQ(banco->BuscarElementoPorCodigo("U1"), nullptr);
  Elemento* elemento = banco->BuscarElementoPorCodigo("E1");
  ASSERT_NE(elemento, nullptr);
  const Precio precio = elemento->ObtenerPrecio(0);
  EXPECT_EQ(precio.Importe().Valor(), 3.0);
  // E1 keeps the file's price 3 together with a date.
  EXPECT_FALSE(precio.Fecha().IsEmpty());
  elemento->Forget();
  PtObject* parametrico = banco->BuscarConceptoParametricoPorCodigo("P$");
  ASSERT_NE(parametrico, nullptr);
  parametrico->Forget();
}

TEST_F(ClasificacionTest, RootsAndChaptersStandAtTheFrontOfTheList) {
  Validar(
      std::string(kCabecera) +
      "~C|A##||a|0|010116|0|\r\n~C|B##||b|0|010116|0|\r\n~C|C1#||c|0|010116|0|\r\n~C|X||x|0|010116|0|\r\n");
  // Roots and chapters come before plain concepts. Of the two roots, B, read last, stands first
  // and becomes the root.
  EXPECT_EQ(Codigos(), (std::vector<std::string>{"B", "A", "C1", "X"}));
  EXPECT_EQ(ventana_->CodigoRaiz(), "B");
}

// The codes of the budgets a list of the work names, in order; "<falta>" where an entry names
// nothing the database holds.
std::vector<std::string> CodigosLista(PtObjectSet& lista) {
  std::vector<std::string> codigos;
  for (int k = 0; k < lista.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    // A failed Get or a null object counts as an entry that names nothing and is listed as
    // "<falta>"; an object that is not a Presupuesto is listed as "?".
    if (lista.Get(objeto, k) != 0 || !objeto) {
      codigos.emplace_back("<falta>");
      continue;
    }
    auto* presupuesto = dynamic_cast<Presupuesto*>(objeto);
    codigos.push_back(presupuesto ? presupuesto->ObtenerCodigo().Narrow() : "?");
    objeto->Forget();
  }
  return codigos;
}

// Twelve budget concepts of the three types, interleaved, each an item of C1: the reopened database
// lists each budget once, in file order, in the work's list of its kind. A run that breaks off at
// any of its commits leaves the lists as a pass left them: each budget listed or none, never an
// entry that names nothing.
TEST_F(ClasificacionTest, TheWorksBudgetListsHoldEachBudgetInFileOrderOrNone) {
  std::string fichero = std::string(kCabecera) + "~C|R##||Obra|0|010116|0|\r\n~C|C1#||Uno|0|010116|0|\r\n";
  std::string lineas;
  std::vector<std::string> alzados;
  std::vector<std::string> deObra;
  const char* const tipos[] = {"PA", "EF", "PU"};
  // Codes B10 to B21 take the types PA, EF, PU in turn, so B10, B13, B16 and B19 are lump sums and
  // the other eight are in the sub-budget list.
  for (int i = 0; i < 12; ++i) {
    const std::string codigo = "B" + std::to_string(10 + i);
    fichero += "~C|" + codigo + "|ud|presupuesto|" + std::to_string(i) + "|010116|" + tipos[i % 3] + "|\r\n";
    // Each budget becomes an item of C1 with factor 1 and yield 1.
    lineas += codigo + "\\1\\1\\";
    (i % 3 == 0 ? alzados : deObra).push_back(codigo);
  }
  // R## decomposes into C1#, and C1# into the twelve budgets in file order.
  fichero += "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|" + lineas + "|\r\n";

  Validar(fichero);
  EXPECT_EQ(Textos(), std::vector<std::wstring>{L"No se han encontrado errores"});
  Reabrir();
  Obra* obra = ventana_->BaseLocal()->ObtenerObra();
  EXPECT_EQ(CodigosLista(obra->PresupuestosAlzados()), alzados);
  EXPECT_EQ(CodigosLista(obra->Subpresupuestos()), deObra);

  bool vacias = false;   // a run broke off before the pass that makes the budgets was kept
  bool enteras = false;  // and one after it
  // On each turn the injected write failure moves one commit later, until a run reaches its end
  // with no errors.
  for (int commits = 0;; ++commits) {
    ASSERT_LT(commits, 200) << "no run ran to its end";
    SCOPED_TRACE(commits);
    pt::testing::InjectWriteFailuresAfter(commits, 1);
    Validar(fichero);
    // Injection is turned off before reopening, so reading the database back cannot fail.
    pt::testing::InjectWriteFailures(0);
    const std::vector<std::wstring> avisos = Textos();
    if (avisos == std::vector<std::wstring>{L"No se han encontrado errores"}) break;
    // A run that left no working database, or no work in it, has nothing to check.
    if (!ventana_->BaseLocal()) continue;
    Reabrir();
    obra = ventana_->BaseLocal() ? ventana_->BaseLocal()->ObtenerObra() : nullptr;
    if (!obra) continue;
    const std::vector<std::string> listaAlzados = CodigosLista(obra->PresupuestosAlzados());
    const std::vector<std::string> listaObra = CodigosLista(obra->Subpresupuestos());
    // Both lists empty means the budgets were never kept. Otherwise both lists must be complete
    // and in order; a partial list fails here.
    if (listaAlzados.empty() && listaObra.empty()) {
      vacias = true;
    } else {
      EXPECT_EQ(listaAlzados, alzados);
      EXPECT_EQ(listaObra, deObra);
      enteras = true;
    }
  }
  // Both states must have been seen, so the failures reached both sides of the pass that makes the
  // budgets.
  EXPECT_TRUE(vacias);
  EXPECT_TRUE(enteras);
}

// Answered "price bank": chapters are bank chapters, plain codes units, "PA" a budget in no list.
TEST_F(ClasificacionTest, ConceptsOfAPriceBank) {
  // With the price-bank answer, the root takes 10001 and PA1 takes the same type as EF1 and PU1.
  tipo_ = 10001;
  Validar(std::string(kCabecera) + kConceptosClasificados);
  EXPECT_EQ(Tipo("R"), 10001);
  EXPECT_EQ(Tipo("PA1"), 10005);
  Banco* banco = Reabrir();
  ASSERT_NE(banco, nullptr);
  // C1 is stored as a units chapter, and no budget chapter exists under that code.
  PtObject* capitulo = banco->BuscarCapituloUnidadesPorCodigo("C1");
  ASSERT_NE(capitulo, nullptr);
  capitulo->Forget();
  EXPECT_EQ(banco->BuscarCapituloPresupuestoPorCodigo("C1"), nullptr);
  // In a price bank the element E1 is also stored as a unit of work.
  for (const char* codigo : {"E1", "EC1", "U1"}) {
    UnidadDeObra* unidad = banco->BuscarUnidadDeObraPorCodigo(codigo);
    ASSERT_NE(unidad, nullptr) << codigo;
    unidad->Forget();
  }
  Obra* obra = ventana_->BaseLocal()->ObtenerObra();
  // No budget goes into either list of the work.
  EXPECT_EQ(obra->PresupuestosAlzados().GetNum(), 0);
  EXPECT_EQ(obra->Subpresupuestos().GetNum(), 0);
}

}  // namespace

namespace {

// The real file: only its four chapter codes of 21 characters are reported; its concepts, units,
// elements and percentages are all in the working database.
TEST_F(ClasificacionTest, TheRealBudgetFile) {
  ventana_->ValidarFichero(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  const std::string informe = LeerBytes(kInforme);
  // The report's first line is left out; everything after it must match the golden file byte for
  // byte.
  const std::size_t cuerpo = informe.find('\n');
  ASSERT_NE(cuerpo, std::string::npos);
  EXPECT_EQ(informe.substr(cuerpo + 1),
            LeerBytes(KALVIO_SOURCE_DIR "/tests/validator/golden/corpus_pasadas.err"));
  EXPECT_FALSE(CostesIndirectosDeclarados);

  const ListaConceptosFiebdc& lista = ventana_->Conceptos();
  ASSERT_EQ(lista.Numero(), 5688);
  EXPECT_EQ(lista[0].Codigo(), "R_A_I_Z");
  int capitulos = 0;
  while (1 + capitulos < lista.Numero() && lista[1 + capitulos].Tipo() == 10002) ++capitulos;
  EXPECT_EQ(capitulos, 834);
  EXPECT_EQ(lista[1].Codigo(), "01");  // the file's first chapter
  std::vector<std::string> porcentajes;
  std::vector<std::string> sencillos;
  std::vector<std::string> descompuestos;  // the units of work
  for (int i = 1 + capitulos; i < lista.Numero(); ++i) {
    EXPECT_NE(lista[i].Tipo(), 10002) << lista[i].Codigo();
    if (lista[i].Tipo() == 10006) porcentajes.push_back(lista[i].Codigo());
    if (lista[i].Tipo() != 10008) continue;
    (ventana_->Ejecucion().EstaDescompuesto(lista[i].Codigo()) ? descompuestos : sencillos)
        .push_back(lista[i].Codigo());
  }
  EXPECT_EQ(porcentajes.size(), 22U);
  EXPECT_EQ(sencillos.size(), 2846U);
  EXPECT_EQ(descompuestos.size(), 1985U);

  Banco* banco = Reabrir();
  ASSERT_NE(banco, nullptr);
  for (const std::string& codigo : descompuestos) {
    UnidadDeObra* unidad = banco->BuscarUnidadDeObraPorCodigo(codigo.c_str());
    ASSERT_NE(unidad, nullptr) << codigo;
    unidad->Forget();
  }
  // A basic element that a chapter lists as an item is priced by its equivalent unit (89 elements,
  // listed by 94 items).
  int equivalentes = 0;
  for (const std::string& codigo : sencillos) {
    Elemento* elemento = banco->BuscarElementoPorCodigo(codigo.c_str());
    // A plain concept must be stored either as an element or as a unit of work; units are counted.
    UnidadDeObra* unidad = elemento ? nullptr : banco->BuscarUnidadDeObraPorCodigo(codigo.c_str());
    ASSERT_TRUE(elemento || unidad) << codigo;
    equivalentes += unidad != nullptr;
    if (elemento) elemento->Forget();
    if (unidad) unidad->Forget();
  }
  EXPECT_EQ(equivalentes, 89);
  // 1985 decomposed plus 89 equivalent units gives 2074 units of work; the 2846 plain concepts
  // less those 89 gives 2757 elements.
  EXPECT_EQ(banco->UnidadesDeObra()->GetNum(), 1985 + 89);
  EXPECT_EQ(banco->Elementos()->GetNum(), 2846 - 89);
  for (const std::string& codigo : porcentajes) {
    Porcentaje* porcentaje = banco->BuscarPorcentajePorCodigo(codigo.c_str());
    ASSERT_NE(porcentaje, nullptr) << codigo;
    porcentaje->Forget();
  }
  const std::pair<const char*, double> valores[] = {{"%CI", 0}, {"%GG", 9}, {"%BI", 6}, {"%IVA", 21}};
  for (const auto& [codigo, valor] : valores) {
    Porcentaje* porcentaje = banco->BuscarPorcentajePorCodigo(codigo);
    ASSERT_NE(porcentaje, nullptr) << codigo;
    EXPECT_EQ(porcentaje->Valor(0), valor) << codigo;
    porcentaje->Forget();
  }
  // The currency and its two decimals come from the file's ~K record.
  EXPECT_EQ(banco->Decimales().Divisa(), "EUR");
  EXPECT_EQ(banco->Decimales().DecimalesDC(), 2);

  // Every unit's current process holds the file's lines in order; no percentage was derived.
  const std::string fichero = LeerBytes(KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  int lineas = 0;
  int unidades = 0;
  for (std::size_t d = fichero.find("\n~D|"); d != std::string::npos; d = fichero.find("\n~D|", d + 1)) {
    // d is the position of the newline, so the parent code starts four characters later, just
    // after "~D|".
    const std::size_t inicio = d + 4;
    const std::size_t barra = fichero.find('|', inicio);
    const std::string padre = fichero.substr(inicio, barra - inicio);
    // Decompositions of roots and chapters (codes with '#') are skipped; only units of work are
    // checked.
    if (padre.find('#') != std::string::npos) continue;
    std::vector<std::string> esperados;
    const std::string campo = fichero.substr(barra + 1, fichero.find('|', barra + 1) - barra - 1);
    std::vector<std::string> partes;
    std::size_t p = 0;
    // The second field is split at each backslash; text after the last backslash is dropped.
    for (std::size_t q; (q = campo.find('\\', p)) != std::string::npos; p = q + 1)
      partes.push_back(campo.substr(p, q - p));
    // Lines are taken as code\factor\yield triples, and only the code of each complete triple is
    // kept: "E1\1\1\" gives the pieces E1, 1, 1 and the expected list {E1}.
    for (std::size_t k = 0; k + 2 < partes.size(); k += 3) esperados.push_back(partes[k]);
    UnidadDeObra* unidad = banco->BuscarUnidadDeObraPorCodigo(padre.c_str());
    ASSERT_NE(unidad, nullptr) << padre;
    // The process is kept after the unit is forgotten and is itself forgotten only after its lines
    // are read.
    Proceso* proceso = unidad->ProcesoActual();
    unidad->Forget();
    ASSERT_NE(proceso, nullptr) << padre;
    std::vector<std::string> codigos;
    for (int k = 0; k < proceso->Consumos().GetNum(); ++k) {
      Consumo* c = nullptr;
      ASSERT_EQ(proceso->Consumos().Get(c, k), 0);
      codigos.push_back(c->ObtenerCodigo().Narrow());
      if (padre == "OHA040bcdc") {
        // The third line's yield is empty in the file; every line carries the mark of "%CIND".
        if (k == 2) {
          EXPECT_EQ(c->Rendimiento(), 1.0);
        }
        EXPECT_NE(c->Marcas() & 0x8000, 0) << k;
      }
      c->Forget();
    }
    if (padre == "OHA040bcdc") {
      // The element's where-used list, written once at the end of the pass, names the process.
      Elemento* mano = banco->BuscarElementoPorCodigo("MN06040002");
      ASSERT_NE(mano, nullptr);
      // The element's where-used list must not be overflowed and must hold this process.
      EXPECT_FALSE(mano->ProcesosDesbordados());
      EXPECT_EQ(mano->ListaProcesos().Find(proceso), 0);
      mano->Forget();
    }
    proceso->Forget();
    EXPECT_EQ(codigos, esperados) << padre;
    lineas += static_cast<int>(codigos.size());
    ++unidades;
  }
  // Every unit's decomposition was compared: 1985 units holding 11328 lines in all.
  EXPECT_EQ(unidades, 1985);
  EXPECT_EQ(lineas, 11328);
  // The element count is the same as before the scan, so no element was made for a code the file
  // leaves undefined.
  EXPECT_EQ(banco->Elementos()->GetNum(), 2846 - 89);             // no undefined element
  EXPECT_EQ(banco->BuscarPorcentajePorCodigo("%CINE"), nullptr);  // no derived percentage of "%CIND"
}

}  // namespace
