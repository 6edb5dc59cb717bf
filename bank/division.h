// Division: one office of an entity (central office, delegation, representative): name, address,
// postcode, town, province, country and the lists of telephones, faxes and contact persons.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "persistence/turno.h"

class Division;
KALVIO_COMPANEROS_TURNO(Division);

// Persistent members in schema order: X(number's name, field, type code). Type codes: 7 32-bit
// integer, 11 text (also the string lists).
#define PT_MEMBERS_Division(X)        \
  X(kTipo, tipo_, 7)                  \
  X(kNombre, nombre_, 11)             \
  X(kDireccion, direccion_, 11)       \
  X(kCodigoPostal, codigoPostal_, 11) \
  X(kLocalidad, localidad_, 11)       \
  X(kProvincia, provincia_, 11)       \
  X(kPais, pais_, 11)                 \
  X(kTelefonos, telefonos_, 11)       \
  X(kFaxes, faxes_, 11)               \
  X(kContactos, contactos_, 11)

class Division : public Turno {
  PT_CLASS(Division)
 public:
  // The kinds of office, in the order of their names' keys (kClavesTipo).
  enum TipoDivision : int32_t { kOficinaCentral = 0, kDelegacion = 1, kRepresentante = 2 };
  // The language-table keys of each member's column: its name and its label, in member order.
  struct ClavesColumna {
    const char* nombre;
    const char* etiqueta;
  };
  static constexpr std::array<ClavesColumna, 10> kClavesColumnas = {{
      {"L_VENTENTI_1", "L_VENTENTI_2"},    // kind: "TIPO", "Tipo"
      {"L_VENTENTI_3", "L_VENTENTI_4"},    // name: "NOMBRE", "Nombre"
      {"L_VENTENTI_5", "L_VENTENTI_6"},    // address: "DIRECCION", "Dirección"
      {"L_VENTENTI_7", "L_VENTENTI_8"},    // postcode: "CP", "C.P."
      {"L_VENTENTI_9", "L_VENTENTI_10"},   // town: "LOCALIDAD", "Localidad"
      {"L_VENTENTI_11", "L_VENTENTI_12"},  // province: "PROVINCIA", "Provincia"
      {"L_VENTENTI_13", "L_VENTENTI_14"},  // country: "PAIS", "País"
      {"L_VENTENTI_15", "L_VENTENTI_16"},  // telephones: "TELEFONOS", "Tfno."
      {"L_VENTENTI_17", "L_VENTENTI_18"},  // faxes: "FAXES", "Fax"
      {"L_VENTENTI_19", "L_VENTENTI_20"},  // contacts: "CONTACTOS", "Contacto"
  }};
  // The language-table keys of the names of the kinds, by kind.
  static constexpr std::array<const char*, 3> kClavesTipo = {"L_VENTENTI_21", "L_VENTENTI_22",
                                                             "L_VENTENTI_23"};

  // Kind 0, every text and list empty.
  Division() = default;
  Division(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  void AsignarTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t ObtenerTipo() const { return tipo_; }
  void AsignarNombre(PtString texto) { nombre_ = std::move(texto); }
  PtString ObtenerNombre() const { return nombre_; }
  void AsignarDireccion(PtString texto) { direccion_ = std::move(texto); }
  PtString ObtenerDireccion() const { return direccion_; }
  void AsignarCodigoPostal(PtString texto) { codigoPostal_ = std::move(texto); }
  PtString ObtenerCodigoPostal() const { return codigoPostal_; }
  void AsignarLocalidad(PtString texto) { localidad_ = std::move(texto); }
  PtString ObtenerLocalidad() const { return localidad_; }
  void AsignarProvincia(PtString texto) { provincia_ = std::move(texto); }
  PtString ObtenerProvincia() const { return provincia_; }
  void AsignarPais(PtString texto) { pais_ = std::move(texto); }
  PtString ObtenerPais() const { return pais_; }

  // Appending adds at the end (repeats allowed). Removing deletes the entry at the 0-based
  // position; a position outside the list answers the failed positioning's status and changes
  // nothing. Nothing here stores the division.
  void AnadirTelefono(const PtString& telefono) { Comprobar(telefonos_.Append(telefono)); }
  int QuitarTelefono(int posicion) { return QuitarDe(telefonos_, posicion); }
  PtStringLSet& Telefonos() { return telefonos_; }
  void AnadirFax(const PtString& fax) { Comprobar(faxes_.Append(fax)); }
  int QuitarFax(int posicion) { return QuitarDe(faxes_, posicion); }
  PtStringLSet& Faxes() { return faxes_; }
  void AnadirContacto(const PtString& contacto) { Comprobar(contactos_.Append(contacto)); }
  int QuitarContacto(int posicion) { return QuitarDe(contactos_, posicion); }
  PtStringLSet& Contactos() { return contactos_; }

 private:
  int QuitarDe(PtStringLSet& lista, int posicion);

  int32_t tipo_ = kOficinaCentral;
  PtString nombre_;
  PtString direccion_;
  PtString codigoPostal_;
  PtString localidad_;
  PtString provincia_;
  PtString pais_;
  PtStringLSet telefonos_;
  PtStringLSet faxes_;
  PtStringLSet contactos_;
};
