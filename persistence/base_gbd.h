// BaseGBD: the manager of one database of the system, a folder holding the data base and, in its
// subfolder "mmnts", a second base that follows it. Names the database by folder, name and
// server; opens it (converting old databases), creates, closes, deletes, copies, backs up,
// rewrites, reindexes and reorganises it. Paths use "/" between folder names; a trailing "/" or
// "\" of a folder is removed and an empty folder means the working directory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/objectdb/objectdb.h"

class Turno;

// What the manager calls of the bank model, installed by it (the bank lives in a layer above).
// Without them the manager sees no bank version and upgrades nothing.
struct OperacionesBanco {
  PtString (*version)(Turno& banco) = nullptr;  // Banco::Version
  void (*asignarVersion)(Turno& banco, const PtString& version) = nullptr;
  void (*asignarModo)(Turno& banco, int modo) = nullptr;
  void (*asignarEstadoCalculoPorCodigo)(Turno& banco, const PtString& patron, int estado) = nullptr;
  // Empties the legacy unit list of every unit of work of the base that has one, sets its
  // euro-decimals flag and stores it.
  void (*reiniciarListasUnidades)(PtBase* base) = nullptr;
};

// The data version a bank is brought to by the folder opening.
inline constexpr const char* kVersionDatosActual = "11.0";

// Compares two data versions ("6.00", "11.0") number by number between the dots: negative,
// zero or positive. A missing or non-numeric part counts as 0.
int CompararVersiones(const std::string& a, const std::string& b);

class BaseGBD {
 public:
  explicit BaseGBD(std::string servidor);
  BaseGBD(std::string carpeta, std::string nombre, std::string servidor);
  // Shares the other's open bases with a hold of its own on each, so that each manager releases
  // only what it holds.
  BaseGBD(const BaseGBD& otra);
  BaseGBD& operator=(const BaseGBD&) = delete;
  // When it releases on destruction: forgets the bank root and releases this manager's holds on
  // both bases; never raises.
  virtual ~BaseGBD();

  // Opens the data base and the second base (mode 1 reading, 2 writing). Read-only retry,
  // reorganisation of a damaged base, conversion of an older one (mode 2); false only when there
  // is no database. Raises error_poet on any other failure.
  virtual bool Abrir(std::uint16_t modo);
  // Releases the data base until it is no longer open, then the second base. A manager without a
  // data base opens it for writing first (so that a derived manager closes its roots); nothing
  // happens when there is no database.
  virtual void Cerrar();
  // Throws away a working database this manager alone holds, both bases open as scratch bases
  // (PtBase::UseScratchStorage): they are closed without writing what they hold, and their files,
  // the title file and the folders left empty go. False, and nothing changes, when another client
  // holds either base or either is not open so: the caller then closes it as usual (Cerrar).
  virtual bool Descartar();
  // Creates the data base and the second base in folder/name and opens the data base for
  // writing; raises "No se puede sobreescribir una base de datos existente" when one is there.
  virtual void Crear(std::string carpeta, std::string nombre, std::string servidor);
  // Backs the data base up into destino + "/" + name while it is open for writing and has one
  // client (or the backup is forced); switches recovery on for it when it was off.
  virtual void CopiaSeguridad(std::string destino, bool forzada);

  void HabilitarAutorizacion();
  // Deletes the database of the manager's folder and name on "LOCAL", its title file, the second
  // base and the folders they leave empty. Files it does not know stay, and so does their folder.
  // A database that another client holds open (another manager, under any spelling of its path)
  // is refused with "No se puede abrir la base de datos" (-2032) and nothing changes.
  void BorrarBaseDatos();
  void BorrarBaseMmnts();
  void CrearBaseMmnts(std::string carpeta, const std::string& nombre, const std::string& servidor);
  // Copies the data base to destino/nombreDestino and reopens in the former mode; raises when
  // the data base cannot be got or the destination holds a database.
  bool Copiar(std::string destino, const std::string& nombreDestino);
  void CrearBase(std::string carpeta, const std::string& nombre, const std::string& servidor);
  void CrearCarpeta(std::string carpeta, const std::string& nombre, const std::string& servidor);
  // Refuses a read-only or missing "objects.dat"; runs the converter program for an old bank,
  // converts the base of that folder and name, then upgrades the bank data of the manager's own
  // database.
  void AbrirCarpeta(std::string carpeta, const std::string& nombre, const std::string& servidor);
  // The status check of the last call: 0 or more becomes 99, -2260 and -2005 pass, anything else
  // raises error_poet (after releasing the data base once, except for -2017).
  void MensajeEstado();
  bool EstaAbierta() const;
  bool EstaAbiertaMmnts() const;
  void ReiniciarListasUnidades();
  PtString VersionBanco();
  void AsignarVersionBanco(const PtString& version);

  // ---- maintenance
  bool RecuperacionActiva();
  bool ActivarRecuperacion();
  void DesactivarRecuperacion();
  int IniciarCopiaExterna();
  int TerminarCopiaExterna();
  // Stores every object of the data base again with a progress window. The user's cancel stops
  // it quietly (what was stored stays); a database error reaches the caller.
  void Regrabar();
  void Reindexar();
  void Reorganizar();
  void ReorganizarMmnts();
  PtString LeerTitulo();
  std::string NombreCorto() const;

  // ---- accessors
  PtBase* ObtenerBase() const { return base_; }
  PtBase* ObtenerBaseMmnts() const { return baseMmnts_; }
  Turno* ObtenerBanco() const { return banco_; }
  void AsignarCarpeta(const std::string& carpeta) { carpeta_ = carpeta; }
  std::string ObtenerCarpeta() const { return carpeta_; }
  void AsignarNombre(const std::string& nombre) { nombre_ = nombre; }
  std::string ObtenerNombre() const { return nombre_; }
  void AsignarServidor(const std::string& servidor) { servidor_ = servidor; }
  std::string ObtenerServidor() const { return servidor_; }
  void AsignarLiberarAlDestruir(bool liberar) { liberarAlDestruir_ = liberar; }
  bool LiberarAlDestruir() const { return liberarAlDestruir_; }
  // Whether the bases this manager creates (Crear, CrearBaseMmnts) are working bases, rebuilt on
  // every use and thrown away afterwards: made and opened without waiting for the disk, and not
  // worth a crash (PtDictionary::kScratchBase). False (a user's database) unless asked.
  void AsignarDesechable(bool desechable) { desechable_ = desechable; }
  bool Desechable() const { return desechable_; }
  void AsignarRecuperacionTemporal(bool temporal) { recuperacionTemporal_ = temporal; }
  bool RecuperacionTemporal() const { return recuperacionTemporal_; }
  int ObtenerEstado() const { return estado_; }

  static void PonerOperacionesBanco(const OperacionesBanco& operaciones);
  static const OperacionesBanco& OperacionesDelBanco();

 protected:
  // Folder + "/" + name, and the same followed by "/mmnts".
  std::string Ruta() const;
  std::string RutaMmnts() const;
  // Keeps a database call's status and checks it.
  void Comprobar(int estado) {
    estado_ = estado;
    MensajeEstado();
  }
  // Gives up one hold on a base and answers the status; when that closes the base, every manager
  // forgets its handles to it (so none is ever left pointing at a freed base).
  static int Liberar(PtBase*& base);
  // The name of the base on the manager's server ("LOCAL": the path).
  std::string NombreEnServidor() const;
  // Whether Descartar may throw the database away (see there).
  bool Descartable() const;
  // Enables recovery for a backup, raising the recovery failures.
  void ActivarRecuperacionParaCopia();

  std::string carpeta_;
  std::string nombre_;
  PtString titulo_;
  PtBase* base_ = nullptr;
  PtBase* baseMmnts_ = nullptr;
  std::string servidor_;
  int estado_ = 0;
  bool liberarAlDestruir_ = true;
  Turno* banco_ = nullptr;
  bool recuperacionTemporal_ = false;
  bool desechable_ = false;

 private:
  bool AbrirBase(std::uint16_t modo);
  void AbrirMmnts(std::uint16_t modo);
  void CerrarBases();
  // Raises the in-use status when a client other than this manager holds the data base or the
  // second base open; the manager keeps its holds.
  void RechazarSiEnUso();
  // One maintenance call on a database folder through a fresh connection, the manager's own
  // databases closed first when asked.
  using OperacionMantenimiento = int (PtBase::*)(const char*, int, PtParameterSet*);
  void Mantener(const std::string& ruta, OperacionMantenimiento operacion, bool cerrarAntes);
  void ReorganizarSoloMmnts();
  // The dictionary's creation mode of the bases this manager creates.
  int ModoCreacion() const;
  // Reads the first line of the title file into `titulo`; unchanged when it does not open.
  static void LeerFicheroTitulo(const std::string& ruta, PtString& titulo);
};

// Removes every trailing "/" and "\" of a folder (a lone "/" stays).
std::string QuitarSeparadoresFinales(std::string carpeta);
// The path of a database: carpeta + "/" + nombre with the folder folded ("\" becomes "/", "."
// steps, repeated separators and "name/.." go); nombre alone when the folder is empty or ".". Raises
// error_poet when the name is not one folder name (empty, ".", "..", or holding a separator).
std::string RutaBaseDatos(const std::string& carpeta, const std::string& nombre);
bool NombreBaseDatosValido(const std::string& nombre);
