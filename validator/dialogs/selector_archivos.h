// The suite's one way of asking the user for a file: a numbered file type gives the chooser its
// filters, default name and extension, title and remembered folder, a numbered mode its checks,
// multiple selection, replace question and labels. Answers in the dialog convention.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/file_chooser.h"

class SelectorArchivos {
 public:
  // A selector of a file type (the table in tipos_selector.cpp) in a mode:
  //   0 create, asking before replacing        5, 6 create
  //   1 open (several files for types 2, 3, 17) 7 open one file
  //   2, 3 save, asking before replacing       8 create, asking Yes/No/Cancel before replacing
  //   4 open several files                     9 save, as 8
  // any other mode saves without asking. The initial path gives the folder the chooser opens in
  // and the name it proposes (without extension); a bare name opens in the current folder.
  SelectorArchivos(int tipo, int modo, std::string rutaInicial);
  // A selector for any file (type 20): the whole text is the proposed name, in the current folder.
  SelectorArchivos(int modo, const std::string& nombreInicial);
  virtual ~SelectorArchivos();
  SelectorArchivos(const SelectorArchivos&) = delete;
  SelectorArchivos& operator=(const SelectorArchivos&) = delete;

  // Shows the chooser once. Answers ZAF_DIALOG_OK (-2999) with Ruta set; ZAF_DIALOG_NO (-2997) in
  // modes 8 and 9 when the chosen file exists and the user declined to replace it; otherwise
  // ZAF_DIALOG_CANCEL (-2993) with Ruta empty: cancelled, a path list of 1024 characters or more,
  // or a replace question not answered Yes. On -2999 and -2997 the folder is remembered by type.
  int Ejecutar();

  // The chosen path, or the chosen paths joined by ";"; empty unless chosen.
  std::string Ruta() const { return ruta_; }
  // The folder and name of the last chosen path (before: what the chooser opens with).
  virtual std::string Carpeta() const;
  std::string Nombre() const;
  // The file type; 29 after a PDF/A choice of type 6.
  int Tipo() const { return tipo_; }

  // The selector that the chooser's notices reach: the one running, else the last constructed.
  static SelectorArchivos* SelectorActual();
  // The chooser's notices counted over the whole process since the last device event (0..9999).
  static std::int32_t LlamadasGancho();

  // The paths of a multiple selection are joined with ";"; a joined list this long is refused.
  static constexpr std::size_t kLongitudMaxima = 1024;
  // Every this many notices the input devices are sent kEventoDispositivos.
  static constexpr std::int32_t kLlamadasPorEvento = 10000;
  static constexpr ZafEventType kEventoDispositivos = -3520;

 protected:
  // Extension points for selectors that add controls of their own; here they do nothing. The
  // notice describes the chooser at that moment. The chooser reports no resize and carries no
  // controls of a template, so AlRedimensionar and AlComando are never called by it.
  virtual void AlCerrar(const ZafFileNotice& dialogo);
  virtual void AlRedimensionar(const ZafFileNotice& dialogo, bool primero);
  virtual void AlCambiarSeleccion(const ZafFileNotice& dialogo);
  virtual void AlCambiarTipo();
  virtual void AlComando(int codigo, int control, const ZafFileNotice& dialogo);
  virtual void AlCambiarCarpeta(const ZafFileNotice& dialogo);
  // Whether the paths the user accepts may be taken; false keeps the chooser open. Refused
  // without a word: no path, an empty one or one of 1024 characters or more. Refused with a
  // message (when avisar): a path holding ";", which would split the joined list, and a path the
  // program's code page cannot hold.
  virtual bool ComprobarRuta(const ZafFileNotice& dialogo, bool avisar);
  // The labels of the chooser by language and mode.
  virtual void PonerTextos(ZafFileRequest& dialogo);
  // Filters, default extension, name, title and folder from the type.
  virtual void PrepararTipo();
  // Multiple selection by mode and type.
  virtual void PrepararOpciones(ZafFileRequest& dialogo);

  // Receives every notice of the chooser: counts it and hands it to SelectorActual.
  static bool Gancho(const ZafFileNotice& aviso);

 private:
  // What the user answers to replacing an existing file; the answer stays OK when not asked.
  int PreguntarReemplazo(ZafWindow* propietario);
  void RecordarCarpeta(int filtroElegido);
  void SepararRuta();

  ZafFileRequest dialogo_;  // filled anew by every Ejecutar
  std::string ruta_;        // Windows-1252
  std::wstring carpeta_;
  std::wstring nombre_;
  std::wstring extension_;
  std::vector<std::pair<std::wstring, std::wstring>> filtro_;
  std::string rutaInicial_;  // kept for type 35 only
  int modo_;
  int tipo_;
  std::wstring titulo_;
};
