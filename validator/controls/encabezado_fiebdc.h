// EncabezadoFiebdc: the column header of the comparison table, whose title edges the user drags
// to widen or narrow a column (never below 10 pixels).
#pragma once

#include <string>

#include "platform/toolkit/table.h"

class EncabezadoFiebdc : public ZafTableHeader {
 public:
  static constexpr ZafClassID classID = 3501;
  static constexpr const char* className = "EncabezadoFiebdc";

  EncabezadoFiebdc(const ZafIChar* name, ZafObjectPersistence& persist) : ZafTableHeader(name, persist) {}
  EncabezadoFiebdc(int left, int top, int width, int height) : ZafTableHeader(left, top, width, height) {}
  static ZafWindowObject* LeerObjeto(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  std::string NombreClase() const { return className; }

  // Pointer moves arm a resize over a title's right edge; press and drag keep it; the release
  // widens the column by the distance moved and moves the following columns with it.
  ZafEventType Event(const ZafEventStruct& event) override;

  int ColumnaArmada() const { return columna_; }
  bool Armado() const { return estado_ == 1; }

 private:
  int columna_ = -1;
  int estado_ = 0;  // 0 idle, 1 armed
  int ultimaX_ = 0;
};

// Lets the resource loader build "EncabezadoFiebdc" objects.
void RegistrarEncabezadoFiebdc();
