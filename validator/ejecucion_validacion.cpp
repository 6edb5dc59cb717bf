// One validation run: the passes over the file, the dispatch of every record to the check of its
// letter and pass, the report blocks, the refusals before the second pass and the end of the run.
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/banco.h"
#include "core/excepciones.h"
#include "core/literales.h"
#include "fiebdc/busqueda_registro.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/base.h"
#include "platform/os/heavy_work.h"
#include "validator/ejecucion_validacion.h"
#include "validator/informe_fiebdc.h"
#include "works/obra_gbd.h"

namespace {

// The passes in which a record letter is checked.
enum class Cuando {
  Nunca,
  Pasada0,
  Pasada1,
  Descomposiciones,  // pass 2, and pass 3 in a budget
  Mediciones,        // pass 4, and pass 3 in a price bank
  Siempre,
};

using Comprobacion = void (*)(EjecucionValidacion&, int pasada);

constexpr const char* kFaltaTerminador = "Falta el terminador del registro.";

constexpr const char* kSinRegistros =
    "El fichero no tiene ning\xFAn registro FIEBDC-3: no es un fichero FIEBDC-3 o est\xE1 escrito en "
    "otra codificaci\xF3n, como UTF-16.";  // ú, á, ó

// One row of the dispatch: a letter, when it runs and its check. A null check is one that is not
// built yet: the record is read no further and draws no message (`pendiente` names the check).
struct Despacho {
  char letra;
  Cuando cuando;
  Comprobacion comprobacion;
  const char* pendiente;
};

void ComprobarV(EjecucionValidacion& v, int) { v.ComprobarRegistroV(); }
void ComprobarK(EjecucionValidacion& v, int) { v.ComprobarRegistroK(); }
void RegistrarD(EjecucionValidacion& v, int) { v.RegistrarDescomposicion(false); }
void RegistrarY(EjecucionValidacion& v, int) { v.RegistrarDescomposicion(true); }
void ComprobarD(EjecucionValidacion& v, int pasada) { v.ComprobarRegistroD(pasada); }
void ComprobarA(EjecucionValidacion& v, int) { v.ComprobarRegistroA(); }
void ComprobarC(EjecucionValidacion& v, int) { v.ComprobarRegistroC(); }
void ComprobarE(EjecucionValidacion& v, int) { v.ComprobarRegistroE(); }
void ComprobarF(EjecucionValidacion& v, int) { v.ComprobarRegistroF(); }
void ComprobarG(EjecucionValidacion& v, int) { v.ComprobarRegistroG(); }
void ComprobarI(EjecucionValidacion& v, int) { v.ComprobarRegistroI(); }
void ComprobarJ(EjecucionValidacion& v, int) { v.ComprobarRegistroJ(); }
void ComprobarL(EjecucionValidacion& v, int) { v.ComprobarRegistroL(); }
void ComprobarO(EjecucionValidacion& v, int) { v.ComprobarRegistroO(); }
void ComprobarP(EjecucionValidacion& v, int) { v.ComprobarRegistroP(); }
void ComprobarQ(EjecucionValidacion& v, int) { v.ComprobarRegistroQ(); }
void ComprobarR(EjecucionValidacion& v, int) { v.ComprobarRegistroR(); }
void ComprobarT(EjecucionValidacion& v, int) { v.ComprobarRegistroT(); }
void ComprobarW(EjecucionValidacion& v, int) { v.ComprobarRegistroW(); }
void ComprobarX(EjecucionValidacion& v, int) { v.ComprobarRegistroX(); }
void ComprobarM(EjecucionValidacion& v, int) { v.ComprobarRegistroM(true); }
void ComprobarN(EjecucionValidacion& v, int) { v.ComprobarRegistroM(false); }
void RegistroNoValido(EjecucionValidacion& v, int) { v.ErroresRegistro().Anadir("Registro no valido."); }

// Every record letter (upper case) with its checks; a letter not listed is "not valid" in every
// pass, as H, S and U are.
constexpr Despacho kDespacho[] = {
    {'A', Cuando::Pasada1, ComprobarA, nullptr},
    {'B', Cuando::Nunca, nullptr, nullptr},
    {'C', Cuando::Pasada1, ComprobarC, nullptr},
    {'D', Cuando::Pasada0, RegistrarD, nullptr},
    {'D', Cuando::Descomposiciones, ComprobarD, nullptr},
    {'E', Cuando::Pasada1, ComprobarE, nullptr},
    {'F', Cuando::Pasada1, ComprobarF, nullptr},
    {'G', Cuando::Pasada1, ComprobarG, nullptr},
    {'I', Cuando::Pasada1, ComprobarI, nullptr},
    {'J', Cuando::Pasada1, ComprobarJ, nullptr},
    {'K', Cuando::Pasada0, ComprobarK, nullptr},
    {'L', Cuando::Pasada1, ComprobarL, nullptr},
    {'M', Cuando::Mediciones, ComprobarM, nullptr},
    {'N', Cuando::Mediciones, ComprobarN, nullptr},
    {'O', Cuando::Pasada1, ComprobarO, nullptr},
    {'P', Cuando::Pasada1, ComprobarP, nullptr},
    {'Q', Cuando::Pasada1, ComprobarQ, nullptr},
    {'R', Cuando::Pasada1, ComprobarR, nullptr},
    {'T', Cuando::Pasada1, ComprobarT, nullptr},
    {'V', Cuando::Pasada0, ComprobarV, nullptr},
    {'W', Cuando::Pasada1, ComprobarW, nullptr},
    {'X', Cuando::Pasada1, ComprobarX, nullptr},
    {'Y', Cuando::Pasada0, RegistrarY, nullptr},
    {'Y', Cuando::Descomposiciones, ComprobarD, nullptr},
};

bool Corre(Cuando cuando, int pasada, int32_t tipoInformacion) {
  switch (cuando) {
    case Cuando::Nunca:
      return false;
    case Cuando::Pasada0:
      return pasada == 0;
    case Cuando::Pasada1:
      return pasada == 1;
    case Cuando::Descomposiciones:
      return pasada == 2 || (pasada == 3 && tipoInformacion == InformacionPresupuesto);
    case Cuando::Mediciones:
      return pasada == 4 || (pasada == 3 && tipoInformacion == InformacionBancoDatos);
    case Cuando::Siempre:
      return true;
  }
  return false;
}

char Mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The most rows the dispatch holds for one letter.
constexpr std::size_t FilasPorLetra() {
  std::size_t mayor = 0;
  for (const Despacho& d : kDespacho) {
    std::size_t filas = 0;
    for (const Despacho& otro : kDespacho) filas += otro.letra == d.letra ? 1 : 0;
    mayor = std::max(mayor, filas);
  }
  return mayor;
}

// The dispatch of one pass by letter (every byte, lower case as upper): the checks that run, in
// the dispatch's order, and whether the letter is known. Made again when the pass or the kind of
// information changes.
class DespachoPasada {
 public:
  struct Letra {
    std::array<Comprobacion, FilasPorLetra()> comprobaciones{};
    std::size_t numero = 0;  // checks that run
    bool conocida = false;
    bool primera = false;  // a check runs and none did at an earlier pass: the record's end is judged
  };

  const Letra& De(char letra, int pasada, int32_t tipoInformacion) {
    if (pasada != pasada_ || tipoInformacion != tipoInformacion_) Preparar(pasada, tipoInformacion);
    return letras_[static_cast<unsigned char>(letra)];
  }

 private:
  void Preparar(int pasada, int32_t tipoInformacion) {
    pasada_ = pasada;
    tipoInformacion_ = tipoInformacion;
    for (std::size_t b = 0; b < letras_.size(); ++b) {
      Letra& entrada = letras_[b];
      entrada = {};
      const char letra = Mayuscula(static_cast<char>(b));
      for (const Despacho& d : kDespacho) {
        if (d.letra != letra) continue;
        entrada.conocida = true;
        if (Corre(d.cuando, pasada, tipoInformacion) && d.comprobacion)
          entrada.comprobaciones[entrada.numero++] = d.comprobacion;
      }
      entrada.primera = entrada.numero > 0;
      for (const Despacho& d : kDespacho) {
        if (d.letra != letra || !d.comprobacion) continue;
        for (int antes = 0; antes < pasada; ++antes)
          if (Corre(d.cuando, antes, tipoInformacion)) entrada.primera = false;
      }
    }
  }

  int pasada_ = -1;
  int32_t tipoInformacion_ = 0;
  std::array<Letra, 256> letras_{};
};

// Hands the record of that letter to its checks for this pass; answers whether a check ran.
bool Despachar(EjecucionValidacion& v, DespachoPasada& despacho, char letra, int pasada) {
  const DespachoPasada::Letra& entrada = despacho.De(letra, pasada, v.TipoInformacion());
  for (std::size_t k = 0; k < entrada.numero; ++k) entrada.comprobaciones[k](v, pasada);
  if (!entrada.conocida) RegistroNoValido(v, pasada);
  return entrada.numero > 0 || !entrada.conocida;
}

// Whether a record of that letter is only passed over in this pass: a letter with checks, none of
// which runs now.
bool SoloSeSalta(DespachoPasada& despacho, char letra, int pasada, int32_t tipoInformacion) {
  const DespachoPasada::Letra& entrada = despacho.De(letra, pasada, tipoInformacion);
  return entrada.conocida && entrada.numero == 0;
}

// A record as pass 0 met it: the reader's state where it starts (its "~" read) and its letter.
// `quieto`: pass 0 only read its letter field, with no message, so the search for the next record
// went on from there as it does in any pass that only passes the record over.
// `ansi`: the character set pass 0 read it with (a later ~V may change it, and later passes read
// the whole file with the last one): only records read as they are read now are passed over.
// 16 bytes, as there is one for every record of the file, kept through the last pass.
class InicioRegistro {
 public:
  InicioRegistro(const EstadoLectorFiebdc& estado, bool ansi)
      : desplazamiento_(estado.posicion.desplazamiento),
        fichero_(estado.posicion.fichero),
        actual_(estado.actual),
        ultimoSignificativo_(estado.ultimoSignificativo),
        marcas_(static_cast<uint8_t>((estado.fin ? kFin : 0) | (ansi ? kAnsi : 0))) {}
  PosicionFiebdc Posicion() const { return {fichero_, desplazamiento_}; }
  EstadoLectorFiebdc Estado() const {
    return {Posicion(), actual_, ultimoSignificativo_, (marcas_ & kFin) != 0};
  }
  char Letra() const { return letra_; }
  bool Quieto() const { return (marcas_ & kQuieto) != 0; }
  bool Ansi() const { return (marcas_ & kAnsi) != 0; }
  void Leido(char letra, bool quieto) {
    letra_ = letra;
    marcas_ = static_cast<uint8_t>((marcas_ & ~kQuieto) | (quieto ? kQuieto : 0));
  }

 private:
  static constexpr uint8_t kFin = 1;
  static constexpr uint8_t kQuieto = 2;
  static constexpr uint8_t kAnsi = 4;
  int64_t desplazamiento_;
  int32_t fichero_;
  char actual_;
  char ultimoSignificativo_;
  char letra_ = 0;
  uint8_t marcas_;
};
static_assert(sizeof(InicioRegistro) == 16);

}  // namespace

void EjecucionValidacion::ValidarFichero(const std::string& ruta) { Validar(ruta, true); }

void EjecucionValidacion::ComprobarRegistros(const std::string& ruta, bool recalcular) {
  Validar(ruta, false, recalcular);
}

// What the passes of one run share: the records in order from pass 0, with their places (a later
// pass goes from a record it would only pass over straight to the next one it checks, without
// reading the ones between; a record whose letter is "~" reads the field after it from the state
// the previous record left, and with one the list is not used), the dispatch, the last pass and
// whether the report's first block is still to come.
struct EjecucionValidacion::Recorrido {
  std::vector<InicioRegistro> inicios;
  bool saltarInicios = true;
  DespachoPasada despacho;
  int ultimaPasada = 0;
  bool primerBloque = true;
};

void EjecucionValidacion::Validar(const std::string& ruta, bool completa, bool recalcular) {
  // Before anything of the folder is touched: what another window works with there stays, and the
  // caller learns of it; a lock file that cannot be made is told as the run's failure.
  try {
    RetenerCarpeta();
  } catch (const carpeta_ocupada&) {
    throw;
  } catch (...) {
    AvisarFallo(std::current_exception());
    return;
  }
  // What the run makes (tens to hundreds of megabytes) lies on huge pages of its own.
  os::PrepareHeavyWork();
  terminada_ = false;
  try {
    // Nothing of the last run is read on the screen while this one replaces it.
    if (soltarVistas_) soltarVistas_();
    // A run that breaks off keeps what it wrote of its report, in the file before any notice.
    struct SoltarInforme {
      InformeFiebdc& informe;
      ~SoltarInforme() { informe.Soltar(); }
    } soltarInforme{informe_};
    Recorrido recorrido;
    recorrido.ultimaPasada = Empezar(ruta, completa);
    // The checks alone leave the database as they found it: their passes' transactions go
    // inside this one, never committed; what they read is forgotten before it is given up.
    std::optional<PtTransaction> todo;
    if (!completa) {
      todo.emplace(baseLocal_->ObtenerBase());
      ComprobarEstadoBase(todo->Status());
    }
    struct Olvidar {
      EjecucionValidacion* ejecucion;
      ~Olvidar() {
        if (ejecucion) ejecucion->OlvidarLectura();
      }
    } olvidar{completa ? nullptr : this};
    registroParametricoVisto_ = false;
    auto* banco = dynamic_cast<Banco*>(baseLocal_->ObtenerBanco());
    bool leida = true;
    for (int pasada = 0; pasada <= recorrido.ultimaPasada; ++pasada) {
      if (pasada == 1 && !ConfirmarDatos(banco, completa, recorrido.ultimaPasada)) {
        leida = false;
        break;
      }
      // Each pass is one transaction: a failed or cancelled pass leaves the working database as
      // the previous pass left it.
      PtTransaction transaccion(baseLocal_->ObtenerBase());
      ComprobarEstadoBase(transaccion.Status());
      LeerPasada(recorrido, pasada);
      CerrarPasada(recorrido, pasada);
      ComprobarEstadoBase(transaccion.Commit());
      if (pasada == recorrido.ultimaPasada && completa) {
        // No pass reads the file again: its bytes and the records' places go before the
        // recalculation, which makes the run's largest part of its objects.
        lector_.SoltarDatos();
        std::vector<InicioRegistro>().swap(recorrido.inicios);
        Recalcular();
        informe_.Cerrar();
        MostrarInforme();
      } else if (pasada == recorrido.ultimaPasada && recalcular) {
        Recalcular();
      }
    }
    informe_.Cerrar();
    terminada_ = leida;
  } catch (...) {
    AvisarFallo(std::current_exception());
  }
  // The run's objects are held only while it runs; the views read them from the database.
  SoltarObjetos();
  rutaLeida_ = lector_.RutaActual();  // the views show it once the reader is closed
  lector_.Cerrar();
}

int EjecucionValidacion::Empezar(const std::string& ruta, bool completa) {
  informeSinVisor_ = false;  // a report kept from the last run goes now
  avisos_.clear();
  if (completa)
    Reiniciar();
  else
    OlvidarLectura();
  numeroRaizCapitulos_ = 0;
  const int ultimaPasada = cabecera_.tipoInformacion == InformacionPresupuesto ? 4 : 3;
  lector_.Abrir(ruta, ultimaPasada);
  if (completa || !baseLocal_) {
    AbrirBaseLocal(true);
  } else {
    CostesIndirectosDeclarados = false;
    RaizFiebdcEncontrada = false;
    cabecera_.Reiniciar();
  }
  return ultimaPasada;
}

bool EjecucionValidacion::ConfirmarDatos(Banco* banco, bool completa, int& ultimaPasada) {
  if (cabecera_.version >= 1 && cabecera_.version <= 2015) {
    Avisar(BuscarLiteral("L_AVISOVAL_2"));
    return false;
  }
  if (cabecera_.tipoInformacion == InformacionBancoDatos) {
    Avisar(BuscarLiteral("L_AVISOVAL_3"));
    return false;
  }
  if (banco) {
    banco->PonerTipoMoneda(kMonedaEuroValidacion);
    ComprobarEstadoBase(banco->Store(0));
  }
  OpcionesValidacion opciones{cabecera_.version, cabecera_.subtipoInformacion};
  // The confirmation is read alone, as a notice is; the next pass shows the progress again.
  if (completa && confirmar_) lector_.RetirarProgreso();
  if (completa && confirmar_ && !confirmar_(*this, opciones)) return false;
  cabecera_.version = opciones.version;
  if (opciones.tipoInformacion == InformacionPresupuesto ||
      opciones.tipoInformacion == InformacionCertificacion) {
    ultimaPasada = 4;
    cabecera_.tipoInformacion = InformacionPresupuesto;
    cabecera_.subtipoInformacion = opciones.tipoInformacion;
  } else {
    ultimaPasada = 3;
    cabecera_.tipoInformacion = InformacionBancoDatos;
    cabecera_.subtipoInformacion = InformacionBancoDatos;
  }
  return true;
}

void EjecucionValidacion::LeerPasada(Recorrido& recorrido, int pasada) {
  std::vector<InicioRegistro>& inicios = recorrido.inicios;
  lector_.Rebobinar();
  lector_.LeerCaracter();
  if (pasada == 0) {
    saltablesPasada2_.clear();
    saltablesPasada3_.clear();
  }
  siguienteSaltable_ = 0;
  std::size_t siguienteInicio = 0;
  const bool usarInicios = pasada > 0 && recorrido.saltarInicios;
  char ultimo = 0;
  bool hay = BuscarInicioRegistro(lector_, ultimo);
  while (hay) {
    const PosicionFiebdc inicio = lector_.Posicion();
    if (pasada == 0) inicios.emplace_back(lector_.Estado(), lector_.EsAnsi());
    if (usarInicios) {
      while (siguienteInicio < inicios.size() && inicios[siguienteInicio].Posicion() < inicio)
        ++siguienteInicio;
      auto seSalta = [&](const InicioRegistro& r) {
        return r.Quieto() && r.Ansi() == lector_.EsAnsi() &&
               SoloSeSalta(recorrido.despacho, r.Letra(), pasada, cabecera_.tipoInformacion);
      };
      if (siguienteInicio < inicios.size() && inicios[siguienteInicio].Posicion() == inicio &&
          seSalta(inicios[siguienteInicio])) {
        std::size_t k = siguienteInicio + 1;
        while (k < inicios.size() && seSalta(inicios[k])) ++k;
        if (k == inicios.size()) break;  // pass 0 found no record after the last of them
        siguienteInicio = k;
        lector_.Restaurar(inicios[k].Estado());
      }
    }
    const PosicionFiebdc aqui = lector_.Posicion();
    const char letra = lector_.LeerCaracter();
    lector_.LeerCampoVista("|", RecorteAmbos);
    erroresRegistro_.Vaciar();
    const bool comprobado = Despachar(*this, recorrido.despacho, letra, pasada);
    // The record ends where the next one starts, or at the end of the file: a "|" must close it,
    // whatever its check read (up to the next record, or not as far as its last fields). It is
    // judged at the first pass that reads it.
    const DespachoPasada::Letra& entrada = recorrido.despacho.De(letra, pasada, TipoInformacion());
    const bool juzgar = comprobado && entrada.conocida && entrada.primera;
    ultimo = lector_.UltimoSignificativo();
    hay = BuscarInicioRegistro(lector_, ultimo);
    std::optional<std::string> texto;  // the record's text, once read again
    if (juzgar && hay) {
      if (ultimo != '|') erroresRegistro_.Anadir(kFaltaTerminador);
    } else if (juzgar) {
      // The file's last record: its own text tells (blanks, line ends and Ctrl-Z after it aside).
      lector_.IrAPosicion(aqui);
      texto = lector_.LeerCampo("", RecorteAmbos);
      if (texto->empty() || texto->back() != '|') erroresRegistro_.Anadir(kFaltaTerminador);
    }
    if (pasada == 0) {
      inicios.back().Leido(letra, !comprobado && erroresRegistro_.Numero() == 0);
      if (letra == '~') recorrido.saltarInicios = false;
    }
    if (erroresRegistro_.Numero() == 0) continue;
    if (!texto) {
      const EstadoLectorFiebdc siguiente = lector_.Estado();
      lector_.IrAPosicion(aqui);
      texto = lector_.LeerCampo("", RecorteAmbos);
      if (hay) lector_.Restaurar(siguiente);
    }
    // The record's own file heads the report: the search for the next record may have gone on
    // into the next file.
    informe_.Bloque(recorrido.primerBloque, lector_.Nombre(aqui.fichero), *texto, erroresRegistro_);
    recorrido.primerBloque = false;
  }
}

void EjecucionValidacion::CerrarPasada(Recorrido& recorrido, int pasada) {
  std::vector<InicioRegistro>& inicios = recorrido.inicios;
  // The records' places are kept through the last pass without the room their growth left.
  if (pasada == 0) inicios.shrink_to_fit();
  // The decompositions a pass passes over are noted for that pass alone.
  if (pasada == 2) std::vector<DescomposicionSaltable>().swap(saltablesPasada2_);
  if (pasada == 3) std::vector<DescomposicionSaltable>().swap(saltablesPasada3_);
  // The concept list's index is made once as large as the file's ~C records need.
  if (pasada == 0)
    conceptos_.Reservar(
        static_cast<std::size_t>(std::count_if(inicios.begin(), inicios.end(), [](const InicioRegistro& r) {
          return Mayuscula(r.Letra()) == 'C';
        })));
  // Bytes in which no record starts (an empty file, another kind of file, a text in UTF-16): the
  // report says so and the run ends with it, instead of asking for the data of a file that has
  // none.
  if (pasada == 0 && inicios.empty()) {
    informe_.Aviso(recorrido.primerBloque, lector_.RutaActual(), kSinRegistros);
    recorrido.primerBloque = false;
    recorrido.ultimaPasada = 0;
  }
  // The circles were named by the records that closed them: what the decompositions named goes.
  if (pasada == 2) OlvidarDescomposicionesUnidades();
  // The pass's blocks reach the file before its work is kept.
  informe_.Volcar();
  OlvidarIndiceMediciones();
  OlvidarPresupuestos();
  GuardarPresupuestosObra();
  GuardarDiferidos();
}

void EjecucionValidacion::AvisarFallo(const std::exception_ptr& fallo) {
  try {
    std::rethrow_exception(fallo);
  } catch (const interrupcion_proceso&) {
  } catch (const error_poet& e) {
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
    // The status's words, and its code for whoever looks it up.
    Avisar(std::string(TextoEstadoBase(e.ObtenerCodigo())) + " (" + std::to_string(e.ObtenerCodigo()) + ")");
  } catch (const std::exception& e) {
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
    // The progress window's cancel is the user's own choice and stays silent.
    if (std::string_view(e.what()) != "Interrupci\xF3n del proceso.") Avisar(e.what());  // Interrupción
  } catch (...) {
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
  }
}
