// A message catalogue of the resource file in the running language, read by key as narrow text.
#pragma once

#include <memory>
#include <string>

class ZafLanguageData;

class CatalogoRecurso {
 public:
  // The catalogue of that name through the program's persistence; none when there is no
  // persistence or no such catalogue.
  explicit CatalogoRecurso(const std::string& nombre);
  ~CatalogoRecurso();
  CatalogoRecurso(const CatalogoRecurso&) = delete;
  CatalogoRecurso& operator=(const CatalogoRecurso&) = delete;

  bool Existe() const { return datos_ != nullptr; }
  // The message of the key in the program's code page; "" when the catalogue or the key is
  // missing.
  std::string ObtenerTexto(const std::string& clave) const;

 private:
  std::unique_ptr<ZafLanguageData> datos_;
};
