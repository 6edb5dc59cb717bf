// RegistroMedicion: reading a ~M or ~N record, the four item lookups and the measurement set on
// the item found.
#include "validator/registro_medicion.h"

#include <string_view>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "core/texto_numerico.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/partes_campo.h"
#include "persistence/retenido.h"
#include "validator/ejecucion_validacion.h"
#include "validator/indice_mediciones.h"
#include "works/capitulo_presupuesto.h"
#include "works/medicion.h"
#include "works/partida_base.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

bool Termina(std::string_view texto, std::string_view final) { return texto.ends_with(final); }

// The type texts a line may carry without a message.
bool TipoAdmitido(std::string_view tipo) { return tipo.empty() || tipo == "1" || tipo == "2" || tipo == "3"; }

// The entry at the 1-based position read from the text, or null when the text reads no position
// of the list.
Turno* EnPosicion(const IndiceMediciones::Lista& lista, const std::string& texto) {
  const int posicion = EnteroInicial(texto);
  if (posicion < 1 || static_cast<size_t>(posicion) > lista.objetos.size()) return nullptr;
  return lista.objetos[static_cast<size_t>(posicion - 1)];
}

}  // namespace

RegistroMedicion::~RegistroMedicion() {
  if (partida_) partida_->Forget();
}

void RegistroMedicion::Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores) {
  for (;;) {
    const std::string_view parte = lector.LeerCampoVista("\\|", RecorteAmbos);
    if (lector.CaracterActual() != '\\') {
      codigoHijo_ = parte;
      break;
    }
    codigosPadre_.AnadirCopia(parte);
  }
  for (;;) {
    const std::string_view posicion = lector.LeerCampoVista("\\|", RecorteAmbos);
    if (!posicion.empty()) posiciones_.AnadirCopia(posicion);
    if (lector.CaracterActual() != '\\') break;
  }
  medicionTotal_ = lector.LeerCampoVista("|", RecorteAmbos);
  // Each field is copied into the record's texts before the next one is read.
  std::string_view tipo = lector.LeerCampoVista("\\|", RecorteAmbos);
  PartesCampo partes;
  // A type ended by "|" closes the lines; so does the end of the record or of the file.
  while (lector.CaracterActual() == '\\') {
    const std::string_view propio = textos_.Copiar(tipo);
    ComprobarTipo(propio, errores);
    // Mostly the rest of the lines is read in one go: a line's comment and figures end only at
    // "\", its height and the next type at "\" or "|". The field is copied whole, once, and the
    // lines it holds get their room at once.
    if (LeerPartesCampo(lector, 6, 1, 5, 0, partes)) {
      partes.Trasladar(textos_.Copiar(partes.Campo()));
      lineas_.reserve(lineas_.size() + static_cast<size_t>(partes.Numero() / 6) + 1);
      lineas_.emplace_back().tipo = propio;
      if (AnadirLineas(partes, errores)) break;
    } else {
      TextosLinea& linea = lineas_.emplace_back();
      linea.tipo = propio;
      linea.comentario = textos_.Copiar(lector.LeerCampoVista("\\", RecorteAmbos));
      linea.unidades = textos_.Copiar(lector.LeerCampoVista("\\", RecorteAmbos));
      linea.longitud = textos_.Copiar(lector.LeerCampoVista("\\", RecorteAmbos));
      linea.latitud = textos_.Copiar(lector.LeerCampoVista("\\", RecorteAmbos));
      linea.altura = textos_.Copiar(lector.LeerCampoVista("\\|", RecorteAmbos));
    }
    tipo = lector.LeerCampoVista("\\|", RecorteAmbos);
  }
  lector.LeerCampoVista("|", RecorteAmbos);
}

bool RegistroMedicion::AnadirLineas(PartesCampo& partes, ListaAcotada<std::string>& errores) {
  // The parts go comment, units, length, width, height, then the next line's type.
  const int numero = partes.Numero();
  for (int k = 0;; k += 6) {
    TextosLinea& linea = lineas_.back();
    linea.comentario = partes.Siguiente();
    linea.unidades = partes.Siguiente();
    linea.longitud = partes.Siguiente();
    linea.latitud = partes.Siguiente();
    linea.altura = partes.Siguiente();
    // A height ended by "|": the next field is read as a type.
    if (k + 5 == numero) return false;
    const std::string_view tipo = partes.Siguiente();
    // A type ended by "|" closes the lines.
    if (k + 6 == numero) return true;
    AnadirTipo(tipo, errores);
  }
}

void RegistroMedicion::ComprobarTipo(std::string_view tipo, ListaAcotada<std::string>& errores) {
  if (!TipoAdmitido(tipo)) errores.Anadir("Tipo incorrecto " + std::string(tipo));
}

void RegistroMedicion::AnadirTipo(std::string_view tipo, ListaAcotada<std::string>& errores) {
  ComprobarTipo(tipo, errores);
  lineas_.emplace_back().tipo = tipo;
}

void RegistroMedicion::TomarListas(ReservaListas& reserva) {
  reserva.Prestar({&codigosPadre_, &posiciones_});
}

void RegistroMedicion::DevolverListas(ReservaListas& reserva) {
  reserva.Recoger({&codigosPadre_, &posiciones_});
}

Partida* RegistroMedicion::Tomar(Turno* objeto) {
  auto* partida = dynamic_cast<Partida*>(objeto);
  if (!partida) return nullptr;
  partida->Remember();
  if (partida_) partida_->Forget();
  partida_ = partida;
  return partida;
}

Partida* RegistroMedicion::BuscarPartidaPorPresupuestos(IndiceMediciones& indice) {
  if (codigosPadre_.Numero() == 0 || codigoHijo_.empty() || Termina(codigosPadre_[0], "#")) return nullptr;
  const IndiceMediciones::Lista* actual = &indice.Presupuestos();
  Turno* ultimo = nullptr;
  for (int i = 0; i < codigosPadre_.Numero(); ++i) {
    if (actual->objetos.empty()) return nullptr;
    ultimo = dynamic_cast<Presupuesto*>(actual->Primera(codigosPadre_[i]));
    if (!ultimo) return nullptr;
    actual = &indice.Subpresupuestos(*ultimo);
  }
  if (!ultimo) return nullptr;
  return Tomar(indice.PartidasPresupuesto(*ultimo).Primera(codigoHijo_));
}

Partida* RegistroMedicion::BuscarPartidaPorCapitulos(IndiceMediciones& indice,
                                                     EjecucionValidacion& ejecucion) {
  if (codigosPadre_.Numero() == 0 || codigoHijo_.empty()) return nullptr;
  Turno* capitulo = nullptr;
  if (Termina(codigosPadre_[0], "##")) {
    capitulo = ejecucion.CapituloRaiz();
  } else {
    for (int i = 0; i < codigosPadre_.Numero(); ++i) {
      const std::string& padre = codigosPadre_[i];
      const std::string codigo = padre.substr(0, padre.find('#'));
      const IndiceMediciones::Lista& conjunto =
          i == 0 ? indice.CapitulosMaterial() : indice.Subcapitulos(*capitulo);
      capitulo = conjunto.Primera(codigo);
      if (!capitulo) return nullptr;
    }
  }
  if (!dynamic_cast<CapituloPresupuesto*>(capitulo)) return nullptr;
  const IndiceMediciones::Lista* partidas = &indice.PartidasCapitulo(*capitulo);
  if (partidas->objetos.empty()) {
    const IndiceMediciones::Lista& subcapitulos = indice.Subcapitulos(*capitulo);
    Turno* ultimo = subcapitulos.objetos.empty() ? nullptr : subcapitulos.objetos.back();
    if (ultimo && ultimo->ObtenerCodigo().Narrow().find("CAP_AUXILIAR") != std::string::npos)
      partidas = &indice.PartidasCapitulo(*ultimo);
  }
  return Tomar(partidas->Unica(codigoHijo_));
}

Partida* RegistroMedicion::BuscarPartidaPorPosicionCapitulos(IndiceMediciones& indice) {
  const int n = posiciones_.Numero();
  if (n < 2) return nullptr;
  const IndiceMediciones::Lista* actual = &indice.CapitulosPrimerNivel();
  Turno* capitulo = nullptr;
  for (int i = 0; i <= n - 2; ++i) {
    capitulo = dynamic_cast<CapituloPresupuesto*>(EnPosicion(*actual, posiciones_[i]));
    if (!capitulo) return nullptr;
    actual = &indice.Subcapitulos(*capitulo);
  }
  return Tomar(EnPosicion(indice.PartidasCapitulo(*capitulo), posiciones_[n - 1]));
}

Partida* RegistroMedicion::BuscarPartidaPorPosicionPresupuestos(IndiceMediciones& indice) {
  const int n = posiciones_.Numero();
  const IndiceMediciones::Lista* actual = &indice.Presupuestos();
  if (actual->objetos.empty() || n < 2) return nullptr;
  Turno* presupuesto = nullptr;
  for (int i = 0; i <= n - 2; ++i) {
    presupuesto = dynamic_cast<Presupuesto*>(EnPosicion(*actual, posiciones_[i]));
    if (!presupuesto) return nullptr;
    actual = &indice.Subpresupuestos(*presupuesto);
    // A budget without included budgets ends the walk: it must be the last level asked for.
    if (actual->objetos.empty() && i < n - 2) return nullptr;
  }
  return Tomar(EnPosicion(indice.PartidasPresupuesto(*presupuesto), posiciones_[n - 1]));
}

Partida* RegistroMedicion::AplicarObra(Obra&, EjecucionValidacion& ejecucion) {
  IndiceMediciones& indice = ejecucion.IndiceMedicionesPasada();
  if (!BuscarPartidaPorPresupuestos(indice) && !BuscarPartidaPorCapitulos(indice, ejecucion) &&
      !BuscarPartidaPorPosicionCapitulos(indice))
    BuscarPartidaPorPosicionPresupuestos(indice);
  if (dynamic_cast<PartidaPrecio*>(partida_) || dynamic_cast<PartidaPresupuesto*>(partida_) ||
      dynamic_cast<PartidaAlzadaAJustificar*>(partida_))
    AplicarPartida(*partida_, ejecucion);
  return partida_;
}

Partida* RegistroMedicion::AplicarBanco(Banco&, EjecucionValidacion& ejecucion) {
  IndiceMediciones& indice = ejecucion.IndiceMedicionesPasada();
  if (!BuscarPartidaPorPosicionPresupuestos(indice)) BuscarPartidaPorPresupuestos(indice);
  if (dynamic_cast<PartidaPrecio*>(partida_) || dynamic_cast<PartidaPresupuesto*>(partida_))
    AplicarPartida(*partida_, ejecucion);
  return partida_;
}

void RegistroMedicion::AplicarPartida(Partida& partida, EjecucionValidacion& ejecucion) {
  if (!dynamic_cast<PartidaPrecio*>(&partida) && !dynamic_cast<PartidaPresupuesto*>(&partida) &&
      !dynamic_cast<PartidaAlzadaAJustificar*>(&partida))
    return;
  if (lineas_.empty()) {
    partida.PonerCantidad1(DecimalInicial(medicionTotal_));
    partida.Comprobar(partida.Store(0));
    return;
  }
  Retenido<Medicion> medicion;
  MedicionOnDemandLSet* conjunto = partida.Mediciones();
  const bool medida = conjunto && conjunto->GetNum() > 0;
  if (sustituir_) {
    // The quantity is kept: it is measured again from the new lines below (an item without
    // measurements has nothing to delete and is stored with its new quantity).
    if (medida) partida.BorrarMediciones(1);
  } else if (medida) {
    const int estado = conjunto->Get(medicion.Recibir(), 0, 0);
    if (estado != pt::kNoSuchObject) partida.Comprobar(estado);
  }
  if (!medicion) {
    medicion.Recibir() = new Medicion();
    CrearLineas(*medicion);
    medicion->Comprobar(medicion->Assign(base_));
    medicion->PonerPartida(&partida);
    if (auto* precio = dynamic_cast<PartidaPrecio*>(&partida)) {
      Retenido<UnidadDeObra> unidad;
      const int estado = precio->ReferenciaUnidad().Get(unidad.Recibir());
      if (estado >= 0 && unidad) {
        Retenido<Banco> banco(ObtenerBanco(base_));
        const auto ds = static_cast<uint8_t>(banco ? banco->ObtenerDecimales().DecimalesDS() : 3);
        // A unit already at these decimals is left as it is.
        if (unidad->ObtenerDecimales() != ds) {
          unidad->AsignarEstadoCalculo(ds);
          unidad->Comprobar(unidad->Store(0));
        }
      }
    }
    partida.AnadirMedicion(medicion.get());
  }
  // The item's decimals, read once: its quantity's, and its measurement's total's when the
  // measurement names it.
  const uint8_t decimales = partida.ObtenerDecimales();
  Procesar(*medicion, ejecucion, medicion->ReferenciaPartida().Refers(&partida) ? decimales : -1);
  // The measured quantity is stored with the item; an item without a measurement set is stored here.
  partida.CantidadMedida(0, decimales);
  if (MedicionOnDemandLSet* conjunto = partida.Mediciones(); !conjunto || conjunto->GetNum() == 0)
    partida.Comprobar(partida.Store(0));
}

void RegistroMedicion::CrearLineas(Medicion& medicion) {
  struct Columna {
    const char* titulo;
    const char* variable;
    const char* formula;
  };
  static constexpr Columna kColumnas[] = {
      {"Unidades", "unidades", "valores(1)"},
      {"Largo", "largo", "valores(2)"},
      {"Alto", "alto", "valores(3)"},
      {"Ancho", "ancho", "valores(4)"},
      {"Parcial", "parcial", "(ancho=0)?parcial2:((parcial2=0)?ancho:(ancho*parcial2))"},
      {nullptr, "parcial1", "(largo=0)?unidades:((unidades=0)?largo:(largo*unidades))"},
      {nullptr, "parcial2", "(alto=0)?parcial1:((parcial1=0)?alto:(alto*parcial1))"},
  };
  // The three lists are made once and copied into every measurement.
  struct Listas {
    std::vector<PtString> titulos, variables, formulas;
  };
  static const Listas kListas = [] {
    Listas listas;
    for (const Columna& c : kColumnas) {
      if (c.titulo) listas.titulos.emplace_back(c.titulo);
      listas.variables.emplace_back(c.variable);
      listas.formulas.emplace_back(c.formula);
    }
    return listas;
  }();
  medicion.PonerTipo(1);
  // A new measurement's lists are empty: each takes a copy of its list at once.
  const auto anadir = [](PtStringLSet& lista, const std::vector<PtString>& valores) {
    if (lista.Items().empty())
      lista.Items() = valores;
    else
      lista.Items().insert(lista.Items().end(), valores.begin(), valores.end());
  };
  anadir(medicion.TitulosColumnas(), kListas.titulos);
  anadir(medicion.VariablesColumnas(), kListas.variables);
  anadir(medicion.FormulasColumnas(), kListas.formulas);
}
