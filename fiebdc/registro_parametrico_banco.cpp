// A read ~P record applied to a price bank: its parametric concept created or updated.
#include "bank/banco.h"
#include "fiebdc/registro_parametrico.h"
#include "persistence/retenido.h"
#include "specs/concepto_parametrico.h"
#include "specs/sesion_parametrica.h"

namespace {

// Copies the texts of a record's list into the concept's list, emptied first so that a record
// read again replaces what an earlier one filed.
void Rellenar(PtStringLSet& destino, const ListaAcotada<PtString>& origen) {
  for (int i = 0; i < origen.Numero(); ++i) destino.Append(origen[i]);
}

}  // namespace

void RegistroParametrico::AplicarBanco(Banco& banco) {
  if (!valido_) return;
  auto* concepto = static_cast<ConceptoParametrico*>(banco.BuscarConceptoParametricoPorCodigo(codigo_));
  if (!concepto) {
    concepto = new ConceptoParametrico();
    const int estado = concepto->Assign(base_);
    if (estado != 0) {
      delete concepto;
      banco.Comprobar(estado);
      return;
    }
  }
  Retenido<ConceptoParametrico> soltar(concepto);

  concepto->AsignarCodigo(codigo_);
  concepto->AsignarResumen(resumen_);
  concepto->AsignarComentario(comentario_);
  concepto->AsignarTextoParametrico(texto_);
  concepto->AsignarClaves(claves_);
  concepto->AsignarTextoPliego(pliego_);
  concepto->AsignarComercial(comercial_);
  concepto->AsignarLineaDosPuntos(lineaDosPuntos_);
  concepto->AsignarLineaPorcentaje(lineaPorcentaje_);
  concepto->Comprobar(concepto->Store(0));

  concepto->Parametros().Clear();
  concepto->Opciones().Clear();
  concepto->Definiciones().Clear();
  concepto->LineasError().Clear();
  concepto->LineasDescomposicion().Clear();
  Rellenar(concepto->Parametros(), nombres_);
  Rellenar(concepto->Opciones(), valores_);
  for (int i = 0; i < asignaciones_.Numero(); ++i) {
    const std::string& linea = asignaciones_[i].Narrow();
    if (linea.size() > 1 && linea[1] == 'E')
      concepto->AnadirLineaError(linea);
    else
      concepto->AnadirDefinicion(linea);
  }
  Rellenar(concepto->LineasDescomposicion(), condiciones_);
  concepto->Comprobar(concepto->Store(0));

  // With a parametric library named in the bank, the library counts the family's combinations;
  // they take the places of the keywords and specification templates.
  PtObject* dll = banco.BuscarConceptoParametricoPorCodigo("DLLDLL$");
  if (!dll) return;
  dll->Forget();
  SesionParametrica sesion(&banco);
  if (!sesion.Abrir(codigo_)) return;
  concepto->PonerNumeroCombinaciones(static_cast<unsigned>(sesion.TotalCombinaciones()));
  concepto->PonerCombinacionesValidas(sesion.CombinacionesValidas(false));
  concepto->Comprobar(concepto->Store(0));
}
