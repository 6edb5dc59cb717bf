// The ~D and ~Y checks of passes 2 and 3: repeated copies skipped, the record applied to the
// working database and its lines hung into the concept list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/texto_numerico.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_descomposicion.h"
#include "validator/valores_linea.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra_gbd.h"

// A budget's record passed over at pass 2 has a chapter parent ("X#", never the root's "X##"): at
// pass 2 it would only look for an element or a percentage of that code (a decomposition of
// either changes the database or reports) and count a repeat of its code down. One passed over at
// pass 3 has the parent that was a unit at pass 2: at pass 3 it would only look for a percentage
// of that code. Neither hangs lines into the concept list at those passes.
bool EjecucionValidacion::SaltarDescomposicion(int pasada) {
  if (EsBancoDeDatos() || !baseLocal_ || !baseLocal_->ObtenerObra()) return false;
  const std::vector<DescomposicionSaltable>& lista = pasada == 2 ? saltablesPasada2_ : saltablesPasada3_;
  const PosicionFiebdc aqui = lector_.Posicion();
  while (siguienteSaltable_ < lista.size() && lista[siguienteSaltable_].inicio < aqui) ++siguienteSaltable_;
  if (siguienteSaltable_ >= lista.size() || !(lista[siguienteSaltable_].inicio == aqui)) return false;
  const DescomposicionSaltable& saltable = lista[siguienteSaltable_];
  if (saltable.ansi != lector_.EsAnsi()) return false;
  if (Porcentaje* porcentaje = BuscarPorcentajeExacto(saltable.padre)) {
    porcentaje->Forget();
    return false;
  }
  if (pasada == 2) {
    std::string codigo = saltable.padre;
    std::erase(codigo, '#');
    if (cuentaRepetidas_.Contiene(codigo)) return false;
    if (Elemento* elemento = BuscarElemento(saltable.padre)) {
      elemento->Forget();
      return false;
    }
  } else {
    UnidadDeObra* unidad = BuscarUnidad(PtString(saltable.padre));
    if (!unidad) return false;
    unidad->Forget();
  }
  lector_.Restaurar(saltable.fin);
  return true;
}

void EjecucionValidacion::AnticiparConceptosDescomposicion(const RegistroDescomposicion& registro,
                                                           int pasada) const {
  conceptos_.Anticipar(HashCodigo(SinMarcaFinal(registro.CodigoPadre())));
  if (pasada != 2) return;
  const ListaAcotada<std::string>& codigos = registro.Codigos();
  for (int j = 0; j < codigos.Numero(); ++j) {
    std::string_view codigo = codigos[j];
    if (!codigo.empty() && codigo.back() == '#') codigo.remove_suffix(1);
    const uint64_t hash = HashCodigo(codigo);
    conceptos_.Anticipar(hash);
    capitulosPresupuesto_.AnticiparHueco(hash);
    elementos_.AnticiparHueco(hash);
    unidades_.AnticiparHueco(hash);
  }
}

void EjecucionValidacion::ComprobarRegistroD(int pasada) {
  if (SaltarDescomposicion(pasada)) return;
  const PosicionFiebdc inicio = lector_.Posicion();
  RegistroDescomposicion registro(baseLocal_ ? baseLocal_->ObtenerBase() : nullptr);
  const PrestamoListas prestamo(registro, reservaDescomposiciones_);
  // A line cut short is reported at pass 2, which reads every decomposition that has one; pass 3
  // reads the record again and reports only what applying it says.
  ListaAcotada<std::string> yaInformados;
  ListaAcotada<std::string>& lectura = pasada == 3 ? yaInformados : erroresRegistro_;
  registro.Leer(lector_, lectura);
  const bool leidoLimpio = lectura.Numero() == 0;
  const EstadoLectorFiebdc leido = lector_.Estado();
  std::string codigo = registro.CodigoPadre();
  std::erase(codigo, '#');

  // Every copy of a repeated decomposition but the last is skipped at the pass that would apply it.
  int* const repetida = cuentaRepetidas_.Buscar(codigo);
  if (repetida && *repetida > 0) {
    bool saltar = true;
    if (!EsBancoDeDatos()) {
      UnidadDeObra* unidad = BuscarUnidad(PtString(codigo));
      const bool existe = unidad != nullptr;
      if (unidad) unidad->Forget();
      saltar = (pasada == 2 && existe) || (pasada == 3 && !existe);
    }
    if (saltar) {
      const int k = descomposicionesRepetidas_.Buscar(codigo);
      if (k != ListaAcotada<std::string>::kNoEncontrado) descomposicionesRepetidas_.Quitar(k);
      if (--*repetida == 0) cuentaRepetidas_.Quitar(codigo);
      return;
    }
  }

  // The parent concept's slot in the concept list's index, and at pass 2 (where the lines are hung
  // and a unit's lines find their elements and units) the slots of the lines' concepts, chapters,
  // elements and units, are asked for now: applying the record hides the wait for them.
  AnticiparConceptosDescomposicion(registro, pasada);

  bool aplicado = true;
  if (baseLocal_) {
    if (EsBancoDeDatos()) {
      if (auto* banco = dynamic_cast<Banco*>(baseLocal_->ObtenerBanco()))
        registro.AplicarBanco(*banco, erroresRegistro_, *this);
    } else if (Obra* obra = baseLocal_->ObtenerObra()) {
      aplicado = registro.AplicarObra(*obra, erroresRegistro_, *this, pasada);
      // Applied at pass 2: a unit's decomposition (its parent code as read), which pass 3 reads
      // only to leave as it is.
      if (pasada == 2 && aplicado && leidoLimpio)
        saltablesPasada3_.push_back({inicio, leido, registro.CodigoPadre(), lector_.EsAnsi()});
    }
  }

  CapituloPresupuesto* auxiliar = registro.Capitulo();
  std::string padre = registro.CodigoPadre();
  bool raiz = false;
  if (TerminaEn(padre, "##")) {
    padre.resize(padre.size() - 2);
    raiz = true;
    if (capituloRaiz_ && capituloRaiz_ != auxiliar) capituloRaiz_->Forget();
    capituloRaiz_ = auxiliar;
  } else if (TerminaEn(padre, "#")) {
    padre.pop_back();
  }

  const int posicionPadre = conceptos_.Buscar(padre);
  if (posicionPadre != ListaConceptosFiebdc::kNoEncontrado && aplicado &&
      conceptos_[posicionPadre].Lineas().Numero() == 0) {
    // Positions, never references: an insert moves the concepts after the root count.
    std::string codigoAuxiliar;
    if (auxiliar) {
      codigoAuxiliar = auxiliar->ObtenerCodigo().Narrow();
      capitulosAuxiliares_.push_back(codigoAuxiliar);
      conceptos_.Insertar(
          numeroRaizCapitulos_,
          ConceptoFiebdc(codigoAuxiliar, "", auxiliar->ObtenerTitulo().Narrow(),
                         TextoDecimal(auxiliar->ImporteAlmacenado().Valor()), ConceptoCapitulo));
    }
    // Nothing is inserted while the lines hang: both places hold for the whole record (the
    // parent's moves only when the auxiliary chapter was inserted).
    const int posicionP = auxiliar ? conceptos_.Buscar(padre) : posicionPadre;
    const int posicionAuxiliar =
        auxiliar ? conceptos_.Buscar(codigoAuxiliar) : ListaConceptosFiebdc::kNoEncontrado;
    bool primeraSuelta = true;
    const ListaAcotada<std::string>& codigos = registro.Codigos();
    if (!auxiliar) conceptos_[posicionP].Lineas().Reservar(codigos.Numero());
    // Each line's code without its mark, found in the concept list for all the lines at once; the
    // chapters' slots of the same codes asked for beside them.
    const auto sinMarca = [&codigos](std::size_t j) {
      std::string_view leido = codigos[static_cast<int>(j)];
      if (!leido.empty() && leido.back() == '#') leido.remove_suffix(1);
      return leido;
    };
    conceptos_.BuscarVarios(static_cast<std::size_t>(codigos.Numero()), sinMarca, posicionesLineas_,
                            tiposLineas_, hashesLineas_);
    for (const uint64_t hash : hashesLineas_) capitulosPresupuesto_.AnticiparHueco(hash);
    for (int j = 0; j < codigos.Numero(); ++j) {
      const std::string_view leido = sinMarca(static_cast<std::size_t>(j));
      std::string hijo;
      int posicionHijo = posicionesLineas_[static_cast<std::size_t>(j)];
      const bool comoSeLee = posicionHijo != ListaConceptosFiebdc::kNoEncontrado;
      if (!comoSeLee) {
        std::string otro =
            (!leido.empty() && leido[0] == '%') ? std::string(leido.substr(1)) : "%" + std::string(leido);
        posicionHijo = conceptos_.Buscar(otro);
        if (posicionHijo == ListaConceptosFiebdc::kNoEncontrado) {
          // Composed whole, whatever the length of the code.
          erroresRegistro_.Anadir(
              "El c\xF3"
              "digo " +
              codigos[j] + " no existe.");  // código
          continue;
        }
        hijo = std::move(otro);
      } else {
        hijo = leido;
      }
      const std::string& textoFactor = registro.Factores()[j];
      const std::string& textoRendimiento = registro.Rendimientos()[j];
      const bool capitulo = comoSeLee ? capitulosPresupuesto_.Buscar(
                                            hijo, hashesLineas_[static_cast<std::size_t>(j)]) != nullptr
                                      : capitulosPresupuesto_.Contiene(hijo);
      constexpr std::string_view kUno = "1";
      LineaDescompuestoFiebdc linea(
          std::move(hijo), textoFactor.empty() ? kUno : std::string_view(textoFactor),
          (capitulo || textoRendimiento.empty()) ? kUno : std::string_view(textoRendimiento));
      // The kind of a line's concept found as read comes from the index, without reading the concept.
      const int32_t tipoHijo =
          comoSeLee ? tiposLineas_[static_cast<std::size_t>(j)] : conceptos_[posicionHijo].Tipo();
      if (tipoHijo == ConceptoCapitulo || !auxiliar) {
        conceptos_[posicionP].AnadirLinea(std::move(linea));
        continue;
      }
      if (primeraSuelta) {
        primeraSuelta = false;
        ++numeroRaizCapitulos_;
        conceptos_[posicionP].AnadirLinea(LineaDescompuestoFiebdc(codigoAuxiliar, "1", "1"));
      }
      conceptos_[posicionAuxiliar].AnadirLinea(std::move(linea));
    }
  }
  if (auxiliar && !raiz) auxiliar->Forget();
}
