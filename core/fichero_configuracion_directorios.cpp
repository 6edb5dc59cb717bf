// Folders of the configuration: the templates and listings folders, and the bank and work families
// (folder, number and server of the one in use and of the ten recently used).
#include <string>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"
#include "platform/os/files.h"

namespace {

constexpr const wchar_t* kDirectorios = L"DIRECTORIOS";
// The recent entries of a family are slots 1 to 10; slot 0 is the one in use and is never moved by
// Anadir or Quitar.
constexpr int kRecientes = 10;

// The keys of one family and the defaults of its slot 0.
struct Familia {
  const wchar_t* directorio;
  const wchar_t* numero;
  const wchar_t* servidor;
  // Default of slot 0's number key; the other slots have no default.
  const char* numeroDefecto;
};

constexpr Familia kBancos = {L"BANCO", L"NUMERO_BANCO", L"SERVIDOR_BANCO", "01"};
constexpr Familia kObras = {L"OBRA", L"NUMERO_OBRA", L"SERVIDOR_OBRA", "0001"};

// Slot 0 is the plain key; slot n is key + "_" + n.
std::wstring ClaveDeHueco(const wchar_t* clave, int n) {
  // For example kObras.numero with n 3 gives "NUMERO_OBRA_3", and with n 0 gives "NUMERO_OBRA".
  return n == 0 ? std::wstring(clave) : std::wstring(clave) + L"_" + std::to_wstring(n);
}

// One slot's three values; an empty numero is what marks a slot as free, both when shifting and
// when searching.
struct Hueco {
  std::string directorio;
  std::string numero;
  std::string servidor;
};

class Recientes {
 public:
  // Keeps references only, so each caller builds a temporary one per call and it never outlives
  // the configuration.
  Recientes(const FicheroConfiguracion& c, const Familia& f) : c_(c), f_(f) {}

  std::string Directorio(int n) const {
    // Only slot 0 falls back to a default (working directory, the family's number, "LOCAL"); an
    // unset recent slot reads as "".
    return c_.LeerTexto(kDirectorios, ClaveDeHueco(f_.directorio, n),
                        n == 0 ? configuracion::DirectorioDeTrabajo() : "");
  }
  std::string Numero(int n) const {
    return c_.LeerTexto(kDirectorios, ClaveDeHueco(f_.numero, n), n == 0 ? f_.numeroDefecto : "");
  }
  std::string Servidor(int n) const {
    return c_.LeerTexto(kDirectorios, ClaveDeHueco(f_.servidor, n), n == 0 ? "LOCAL" : "");
  }
  void PonerDirectorio(const std::string& v, int n) const {
    c_.EscribirTexto(kDirectorios, ClaveDeHueco(f_.directorio, n), v);
  }
  void PonerNumero(const std::string& v, int n) const {
    c_.EscribirTexto(kDirectorios, ClaveDeHueco(f_.numero, n), v);
  }
  void PonerServidor(const std::string& v, int n) const {
    c_.EscribirTexto(kDirectorios, ClaveDeHueco(f_.servidor, n), v);
  }

  Hueco Leer(int n) const { return {Directorio(n), Numero(n), Servidor(n)}; }
  // All three keys are always written, so emptying a slot stores empty texts rather than removing
  // its keys.
  void Escribir(const Hueco& h, int n) const {
    PonerDirectorio(h.directorio, n);
    PonerNumero(h.numero, n);
    PonerServidor(h.servidor, n);
  }

  // Slots 1..9 move one down (a slot without a number is not copied); the new one takes slot 1.
  void Anadir(const Hueco& nuevo) const {
    // Walks down from 10 so each slot is read before it is overwritten; slot 10's old entry is
    // lost. With slots 1 to 3 filled: 3 goes to 4, 2 to 3, 1 to 2. A skipped slot leaves the slot
    // above it unchanged. No check is made for duplicates, so adding an entry already listed
    // stores it twice.
    for (int i = kRecientes; i >= 2; --i) {
      if (!Numero(i - 1).empty()) Escribir(Leer(i - 1), i);
    }
    Escribir(nuevo, 1);
  }

  // Empties the slot that holds exactly that entry, then moves the later slots up.
  void Quitar(const Hueco& quitado) const {
    // The search stops at the first free slot, so entries after a gap are never matched; i carries
    // over to the second loop as the emptied (or free) slot.
    int i = 1;
    for (; i <= kRecientes; ++i) {
      const Hueco h = Leer(i);
      if (h.numero.empty()) break;
      if (h.directorio == quitado.directorio && h.numero == quitado.numero &&
          h.servidor == quitado.servidor) {
        Escribir({}, i);
        break;
      }
    }
    // The bound keeps i + 1 at most 10. With slots 1 to 4 filled and slot 2 removed: 3 moves to 2
    // and is cleared, 4 moves to 3 and is cleared, and slot 5 is free, which stops the loop.
    for (; i < kRecientes; ++i) {
      const Hueco siguiente = Leer(i + 1);
      if (siguiente.numero.empty()) break;
      Escribir(siguiente, i);
      Escribir({}, i + 1);
    }
  }

 private:
  const FicheroConfiguracion& c_;
  const Familia& f_;
};

// The folder of a full file name: everything before its last "/".
std::string CarpetaDe(const std::string& ruta) {
  // "/a/b/x" gives "/a/b", "/x" gives "/" and "x" gives ".".
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : ruta.substr(0, barra);
}

}  // namespace

namespace {

// The program's folder with a trailing "/"; without the program's path the working directory
// stands in for it.
std::string CarpetaPrograma() {
  const std::optional<std::string> programa = os::ProgramPath();
  std::string carpeta = programa ? CarpetaDe(*programa) : configuracion::DirectorioDeTrabajo();
  // The trailing "/" lets callers append a folder name directly; a path that already ends in "/"
  // is left as is.
  if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
  return carpeta;
}

}  // namespace

std::string FicheroConfiguracion::DirectorioPlantillas() const {
  const std::string carpeta = CarpetaPrograma();
  // With plantillasMdt_ set, the country alone chooses the folder and the language is not
  // consulted.
  if (plantillasMdt_) return carpeta + (Pais() == "MX" ? "plantillas_mdt_mx" : "plantillas_mdt");
  const std::string idioma = Idioma();
  if (idioma == "pt") return carpeta + "MODELOS";
  if (idioma == "en") return carpeta + "TEMPLATES";
  return carpeta + "PLANTILLAS";
}

std::string FicheroConfiguracion::DirectorioListados() const {
  // Until a folder is stored, the default follows the templates folder, so it changes with the
  // language, the country and plantillasMdt_.
  return LeerTexto(kDirectorios, L"DIRECTORIO_LISTADOS", DirectorioPlantillas());
}

void FicheroConfiguracion::PonerDirectorioListados(const std::string& directorio) const {
  EscribirTexto(kDirectorios, L"DIRECTORIO_LISTADOS", directorio);
}

std::string FicheroConfiguracion::DirectorioDllParametricas() const {
  // The default is the program's folder plus "PARAMETRICAS", not the templates folder.
  return LeerTexto(kDirectorios, L"DIRECTORIO_DLL_PARAMETRICAS", CarpetaPrograma() + "PARAMETRICAS");
}

void FicheroConfiguracion::PonerDirectorioDllParametricas(const std::string& directorio) const {
  EscribirTexto(kDirectorios, L"DIRECTORIO_DLL_PARAMETRICAS", directorio);
}

// n is not checked: 0 is the one in use, 1 to 10 the recent ones, and any other value still forms
// a key name.
std::string FicheroConfiguracion::DirectorioBanco(int n) const {
  return Recientes(*this, kBancos).Directorio(n);
}
void FicheroConfiguracion::PonerDirectorioBanco(const std::string& directorio, int n) const {
  Recientes(*this, kBancos).PonerDirectorio(directorio, n);
}
std::string FicheroConfiguracion::NumeroBanco(int n) const { return Recientes(*this, kBancos).Numero(n); }
void FicheroConfiguracion::PonerNumeroBanco(const std::string& numero, int n) const {
  Recientes(*this, kBancos).PonerNumero(numero, n);
}
std::string FicheroConfiguracion::ServidorBanco(int n) const { return Recientes(*this, kBancos).Servidor(n); }
void FicheroConfiguracion::PonerServidorBanco(const std::string& servidor, int n) const {
  Recientes(*this, kBancos).PonerServidor(servidor, n);
}
std::string FicheroConfiguracion::DirectorioObra(int n) const {
  return Recientes(*this, kObras).Directorio(n);
}
void FicheroConfiguracion::PonerDirectorioObra(const std::string& directorio, int n) const {
  Recientes(*this, kObras).PonerDirectorio(directorio, n);
}
std::string FicheroConfiguracion::NumeroObra(int n) const { return Recientes(*this, kObras).Numero(n); }
void FicheroConfiguracion::PonerNumeroObra(const std::string& numero, int n) const {
  Recientes(*this, kObras).PonerNumero(numero, n);
}
std::string FicheroConfiguracion::ServidorObra(int n) const { return Recientes(*this, kObras).Servidor(n); }
void FicheroConfiguracion::PonerServidorObra(const std::string& servidor, int n) const {
  Recientes(*this, kObras).PonerServidor(servidor, n);
}

// Only the recent slots shift; slot 0, the one in use, is set apart through the Poner methods.
void FicheroConfiguracion::AnadirBancoReciente(const std::string& directorio, const std::string& numero,
                                               const std::string& servidor) const {
  Recientes(*this, kBancos).Anadir({directorio, numero, servidor});
}

void FicheroConfiguracion::AnadirObraReciente(const std::string& directorio, const std::string& numero,
                                              const std::string& servidor) const {
  Recientes(*this, kObras).Anadir({directorio, numero, servidor});
}

void FicheroConfiguracion::QuitarBancoReciente(const std::string& directorio, const std::string& numero,
                                               const std::string& servidor) const {
  // All three values must match exactly for a slot to be emptied.
  Recientes(*this, kBancos).Quitar({directorio, numero, servidor});
}

void FicheroConfiguracion::QuitarObraReciente(const std::string& directorio, const std::string& numero,
                                              const std::string& servidor) const {
  Recientes(*this, kObras).Quitar({directorio, numero, servidor});
}
