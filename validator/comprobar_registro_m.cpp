// The ~M and ~N checks of the last pass: the record read, its item found and measured, and its
// lines hung under the parent concept's decomposition line for the views.
#include <string>
#include <string_view>

#include "bank/banco.h"
#include "core/texto_numerico.h"
#include "persistence/retenido.h"
#include "validator/registro_medicion.h"
#include "validator/validar_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra_gbd.h"
#include "works/partida.h"
#include "works/presupuesto.h"

namespace {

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

IndiceMediciones& ValidarFiebdc::IndiceMedicionesPasada() {
  if (!indiceMediciones_) {
    indiceMediciones_ = std::make_unique<IndiceMediciones>(baseLocal_ ? baseLocal_->ObtenerBase() : nullptr,
                                                           baseLocal_ ? baseLocal_->ObtenerObra() : nullptr);
  }
  return *indiceMediciones_;
}

void ValidarFiebdc::OlvidarIndiceMediciones() { indiceMediciones_.reset(); }

void ValidarFiebdc::ComprobarRegistroM(bool sustituir) {
  RegistroMedicion registro(sustituir, baseLocal_ ? baseLocal_->ObtenerBase() : nullptr);
  const PrestamoListas prestamo(registro, reservaMediciones_);
  registro.Leer(lector_, erroresRegistro_);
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
  LineaDescompuestoFiebdc* linea = nullptr;
  const ListaAcotada<std::string>& padres = registro.CodigosPadre();
  if (padres.Numero() > 0) {
    std::string_view padre = padres[padres.Numero() - 1];
    if (padre.ends_with("##"))
      padre.remove_suffix(2);
    else if (padre.ends_with("#"))
      padre.remove_suffix(1);
    const int posicion = padre.empty() ? ListaConceptosFiebdc::kNoEncontrado : conceptos_.Buscar(padre);
    if (posicion != ListaConceptosFiebdc::kNoEncontrado) {
      auto& lineas = conceptos_[posicion].Lineas();
      for (int i = 0; i < lineas.Numero(); ++i) {
        if (lineas[i].CodigoComponente() != registro.CodigoHijo()) continue;
        if (linea) {
          linea = nullptr;  // the child is there twice: no line is taken
          break;
        }
        linea = &lineas[i];
      }
    }
  }
  if (!linea && registro.Posiciones().Numero() > 0 && partida) {
    const int posicion = conceptos_.Buscar(CodigoPadre(*partida));
    if (posicion != ListaConceptosFiebdc::kNoEncontrado) {
      auto& lineas = conceptos_[posicion].Lineas();
      const int indice = EnteroInicial(registro.Posiciones()[registro.Posiciones().Numero() - 1]) - 1;
      if (indice >= 0 && indice < lineas.Numero()) linea = &lineas[indice];
    }
  }
  if (!linea) return;
  // The figures the processed lines read are taken as they are; the texts of a record whose lines
  // were not processed are read here.
  const auto& cifras = registro.Cifras();
  const auto& textos = registro.Lineas();
  const bool leidas = cifras.size() == textos.size();
  linea->Mediciones().Reservar(registro.NumeroLineas());
  for (size_t k = 0; k < textos.size(); ++k) {
    const RegistroMedicion::TextosLinea& t = textos[k];
    if (leidas) {
      const auto& c = cifras[k];
      linea->AnadirMedicion(LineaMedicionFiebdc(t.tipo, std::string(t.comentario), c[0], c[1], c[2], c[3]));
    } else {
      linea->AnadirMedicion(LineaMedicionFiebdc(t.tipo, std::string(t.comentario), t.unidades, t.longitud,
                                                t.latitud, t.altura));
    }
  }
}
