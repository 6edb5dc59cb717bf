// DatosListado: declaration, the bank constructor and the texts.
#include "works/datos_listado.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(DatosListado, PtObject);

DatosListado::DatosListado(Banco* banco, int32_t contador)
    : contador_(contador), tipo_(kTipoBanco), banco_(banco) {
  if (banco != nullptr) decimales_ = static_cast<uint8_t>(banco->ObtenerDecimales().DecimalesDC());
}

PtString DatosListado::Texto(int numero) const {
  return numero >= 1 && numero <= kTextos ? textos_[numero - 1] : PtString();
}

void DatosListado::PonerTexto(int numero, const PtString& texto) {
  if (numero >= 1 && numero <= kTextos) textos_[numero - 1] = texto;
}
