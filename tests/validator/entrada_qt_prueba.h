// What the tests that drive the validator window with Qt input share: the small budget they
// validate and the Qt views of its tree and table.
#pragma once

#include <QTableView>
#include <QTreeWidget>
#include <string>

#include "platform/toolkit/event.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/tree_item.h"
#include "platform/toolkit/window_manager.h"
#include "tests/validator/cabeceras_prueba.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/validar_fiebdc.h"

namespace entrada_qt {

// A root, two chapters, the first with two items; `mas` goes after its records.
inline std::string ObraPequena(const std::string& mas = "") {
  return std::string(kCabecera) + kRegistroK +
         "~C|R##||Obra de prueba|10|010116|0|\r\n"
         "~C|C1#||Capitulo uno|10|010116|0|\r\n"
         "~C|C2#||Capitulo dos|0|010116|0|\r\n"
         "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
         "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
         "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"
         "~D|C1#|U1\\1\\2\\U2\\1\\2\\|\r\n" +
         mas;
}

// Hands out every queued toolkit event, as the program's loop would.
inline void RepartirEventos() {
  ZafEventStruct evento;
  while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
}

inline QTreeWidget* VistaArbol(ValidarFiebdc* v) {
  return qobject_cast<QTreeWidget*>(zafqt::Current()->WidgetOf(v->Arbol()));
}
inline QTableView* VistaTabla(ValidarFiebdc* v) {
  return qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(v->Tabla()));
}
// The text of the tree's current node, empty when none.
inline std::wstring Actual(ValidarFiebdc* v) {
  ZafTreeItem* item = v->Arbol()->CurrentItem();
  return item ? item->Text() : L"";
}

}  // namespace entrada_qt
