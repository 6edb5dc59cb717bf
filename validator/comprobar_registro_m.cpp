// The ~M and ~N checks of the last pass: the record read, its item found and measured, and its
// place noted under the parent concept's decomposition line, whose lines the views read again.
#include <string>
#include <string_view>

#include "bank/banco.h"
#include "core/texto_numerico.h"
#include "persistence/retenido.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_medicion.h"
#include "validator/valores_linea.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra_gbd.h"
#include "works/partida.h"
#include "works/presupuesto.h"

namespace {

// The last parent code of the record without its "#" or "##" end: the concept whose lines the
// record's lines hang from.
std::string_view ConceptoPadre(const ListaAcotada<std::string>& padres) {
  if (padres.Numero() == 0) return {};
  return SinMarcaFinal(padres[padres.Numero() - 1]);
}

// The code of the item's parent chapter, or of its parent budget; empty without either.
std::string CodigoPadre(Partida& partida) {
  Turno* padre = nullptr;
  CapituloPresupuesto* capitulo = nullptr;
  if (partida.CapituloPadre().Get(capitulo) >= 0 && capitulo) {
    padre = capitulo;
  } else {
    Presupuesto* presupuesto = nullptr;
    if (partida.PresupuestoPadre().Get(presupuesto) >= 0 && presupuesto) padre = presupuesto;
  }
  if (!padre) return {};
  Retenido<Turno> retenido(padre);
  return padre->ObtenerCodigo().Narrow();
}

}  // namespace

IndiceMediciones& EjecucionValidacion::IndiceMedicionesPasada() {
  if (!indiceMediciones_) {
    indiceMediciones_ = std::make_unique<IndiceMediciones>(baseLocal_ ? baseLocal_->ObtenerBase() : nullptr,
                                                           baseLocal_ ? baseLocal_->ObtenerObra() : nullptr);
  }
  return *indiceMediciones_;
}

void EjecucionValidacion::OlvidarIndiceMediciones() { indiceMediciones_.reset(); }

void EjecucionValidacion::ComprobarRegistroM(bool sustituir) {
  const EstadoLectorFiebdc inicio = lector_.Estado();
  const bool ansi = lector_.EsAnsi();
  RegistroMedicion registro(sustituir, baseLocal_ ? baseLocal_->ObtenerBase() : nullptr);
  const PrestamoListas prestamo(registro, reservaMediciones_);
  registro.Leer(lector_, erroresRegistro_);
  // The parent concept's slot in the concept list's index is asked for now: the item's work below
  // hides the wait for it.
  if (const std::string_view padre = ConceptoPadre(registro.CodigosPadre()); !padre.empty())
    conceptos_.Anticipar(HashCodigo(padre));
  Partida* partida = nullptr;
  if (baseLocal_) {
    if (EsBancoDeDatos()) {
      if (auto* banco = dynamic_cast<Banco*>(baseLocal_->ObtenerBanco()))
        partida = registro.AplicarBanco(*banco, *this);
    } else if (Obra* obra = baseLocal_->ObtenerObra()) {
      partida = registro.AplicarObra(*obra, *this);
    }
  }

  // The decomposition line the record's lines hang from: by the child's code under the parent
  // concept, or by the item's position under the concept of its chapter or budget.
  int posicionLinea = ListaConceptosFiebdc::kNoEncontrado;
  int linea = -1;
  const ListaAcotada<std::string>& padres = registro.CodigosPadre();
  if (padres.Numero() > 0) {
    const std::string_view padre = ConceptoPadre(padres);
    const int posicion = padre.empty() ? ListaConceptosFiebdc::kNoEncontrado : conceptos_.Buscar(padre);
    if (posicion != ListaConceptosFiebdc::kNoEncontrado) {
      const auto& lineas = conceptos_[posicion].Lineas();
      for (int i = 0; i < lineas.Numero(); ++i) {
        if (lineas[i].CodigoComponente() != registro.CodigoHijo()) continue;
        if (linea >= 0) {
          linea = -1;  // the child is there twice: no line is taken
          break;
        }
        linea = i;
        posicionLinea = posicion;
      }
    }
  }
  if (linea < 0 && registro.Posiciones().Numero() > 0 && partida) {
    const int posicion = conceptos_.Buscar(CodigoPadre(*partida));
    if (posicion != ListaConceptosFiebdc::kNoEncontrado) {
      const int indice = EnteroInicial(registro.Posiciones()[registro.Posiciones().Numero() - 1]) - 1;
      if (indice >= 0 && indice < conceptos_[posicion].Lineas().Numero()) {
        linea = indice;
        posicionLinea = posicion;
      }
    }
  }
  // The lines are read again from the file when a view asks for them.
  if (linea >= 0) medicionesFichero_.Anotar(posicionLinea, linea, lector_, inicio, ansi, registro);
}
