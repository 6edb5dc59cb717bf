// Message texts and boxes of the parametric libraries.
#include "specs/textos_dll_parametrica.h"

#include "core/conversiones.h"
#include "core/literales.h"
#include "platform/toolkit/message_window.h"

std::string ComponerLiteral(const char* clave, std::initializer_list<std::string> argumentos,
                            std::size_t maximo) {
  const std::string formato = BuscarLiteral(clave);
  std::string texto;
  auto siguiente = argumentos.begin();
  // Placeholders are filled in order. Once the arguments run out, any further "%s" or "%d" stays
  // as written, and a "%" before any other character is copied: "%s de %d" with only {"A"} gives
  // "A de %d".
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] == '%' && i + 1 < formato.size() && (formato[i + 1] == 's' || formato[i + 1] == 'd') &&
        siguiente != argumentos.end()) {
      texto += *siguiente++;
      ++i;
    } else {
      texto += formato[i];
    }
  }
  // The cut counts bytes and is applied after substitution.
  if (maximo != 0 && texto.size() > maximo) texto.resize(maximo);
  return texto;
}

int MostrarMensajeDll(const std::string& titulo, const std::string& texto, int iconoPregunta, int botones,
                      int defecto) {
  const std::wstring tituloAncho = ConvertirAUnicode(titulo);
  const std::wstring textoAncho = ConvertirAUnicode(texto);
  // Any nonzero iconoPregunta shows the question icon; 0 shows the error icon.
  ZafMessageWindow ventana(tituloAncho.c_str(), iconoPregunta ? ZafIconKind::Question : ZafIconKind::Error,
                           botones, defecto, textoAncho.c_str());
  return ventana.Control();
}
