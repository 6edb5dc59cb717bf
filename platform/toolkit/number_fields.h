// The number fields: text fields holding an integer or a real number. The text is the field's
// content; the value is read from it in the C locale whatever the process locale is, and setting
// the value writes its shortest text.
#pragma once

#include "platform/toolkit/controls.h"

class ZafInteger : public ZafString {
 public:
  static constexpr ZafClassID classID = 48;
  static constexpr const char* className = "ZafInteger";
  ZafInteger(int left, int top, int width, long value);
  ZafInteger(const ZafIChar* name, ZafObjectPersistence& persist) : ZafString(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }

  // The leading integer of the text (blanks skipped); 0 when the text starts with none.
  long Value() const;
  void SetValue(long value);
};

class ZafReal : public ZafString {
 public:
  static constexpr ZafClassID classID = 49;
  static constexpr const char* className = "ZafReal";
  ZafReal(int left, int top, int width, double value);
  ZafReal(const ZafIChar* name, ZafObjectPersistence& persist) : ZafString(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }

  // The leading decimal number of the text ("." the decimal point, blanks skipped); 0 when the text
  // starts with none or gives no finite number.
  double Value() const;
  // The shortest text that reads back as the value; a value that is not finite writes "0".
  void SetValue(double value);
};
