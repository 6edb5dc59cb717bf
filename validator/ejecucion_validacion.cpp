// One validation run: the passes over the file, the dispatch of every record to the check of its
// letter and pass, the report blocks, the refusals before the second pass and the end of the run.
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "bank/banco.h"
#include "core/excepciones.h"
#include "fiebdc/busqueda_registro.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/base.h"
#include "platform/os/process.h"
#include "validator/informe_fiebdc.h"
#include "validator/validar_fiebdc.h"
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

using Comprobacion = void (*)(ValidarFiebdc&, int pasada);

// One row of the dispatch: a letter, when it runs and its check. A null check is one that is not
// built yet: the record is read no further and draws no message (`pendiente` names the check).
struct Despacho {
  char letra;
  Cuando cuando;
  Comprobacion comprobacion;
  const char* pendiente;
};

void ComprobarV(ValidarFiebdc& v, int) { v.ComprobarRegistroV(); }
void RegistroNoValido(ValidarFiebdc& v, int) { v.ErroresRegistro().Anadir("Registro no valido."); }

// Every record letter (upper case) with its checks; a letter not listed is "not valid" in every
// pass, as H, S and U are.
constexpr Despacho kDespacho[] = {
    {'A', Cuando::Pasada1, nullptr, "ComprobarRegistroA"},
    {'B', Cuando::Nunca, nullptr, nullptr},
    {'C', Cuando::Pasada1, nullptr, "ComprobarRegistroC"},
    {'D', Cuando::Pasada0, nullptr, "RegistrarDescomposicion(false)"},
    {'D', Cuando::Descomposiciones, nullptr, "ComprobarRegistroD(pasada)"},
    {'E', Cuando::Pasada1, nullptr, "ComprobarRegistroE"},
    {'F', Cuando::Pasada1, nullptr, "ComprobarRegistroF"},
    {'G', Cuando::Pasada1, nullptr, "ComprobarRegistroG"},
    {'I', Cuando::Pasada1, nullptr, "ComprobarRegistroI"},
    {'J', Cuando::Pasada1, nullptr, "ComprobarRegistroJ"},
    {'K', Cuando::Pasada0, nullptr, "ComprobarRegistroK"},
    {'L', Cuando::Pasada1, nullptr, "ComprobarRegistroL"},
    {'M', Cuando::Mediciones, nullptr, "ComprobarRegistroM(true)"},
    {'N', Cuando::Mediciones, nullptr, "ComprobarRegistroM(false)"},
    {'O', Cuando::Pasada1, nullptr, "ComprobarRegistroO"},
    {'P', Cuando::Pasada1, nullptr, "ComprobarRegistroP"},
    {'Q', Cuando::Pasada1, nullptr, "ComprobarRegistroQ"},
    {'R', Cuando::Pasada1, nullptr, "ComprobarRegistroR"},
    {'T', Cuando::Pasada1, nullptr, "ComprobarRegistroT"},
    {'V', Cuando::Pasada0, ComprobarV, nullptr},
    {'W', Cuando::Pasada1, nullptr, "ComprobarRegistroW"},
    {'X', Cuando::Pasada1, nullptr, "ComprobarRegistroX"},
    {'Y', Cuando::Pasada0, nullptr, "RegistrarDescomposicion(true)"},
    {'Y', Cuando::Descomposiciones, nullptr, "ComprobarRegistroD(pasada)"},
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

// Hands the record of that letter to its check for this pass.
void Despachar(ValidarFiebdc& v, char letra, int pasada) {
  letra = Mayuscula(letra);
  bool conocida = false;
  for (const Despacho& d : kDespacho) {
    if (d.letra != letra) continue;
    conocida = true;
    if (Corre(d.cuando, pasada, v.TipoInformacion()) && d.comprobacion) d.comprobacion(v, pasada);
  }
  if (!conocida) RegistroNoValido(v, pasada);
}

// The first program of that name on the system's program path; empty when there is none.
std::string BuscarPrograma(std::string_view nombre) {
  const char* ruta = std::getenv("PATH");
  std::string_view resto = ruta ? ruta : "";
  while (!resto.empty()) {
    const std::size_t fin = resto.find(':');
    const std::string_view carpeta = resto.substr(0, fin);
    const std::string candidato = std::string(carpeta) + "/" + std::string(nombre);
    if (!carpeta.empty() && os::IsExecutableFile(candidato)) return candidato;
    if (fin == std::string_view::npos) break;
    resto.remove_prefix(fin + 1);
  }
  return {};
}

}  // namespace

void ValidarFiebdc::ValidarFichero(const std::string& ruta) {
  try {
    Reiniciar();
    numeroRaizCapitulos_ = 0;
    bool primerBloque = true;
    int ultimaPasada = cabecera_.tipoInformacion == InformacionPresupuesto ? 4 : 3;
    lector_.Abrir(ruta, ultimaPasada);
    AbrirBaseLocal(true);
    registroParametricoVisto_ = false;
    auto* banco = dynamic_cast<Banco*>(baseLocal_->ObtenerBanco());
    for (int pasada = 0; pasada <= ultimaPasada; ++pasada) {
      if (pasada == 1) {
        if (cabecera_.version >= 1 && cabecera_.version <= 2015) {
          Avisar("No se comprueban ficheros de versiones anteriores a la FIEBDC-3/2016.");
          break;
        }
        if (cabecera_.tipoInformacion == InformacionBancoDatos) {
          Avisar("No se comprueban ficheros con BANCOS DE DATOS.");
          break;
        }
        if (banco) {
          banco->PonerTipoMoneda(kMonedaEuroValidacion);
          ComprobarEstadoBase(banco->Store(0));
        }
        OpcionesValidacion opciones{cabecera_.version, cabecera_.subtipoInformacion};
        if (confirmar_ && !confirmar_(*this, opciones)) break;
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
      }
      lector_.Rebobinar();
      lector_.LeerCaracter();
      while (BuscarInicioRegistro(lector_)) {
        const PosicionFiebdc inicio = lector_.Posicion();
        const char letra = lector_.LeerCaracter();
        lector_.LeerCampo("|", RecorteAmbos);
        erroresRegistro_.Vaciar();
        Despachar(*this, letra, pasada);
        if (lector_.UltimoSignificativo() != '|' && lector_.CaracterActual() == '~')
          erroresRegistro_.Anadir("Falta el terminador del registro.");
        if (erroresRegistro_.Numero() == 0) continue;
        lector_.IrAPosicion(inicio);
        const std::string texto = lector_.LeerCampo("", RecorteAmbos);
        EscribirBloqueInforme(primerBloque, lector_.RutaActual(), texto, erroresRegistro_);
        primerBloque = false;
      }
      if (pasada == ultimaPasada) {
        // The recalculation after the last pass comes with the budget's structure.
        if (TamanoInforme() > 0) {
          if (abrirVisor_) abrirVisor_(kInformeFiebdc);
        } else {
          Avisar("No se han encontrado errores");
        }
      }
    }
  } catch (const interrupcion_proceso&) {
  } catch (const error_poet& e) {
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
    Avisar(std::to_string(e.ObtenerCodigo()));
  } catch (const std::exception& e) {
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
    // The progress window's cancel is the user's own choice and stays silent.
    if (std::string_view(e.what()) != "Interrupci\xF3n del proceso.") Avisar(e.what());  // Interrupción
  } catch (...) {
    if (PtRoot* raiz = PtBase::POET()) raiz->AbortOpenTransactions();
  }
  lector_.Cerrar();
}

// The desktop's viewer on the report, started through the operating system with an argument
// vector; a failure to start it is not reported.
void AbrirVisorEscritorio(const std::string& ruta) {
  const std::string visor = BuscarPrograma("xdg-open");
  if (!visor.empty()) os::RunProgram(visor, {"xdg-open", ruta}, ".");
}
