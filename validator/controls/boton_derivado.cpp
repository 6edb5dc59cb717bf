// The program's own button: colours from the object-colour settings.
#include "validator/controls/boton_derivado.h"

#include "core/conversiones.h"
#include "validator/controls/colores_objetos.h"

void BotonDerivado::AplicarColores(const std::string& ajustes) {
  if (ajustes.empty()) {
    SetTextColor(ZAF_CLR_DEFAULT, ZAF_CLR_DEFAULT);
    SetBackgroundColor(ZAF_CLR_BACKGROUND, ZAF_CLR_DEFAULT);
    return;
  }
  ColoresObjetos colores;
  colores.Leer(ajustes);
  const std::string nombre = ConvertirALocal(StringID());
  const char* elegido = colores.Existe(nombre)     ? nombre.c_str()
                        : colores.Existe("OBJETO") ? "OBJETO"
                                                   : nullptr;
  if (!elegido) return;
  const ColorObjeto entrada = colores.Buscar(elegido);
  SetTextColor(static_cast<ZafLogicalColor>(entrada.colorTexto), ZAF_CLR_DEFAULT);
  SetBackgroundColor(static_cast<ZafLogicalColor>(entrada.colorFondo), ZAF_CLR_DEFAULT);
}
