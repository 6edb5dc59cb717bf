// Medicion: deletion, the dependants of a source, resolving the source, copies into another
// measurement and the journal copies into other databases.
#include <string>

#include "core/texto_numerico.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "works/medicion.h"

namespace {

// The measurements whose source is `origen`.
void Derivadas(Medicion& origen, PtOnDemandSet& resultado) {
  MedicionAllSet mediciones(origen.GetBase());
  MedicionQuery consulta;
  consulta.CondicionOrigen(&origen);
  const int estado = mediciones.Query(&consulta, &resultado);
  // kNothingFound means the measurement has no dependants, which leaves the result empty. It is
  // not treated as a failure.
  if (estado != pt::kNothingFound) origen.Comprobar(estado);
}

// Replaces every non-overlapping occurrence, left to right. For example, "MED*2+MED" with "(5)"
// becomes "(5)*2+(5)".
std::string ReemplazarEnFormula(const std::string& texto, const std::string& viejo,
                                const std::string& nuevo) {
  std::string resultado;
  size_t desde = 0;
  // The search resumes in the original text just after the match, so the replacement text is never
  // searched again.
  for (size_t p = texto.find(viejo); p != std::string::npos; p = texto.find(viejo, desde)) {
    resultado.append(texto, desde, p - desde);
    resultado += nuevo;
    desde = p + viejo.size();
  }
  // Appends the tail after the last match, or the whole text when nothing matched.
  resultado.append(texto, desde, std::string::npos);
  return resultado;
}

}  // namespace

int Medicion::NumeroDerivadas() {
  // An unstored measurement is not queried, and its count of dependants is 0.
  if (!IsStored()) return 0;
  PtOnDemandSet derivadas(GetBase());
  Derivadas(*this, derivadas);
  return derivadas.GetNum();
}

void Medicion::RecalcularDerivadas() {
  if (!IsStored()) return;
  PtOnDemandSet derivadas(GetBase());
  Derivadas(*this, derivadas);
  for (int i = 0; i < derivadas.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    Comprobar(derivadas.Get(objeto, i, 0));
    // The query ran over MedicionAllSet, so each result is cast to Medicion and held for the rest
    // of this pass.
    Retenido<Medicion> derivada(static_cast<Medicion*>(objeto));
    derivada->CalcularTotal();
    derivada->Comprobar(derivada->Store(0));
    Retenido<::Partida> partida(derivada->Partida());
    if (!partida) continue;
    // The dependant's item measures its quantity again and is stored, so the item follows the new
    // total.
    partida->CantidadMedida(0);
    partida->Comprobar(partida->Store(0));
  }
}

int Medicion::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction grupo(GetBase());
  // Dependants are detached only when this measurement is stored and its item lists it.
  if (IsStored() && ListadaPorSuPartida()) {
    PtOnDemandSet derivadas(GetBase());
    Derivadas(*this, derivadas);
    for (int i = 0; i < derivadas.GetNum(); ++i) {
      PtObject* objeto = nullptr;
      Comprobar(derivadas.Get(objeto, i, 0));
      Retenido<Medicion> derivada(static_cast<Medicion*>(objeto));
      // The source reference is cleared before the recalculation, so the dependant no longer
      // points at the object being deleted.
      derivada->origen_.Clear();
      derivada->CalcularTotal();
      derivada->Comprobar(derivada->Store(0));
      Retenido<::Partida> partida(derivada->Partida());
      if (partida) partida->CantidadMedida(0);
    }
  }
  // The item lets the measurement go first, so that no list keeps an entry of it.
  Retenido<::Partida> partida(Partida());
  if (partida) {
    // The measurement is taken out of all three of the item's lists, and then the item is stored.
    partida->QuitarMedicion(this);
    partida->QuitarMedicionCertificacion1(this);
    partida->QuitarMedicionCertificacion2(this);
    partida->Comprobar(partida->Store(0));
  }
  // The object is deleted and the transaction committed only after the dependants and the item
  // have let it go.
  const int estado = Comprobar(PtObject::Delete(profundidad, bloqueo, vigilancia));
  Comprobar(grupo.Commit());
  return estado;
}

void Medicion::ResolverOrigen() {
  Retenido<Medicion> origen(Origen());
  // Nothing is done when there is no source and the reference is already invalid. A reference that
  // no longer resolves still falls through and is cleared.
  if (!origen && origen_.IsInvalid()) return;
  if (origen) {
    // In parentheses, as the live "MED" reads: a negative total keeps its sign in any context.
    const std::string texto = "(" + TextoDecimal(origen->Total()) + ")";
    for (int i = 0; i < lineas_.GetNum(); ++i) {
      Retenido<LineaMedicion> linea;
      const int estado = lineas_.Get(linea.Recibir(), i, 0);
      if (estado == pt::kNoSuchObject) continue;
      Comprobar(estado);
      auto* formula = dynamic_cast<LineaFormula*>(linea.get());
      if (!formula) continue;
      const std::string antes = formula->Formula().Narrow();
      // Formula lines without "MED" are neither changed nor stored.
      if (antes.find("MED") == std::string::npos) continue;
      formula->PonerFormula(PtString(ReemplazarEnFormula(antes, "MED", texto)));
      formula->Comprobar(formula->Store(0));
    }
  }
  // The held source is released before its reference is cleared. The measurement is then stored
  // with no source.
  origen.Soltar();
  origen_.Clear();
  Comprobar(Store(0));
}

void Medicion::CopiarEn(Medicion* destino) {
  destino->AsignarCodigo(ObtenerCodigo());
  destino->AsignarTexto(ObtenerTexto());
  // The titles, formulas and variables are appended to the target's own column lists; the target's
  // existing entries are not replaced.
  for (const PtString& t : titulos_.Items()) destino->AnadirTituloColumna(t);
  for (const PtString& f : formulas_.Items()) destino->AnadirFormulaColumna(f);
  for (const PtString& v : variables_.Items()) destino->AnadirVariableColumna(v);
  destino->tipo_ = tipo_;
  destino->total_ = total_;
  PtBase* base = destino->GetBase();
  for (int i = 0; i < lineas_.GetNum(); ++i) {
    Retenido<LineaMedicion> linea;
    const int estado = lineas_.Get(linea.Recibir(), i, 0);
    // A line whose entry lost its object is passed over: the rest of the measurement still goes.
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    // Formula lines are copied as LineaFormula so their kind is kept. All other lines are copied
    // as LineaMedicion.
    if (auto* formula = dynamic_cast<LineaFormula*>(linea.get())) {
      Retenido<LineaFormula> nueva(NuevoEnBase<LineaFormula>(base));
      // Each new line is added to the target before it receives the copied content and is stored.
      destino->AnadirLinea(nueva.get());
      formula->CopiarEnLinea(nueva.get());
      nueva->Comprobar(nueva->Store(0));
    } else {
      Retenido<LineaMedicion> nueva(NuevoEnBase<LineaMedicion>(base));
      destino->AnadirLinea(nueva.get());
      linea->CopiarEn(nueva.get());
      nueva->Comprobar(nueva->Store(0));
    }
  }
  destino->AsignarCadena1(ObtenerCadena1Generica());
  destino->AsignarCadena2(ObtenerCadena2());
  destino->Comprobar(destino->Store(0));
  Retenido<Medicion> origen(Origen());
  if (!origen) {
    destino->origen_.Clear();
  } else if (origen.get() != destino && !origen->TieneOrigen()) {
    destino->origen_.SetReference(origen.get());
  }
  origen.Soltar();
  destino->ResolverOrigen();
}

Turno* Medicion::CopiarEnBaseRegistrando(PtBase* base, int) {
  Retenido<Medicion> nueva(NuevoEnBase<Medicion>(base));
  // The new measurement is stored first, and stored again once its fields and lines are in place.
  nueva->Comprobar(nueva->Store(3));
  nueva->CopiarCamposTurno(*this);
  // This measurement is given an identifier if it lacks one, so that the copy carries the same
  // identifier.
  Comprobar(AsegurarIdentificador());
  nueva->AsignarIdentificador(ObtenerIdentificador());
  nueva->AsignarCodigo(ObtenerCodigo());
  nueva->AsignarTexto(ObtenerTexto());
  for (int i = 0; i < lineas_.GetNum(); ++i) {
    Retenido<LineaMedicion> linea;
    const int estado = lineas_.Get(linea.Recibir(), i, 0);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    // Each line copies itself into the database. The result comes back as a Turno and is cast to
    // LineaMedicion.
    Retenido<Turno> copia(linea->CopiarEnBase(base));
    auto* copiaLinea = static_cast<LineaMedicion*>(copia.get());
    nueva->AnadirLinea(copiaLinea);
    copiaLinea->Comprobar(copiaLinea->Store(3));
  }
  nueva->Comprobar(nueva->Store(3));
  // Ownership of the copy passes to the caller.
  return nueva.Liberar();
}

Turno* Medicion::CopiarEnBase(PtBase* base) {
  Retenido<Medicion> nueva(NuevoEnBase<Medicion>(base));
  nueva->Comprobar(nueva->Store(3));
  // The copy's keys are emptied before CopiarCamposEn fills its fields.
  nueva->ObtenerClaves().Clear();
  CopiarCamposEn(*nueva);
  nueva->Comprobar(nueva->Store(3));
  return nueva.Liberar();
}

void Medicion::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  // When the other Turno is not a Medicion, or is this object, only the Turno fields are copied.
  auto* origen = dynamic_cast<Medicion*>(const_cast<Turno*>(&otro));
  if (!origen || origen == this) return;
  AsignarCodigo(origen->ObtenerCodigo());
  AsignarTexto(origen->ObtenerTexto());
  // This measurement's own line list is emptied. It is then refilled with the lines of this
  // database whose identifier matches one of the other measurement's lines; lines with no match
  // are skipped.
  Comprobar(lineas_.Clear());
  LineaMedicionAllSet todas(GetBase());
  for (int i = 0; i < origen->lineas_.GetNum(); ++i) {
    Retenido<LineaMedicion> suya;
    if (origen->lineas_.Get(suya.Recibir(), i, 0) < 0) continue;
    Retenido<Turno> propia(BuscarTurnoPorIdentificador(todas, suya->ObtenerIdentificador()));
    auto* linea = dynamic_cast<LineaMedicion*>(propia.get());
    if (!linea) continue;
    AnadirLinea(linea);
    linea->Comprobar(linea->Store(0));
  }
  // The other measurement's line objects are then deleted, from its last position down.
  for (int i = origen->lineas_.GetNum() - 1; i >= 0; --i) {
    Retenido<LineaMedicion> suya;
    if (origen->lineas_.Get(suya.Recibir(), i, 0) < 0) continue;
    origen->Comprobar(suya->PtObject::Delete(0));
  }
}

Turno* Medicion::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  Retenido<Medicion> nueva(NuevoEnBase<Medicion>(base));
  // The duplicate takes its content through CopiarDesde, and then the given identifier.
  nueva->CopiarDesde(*this);
  nueva->AsignarIdentificador(identificador);
  nueva->Comprobar(nueva->Store(0));
  return nueva.Liberar();
}
