// The list of directories searched for a disk file given without a folder: the current directory
// at program start ("cwd"), the program's directory ("pwd"), then each directory of the
// environment variable "ZAF_PATH" (separated by ";").
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ZafPathElement {
 public:
  ZafPathElement(std::wstring etiqueta, std::wstring directorio)
      : etiqueta(std::move(etiqueta)), directorio(std::move(directorio)) {}
  std::wstring etiqueta;    // "cwd", "pwd" or "ZAF_PATH"
  std::wstring directorio;  // without a trailing separator, or "/" for the root
};

class ZafPath {
 public:
  ZafPath() = default;

  // directorioInicial: the current directory at start; rutaPrograma: the program's path (its
  // directory is used, or the whole path when it holds no separator); zafPath: the variable's
  // value. Empty parts are left out.
  static ZafPath Construir(std::wstring_view directorioInicial, std::wstring_view rutaPrograma,
                           std::wstring_view zafPath);

  // The process's search path, built from the environment at first use; tests may replace it.
  static ZafPath& Defecto();

  const std::vector<ZafPathElement>& Elementos() const { return elementos_; }
  void Anadir(std::wstring etiqueta, std::wstring directorio);

  // The directory joined with the name by "/".
  static std::wstring Unir(std::wstring_view directorio, std::wstring_view nombre);

 private:
  std::vector<ZafPathElement> elementos_;
};
