// Reading and applying the ~K record of a checked file.
#include "fiebdc/registro_coeficientes.h"

#include <string_view>
#include <utility>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "core/literales.h"
#include "core/texto_numerico.h"
#include "fiebdc/busqueda_registro.h"
#include "fiebdc/lector_fiebdc.h"
#include "persistence/excepciones_persistencia.h"
#include "works/obra.h"
#include "works/obra_gbd.h"

namespace {

// Currency codes and the bank currency kinds they set, tested in this order.
struct MonedaRegistro {
  std::string_view codigo;
  int tipo;
};
constexpr MonedaRegistro kMonedas[] = {
    {"EUR", kMonedaEuro},          {"ESP", kMonedaPeseta},         {"USD", kMonedaDolar},
    {"BRL", kMonedaReal},          {"CLP", kMonedaPesoChileno},    {"MXN", kMonedaPesoMexicano},
    {"ARS", kMonedaPesoArgentino}, {"COP", kMonedaPesoColombiano}, {"BOB", kMonedaBoliviano},
    {"PEN", kMonedaSol},           {"PAB", kMonedaBalboa},
};

// Sets of the third field carry 15 places, each closed by "\".
constexpr int kPlazasTercerCampo = 15;

// Whether nothing but blanks and line ends stands between the reader's place and the next record
// (or the end of the files): the record read ends there. The reader is left where it was.
bool TerminaAqui(LectorFiebdc& lector) {
  const EstadoLectorFiebdc estado = lector.Estado();
  char significativo = 0;
  BuscarInicioRegistro(lector, significativo);
  lector.Restaurar(estado);
  return significativo == 0;
}

// Stores the object and gives back the caller's hold.
void GuardarYSoltar(Porcentaje* porcentaje) {
  const int estado = porcentaje->Store(0);
  porcentaje->Forget();
  ComprobarEstadoBase(estado);
}

}  // namespace

void CargarDeObra(DecimalesFiebdc& decimales, int version) {
  decimales.PonerVersion(version);
  decimales.PonerPorcentajeCI(0.0);
}

RegistroCoeficientes::RegistroCoeficientes() : decimales_(true) {}

int RegistroCoeficientes::IndiceVersion(int ano) {
  switch (ano) {
    case 1995:
      return 0;
    case 1998:
      return 1;
    case 2002:
      return 2;
    case 2004:
      return 3;
    case 2012:
      return 5;
    case 2016:
      return 6;
    case 2020:
      return 7;
    default:
      return 4;
  }
}

void RegistroCoeficientes::Leer(LectorFiebdc& lector, int version, std::string /*programa*/,
                                ListaAcotada<std::string>& errores) {
  texto_ = "~K|";
  char c = lector.LeerCaracter();
  int campo = c == '|' ? 1 : 0;
  int barras = 0;
  std::string ci;
  bool primeroCampo2 = true;
  bool ciCompleto = false;
  // The record's text ends at its line's end or where the next record starts, on the same line
  // after its bar (fiebdc/inicio_registro.h), whichever comes first.
  while (c != '\r' && c != '\n' && c != 0 && !(c == '~' && lector.EmpiezaRegistro())) {
    if (campo == 1) {
      if (primeroCampo2) {
        primeroCampo2 = false;  // the "|" that opens the second field
      } else if (c == '\\' || c == '|') {
        ciCompleto = true;
      } else if (!ciCompleto) {
        ci += c;
      }
    }
    texto_ += c;
    c = lector.LeerCaracter();
    if (c == '|') ++campo;
    if (version >= 2007 && campo == 2 && c == '\\') ++barras;
  }
  // Blanks between the closing "|" and the line end or the next record are no part of the record.
  while (texto_.size() > 3 && texto_.back() == ' ') texto_.pop_back();
  lector.AnotarSignificativo(texto_.back());
  if (!ci.empty() && EnteroInicial(ci) > 0) costesIndirectos_ = true;
  if (barras > 0 && barras % kPlazasTercerCampo != 0)
    errores.Anadir("El numero de decimales del campo 3 es incorrecto");
  const int indice = IndiceVersion(version);
  CargarDeObra(decimales_, indice);
  // A record that ends on its line without its closing "|" is read as if the bar closed it (the
  // run reports the missing bar); one that goes on past its line is read up to the line end alone,
  // and the run goes on from there to the next record.
  const bool sinBarra = texto_.back() != '|' && TerminaAqui(lector);
  aplicable_ = decimales_.LeerRegistroK(sinBarra ? texto_ + '|' : texto_, indice, true);
  if (aplicable_) {
    const std::string divisa = decimales_.Divisa();
    if (divisa != "EUR" && divisa != "ESP") divisaEuroOPeseta_ = false;
    decimales_.PonerModificado(true);
    decimales_.PonerDecimalesUltimo(decimales_.DecimalesDI());
  }
}

void RegistroCoeficientes::Aplicar(Banco& banco) {
  const int columna = banco.PrecioActual() - 1;
  const std::string divisa = decimales_.Divisa();
  for (const MonedaRegistro& moneda : kMonedas) {
    if (moneda.codigo == divisa) {
      banco.AsignarTipoMoneda(moneda.tipo);
      break;
    }
  }
  if (decimales_.DecimalesPrecioBanco() != -1)
    banco.AsignarDecimalesAntiguosPrecio(static_cast<uint8_t>(decimales_.DecimalesPrecioBanco()));
  if (decimales_.DecimalesImporteBanco() != -1)
    banco.AsignarDecimalesAntiguosImporte(static_cast<uint8_t>(decimales_.DecimalesImporteBanco()));

  if (Porcentaje* ci = banco.BuscarPorcentajePorCodigo("%CI")) {
    ci->Forget();
  } else {
    auto* nuevo = new Porcentaje();
    nuevo->AsignarCodigo("%CI");
    nuevo->AsignarResumen(PtString(BuscarLiteralAncho("COSTES INDIRECTOS")));
    for (int i = 0; i < 3; ++i) nuevo->AnadirValor(0.0);
    const int estado = nuevo->Assign(banco.GetBase());
    if (estado != 0) {
      nuevo->Forget();
      ComprobarEstadoBase(estado);
    }
    GuardarYSoltar(nuevo);
  }
  const std::pair<const char*, double> valores[] = {
      {"%CI", decimales_.PorcentajeCI()},
      {"%GG", decimales_.PorcentajeGG()},
      {"%BI", decimales_.PorcentajeBI()},
      {"%IVA", decimales_.PorcentajeIVA()},
  };
  for (const auto& [codigo, valor] : valores) {
    Porcentaje* porcentaje = banco.BuscarPorcentajePorCodigo(codigo);
    if (!porcentaje) continue;
    porcentaje->AsignarValor(columna, valor);
    GuardarYSoltar(porcentaje);
  }
  decimales_.EscribirRegistroK(decimales_.Version(), true);
  banco.AsignarRegistroK(PtString(decimales_.CopiarPtString()));
  ComprobarEstadoBase(banco.Store(0));
}

void RegistroCoeficientes::AplicarObra(ObraGBD& base) {
  if (!aplicable_) return;
  auto* banco = dynamic_cast<Banco*>(base.ObtenerBanco());
  if (!banco) return;
  Aplicar(*banco);
  const int tipo = banco->TipoMoneda();
  if (Obra* obra = base.ObtenerObra()) {
    // The work takes the bank's kind again; its budget has no amounts yet while a file is read.
    banco->AsignarTipoMoneda(tipo);
    ComprobarEstadoBase(banco->Store(0));
    ComprobarEstadoBase(obra->Store(0));
  }
}

void RegistroCoeficientes::AplicarBanco(Banco& banco) {
  if (aplicable_) Aplicar(banco);
}
