// The measurement lines of a checked file: the places of their records, and the records read again.
#include "validator/mediciones_fichero.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "core/excepciones.h"
#include "core/literales.h"
#include "core/texto_numerico.h"
#include "platform/os/files.h"
#include "platform/os/open_addressing.h"
#include "validator/registro_medicion.h"

namespace {

// The bytes after a record's end its reading may look at: the next record's "~", its letter and
// "|", or the second byte of a line end.
constexpr int64_t kMargen = 16;

// The fingerprint of a record's bytes, to tell them unchanged when they are read again: four
// running sums of eight-byte words (the round of xxHash64), 32 bytes a step, the last bytes read as
// one word that overlaps the ones before, then mixed with the length. About half the
// instructions of the code tables' hash, which mixes every word in full.
uint64_t Huella(std::string_view bytes) {
  constexpr uint64_t kPrimo1 = 0x9E3779B185EBCA87ULL;
  constexpr uint64_t kPrimo2 = 0xC2B2AE3D27D4EB4FULL;
  const auto ronda = [](uint64_t suma, uint64_t palabra) {
    return std::rotl(suma + palabra * kPrimo2, 31) * kPrimo1;
  };
  const auto palabra = [](const char* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  uint64_t a = kPrimo1 + kPrimo2;
  uint64_t b = kPrimo2;
  uint64_t c = 0;
  uint64_t d = 0 - kPrimo1;
  for (; n >= 32; p += 32, n -= 32) {
    a = ronda(a, palabra(p));
    b = ronda(b, palabra(p + 8));
    c = ronda(c, palabra(p + 16));
    d = ronda(d, palabra(p + 24));
  }
  for (; n >= 8; p += 8, n -= 8) a = ronda(a, palabra(p));
  if (n > 0) {
    uint64_t resto = 0;
    if (bytes.size() >= 8) {
      resto = palabra(p + n - 8);
    } else {
      std::memcpy(&resto, p, n);
    }
    b = ronda(b, resto);
  }
  const uint64_t junta = std::rotl(a, 1) + std::rotl(b, 7) + std::rotl(c, 12) + std::rotl(d, 18);
  return os::MixBits(junta ^ (static_cast<uint64_t>(bytes.size()) * kPrimo1));
}

// The bytes [desde, desde + n) of the file, or an error when it cannot be read or is no longer
// `tamano` bytes long.
std::string LeerTramo(const std::string& nombre, int64_t tamano, int64_t desde, std::size_t n) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichero(os::OpenFile(nombre, "rb"), &std::fclose);
  if (!fichero) throw error_fichero_apertura(nombre);
  if (os::FileSize(nombre).value_or(-1) != tamano)
    throw error_fichero(BuscarLiteral("L_VALIDADOR_27"), nombre);
  std::string bytes(n, '\0');
  if (std::fseek(fichero.get(), static_cast<long>(desde), SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, n, fichero.get()) != n)
    throw error_fichero_apertura(nombre);
  return bytes;
}

// A whole copy of the line, its comment too (a line's own copies leave it out).
LineaMedicionFiebdc Copia(const LineaMedicionFiebdc& linea) {
  LineaMedicionFiebdc copia(std::to_string(linea.Tipo()), linea.Comentario(), linea.Unidades(),
                            linea.Longitud(), linea.Anchura(), linea.Altura());
  copia.PonerParcialCalculado(linea.ParcialCalculado());
  return copia;
}

}  // namespace

void MedicionesFichero::Anotar(int posicion, int linea, LectorFiebdc& lector,
                               const EstadoLectorFiebdc& inicio, bool ansi,
                               const RegistroMedicion& registro) {
  if (registro.NumeroLineas() == 0) return;
  Registro& nuevo = registros_.emplace_back();
  nuevo.posicion = posicion;
  nuevo.linea = linea;
  const PosicionFiebdc fin = lector.Posicion();
  const int32_t fichero = inicio.posicion.fichero;
  const int64_t desde = inicio.posicion.desplazamiento;
  std::string_view bytes;
  if (fin.fichero == fichero && !inicio.fin && fin.desplazamiento >= desde) {
    const int64_t hasta = std::min(fin.desplazamiento + kMargen, lector.Tamano(fichero));
    bytes = lector.Bytes(fichero, desde, hasta);
    if (static_cast<int64_t>(bytes.size()) != hasta - desde || bytes.size() > UINT32_MAX) bytes = {};
  }
  if (bytes.empty()) {
    LineaDescompuestoFiebdc lineas;
    AnadirLineas(registro, lineas);
    nuevo.lineas = std::make_unique<ListaAcotada<LineaMedicionFiebdc>>(std::move(lineas.Mediciones()));
    return;
  }
  while (ficheros_.size() <= static_cast<std::size_t>(fichero)) {
    const auto k = static_cast<int32_t>(ficheros_.size());
    ficheros_.push_back({lector.Nombre(k), lector.Tamano(k)});
  }
  nuevo.fichero = fichero;
  nuevo.actual = inicio.actual;
  nuevo.ultimoSignificativo = inicio.ultimoSignificativo;
  nuevo.ansi = ansi;
  nuevo.procesadas = registro.Cifras().size() == registro.Lineas().size();
  nuevo.desde = desde;
  nuevo.bytes = static_cast<uint32_t>(bytes.size());
  nuevo.final = static_cast<uint32_t>(fin.desplazamiento - desde);
  nuevo.huella = Huella(bytes);
}

ListaAcotada<LineaMedicionFiebdc> MedicionesFichero::Lineas(int posicion, int linea) const {
  const auto clave = [](int p, int l) {
    return static_cast<uint64_t>(static_cast<uint32_t>(p)) << 32U | static_cast<uint32_t>(l);
  };
  if (indice_.size() != registros_.size()) {
    indice_.clear();
    indice_.reserve(registros_.size());
    for (std::size_t k = 0; k < registros_.size(); ++k)
      indice_.emplace_back(clave(registros_[k].posicion, registros_[k].linea), static_cast<uint32_t>(k));
    std::sort(indice_.begin(), indice_.end());
  }
  LineaDescompuestoFiebdc destino;
  const uint64_t buscada = clave(posicion, linea);
  for (auto it = std::lower_bound(indice_.begin(), indice_.end(), std::make_pair(buscada, uint32_t{0}));
       it != indice_.end() && it->first == buscada; ++it) {
    const Registro& registro = registros_[it->second];
    if (!registro.lineas) {
      Releer(registro, destino);
      continue;
    }
    for (int k = 0; k < registro.lineas->Numero(); ++k) destino.AnadirMedicion(Copia((*registro.lineas)[k]));
  }
  return std::move(destino.Mediciones());
}

void MedicionesFichero::Vaciar() {
  std::vector<Registro>().swap(registros_);
  std::vector<std::pair<uint64_t, uint32_t>>().swap(indice_);
  ficheros_.clear();
}

void MedicionesFichero::Releer(const Registro& registro, LineaDescompuestoFiebdc& destino) const {
  const Fichero& fichero = ficheros_[static_cast<std::size_t>(registro.fichero)];
  std::string bytes = LeerTramo(fichero.nombre, fichero.tamano, registro.desde, registro.bytes);
  if (Huella(bytes) != registro.huella) throw error_fichero(BuscarLiteral("L_VALIDADOR_27"), fichero.nombre);
  // A reader built clears the progress flag of the run's reader: it is kept as it was.
  const bool progreso = MostrarProgresoLector;
  LectorFiebdc lector(registro.ansi);
  MostrarProgresoLector = progreso;
  // The piece starts just after the "|" of the record's letter field (or after the next record's
  // "~" that ended that field, whose letter and "|" follow in the piece): a "~" that looks back
  // over blanks to the piece's start, which opens a line, starts a record as it does in the file.
  lector.AbrirBytes(fichero.nombre, std::move(bytes));
  lector.Restaurar({{0, 0}, registro.actual, registro.ultimoSignificativo, false});
  ListaAcotada<std::string> errores;
  RegistroMedicion leido(true, nullptr);
  leido.Leer(lector, errores);
  // The same bytes read from the same state end where the run's reading ended.
  if (lector.Posicion().desplazamiento != static_cast<int64_t>(registro.final))
    throw error_fichero(BuscarLiteral("L_VALIDADOR_27"), fichero.nombre);
  AnadirLeidas(leido, registro.procesadas, destino);
}

void MedicionesFichero::AnadirLineas(const RegistroMedicion& registro, LineaDescompuestoFiebdc& destino) {
  // The figures the processed lines read are taken as they are; the texts of a record whose lines
  // were not processed are read here.
  const auto& cifras = registro.Cifras();
  const auto& textos = registro.Lineas();
  const bool leidas = cifras.size() == textos.size();
  destino.Mediciones().Reservar(destino.Mediciones().Numero() + registro.NumeroLineas());
  for (std::size_t k = 0; k < textos.size(); ++k) {
    const RegistroMedicion::TextosLinea& t = textos[k];
    if (leidas) {
      const auto& c = cifras[k];
      destino.AnadirMedicion(LineaMedicionFiebdc(t.tipo, std::string(t.comentario), c[0], c[1], c[2], c[3]));
    } else {
      destino.AnadirMedicion(LineaMedicionFiebdc(t.tipo, std::string(t.comentario), t.unidades, t.longitud,
                                                 t.latitud, t.altura));
    }
  }
}

void MedicionesFichero::AnadirLeidas(const RegistroMedicion& registro, bool procesadas,
                                     LineaDescompuestoFiebdc& destino) {
  for (const RegistroMedicion::TextosLinea& t : registro.Lineas()) {
    // Processing gives a subtotal line with any figure an entry of its type alone before it.
    if (procesadas) {
      const int tipo = EnteroInicial(t.tipo);
      if ((tipo == 1 || tipo == 2) &&
          !(t.unidades.empty() && t.longitud.empty() && t.latitud.empty() && t.altura.empty()))
        destino.AnadirMedicion(LineaMedicionFiebdc(t.tipo, std::string(), 0.0, 0.0, 0.0, 0.0));
    }
    destino.AnadirMedicion(
        LineaMedicionFiebdc(t.tipo, std::string(t.comentario), t.unidades, t.longitud, t.latitud, t.altura));
  }
}
