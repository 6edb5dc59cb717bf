// Medicion: declaration, the default keywords and the list and reference setters.
#include "works/medicion.h"

#include "bank/registro_clases_modelos.h"

KALVIO_CLASE(Medicion, Turno);

Medicion::Medicion() {
  for (int i = 0; i < kDatosEnClaves; ++i) AnadirClave(PtString("0"));
}

void Medicion::AnadirLinea(LineaMedicion* linea) { Comprobar(lineas_.Append(linea)); }

void Medicion::PonerPartida(Partida* partida) { partida_.SetReference(partida); }
