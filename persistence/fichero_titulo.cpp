// The title file of a database.
#include "persistence/fichero_titulo.h"

#include <cstdio>
#include <string>

#include "persistence/conversiones_ptstring.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"

void EscribirFicheroTitulo(PtBase* base, const PtString& titulo) {
  if (!base || !base->IsOpen()) return;
  // Mode "wb" replaces any earlier title and keeps the LF from becoming CR LF on Windows.
  std::FILE* fichero = os::OpenFile(base->GetPhysicalName().Narrow() + "/titulo.txt", "wb");
  if (!fichero) return;
  // Characters above 255 in a 16-bit title already arrive here as "_" before the UTF-8 conversion.
  const std::string linea = os::Windows1252ToUtf8(PtStringATexto(titulo)) + "\n";
  std::fwrite(linea.data(), 1, linea.size(), fichero);
  std::fclose(fichero);
}
