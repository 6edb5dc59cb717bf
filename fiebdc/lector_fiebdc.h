// The FIEBDC-3 reader: one or several .bc3 files read as one stream of characters and fields, with
// line ends folded, end-of-file marks dropped, control bytes made blanks and, for files in a DOS
// character set, every byte converted to Windows-1252. It keeps the run's progress window.
//
// What a byte of the file reads as (the ANSI flag is set for Windows files, clear for DOS ones):
//
// | bytes                          | character read                                          |
// |--------------------------------|---------------------------------------------------------|
// | CR, LF, CR LF, LF CR           | one LF (a pair is never split across two files)         |
// | 26 (Ctrl-Z)                    | nothing                                                 |
// | any other byte below 32        | a blank                                                 |
// | 32..255, ANSI flag set         | the byte itself; 255 reads as nothing                   |
// | 32..255, ANSI flag clear       | the code page 850 character as Windows-1252; one that   |
// |                                | becomes 255 reads as nothing                            |
// | after the end of the last file | 0, for ever (until the reader is moved back)            |
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lista_acotada.h"
#include "core/progreso_lectura.h"
#include "fiebdc/inicio_registro.h"

// While clear, no reader shows or advances its progress window. Cleared when a reader is built
// or opened; a reader sets it from the second pass of a run on.
extern bool MostrarProgresoLector;

// A place in the stream: the file of the list and the byte offset inside it.
struct PosicionFiebdc {
  int32_t fichero = 0;
  int64_t desplazamiento = 0;
  // Files in their order, then bytes within a file.
  auto operator<=>(const PosicionFiebdc&) const = default;
};

// Everything the reading of a pass goes on from at one point: the place of the next byte, the
// current and the last significant character, and whether the stream ended.
struct EstadoLectorFiebdc {
  PosicionFiebdc posicion;
  char actual = 0;
  char ultimoSignificativo = 0;
  bool fin = false;
};

// Which blanks and line ends a field loses at its ends.
enum ModoRecorte : int {
  RecorteNinguno = 0,
  RecorteFinal = 1,
  RecorteInicial = 2,
  RecorteAmbos = 3,
};

class LectorFiebdc {
 public:
  explicit LectorFiebdc(bool ansi);
  ~LectorFiebdc();
  LectorFiebdc(const LectorFiebdc&) = delete;
  LectorFiebdc& operator=(const LectorFiebdc&) = delete;

  // Where a missing separator is reported (the record's error list); null reports nothing.
  void PonerListaErrores(ListaAcotada<std::string>* lista) { errores_ = lista; }
  // Set: bytes are taken as Windows-1252; clear: they are converted from code page 850. Governs
  // every character read after the call.
  void PonerAnsi(bool ansi);
  bool EsAnsi() const { return ansi_ != 0; }

  // Opens the files of `nombres` (names joined by ";", each taken exactly, blanks included) for a
  // run whose last pass is `pasadas`, and builds and shows the progress window. A file up to the
  // size PonerVentanas sets is read whole here; a larger one stays open and is read a window at a
  // time (two are held: the one read and the one before), its size taken here. Raises
  // error_fichero_apertura naming the first file that cannot be read (the reader is then closed),
  // and later where a window cannot be read (a file cut short meanwhile).
  void Abrir(const std::string& nombres, int pasadas);
  // Starts a pass at the first character of the first file; from the second pass of a run on,
  // the progress window follows the reading.
  void Rebobinar();
  // Forgets the files and deletes the progress window. Harmless on a closed reader.
  void Cerrar();
  // Closes the files and gives back the windows once no pass reads them any more: the names, the
  // progress window and the sizes stay, and the stream reads as ended (0) until the reader is
  // opened again.
  void SoltarDatos();
  // Reads `bytes` as the one file of the reader, under that name, with no progress window: a piece
  // of a file read again. Before anything is read the reader is placed (Restaurar) where the piece
  // starts, at offset 0. The piece opens a line as a file does (EmpiezaRegistro).
  void AbrirBytes(const std::string& nombre, std::string bytes);

  // The next character, which becomes the current one; 0 after the end of the last file. At each
  // "~" the progress window is advanced, which raises the cancel error after a user's cancel.
  char LeerCaracter() {
    if (desplazamiento_ < tamano_) {
      const int16_t valor = tabla_[static_cast<unsigned char>(datos_[desplazamiento_])];
      if (valor > 0 && valor != '~') {
        ++desplazamiento_;
        actual_ = static_cast<char>(valor);
        return actual_;
      }
    }
    return LeerCaracterEspecial();
  }
  // The character after the next one, when both lie in the bytes at hand and read as plain
  // characters (no line end, dropped byte or "~") and the stream has not ended: it becomes the
  // current one and the place stays, as reading the two and going back with IrAPosicion leaves the
  // reader. Otherwise 0, and nothing changes.
  char SegundoSiguiente() {
    if (fin_ || desplazamiento_ + 2 > tamano_) return 0;
    const int16_t primero = tabla_[static_cast<unsigned char>(datos_[desplazamiento_])];
    const int16_t segundo = tabla_[static_cast<unsigned char>(datos_[desplazamiento_ + 1])];
    if (primero <= 0 || primero == '~' || segundo <= 0 || segundo == '~') return 0;
    actual_ = static_cast<char>(segundo);
    return actual_;
  }
  // Reads on up to the next "~" and answers it (or 0 at the end of the last file), as LeerCaracter
  // would one character at a time; of the characters passed over, the last one that is no blank
  // or line end goes to `significativo` (unchanged when there is none).
  char LeerHastaTilde(char& significativo);
  char CaracterActual() const { return actual_; }
  // Whether the current character, a "~" just read, starts a record by the rule of
  // fiebdc/inicio_registro.h: the bytes before it are looked back over, the two characters after
  // it read and read again later. The place and the current character ("~") stay.
  bool EmpiezaRegistro() {
    // Mostly a line end or a "|" comes right before the "~", and its letter and "|" lie in the
    // bytes at hand: judged in place.
    if (desplazamiento_ >= 2) {
      const auto antes = static_cast<unsigned char>(datos_[desplazamiento_ - 2]);
      if (PrecedeRegistro(antes == '\r' || antes == '\n' ? '\n' : static_cast<char>(tabla_[antes]))) {
        const char segundo = SegundoSiguiente();
        if (segundo != 0) {
          actual_ = '~';
          return segundo == '|';
        }
      }
    }
    return EmpiezaRegistroLento();
  }
  // The last character of the previous field or of the current one that was no blank, line end
  // or "~"; tells whether a "~" may start the next record.
  char UltimoSignificativo() const { return ultimoSignificativo_; }
  // A reader that takes a record a character at a time (LeerCaracter) notes here the last of them
  // that is no blank or line end, as a field read would: the run judges the record's end by it.
  void AnotarSignificativo(char c) { ultimoSignificativo_ = c; }

  // The next field: the characters up to the first of `separadores` (none: up to the next record
  // or the end), never past the "~" of the next record (EmpiezaRegistro). The current character is
  // then the separator, that "~" or 0.
  // Inlined where called, so that the stop table of the separators named there is found by a
  // constant.
  [[gnu::always_inline]] std::string LeerCampo(std::string_view separadores, ModoRecorte modo) {
    return std::string(LeerCampoVista(separadores, modo));
  }
  // The same field as a view, valid until the next field is read or the reader closes: the file's
  // own bytes when they read as themselves, else the reader's field buffer.
  [[gnu::always_inline]] std::string_view LeerCampoVista(std::string_view separadores, ModoRecorte modo) {
    return LeerCampoHasta(ParadaDe(separadores), modo);
  }

  // The place of the next byte to read; moving back there reads the same characters again and
  // clears the end of the stream. The current character does not change.
  PosicionFiebdc Posicion() const { return {fichero_, inicioVentana_ + desplazamiento_}; }
  void IrAPosicion(const PosicionFiebdc& posicion);
  // The reading's state, and a return to one taken in this or another pass of the same files:
  // the reading then goes on exactly as it did from there (the progress window is not moved).
  EstadoLectorFiebdc Estado() const { return {Posicion(), actual_, ultimoSignificativo_, fin_}; }
  void Restaurar(const EstadoLectorFiebdc& estado);

  // The name of the file being read, exactly as listed; empty on a closed reader.
  const std::string& RutaActual() const;
  // Bytes of every listed file together.
  int64_t TamanoTotal() const { return tamanoTotal_; }
  // The name and the size in bytes of the listed file of that index, kept until the reader closes.
  const std::string& Nombre(int32_t fichero) const {
    return ficheros_[static_cast<std::size_t>(fichero)].nombre;
  }
  int64_t Tamano(int32_t fichero) const { return ficheros_[static_cast<std::size_t>(fichero)].tamano; }
  // The bytes [desde, hasta) of the listed file of that index, from a window or read from the
  // file, valid until the reader reads on: fewer past its end, none once they were given back or
  // when they cannot be read.
  std::string_view Bytes(int32_t fichero, int64_t desde, int64_t hasta);
  // From the next Abrir on, files of more than `enteroHasta` bytes (16 MiB unless set) are read
  // through windows of `tamano` bytes (1 MiB unless set; at least 1), smaller ones whole. Tests set
  // small ones to read across many window ends.
  void PonerVentanas(std::size_t tamano, int64_t enteroHasta) {
    tamanoVentana_ = std::max<std::size_t>(tamano, 1);
    enteroHasta_ = enteroHasta;
  }
  bool Abierto() const { return !ficheros_.empty(); }

  // What makes the progress of each Abrir: by default the progress window (DialogoInteracion); a
  // null one reads without any progress (and without a cancel).
  using CrearProgreso = std::function<std::unique_ptr<ProgresoLectura>()>;
  void PonerCrearProgreso(CrearProgreso crear) { crearProgreso_ = std::move(crear); }
  // The progress of the open reader, null when closed or read without one.
  ProgresoLectura* Progreso() const { return progreso_.get(); }
  // Takes the progress off the screen (a notice is to be read): the next pass shows it again.
  // Nothing happens when it is not shown.
  void RetirarProgreso();
  // Advances the progress window to `paso` bytes of the run's passes with that text, when
  // MostrarProgresoLector is set; raises the cancel error after a user's cancel.
  void AvisarProgreso(const std::string& texto, int64_t paso);

 private:
  struct Fichero {
    std::string nombre;
    // The bytes read whole (at Abrir, or given to AbrirBytes) followed by kRelleno zero bytes; only
    // the zeros for a file read by windows, and once the bytes were given back. A room of its own,
    // not a string: the file is read into it without zeroing it first.
    std::unique_ptr<char[]> datos;
    std::size_t longitudDatos = 0;  // the zeros included
    const char* Datos() const { return datos.get(); }
    std::size_t TamanoDatos() const { return longitudDatos - kRelleno; }
    // The bytes copied, followed by the zeros.
    void PonerDatos(std::string_view bytes);
    // The file, open while it is read by windows.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> abierto{nullptr, &std::fclose};
    int64_t tamano = 0;         // the file's bytes
    std::string textoProgreso;  // "Fichero : " and the name
    int64_t anteriores = 0;     // bytes of the files before this one
  };
  // Zero bytes after a file's bytes: a run's scan reads 16 bytes at a time and stops at the first 0.
  static constexpr std::size_t kRelleno = 16;

  // Which bytes end a run of plain characters in a field: a control byte, a dropped one, "~" or
  // one that reads as a separator; for one set of separators and one ANSI flag.
  struct Parada {
    std::string separadores;
    int32_t ansi = -1;
    uint64_t clave = 0;                 // the separators and flag packed, 0 when too many to pack
    std::array<uint8_t, 256> corta{};   // by byte: 0 for a plain one, else how it stops a run
    std::array<uint8_t, 256> separa{};  // by character read: a separator
    // The bytes of 32 and over that stop a run, each repeated 16 times, so that a run is scanned
    // 16 bytes at a time (every byte below 32 stops one); `vectorial` is clear when more than four
    // bytes stop it, and the scan goes by `corta` byte by byte.
    bool vectorial = false;
    alignas(16) std::array<std::array<uint8_t, 16>, 4> vectores{};
  };

  // A window of a file: its bytes followed by kRelleno zeros.
  struct Ventana {
    std::unique_ptr<char[]> bytes;
    std::size_t capacidad = 0;  // of `bytes`
    int32_t fichero = -1;       // none: -1
    int64_t inicio = 0;         // the offset of its first byte in the file
    int64_t tamano = 0;         // the file's bytes it holds
  };

  // Opens the file and reads it whole, or takes its size.
  void LeerFichero(const std::string& nombre);
  // Makes the byte at that offset of the file of that index the next one read: from a window held
  // or a new one read (into the window not read from, so that a field just read stays valid).
  void SituarEn(int32_t fichero, int64_t desplazamiento);
  // Reads the window of the file starting at `desde` into the window not read from, and reads from
  // it: the window's size, made shorter so that the byte after it is no line end (longer where
  // that takes it), or the rest of the file. Raises error_fichero_apertura when it cannot be read.
  void CargarVentana(int32_t fichero, int64_t desde);
  // LeerCaracter for what is not a plain character: a line end, a dropped byte, "~", the end of
  // a file.
  char LeerCaracterEspecial();
  // The character before the byte at offset `hasta` of the file of that index, blanks and bytes
  // that read as nothing aside, as the current ANSI flag reads them: a line end for CR or LF, and
  // where there is none before it in the file (or its bytes cannot be had).
  char AnteriorSignificativo(int32_t fichero, int64_t hasta);
  // EmpiezaRegistro for any place: the bytes before the "~" looked back over, from the file where
  // the window at hand does not hold them, and its letter and "|" read and read again.
  bool EmpiezaRegistroLento();
  // The separators (up to six) and the ANSI flag packed in one number, never 0; 0 for more
  // separators. Inline, so that the separators a caller names fold into a constant.
  static constexpr uint64_t ClaveParada(std::string_view separadores, int32_t ansi) {
    if (separadores.size() > 6) return 0;
    uint64_t clave = 1U | static_cast<uint64_t>(ansi) << 1U | static_cast<uint64_t>(separadores.size()) << 2U;
    for (std::size_t k = 0; k < separadores.size(); ++k)
      clave |= static_cast<uint64_t>(static_cast<unsigned char>(separadores[k])) << (8 * (k + 1));
    return clave;
  }
  // The slot of a packed key's stop table: a hash of its separators (a constant where the caller
  // names them), then its ANSI flag.
  static constexpr std::size_t RanuraParada(uint64_t clave) {
    const uint64_t separadores = clave & ~uint64_t{2};
    return static_cast<std::size_t>((separadores * 0xC4CEB9FE1A85EC53U) >> 61U) * 2 + ((clave >> 1U) & 1U);
  }
  // The same slot, the hash taken from the key packed with a clear flag.
  static constexpr std::size_t RanuraParada(uint64_t claveSinAnsi, int32_t ansi) {
    return RanuraParada(claveSinAnsi) + static_cast<std::size_t>(ansi);
  }
  // The stop table of those separators for the current ANSI flag: the one kept in their slot, or
  // built over it (over the one table of unpacked separators when there are more than six).
  [[gnu::always_inline]] const Parada& ParadaDe(std::string_view separadores) {
    const uint64_t clave = ClaveParada(separadores, ansi_);
    if (clave != 0) {
      const Parada& parada = paradas_[RanuraParada(ClaveParada(separadores, 0), ansi_)];
      if (parada.clave == clave) return parada;
    }
    return BuscarParada(separadores, clave);
  }
  const Parada& BuscarParada(std::string_view separadores, uint64_t clave);
  // The first byte from `p` on that the stop table marks (the zeros after a file's bytes end any
  // scan).
  static const char* FinCorrido(const Parada& parada, const char* p);
  // LeerCampoVista with the stop table of its separators: a field that is one run of plain
  // characters ended by a separator is cut here, any other by LeerCampoLento.
  std::string_view LeerCampoHasta(const Parada& parada, ModoRecorte modo);
  std::string_view LeerCampoLento(const Parada& parada, ModoRecorte modo);
  // A trimmed field that is nothing but the end of a record whose "|" was just read: reads on to
  // the next record's "~" as LeerCampoLento would, and answers true; otherwise false, nothing read.
  bool FinDeRegistroVacio(const Parada& parada, ModoRecorte modo);
  // A run of a DOS file's bytes converted, at the start of `corridoDos_`.
  std::string_view ConvertirDos(std::string_view corrido);
  // The plain characters from the current byte on, up to the first byte that the stop table
  // marks, which becomes the next to read: the file's bytes, or for a DOS file their conversion
  // at the start of `corridoDos_`.
  std::string_view LeerCorrido(const Parada& parada);
  int64_t PasoActual() const;
  // AvisarProgreso with the current file's text; the text is compared only when the window may
  // show another one since this reader last gave it.
  void AvisarProgresoFichero();

  int32_t ansi_;
  CrearProgreso crearProgreso_;
  std::unique_ptr<ProgresoLectura> progreso_;
  std::vector<Fichero> ficheros_;
  int32_t fichero_ = 0;
  const char* datos_ = nullptr;  // the bytes of the window being read
  int64_t tamano_ = 0;           // and how many
  int64_t inicioVentana_ = 0;    // the offset in the file of datos_[0]
  std::array<Ventana, 2> ventanas_;
  int ventanaActual_ = 0;
  std::size_t tamanoVentana_ = std::size_t{1} << 20;
  int64_t enteroHasta_ = int64_t{16} << 20;
  std::string tramo_;  // bytes Bytes read from a file
  int64_t desplazamiento_ = 0;
  bool fin_ = true;
  char actual_ = 0;
  char ultimoSignificativo_ = 0;
  ListaAcotada<std::string>* errores_ = nullptr;
  const int16_t* tabla_;       // what each byte reads as, for the current ANSI flag
  const char* conversionDos_;  // a DOS byte's character, for the bytes of a run
  int tilde_;                  // the one byte that reads as "~" for the current ANSI flag, or -1

  int64_t tamanoTotal_ = 0;
  int32_t rebobinados_ = 0;         // passes started since Abrir
  int64_t basePasada_ = 0;          // progress bytes of the passes shown before this one
  int32_t escalaProgreso_ = 0;      // right shift that keeps the steps within int
  int32_t ficheroAvisado_ = -1;     // the file whose text the window took last from this reader
  uint64_t cambiosAvisados_ = 0;    // the window's count of text changes just after it did
  std::array<Parada, 16> paradas_;  // the stop tables of packed separators, by slot
  Parada paradaLarga_;              // the one of more separators last used
  std::string campo_;               // a field that is not one run of the file's bytes
  std::string corridoDos_;          // a run of a DOS file's bytes, converted
};
