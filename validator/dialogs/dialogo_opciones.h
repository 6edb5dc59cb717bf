// DialogoOpciones: what a FIEBDC-3 file says about itself (owner, issuing program, indirect
// costs, currency and its twelve decimals counts), shown before the checks that depend on it and
// again from the validator window's menu.
#pragma once

#include <cstdint>

#include "platform/objectdb/ptvalues.h"
#include "platform/toolkit/dialog.h"

class DecimalesFiebdc;
class TablaFiebdc;

class DialogoOpciones : public ZafDialogWindow {
 public:
  // Loads "DIALOGO_OPCIONES_FIEBDC" and fills it; `decimales` is borrowed (may be null: the table
  // then shows the descriptions alone).
  DialogoOpciones(int32_t tipoInformacion, PtString propietario, PtString emisor, int32_t version,
                  PtString juegoCaracteres, DecimalesFiebdc* decimales, bool costesIndirectos);

  // 10000 accepts through Comprobar, 10001 and Escape cancel, 10002 (a version chosen) sets
  // whether the character set can be chosen. An accept that reaches the dialog otherwise is
  // checked alike: without a version and an information type the dialog stays.
  ZafEventType Event(const ZafEventStruct& event) override;
  // With a version and an information type chosen, queues the accept (-2999); otherwise the
  // "Aviso" notice says both are needed and the dialog stays.
  virtual void Comprobar();
  // "JUEGO" can be chosen only for the version 1995.
  void PonerJuego();

  // The numeric identifier of the chosen "VERSION" item (a year), 0 when none is chosen.
  int Version() const;
  // The numeric identifier of the chosen "INFORMACION" item (10001, 10000 or 10010), 0 when none.
  int Informacion() const;

  // Hands the table its record callback, adds the columns "LITERAL" and "DECIMALES" and gives it
  // its twelve rows.
  void CrearTablaDecimales();
  // Fills the record with row `fila`: its description and its count; a row outside 0..11 leaves
  // the record as it is.
  void MostrarDecimales(ZafWindowObject* registro, int fila);
  static ZafEventType LlamadaRegistro(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType codigo);

  TablaFiebdc* Tabla() const;

 private:
  DecimalesFiebdc* decimales_;
};
