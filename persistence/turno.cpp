// Turno: declaration, member accessors, lists, documents and code helpers.
#include "persistence/turno.h"

#include "core/cadenas.h"
#include "core/decimales_fiebdc.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/registro_clases.h"

// The class's declaration, written out: the texts, lists and figures are read from and written into
// the object's shared block (Compartidos), which an object whose texts, lists and figures are all
// empty does not have. The members, their numbers and their stored bytes are those of the member table.
struct MiembrosTurno {
  using C = Turno::Compartidos;

  // The downcast is unchecked. The definitions built here go only to Turno's class definition, so
  // every object they receive is taken to be a Turno or a class derived from it.
  static const Turno& De(const PtObject& o) { return static_cast<const Turno&>(o); }
  static Turno& De(PtObject& o) { return static_cast<Turno&>(o); }

  // A member of the shared block: read from the empty block when the object has none, written into
  // the block made then; a list of references with no block holds none.
  template <auto Campo>
  static pt::MemberDef Apartado(int type_code) {
    using M = typename pt::FieldOf<decltype(Campo)>::Type;
    pt::MemberDef def;
    def.type_code = type_code;
    // The get and encode paths read through Leidos, so they never make the block. An object
    // without a block answers and stores the empty values of Vacios.
    def.get = [](const PtObject& o) { return pt::Codec<M>::Get(De(o).Leidos().*Campo); };
    def.set = [](PtObject& o, const pt::Value& v, PtBase* base) {
      // The set and decode paths go through Escritos, which makes the block on the first write,
      // even when the value written is empty.
      pt::Codec<M>::Set(De(o).Escritos().*Campo, v, base);
    };
    def.fits = &pt::Fits<M>;
    def.encode = [](ptdb::StoredOut& out, const PtObject& o) {
      pt::EncodeMember(out, De(o).Leidos().*Campo);
    };
    def.decode = [](ptdb::StoredReader& in, PtObject& o, PtBase* base) {
      return pt::DecodeMember(in, De(o).Escritos().*Campo, base);
    };
    // For lists of references, refs answers null when there is no block, so walking the references
    // finds none and makes no block. The static_assert admits only list holders, not single
    // references.
    if constexpr (std::is_base_of_v<pt::RefHolder, M>) {
      static_assert(!M::kSingleReference);
      def.refs = [](PtObject& o) -> pt::RefHolder* {
        Turno& t = De(o);
        return t.compartidos_ ? &(*t.compartidos_.*Campo) : nullptr;
      };
      def.set_stored_list = [](PtObject& o, std::string_view bytes, PtBase* base) {
        (De(o).Escritos().*Campo).FromStoredList(bytes, base);
      };
    }
    return def;
  }

  // This is true only when all fourteen shared members are at their defaults. Leer uses it to
  // decide whether a block it made may be dropped again.
  static bool EnDefecto(const C& c) {
    return pt::MemberAtDefault(c.cadena1_) && pt::MemberAtDefault(c.cadena2_) &&
           pt::MemberAtDefault(c.cadena3_) && pt::MemberAtDefault(c.cadena4_) &&
           pt::MemberAtDefault(c.primeraLista_) && pt::MemberAtDefault(c.claves_) &&
           pt::MemberAtDefault(c.identificador_) && pt::MemberAtDefault(c.documentos_) &&
           pt::MemberAtDefault(c.codigo2_) && pt::MemberAtDefault(c.cadena10_) &&
           pt::MemberAtDefault(c.cadena11_) && pt::MemberAtDefault(c.valorReal_) &&
           pt::MemberAtDefault(c.cadena13_) && pt::MemberAtDefault(c.real14_);
  }

  // The members are written as claveOrden_ and then the fourteen shared ones, in the order of
  // PT_MEMBERS_Turno. Leer, EscribirDefecto, LeerDefecto and Definir follow the same order, so
  // reordering one of them alone misreads stored objects.
  static void Escribir(ptdb::StoredOut& out, const PtObject& o) {
    const Turno& t = De(o);
    const C& c = t.Leidos();
    pt::EncodeMember(out, t.claveOrden_);
    pt::EncodeMember(out, c.cadena1_);
    pt::EncodeMember(out, c.cadena2_);
    pt::EncodeMember(out, c.cadena3_);
    pt::EncodeMember(out, c.cadena4_);
    pt::EncodeMember(out, c.primeraLista_);
    pt::EncodeMember(out, c.claves_);
    pt::EncodeMember(out, c.identificador_);
    pt::EncodeMember(out, c.documentos_);
    pt::EncodeMember(out, c.codigo2_);
    pt::EncodeMember(out, c.cadena10_);
    pt::EncodeMember(out, c.cadena11_);
    pt::EncodeMember(out, c.valorReal_);
    pt::EncodeMember(out, c.cadena13_);
    pt::EncodeMember(out, c.real14_);
  }

  // Reads the first `count` members; a block made for the reading and left with every text and list
  // empty is let go of again (the document list's base kept for the next one).
  static bool Leer(ptdb::StoredReader& in, PtObject& o, PtBase* base, uint64_t count) {
    Turno& t = De(o);
    // Whether the block existed must be taken before the next line, because Escritos makes it.
    const bool nuevo = !t.compartidos_;
    C& c = t.Escritos();
    // k counts the members. Once k reaches count, the rest are skipped and keep their values; the
    // first failed decode stops the chain. For example, count 9 reads claveOrden_ through
    // documentos_ and leaves codigo2_ onwards untouched.
    uint64_t k = 0;
    const bool leido = (k++ >= count || pt::DecodeMember(in, t.claveOrden_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena1_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena2_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena3_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena4_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.primeraLista_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.claves_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.identificador_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.documentos_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.codigo2_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena10_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena11_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.valorReal_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.cadena13_, base)) &&
                       (k++ >= count || pt::DecodeMember(in, c.real14_, base));
    // Only a block made by this reading is dropped. A block the object already had stays, even
    // when it is empty.
    if (leido && nuevo && EnDefecto(c)) {
      // The list's base is saved before the reset, so that the block Crear later makes gives its
      // document list the same base.
      t.baseDocumentos_ = c.documentos_.GetBaseLink();
      t.compartidos_.reset();
    }
    return leido;
  }

  // An object without a block counts as having every shared member at its default.
  static bool EnDefecto(const PtObject& o) {
    const Turno& t = De(o);
    return pt::MemberAtDefault(t.claveOrden_) && (!t.compartidos_ || EnDefecto(*t.compartidos_));
  }

  // These are the defaults of each member's type, in the order Escribir uses: int32, four texts,
  // two string lists, the identity text, the document list, three texts, a double, a text and a
  // double.
  static void EscribirDefecto(ptdb::StoredOut& out) {
    pt::EncodeMemberDefault<int32_t>(out);
    for (int k = 0; k < 4; ++k) pt::EncodeMemberDefault<PtString>(out);
    pt::EncodeMemberDefault<PtStringLSet>(out);
    pt::EncodeMemberDefault<PtStringLSet>(out);
    pt::EncodeMemberDefault<PtString>(out);
    pt::EncodeMemberDefault<TurnoOnDemandLSet>(out);
    for (int k = 0; k < 3; ++k) pt::EncodeMemberDefault<PtString>(out);
    pt::EncodeMemberDefault<double>(out);
    pt::EncodeMemberDefault<PtString>(out);
    pt::EncodeMemberDefault<double>(out);
  }

  static void LeerDefecto(PtObject& o, PtBase* base) {
    Turno& t = De(o);
    pt::ReadMemberDefault(t.claveOrden_, base);
    // Without a block, only claveOrden_ is reset and the base is remembered for the document list.
    // No block is made, since the shared members already read empty.
    if (!t.compartidos_) {
      t.baseDocumentos_ = ptdb::BaseLink(base);
      return;
    }
    C& c = *t.compartidos_;
    pt::ReadMemberDefault(c.cadena1_, base);
    pt::ReadMemberDefault(c.cadena2_, base);
    pt::ReadMemberDefault(c.cadena3_, base);
    pt::ReadMemberDefault(c.cadena4_, base);
    pt::ReadMemberDefault(c.primeraLista_, base);
    pt::ReadMemberDefault(c.claves_, base);
    pt::ReadMemberDefault(c.identificador_, base);
    pt::ReadMemberDefault(c.documentos_, base);
    pt::ReadMemberDefault(c.codigo2_, base);
    pt::ReadMemberDefault(c.cadena10_, base);
    pt::ReadMemberDefault(c.cadena11_, base);
    pt::ReadMemberDefault(c.valorReal_, base);
    pt::ReadMemberDefault(c.cadena13_, base);
    pt::ReadMemberDefault(c.real14_, base);
  }

  // EscribirDefecto and LeerDefecto need a known default for every member type used.
  static_assert(pt::DefaultKnown<int32_t> && pt::DefaultKnown<double> && pt::DefaultKnown<PtString> &&
                pt::DefaultKnown<PtStringLSet> && pt::DefaultKnown<TurnoOnDemandLSet>);

  // A member's position in the vector is its number: ConsultaTurnoDe::CodigoTurno indexes members
  // by that number to find the type code. The type codes repeat those of PT_MEMBERS_Turno, and the
  // identity member is the key.
  static pt::ClassDef Definir() {
    std::vector<pt::MemberDef> miembros{
        pt::Member<&Turno::claveOrden_>(2), Apartado<&C::cadena1_>(11),
        Apartado<&C::cadena2_>(11),         Apartado<&C::cadena3_>(11),
        Apartado<&C::cadena4_>(11),         Apartado<&C::primeraLista_>(11),
        Apartado<&C::claves_>(11),          Apartado<&C::identificador_>(11).Key(),
        Apartado<&C::documentos_>(0),       Apartado<&C::codigo2_>(11),
        Apartado<&C::cadena10_>(11),        Apartado<&C::cadena11_>(11),
        Apartado<&C::valorReal_>(3),        Apartado<&C::cadena13_>(11),
        Apartado<&C::real14_>(3),
    };
    // The level codec gives the database whole-object routines: Escribir and Leer for the record,
    // and the three default routines for an object at its defaults.
    pt::LevelCodec nivel;
    nivel.encode = &Escribir;
    nivel.decode = &Leer;
    nivel.at_default = [](const PtObject& o) { return EnDefecto(o); };
    nivel.encode_default = &EscribirDefecto;
    nivel.read_default = &LeerDefecto;
    return pt::DefineClass<Turno, PtObject>(::clases::Turno.numero, ::clases::Turno.version, "Turno",
                                            std::move(miembros), nivel);
  }
};

// These are the checks KALVIO_CLASE would make, written out because this class's definition is
// built by hand.
static_assert(::clases::Turno.tipo == TipoClase::Persistente);
static_assert(ClaseEnListaDeRegistro<Turno>::value);
// kReal14 is the last row of PT_MEMBERS_Turno. Its value of 14 means rows 0 to 14, which are the
// fifteen entries of the vector in Definir.
static_assert(Turno::kReal14 == 14, "one member definition for each row of the member table");

const pt::ClassDef& Turno::PtClassFirst() {
  // The function-local statics build the definition and register it only once, on the first call.
  static const pt::ClassDef def = MiembrosTurno::Definir();
  static const bool registrada = (pt::RegisterClass(&def), true);
  (void)registrada;
  // The definition is published with release ordering, so that later uses read it through
  // pt_class_def_.
  pt_class_def_.store(&def, std::memory_order_release);
  return def;
}

const Turno::Compartidos& Turno::Vacios() {
  // Never destroyed: objects given up while the program ends still read it.
  static const Compartidos* const vacios = new Compartidos();
  return *vacios;
}

// The new block's document list takes baseDocumentos_, the base Leer or LeerDefecto recorded while
// the object had no block.
void Turno::Crear() {
  compartidos_ = std::make_unique<Compartidos>();
  compartidos_->documentos_.SetBaseLink(baseDocumentos_);
}

// Every domain object goes through here: the members' destructors (mostly empty texts and lists,
// a check or two each) are laid out in place, not called one by one.
[[gnu::flatten]] Turno::~Turno() = default;

namespace {
// This is shared by the whole process and is null until PonerFuenteDecimales sets it.
Turno::FuenteDecimales fuenteDecimales = nullptr;
}  // namespace

void Turno::PonerFuenteDecimales(FuenteDecimales fuente) { fuenteDecimales = fuente; }

// If there is no source, or the source answers -1, the DS decimals of the DecimalesFiebdc settings
// apply. If the source answers 3, the result is 3.
uint8_t Turno::ObtenerDecimales() const {
  const int ds = fuenteDecimales ? fuenteDecimales(GetBase()) : -1;
  if (ds >= 0) return static_cast<uint8_t>(ds);
  return static_cast<uint8_t>(DecimalesFiebdc().DecimalesDS());
}

// The check reads through Leidos, so an object without a block reads as unprotected and accepts
// the text.
void Turno::AsignarCadena1(const PtString& texto) {
  const std::string actual = PtStringATexto(Leidos().cadena1_);
  if (!actual.empty() && actual[0] == '*') return;
  Poner(&Compartidos::cadena1_, texto);
}

// Example: "a\b" gives "a/b", while "*a" and an empty member give an empty text.
PtString Turno::ObtenerCadena1Generica() const {
  std::string texto = PtStringATexto(Leidos().cadena1_);
  if (texto.empty() || texto[0] == '*') return PtString();
  for (char& c : texto)
    if (c == '\\') c = '/';
  return PtString(texto);
}

// A failed seek is answered without Comprobar, so it throws nothing. The delete's status is kept
// and checked, and any negative other than -2005 throws error_poet.
int Turno::BorrarCadenaPrimeraLista(int posicion) {
  PtStringLSet& lista = Escritos().primeraLista_;
  const int s = lista.Seek(posicion, 0);
  if (s < 0) return s;
  return Comprobar(lista.Delete());
}

// Escritos makes the block even when the list is empty. The status is kept in estado_ but never
// checked, so this never throws.
int Turno::BorrarFinalPrimeraLista() {
  PtStringLSet& lista = Escritos().primeraLista_;
  int s = lista.Seek(1, 2);
  if (s >= 0) s = lista.Delete();
  estado_ = s;
  return s;
}

// A failed seek is ignored, and its status is not even kept.
void Turno::BorrarClave(int posicion) {
  PtStringLSet& claves = Escritos().claves_;
  if (claves.Seek(posicion, 0) < 0) return;
  Comprobar(claves.Delete());
}

int Turno::AnadirDocumento(Turno* documento) { return Comprobar(Escritos().documentos_.Append(documento)); }

int Turno::QuitarDocumento(Turno* documento) {
  TurnoOnDemandLSet& documentos = Escritos().documentos_;
  const int s = documentos.Find(documento);
  if (s < 0) return s;
  return Comprobar(documentos.Delete());
}

// The range is checked against the current count. The seek and the insert are both checked, so a
// failure in either throws.
void Turno::InsertarDocumento(Turno* documento, int posicion) {
  TurnoOnDemandLSet& documentos = Escritos().documentos_;
  if (posicion < 0 || posicion >= documentos.GetNum()) return;
  Comprobar(documentos.Seek(posicion, 0));
  Comprobar(documentos.Insert(documento));
}

// An empty pattern leaves the code as it is, but the code is still assigned back through
// AsignarCodigo.
void Turno::ReemplazarEnCodigo(const PtString& viejo, const PtString& nuevo) {
  std::string codigo = PtStringATexto(ObtenerCodigo());
  const std::string patron = PtStringATexto(viejo);
  if (!patron.empty()) ReemplazarTodo(codigo, patron, PtStringATexto(nuevo));
  AsignarCodigo(PtString(codigo));
}

// Trace of "__ ab": the first "_" becomes a blank and the blanks before "_ ab" are erased; the
// next pass leaves "ab". A code of only "_" and blanks ends up empty.
void Turno::NormalizarCodigo() {
  std::string codigo = PtStringATexto(ObtenerCodigo());
  while (!codigo.empty() && codigo[0] == '_') {
    codigo[0] = ' ';
    const size_t primero = codigo.find_first_not_of(' ');
    codigo.erase(0, primero == std::string::npos ? codigo.size() : primero);
  }
  AsignarCodigo(PtString(codigo));
}

namespace {
// The text with every run of blanks reduced to one, as repeated passes of "  " -> " " leave it.
std::string SinDoblesBlancos(std::string texto) {
  // The loop repeats until a pass changes nothing, so the result does not depend on how far a
  // single ReemplazarTodo pass reaches.
  for (;;) {
    const std::string antes = texto;
    ReemplazarTodo(texto, "  ", " ");
    if (texto == antes) return texto;
  }
}
}  // namespace

// This works through the virtual accessors. In Turno itself they answer empty texts and ignore
// assignments, so the call changes nothing until a class overrides them.
void Turno::NormalizarTextos() {
  AsignarTexto(PtString(SinDoblesBlancos(PtStringATexto(ObtenerTexto()))));
  AsignarResumen(PtString(SinDoblesBlancos(PtStringATexto(ObtenerResumen()))));
}

// The order matters here. A never-stored object is stored first, then GetInfo becomes its
// identity, then it is stored again. Each status goes to estado_ unchecked, and the first failure
// stops the sequence.
int Turno::AsegurarIdentificador() {
  if (!Leidos().identificador_.IsEmpty()) return estado_ = 0;
  if (!IsStored()) {
    if (const int s = Store(0); s < 0) return estado_ = s;
  }
  Escritos().identificador_ = GetInfo();
  return estado_ = Store(0);
}

// An empty identity answers null without running a query.
Turno* BuscarTurnoPorIdentificador(PtObjectSet& conjunto, const PtString& identificador) {
  if (identificador.IsEmpty()) return nullptr;
  TurnoQuery consulta;
  consulta.FiltrarIdentificador(identificador);
  PtOnDemandSet resultado(conjunto.GetBase());
  if (conjunto.Query(&consulta, &resultado) < 0) return nullptr;
  // The identity may hold "*", which a query pattern reads as any run: compare exactly.
  for (int k = 0; k < resultado.GetNum(); ++k) {
    // Objects that fail to load are skipped. Each non-matching object is given back with Unget,
    // while the matching one is returned still held.
    PtObject* objeto = nullptr;
    if (resultado.Get(objeto, k) < 0 || !objeto) continue;
    auto* turno = dynamic_cast<Turno*>(objeto);
    if (turno && turno->ObtenerIdentificador() == identificador) return turno;
    resultado.Unget(objeto);
  }
  return nullptr;
}

// The search runs over every Turno of the base: the extent TurnoAllSet.
Turno* Turno::BuscarEnBase(PtBase* base) const {
  if (!base) return nullptr;
  TurnoAllSet extension(base);
  return BuscarTurnoPorIdentificador(extension, Leidos().identificador_);
}

void Turno::QuitarDuplicados(PtObjectSet& conjunto) {
  // An extent holds no duplicates and cannot be refilled.
  if (dynamic_cast<PtAllSet*>(&conjunto)) {
    // The set is left untouched. kReadOnly is kept as the status and checked like any database
    // status.
    Comprobar(pt::kReadOnly);
    return;
  }
  // Each object is loaded, appended to unicos only if it is not there yet, and released. Objects
  // whose load fails are dropped.
  PtOnDemandSet unicos(GetBase());
  const int total = conjunto.GetNum();
  for (int k = 0; k < total; ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0) continue;
    if (unicos.Find(objeto) < 0) unicos.Append(objeto);
    conjunto.Unget(objeto);
  }
  // The set is emptied and refilled from unicos by a generic query in this object's base.
  conjunto.Clear();
  PtGenericQuery todos(GetBase());
  unicos.Query(&todos, &conjunto);
}
