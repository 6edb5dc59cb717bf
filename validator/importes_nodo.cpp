// ValidarFiebdc: the amounts and the table of the tree's current node - the amount the file states
// beside the amount of the working database, the layout of the table for the node's children, and
// numbers written in the running locale's separators.
#include <string>

#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "core/redondeo.h"
#include "persistence/iterador.h"
#include "persistence/retenido.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/table.h"
#include "validator/controls/item_fieb.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/validar_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

namespace {

constexpr int32_t kDisposicionCapitulos = 10002;
constexpr int32_t kDisposicionPartidas = 10003;

}  // namespace

// Writes a number into a cell, rounded to `decimales` before it is formatted. A zero shows as a
// blank only when `mostrarCero` is false, and a null cell is ignored.
void MostrarNumeroCelda(double valor, int decimales, ZafWindowObject* campo, bool mostrarCero) {
  if (!campo) return;
  const std::wstring texto = valor == 0.0 && !mostrarCero
                                 ? std::wstring()
                                 : ZafFormatNumber(RedondearDecimales(valor, decimales), decimales);
  campo->SetText(texto.c_str());
}

// Refreshes the amount boxes and the table for the tree's current node. The wait pointer is shown
// for the call, and the local guard's destructor takes it back on every way out.
void ValidarFiebdc::MostrarImportes() {
  ZafShowWaitPointer(true);
  struct Puntero {
    ~Puntero() { ZafShowWaitPointer(false); }
  } normal;
  int filas = 0;
  double calculado = 0.0;
  double fichero = 0.0;
  int decimales = 2;
  // Without a current node (a file whose tree is empty) the table takes the layout a new window
  // starts with, not the one the last file left.
  int32_t disposicion = kDisposicionCapitulos;
  const bool banco = EsBancoDeDatos();
  auto* nodo = dynamic_cast<ItemFieb*>(arbol_ ? arbol_->CurrentItem() : nullptr);
  const int posicion = nodo ? static_cast<int>(nodo->Identifier()) : -1;
  if (nodo && posicion < ejecucion_.Conceptos().Numero()) {
    const ConceptoFiebdc& concepto = ejecucion_.Conceptos()[posicion];
    fichero = concepto.PrecioFichero();
    // The rows are the concept's lines; the bank branches below replace that count with the units
    // they list.
    filas = concepto.Lineas().Numero();
    bool dePartidas = false;
    const int32_t tipo = concepto.Tipo();
    if (!banco) {
      // The root budget takes the run's DC decimals and its budget's amount; a chapter takes its
      // own decimals and stored amount.
      if (tipo == ConceptoRaizPresupuesto) {
        decimales = ejecucion_.DecimalesDC();
        if (auto* material = dynamic_cast<Presupuesto*>(nodo->Objeto()))
          calculado = material->Importe().Valor();
      } else if (tipo == ConceptoCapitulo) {
        if (auto* capitulo = dynamic_cast<CapituloPresupuesto*>(nodo->Objeto())) {
          decimales = capitulo->DecimalesDC();
          calculado = capitulo->ImporteAlmacenado().Valor();
        }
      }
      if (tipo == ConceptoRaizPresupuesto || tipo == ConceptoCapitulo) {
        // The node's children are made when it has fewer than the lines, so each row the table
        // reads has an item behind it.
        if (nodo->ItemCount() < filas) ExpandirNodoActual();
        // The table takes the item layout as soon as one line's component is a known concept that
        // is not a chapter. With lines chapter, chapter, item, it is decided at the third.
        for (int i = 0; i < filas && !dePartidas; ++i) {
          const int indice = IndiceConcepto(concepto.Lineas()[i].CodigoComponente());
          dePartidas = indice >= 0 && indice < ejecucion_.Conceptos().Numero() &&
                       ejecucion_.Conceptos()[indice].Tipo() != ConceptoCapitulo;
        }
      }
    } else if (tipo == ConceptoRaizBanco) {
      filas = ejecucion_.IteradorUnidades() ? ejecucion_.IteradorUnidades()->Numero() : 0;
      dePartidas = filas > 0;
    } else if (tipo == ConceptoCapitulo) {
      // The chapter's units are gathered afresh on each call into the set ObjetoFilaBanco reads
      // for rows that are not the whole bank.
      unidadesCapitulo_.reset();
      unidadesCapitulo_ = std::make_unique<PtObjectSet>(BaseLocal() ? BaseLocal()->ObtenerBase() : nullptr);
      if (auto* capitulo = dynamic_cast<CapituloUnidades*>(nodo->Objeto()))
        capitulo->ReunirUnidades(*unidadesCapitulo_, 1);
      filas = unidadesCapitulo_->GetNum();
      dePartidas = filas > 0;
    }
    disposicion = dePartidas ? kDisposicionPartidas : kDisposicionCapitulos;
  }
  if (!banco) {
    // The boxes compare the amounts as they are, unrounded.
    const ZafLogicalColor color = calculado == fichero ? ZAF_CLR_BLACK : ZAF_CLR_LIGHTRED;
    for (const auto& [nombre, valor] :
         {std::pair{L"IMPORTE_CALCULADO", calculado}, std::pair{L"IMPORTE_FIEBDC", fichero}}) {
      ZafWindowObject* caja = GetObject(nombre);
      MostrarNumeroCelda(valor, decimales, caja, true);
      if (caja) caja->SetTextColor(color, ZAF_CLR_DEFAULT);
    }
  }
  // The columns are rebuilt before the window is first shown and whenever the layout or the run's
  // kind of information changes.
  if (!Shown() || disposicion != disposicionTabla_ ||
      ejecucion_.TipoInformacion() != tipoInformacionAnterior_) {
    disposicionTabla_ = disposicion;
    CrearColumnas();
  }
  if (tabla_) {
    // No rows gives a last record of -1.
    tabla_->SetLastRecord(filas - 1);
    tabla_->AjustarColumnas(L"RESUMEN");
    // Rows are only read once the window is shown.
    if (Shown()) tabla_->ReadRows();
  }
  if (ZafWindowObject* origen = GetObject(L"GRUPO_ORIGEN"))
    origen->Event(ZafEventStruct(S_COMPUTE_SIZE, origen));
}
