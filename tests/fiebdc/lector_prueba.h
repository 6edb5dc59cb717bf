// Test aids for the FIEBDC-3 reader: files written in the working directory, and the records of a
// pass as the reader hands them out.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fiebdc/busqueda_registro.h"
#include "fiebdc/lector_fiebdc.h"

inline void EscribirTexto(const std::string& nombre, std::string_view bytes) {
  std::ofstream salida(nombre, std::ios::binary | std::ios::trunc);
  salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every character of one pass, up to the end of the last file.
inline std::string CaracteresDePasada(LectorFiebdc& lector) {
  std::string leidos;
  lector.Rebobinar();
  for (char c = lector.LeerCaracter(); c != 0; c = lector.LeerCaracter()) leidos += c;
  return leidos;
}

// One record as read: "~", its letter, then each field (read up to "\" or "|", both ends
// trimmed) followed by the separator that ended it, as the record checks read them.
struct RegistroLeido {
  std::string campos;
  std::string texto;  // the record copied again from its start, as the run's report copies it
};

inline std::vector<RegistroLeido> RegistrosDePasada(LectorFiebdc& lector) {
  std::vector<RegistroLeido> registros;
  lector.Rebobinar();
  lector.LeerCaracter();
  while (BuscarInicioRegistro(lector)) {
    const PosicionFiebdc inicio = lector.Posicion();
    RegistroLeido registro;
    registro.campos = "~";
    registro.campos += lector.LeerCaracter();
    do {
      const std::string campo = lector.LeerCampo("\\|", RecorteAmbos);
      registro.campos += campo;
      if (lector.CaracterActual() == '|' || lector.CaracterActual() == '\\')
        registro.campos += lector.CaracterActual();
    } while (lector.CaracterActual() == '|' || lector.CaracterActual() == '\\');
    lector.IrAPosicion(inicio);
    registro.texto = lector.LeerCampo("", RecorteAmbos);  // the search goes on after the copy
    registros.push_back(registro);
  }
  return registros;
}
