// libFuzzer entry point for the FIEBDC-3 reader: any bytes, written as one .bc3 file or split into
// two read as one, are read in three passes as the validation run reads them (records found,
// headers checked, concepts kept and found by code, decomposition and measurement lines added,
// faulty records copied again). Anything but reaching the end is a fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_lector_fiebdc/.
//
// The first input byte chooses: bit 0 the reader's initial ANSI flag, bit 1 two files (split at
// the place the second byte names), bit 2 a price bank's last pass (3) instead of a budget's (4).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "core/excepciones.h"
#include "core/lista_acotada.h"
#include "fiebdc/busqueda_registro.h"
#include "fiebdc/cabecera_fiebdc.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/lista_conceptos_fiebdc.h"
#include "fiebdc/registros_fiebdc.h"

namespace {

// A folder of this process for the input files, removed when the process ends.
class Carpeta {
 public:
  Carpeta() {
    std::random_device azar;
    ruta_ = std::filesystem::temp_directory_path() / ("kalvio-fuzz-lector-" + std::to_string(azar()));
    std::filesystem::create_directories(ruta_);
  }
  ~Carpeta() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta_, ignorado);
  }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;
  std::string Ruta(const char* nombre) const { return (ruta_ / nombre).string(); }

 private:
  std::filesystem::path ruta_;
};

std::string Ruta(const char* nombre) {
  static const Carpeta carpeta;
  return carpeta.Ruta(nombre);
}

void Escribir(const std::string& ruta, std::string_view bytes) {
  std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
  salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Sigue(const LectorFiebdc& lector) {
  return lector.CaracterActual() == '|' || lector.CaracterActual() == '\\';
}

void LeerResto(LectorFiebdc& lector) {
  while (Sigue(lector)) lector.LeerCampo("\\|", RecorteAmbos);
}

// ~C|code\...|unit|summary|price\...|: kept at the front for "##" and "#" codes, else appended.
void Concepto(LectorFiebdc& lector, ListaConceptosFiebdc& conceptos, int& raices) {
  std::string codigo = lector.LeerCampo("\\|", RecorteAmbos);
  while (lector.CaracterActual() == '\\') lector.LeerCampo("\\|", RecorteAmbos);
  std::string unidad = lector.LeerCampo("|", RecorteAmbos);
  std::string resumen = lector.LeerCampo("|", RecorteAmbos);
  const std::string precio = lector.LeerCampo("\\|", RecorteAmbos);
  LeerResto(lector);
  const bool raiz = codigo.size() >= 2 && codigo.ends_with("##");
  const bool capitulo = !raiz && codigo.ends_with("#");
  while (codigo.ends_with("#")) codigo.pop_back();
  if (conceptos.Buscar(codigo) != ListaConceptosFiebdc::kNoEncontrado) return;
  const ConceptoFiebdc concepto(codigo, std::move(unidad), std::move(resumen), precio,
                                raiz       ? ConceptoRaizPresupuesto
                                : capitulo ? ConceptoCapitulo
                                           : ConceptoUnidad);
  if (raiz) {
    conceptos.Insertar(0, concepto);
    ++raices;
  } else if (capitulo) {
    conceptos.Insertar(raices++, concepto);
  } else {
    conceptos.Anadir(concepto);
  }
}

// ~D|parent|child\factor\yield\...|: lines added to the parent when it is kept.
void Descomposicion(LectorFiebdc& lector, ListaConceptosFiebdc& conceptos) {
  std::string padre = lector.LeerCampo("|", RecorteAmbos);
  while (padre.ends_with("#")) padre.pop_back();
  const int posicion = conceptos.Buscar(padre);
  while (lector.CaracterActual() == '|' || lector.CaracterActual() == '\\') {
    std::string hijo = lector.LeerCampo("\\|", RecorteAmbos);
    if (lector.CaracterActual() != '\\') break;
    const std::string factor = lector.LeerCampo("\\|", RecorteAmbos);
    const std::string rendimiento = lector.LeerCampo("\\|", RecorteAmbos);
    if (posicion != ListaConceptosFiebdc::kNoEncontrado)
      conceptos[posicion].AnadirLinea(LineaDescompuestoFiebdc(std::move(hijo), factor, rendimiento));
  }
  LeerResto(lector);
}

// ~M|parent\child|positions|total|type\comment\units\length\width\height\...|: lines added to the
// first decomposition line of the parent.
void Medicion(LectorFiebdc& lector, ListaConceptosFiebdc& conceptos) {
  std::string padre = lector.LeerCampo("\\|", RecorteAmbos);
  while (padre.ends_with("#")) padre.pop_back();
  if (lector.CaracterActual() == '\\') lector.LeerCampo("|", RecorteAmbos);
  lector.LeerCampo("|", RecorteAmbos);
  lector.LeerCampo("|", RecorteAmbos);
  const int posicion = conceptos.Buscar(padre);
  while (Sigue(lector)) {
    const std::string tipo = lector.LeerCampo("\\|", RecorteAmbos);
    if (lector.CaracterActual() != '\\') break;
    std::string comentario = lector.LeerCampo("\\", RecorteAmbos);
    const std::string unidades = lector.LeerCampo("\\", RecorteAmbos);
    const std::string longitud = lector.LeerCampo("\\", RecorteAmbos);
    const std::string anchura = lector.LeerCampo("\\", RecorteAmbos);
    const std::string altura = lector.LeerCampo("\\|", RecorteAmbos);
    if (posicion != ListaConceptosFiebdc::kNoEncontrado && conceptos[posicion].Lineas().Numero() > 0) {
      conceptos[posicion].Lineas()[0].AnadirMedicion(
          LineaMedicionFiebdc(tipo, std::move(comentario), unidades, longitud, anchura, altura));
    }
  }
  LeerResto(lector);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano < 2) return 0;
  const std::uint8_t opciones = datos[0];
  const std::string_view texto(reinterpret_cast<const char*>(datos + 2), tamano - 2);
  std::string nombres = Ruta("uno.bc3");
  if ((opciones & 2) != 0) {
    const std::size_t corte = texto.size() * datos[1] / 256;
    Escribir(nombres, texto.substr(0, corte));
    Escribir(Ruta("dos.bc3"), texto.substr(corte));
    nombres += ";" + Ruta("dos.bc3");
  } else {
    Escribir(nombres, texto);
  }

  ListaAcotada<std::string> errores;
  CabeceraFiebdc cabecera;
  ListaConceptosFiebdc conceptos;
  int raices = 0;
  LectorFiebdc lector((opciones & 1) != 0);
  lector.PonerListaErrores(&errores);
  try {
    lector.Abrir(nombres, (opciones & 4) != 0 ? 3 : 4);
  } catch (const error_fichero&) {
    return 0;
  }
  for (int pasada = 0; pasada <= 2; ++pasada) {
    lector.Rebobinar();
    lector.LeerCaracter();
    while (BuscarInicioRegistro(lector)) {
      const PosicionFiebdc inicio = lector.Posicion();
      const char letra = lector.LeerCaracter();
      lector.LeerCampo("|", RecorteAmbos);
      errores.Vaciar();
      switch (letra) {
        case 'V':
        case 'v':
          if (pasada == 0) cabecera.ComprobarRegistroV(lector, errores);
          break;
        case 'C':
          if (pasada == 1) Concepto(lector, conceptos, raices);
          break;
        case 'D':
          if (pasada == 2) Descomposicion(lector, conceptos);
          break;
        case 'M':
          if (pasada == 2) Medicion(lector, conceptos);
          break;
        default:
          errores.Anadir("Registro no valido.");
          break;
      }
      if (lector.UltimoSignificativo() != '|' && lector.CaracterActual() == '~')
        errores.Anadir("Falta el terminador del registro.");
      if (errores.Numero() > 0) {
        lector.IrAPosicion(inicio);
        lector.LeerCampo("", RecorteAmbos);
      }
    }
  }
  lector.Cerrar();
  return 0;
}
