// A scratch base keeps its rows in memory until it closes: the same stores, deletes, nested
// commits and aborts give the same answers to every query as on a base written to its file, inside
// the session and after the scratch base was closed and opened again as any base.
#include "tests/platform/objectdb/fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/testhooks.h"

namespace {

enum class Accion {
  kGuardar,           // a new piece: code, order
  kEspecial,          // a new PiezaEspecial: code, order
  kCambiar,           // the piece of the code gets the other code and the order
  kBorrar,            // the piece of the code is deleted
  kEnlazar,           // the piece of the code refers to the other one and lists it
  kComenzar,          // a transaction level begins
  kConfirmar,         // the innermost level commits
  kAbortar,           // the innermost level aborts
  kMemoria,           // the scratch base turns to scratch storage (the other base does nothing)
  kVolcar,            // an external backup's checkpoint
  kConsultar,         // every query of the table
  kLote,              // `orden` new pieces coded the code and a number, all of order 3
  kBorrarLote,        // every third piece of such a lot is deleted
  kSostener,          // a new piece of the code, stored and held on to
  kCambiarSostenida,  // the held piece gets the other code and the order, and is stored
  kOtra,              // a new object of another class, named the code
};

struct Paso {
  Accion accion;
  const char* codigo = "";
  int orden = 0;
  const char* otro = "";
};

using Respuestas = std::vector<std::string>;

// Stores, changes, deletions, links, nested commits and aborts, a checkpoint and queries, some of
// it before the switch to scratch storage.
std::vector<Paso> OnFileAndScratch() {
  using A = Accion;
  // clang-format off
  const Paso pasos[] = {
      {A::kGuardar, "MURO01", 3}, {A::kGuardar, "PILAR", 2},  // in the file before the switch
      {A::kEnlazar, "MURO01", 0, "PILAR"},
      {A::kMemoria},
      {A::kGuardar, "MURO02", 1}, {A::kGuardar, "muro", 3}, {A::kGuardar, "", 7},
      {A::kGuardar, "\xD1" "ANDU", 5}, {A::kGuardar, "A\xFF", 4}, {A::kGuardar, "A\xFF\xFF", 4},
      {A::kGuardar, "AB"}, {A::kEspecial, "MURO03", 3}, {A::kGuardar, "Z", 3},
      {A::kEnlazar, "MURO02", 0, "PILAR"},
      {A::kConsultar},
      {A::kComenzar},
      {A::kCambiar, "PILAR", 9, "PILAR2"}, {A::kGuardar, "VIGA", 3},
      {A::kComenzar},
      {A::kBorrar, "MURO01"}, {A::kGuardar, "MURO04", 2}, {A::kEnlazar, "VIGA", 0, "MURO04"},
      {A::kCambiar, "Z", 1, "A\xFF"},
      {A::kConsultar},
      {A::kAbortar},
      {A::kConsultar},
      {A::kComenzar},
      {A::kCambiar, "muro", 1, "MURO05"}, {A::kEspecial, "MURO06", 6},
      {A::kConfirmar},
      {A::kConsultar},
      {A::kConfirmar},
      {A::kVolcar},
      {A::kComenzar},
      {A::kBorrar, "PILAR2"}, {A::kGuardar, "ZETA"},
      {A::kComenzar},
      {A::kGuardar, "ZETB"}, {A::kBorrar, "MURO02"},
      {A::kConfirmar},
      {A::kConsultar},
      {A::kAbortar},
      {A::kBorrar, "MURO01"}, {A::kCambiar, "A\xFF", 4, "A\xFF\xFF"}, {A::kGuardar, "ZETC"},
      {A::kConsultar},
      // Hundreds of rows on one value of a key and under one prefix, removed in part and put
      // back by an abort.
      {A::kLote, "MURO1", 300},
      {A::kConsultar},
      {A::kComenzar},
      {A::kBorrarLote, "MURO1", 300}, {A::kLote, "MURO2", 40},
      {A::kConsultar},
      {A::kAbortar},
      {A::kConsultar},
      {A::kBorrarLote, "MURO1", 300},
      {A::kConsultar},
  };
  // clang-format on
  return std::vector<Paso>(std::begin(pasos), std::end(pasos));
}

// Switched while empty: stores and deletions with key rows built only when first needed, inside
// levels that abort and outside any.
std::vector<Paso> KeyRowsBuiltWhenNeeded() {
  using A = Accion;
  // clang-format off
  return {
      {A::kMemoria},
      {A::kGuardar, "MURO01", 3}, {A::kGuardar, "PILAR", 2}, {A::kEspecial, "MURO03", 3},
      {A::kGuardar, "muro", 3}, {A::kSostener, "VIGA", 5}, {A::kOtra, "UNA"},
      {A::kCambiarSostenida, "", 6, "VIGA2"}, {A::kOtra, "OTRA"},
      // Built inside a level (the first look-up finds the pieces), then taken back by the abort.
      {A::kComenzar},
      {A::kGuardar, "ZETA", 4},
      {A::kComenzar},
      {A::kEnlazar, "MURO01", 0, "PILAR"}, {A::kCambiar, "muro", 1, "MURO05"},
      {A::kCambiarSostenida, "", 7, "VIGA3"},
      {A::kConsultar},
      {A::kConfirmar},
      {A::kAbortar},
      // Stores and a deletion without key rows again, then a look-up builds them outside any level.
      {A::kGuardar, "ZETB", 4}, {A::kEspecial, "MURO06", 6}, {A::kCambiarSostenida, "", 8, "VIGA4"},
      {A::kConsultar},
      {A::kCambiarSostenida, "", 9, "VIGA5"}, {A::kEnlazar, "MURO03", 0, "ZETB"},
      {A::kComenzar},
      {A::kBorrar, "PILAR"}, {A::kGuardar, "ZETC"},
      {A::kConsultar},
      {A::kAbortar},
      {A::kConsultar},
      {A::kOtra, "TERCERA"},
  };
  // clang-format on
}

class ScratchStorageTest : public ObjectDbTest {
 protected:
  void SetUp() override {
    ObjectDbTest::SetUp();
    PtDictionary* dict = nullptr;
    ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", dict), 0);
    ASSERT_EQ(dict->CreateBase(ScratchFolder().c_str(), 1), 0);
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
  }
  std::string ScratchFolder() const { return (dir_ / "scratch").string(); }

  // Stores a new piece of that code in the scratch base.
  void AddPiece(const std::string& code) {
    auto* p = new Pieza(code.c_str());
    ASSERT_EQ(p->Assign(scratch_), 0);
    ASSERT_EQ(p->Store(), 0);
    p->Forget();
  }
  // The codes of the base's pieces, in the extent's order.
  static std::string ExtentCodes(PtBase* base) {
    PtAllSetOf<Pieza> extent(base);
    return Codes(extent);
  }

  // The piece of that code, with a hold; null when there is none.
  static Pieza* Find(PtBase* base, const char* code) {
    PtAllSetOf<Pieza> extent(base);
    PtQueryOf<Pieza> q(base);
    q.Member(kCodigo, code, 1);
    PtOnDemandSetOf<Pieza> found(base);
    Pieza* p = nullptr;
    if (extent.Query(&q, &found) != 0 || found.Get(p, 0, 0) != 0) return nullptr;
    p->Remember();
    found.Unget(p);
    return p;
  }

  // The codes of a set's objects in its order.
  static std::string Codes(PtObjectSet& set) {
    std::string codes;
    PtObject* o = nullptr;
    for (int k = 0; set.Get(o, k, 0) == 0; ++k) {
      codes += dynamic_cast<Pieza*>(o)->codigo_.Narrow() + ",";
      set.Unget(o);
    }
    return codes;
  }

  static void Consult(PtBase* base, Respuestas& out) {
    auto query = [&](const std::string& label, const std::function<void(PtQueryOf<Pieza>&)>& build,
                     const char* index = nullptr) {
      PtAllSetOf<Pieza> extent(base);
      if (index) {
        EXPECT_EQ(extent.SortByIndex(index), 0);
      }
      PtQueryOf<Pieza> q(base);
      build(q);
      PtOnDemandSet result(base);
      const int status = extent.Query(&q, &result);
      out.push_back(label + ": " + std::to_string(status) + " " + Codes(result));
    };
    for (const char* code : {"MURO01", "muro", "",
                             "\xD1"
                             "ANDU",
                             "A\xFF", "PILAR2", "NADA"})
      query(std::string("= ") + code, [&](auto& q) { q.Member(kCodigo, code, 1); });
    for (const char* pattern : {"MURO*", "*", "A\xFF*", "\xD1*", "m*", "*01", "MU*0*", "ZET*"}) {
      query(std::string("~ ") + pattern, [&](auto& q) { q.Member(kCodigo, pattern, 1); });
      query(
          std::string("~ by code ") + pattern, [&](auto& q) { q.Member(kCodigo, pattern, 1); },
          "codigoPiezaIX_");
    }
    query("orden = 3", [](auto& q) { q.Member(kOrden, 3, 1); });
    query("orden = 3.0", [](auto& q) { q.Member(kOrden, 3.0, 1); });
    query("orden = '3'", [](auto& q) { q.Member(kOrden, "3", 1); });
    query(
        "orden >= 3 by orden", [](auto& q) { q.Member(kOrden, 3, 5); }, "ordenPiezaIX_");
    for (const char* code : {"PILAR", "PILAR2", "MURO04", "MURO01"}) {
      Pieza* target = Find(base, code);
      if (!target) continue;
      query(std::string("padre ") + code, [&](auto& q) { q.Refers(kPadre, target); });
      query(std::string("hijas ") + code, [&](auto& q) { q.Refers(kHijas, target); });
      target->Forget();
    }
    PtAllSetOf<Pieza> extent(base);
    out.push_back("extent: " + Codes(extent));
    for (const char* index : {"codigoPiezaIX_", "ordenPiezaIX_"}) {
      EXPECT_EQ(extent.SortByIndex(index), 0);
      out.push_back(std::string("extent by ") + index + ": " + Codes(extent));
    }
    PtAllSetOf<PiezaEspecial> especiales(base);
    out.push_back("especiales: " + Codes(especiales));
  }

  // Every row of the key table of a closed database's file, numbers as the reals they equal
  // (the table holds an integer and a real equal to it as one row).
  static std::vector<std::string> KeyTable(const std::string& folder) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((folder + "/objects.dat").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT mid, val, oid FROM keyidx", -1, &s, nullptr), SQLITE_OK);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      std::string value;
      if (sqlite3_column_type(s, 1) == SQLITE_INTEGER || sqlite3_column_type(s, 1) == SQLITE_FLOAT) {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", sqlite3_column_double(s, 1));
        value = number;
      } else {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
        value = "'" + std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 1))) + "'";
      }
      rows.push_back(std::to_string(sqlite3_column_int64(s, 0)) + " " + value + " " +
                     std::to_string(sqlite3_column_int64(s, 2)));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // Runs the steps on the ordinary base and on the scratch base, compares every answer, and again
  // after both were closed and opened again as any base, with their files' key tables.
  void RunBoth(const std::vector<Paso>& pasos) {
    Respuestas normal;
    Respuestas scratch;
    for (const Paso& paso : pasos) {
      Run(base_, false, paso, normal);
      Run(scratch_, true, paso, scratch);
    }
    EXPECT_EQ(scratch, normal);
    for (auto& [base, held] : held_) held->Forget();
    held_.clear();

    ASSERT_EQ(PtBase::POET()->UngetBase(scratch_), 0);
    ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
    EXPECT_EQ(KeyTable(ScratchFolder()), KeyTable(Folder()));
    EXPECT_FALSE(KeyTable(Folder()).empty());
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
    normal.clear();
    scratch.clear();
    Consult(base_, normal);
    Consult(scratch_, scratch);
    EXPECT_EQ(scratch, normal);
  }

  void Run(PtBase* base, bool scratch, const Paso& paso, Respuestas& out) {
    auto store = [&](Pieza* p) {
      p->orden_ = paso.orden;
      EXPECT_EQ(p->Assign(base), 0);
      out.push_back("store " + std::string(paso.codigo) + ": " + std::to_string(p->Store()));
      p->Forget();
    };
    auto on = [&](const char* code, const std::function<int(Pieza*)>& act) {
      Pieza* p = Find(base, code);
      out.push_back(std::string(code) + ": " + (p ? std::to_string(act(p)) : "none"));
      if (p) p->Forget();
    };
    switch (paso.accion) {
      case Accion::kGuardar:
        store(new Pieza(paso.codigo));
        break;
      case Accion::kEspecial:
        store(new PiezaEspecial(paso.codigo, "especial"));
        break;
      case Accion::kCambiar:
        on(paso.codigo, [&](Pieza* p) {
          p->codigo_ = paso.otro;
          p->orden_ = paso.orden;
          return p->Store();
        });
        break;
      case Accion::kBorrar:
        on(paso.codigo, [](Pieza* p) { return p->Delete(); });
        break;
      case Accion::kEnlazar:
        on(paso.codigo, [&](Pieza* p) {
          Pieza* other = Find(base, paso.otro);
          if (!other) return -1;
          p->padre_.SetReference(other);
          p->hijas_.Append(other);
          other->Forget();
          return p->Store();
        });
        break;
      case Accion::kComenzar:
        out.push_back("begin: " + std::to_string(base->BeginTransaction(0)));
        break;
      case Accion::kConfirmar:
        out.push_back("commit: " + std::to_string(base->CommitTransaction()));
        break;
      case Accion::kAbortar:
        out.push_back("abort: " + std::to_string(base->AbortTransaction()));
        break;
      case Accion::kMemoria:
        if (scratch) {
          ASSERT_EQ(base->UseScratchStorage(), 0);
        }
        break;
      case Accion::kVolcar:
        out.push_back("checkpoint: " + std::to_string(base->BeginExternalBackup()));
        base->EndExternalBackup();
        break;
      case Accion::kConsultar:
        Consult(base, out);
        break;
      case Accion::kLote:
      case Accion::kBorrarLote:
        for (int k = 0; k < paso.orden; ++k) {
          char code[32];
          std::snprintf(code, sizeof code, "%s%03d", paso.codigo, k);
          if (paso.accion == Accion::kLote) {
            auto* p = new Pieza(code, 3);
            EXPECT_EQ(p->Assign(base), 0);
            out.push_back(std::string("store ") + code + ": " + std::to_string(p->Store()));
            p->Forget();
          } else if (k % 3 == 0) {
            on(code, [](Pieza* p) { return p->Delete(); });
          }
        }
        break;
      case Accion::kSostener: {
        auto* p = new Pieza(paso.codigo, paso.orden);
        EXPECT_EQ(p->Assign(base), 0);
        out.push_back(std::string("store held ") + paso.codigo + ": " + std::to_string(p->Store()));
        held_[base] = p;
        break;
      }
      case Accion::kCambiarSostenida: {
        Pieza* p = held_[base];
        p->codigo_ = paso.otro;
        p->orden_ = paso.orden;
        out.push_back(std::string("store held ") + paso.otro + ": " + std::to_string(p->Store()));
        break;
      }
      case Accion::kOtra: {
        auto* o = new Otra();
        o->nombre_ = paso.codigo;
        EXPECT_EQ(o->Assign(base), 0);
        out.push_back(std::string("store other ") + paso.codigo + ": " + std::to_string(o->Store()));
        o->Forget();
        break;
      }
    }
  }

  PtBase* scratch_ = nullptr;
  std::map<PtBase*, Pieza*> held_;  // the piece each base's steps hold on to
};

TEST_F(ScratchStorageTest, AnswersAsABaseOnItsFileBeforeAndAfterClosing) { RunBoth(OnFileAndScratch()); }

// Switched while empty, the scratch base builds a class's key rows from its rows only when a
// look-up or scan first needs them (for a piece's keys, the special pieces' too), or when it is
// written into its file (the other class, never asked about); a build inside a level that aborts
// goes with it. Every answer, and the file's key table, are those of the ordinary base.
TEST_F(ScratchStorageTest, KeyRowsBuiltWhenFirstNeededAnswerAsTheFileDoes) {
  RunBoth(KeyRowsBuiltWhenNeeded());
}

// A level that only built key rows holds no writes: the file can still be copied inside it.
TEST_F(ScratchStorageTest, ALevelThatOnlyBuiltKeyRowsDoesNotHoldTheCopyBack) {
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  AddPiece("A");
  AddPiece("B");
  ASSERT_EQ(scratch_->BeginTransaction(0), 0);
  Pieza* a = Find(scratch_, "A");
  ASSERT_NE(a, nullptr);
  a->Forget();
  PtBase fresca;
  EXPECT_EQ(fresca.Copy(ScratchFolder().c_str(), (dir_ / "copy").string().c_str()), 0);
  ASSERT_EQ(scratch_->AbortTransaction(), 0);
  AddPiece("C");
  ASSERT_EQ(PtBase::POET()->UngetBase(scratch_), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
  for (const char* code : {"A", "B", "C"}) {
    Pieza* p = Find(scratch_, code);
    ASSERT_NE(p, nullptr) << code;
    p->Forget();
  }
  PtBase* copy = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", (dir_ / "copy").string().c_str(), copy, 1), 0);
  Pieza* b = Find(copy, "B");
  ASSERT_NE(b, nullptr);
  b->Forget();
}

// No abort gives a new object the identity of one made in the aborted work, inside the session
// and after the scratch base was closed and opened again.
TEST_F(ScratchStorageTest, NoIdentityIsHandedOutTwice) {
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  std::vector<uint64_t> seen;
  auto store = [&](const char* code) {
    auto* p = new Pieza(code);
    EXPECT_EQ(p->Assign(scratch_), 0);
    EXPECT_EQ(p->Store(), 0);
    const uint64_t id = p->GetObjId().Value();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << code;
    seen.push_back(id);
    p->Forget();
  };
  for (int depth = 1; depth <= 2; ++depth) {
    store("guardado");
    for (int level = 0; level < depth; ++level) ASSERT_EQ(scratch_->BeginTransaction(0), 0);
    store("abortado");
    for (int level = 0; level < depth; ++level) ASSERT_EQ(scratch_->AbortTransaction(), 0);
  }
  // The last identity handed out lies beyond every stored one.
  ASSERT_EQ(PtBase::POET()->UngetBase(scratch_), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
  store("reabierto");
}

// A scratch base's rows reach its file when something reads the file (here a copy) and when it
// closes; a final write that fails is the closing's answer, and the file keeps what it held.
TEST_F(ScratchStorageTest, AFailedFinalWriteIsTheClosingsAnswerAndTheFileKeepsWhatItHeld) {
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  AddPiece("A");
  AddPiece("B");
  // A copy inside a transaction that has written is refused, as on any base.
  ASSERT_EQ(scratch_->BeginTransaction(0), 0);
  AddPiece("C");
  PtBase fresca;
  EXPECT_EQ(fresca.Copy(ScratchFolder().c_str(), (dir_ / "refused").string().c_str()), pt::kWriteFailed);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "refused" / "objects.dat"));
  ASSERT_EQ(scratch_->AbortTransaction(), 0);
  ASSERT_EQ(fresca.Copy(ScratchFolder().c_str(), (dir_ / "copy").string().c_str()), 0);
  AddPiece("D");

  pt::testing::InjectWriteFailures(1);
  EXPECT_EQ(PtBase::POET()->UngetBase(scratch_), pt::kWriteFailed);
  pt::testing::InjectWriteFailures(0);
  ASSERT_FALSE(PtBase::POET()->IsOpen(ScratchFolder().c_str()));
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
  EXPECT_EQ(ExtentCodes(scratch_), "A,B,");
  PtBase* copy = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", (dir_ / "copy").string().c_str(), copy, 1), 0);
  EXPECT_EQ(ExtentCodes(copy), "A,B,");

  // The disk refuses the write itself (a file-size limit stands in for a full disk).
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  AddLarge(scratch_, 200);
  int closed = 0;
  {
    const FileSizeLimit limit(ScratchFolder() + "/objects.dat", 64 * 1024);
    closed = scratch_->Close();
  }
  EXPECT_EQ(closed, pt::kWriteFailed);
  ASSERT_EQ(scratch_->Open(ScratchFolder().c_str(), 2), 0);
  EXPECT_EQ(ExtentCodes(scratch_), "A,B,");
}

// Its only holder throws a scratch base away: nothing is written and no file is left. A base that
// is not a scratch base, or one another client holds, is refused and stays whole, and closing it
// then writes everything as ever.
TEST_F(ScratchStorageTest, ItsOnlyHolderThrowsItAwayWithoutWritingIt) {
  const std::string largo = "UNA PIEZA CUYO CODIGO NO CABE EN LA CADENA CORTA";
  EXPECT_EQ(scratch_->Discard(), pt::kCannotOpen);  // not a scratch base yet
  EXPECT_EQ(base_->Discard(), pt::kCannotOpen);
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  AddPiece(largo + " A");
  AddPiece("B");
  const int writes = pt::testing::ScratchWrites();

  PtBase* viewer = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), viewer, 2), 0);
  ASSERT_EQ(viewer, scratch_);
  EXPECT_EQ(scratch_->Discard(), pt::kCannotOpen);
  EXPECT_EQ(ExtentCodes(viewer), largo + " A,B,");
  EXPECT_EQ(pt::testing::ScratchWrites(), writes);
  ASSERT_EQ(PtBase::POET()->UngetBase(viewer), 0);
  ASSERT_EQ(PtBase::POET()->UngetBase(scratch_), 0);  // closed as usual: written
  EXPECT_EQ(pt::testing::ScratchWrites(), writes + 1);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
  EXPECT_EQ(ExtentCodes(scratch_), largo + " A,B,");

  // Read in again, changed (a long key row taken back by an abort too), and thrown away.
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  AddPiece(largo + " C");
  ASSERT_EQ(scratch_->BeginTransaction(0), 0);
  Pieza* a = Find(scratch_, (largo + " A").c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->Delete(), 0);
  a->Forget();
  AddPiece(largo + " D");
  ASSERT_EQ(scratch_->AbortTransaction(), 0);
  Pieza* held = Find(scratch_, "B");
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(scratch_->BeginTransaction(0), 0);  // open work goes with the rest
  AddPiece("E");
  EXPECT_EQ(scratch_->Discard(), 0);
  EXPECT_EQ(pt::testing::ScratchWrites(), writes + 1);
  EXPECT_FALSE(scratch_->IsOpen());
  EXPECT_FALSE(PtBase::POET()->IsOpen(ScratchFolder().c_str()));
  EXPECT_TRUE(std::filesystem::is_empty(ScratchFolder()));
  EXPECT_EQ(held->Store(), pt::kNotOpened);  // what was held is detached, as by a close
  held->Forget();
  EXPECT_EQ(scratch_->Discard(), pt::kNotOpened);
  EXPECT_EQ(PtBase::POET()->UngetBase(scratch_), 0);
  EXPECT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), pt::kNoDatabase);
}

}  // namespace

// A base made for scratch use never waits for the disk: not made, opened, written, closed or opened
// again; it says so to every opening and is left self-contained, and a copy of it is a user's
// database. A user's base keeps its write-ahead log and its syncs, and a user's base turned to
// scratch storage leaves its log without a sync.
TEST_F(ScratchStorageTest, ABaseMadeForScratchNeverWaitsForTheDisk) {
  auto setting = [](PtBase* base, const char* pragma) { return base->engine()->file().Setting(pragma); };
  // A user's base, as before: a log while open, commits synced at checkpoints, a synced close.
  int syncs = pt::testing::Syncs();
  PtDictionary* dict = nullptr;
  ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", dict), 0);
  const std::string usuario = (dir_ / "usuario").string();
  ASSERT_EQ(dict->CreateBase(usuario.c_str(), PtDictionary::kDurableBase), 0);
  EXPECT_GT(pt::testing::Syncs(), syncs);
  PtBase* base = nullptr;
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", usuario.c_str(), base, 2), 0);
  EXPECT_TRUE(base->engine()->file().durable());
  EXPECT_EQ(setting(base, "journal_mode"), "wal");
  EXPECT_EQ(setting(base, "synchronous"), "1");
  AddLarge(base, 20);
  syncs = pt::testing::Syncs();
  ASSERT_EQ(PtBase::POET()->UngetBase(base), 0);
  EXPECT_GT(pt::testing::Syncs(), syncs);

  // The fixture's user base leaves its log for scratch storage unsynced.
  AddPiece("A");
  syncs = pt::testing::Syncs();
  ASSERT_EQ(scratch_->UseScratchStorage(), 0);
  EXPECT_EQ(pt::testing::Syncs(), syncs);

  const std::string folder = (dir_ / "trabajo").string();
  syncs = pt::testing::Syncs();
  ASSERT_EQ(dict->CreateBase(folder.c_str(), PtDictionary::kScratchBase), 0);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    SCOPED_TRACE(vuelta);
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", folder.c_str(), base, 2), 0);
    EXPECT_FALSE(base->engine()->file().durable());
    EXPECT_EQ(setting(base, "journal_mode"), "memory");
    EXPECT_EQ(setting(base, "synchronous"), "0");
    AddLarge(base, 20);  // written through to the file, commit by commit
    ASSERT_EQ(base->BeginTransaction(0), 0);
    AddLarge(base, 5);
    ASSERT_EQ(base->CommitTransaction(), 0);
    if (vuelta == 1) {
      ASSERT_EQ(base->UseScratchStorage(), 0);
    }
    AddLarge(base, 5);
    ASSERT_EQ(PtBase::POET()->UngetBase(base), 0);
    EXPECT_EQ(pt::testing::Syncs(), syncs);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"objects.dat"});
  }
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", folder.c_str(), base, 1), 0);
  PtAllSetOf<Pieza> piezas(base);
  EXPECT_EQ(piezas.GetNum(), 60);
  ASSERT_EQ(PtBase::POET()->UngetBase(base), 0);

  PtBase fresca;
  const std::string copia = (dir_ / "copia").string();
  ASSERT_EQ(fresca.Copy(folder.c_str(), copia.c_str()), 0);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", copia.c_str(), base, 2), 0);
  EXPECT_TRUE(base->engine()->file().durable());
  EXPECT_EQ(setting(base, "journal_mode"), "wal");
  EXPECT_EQ(setting(base, "synchronous"), "1");
  PtAllSetOf<Pieza> copiadas(base);
  EXPECT_EQ(copiadas.GetNum(), 60);
  ASSERT_EQ(PtBase::POET()->UngetBase(base), 0);
}

namespace {

// Both sequences with the scratch base's rows spilled to its spill file at every write (or every
// few), rows written again, deleted and put back by aborts from there, and written into the file
// from there when it closes; and with a spill file that cannot be made (a folder in its place),
// which leaves every row in memory. Every answer is the ordinary base's.
struct SpillCase {
  const char* what;
  size_t threshold;
  bool blocked;
};
void PrintTo(const SpillCase& c, std::ostream* out) { *out << c.what; }

class ScratchStorageSpillTest : public ScratchStorageTest, public ::testing::WithParamInterface<SpillCase> {
 protected:
  void SetUp() override {
    ScratchStorageTest::SetUp();
    before_ = pt::testing::SetScratchSpillThreshold(GetParam().threshold);
    Block();
  }
  void TearDown() override {
    pt::testing::SetScratchSpillThreshold(before_);
    ScratchStorageTest::TearDown();
  }
  void Block() const {
    if (GetParam().blocked) std::filesystem::create_directory(ScratchFolder() + "/objects.dat-spill");
  }
  size_t before_ = 0;
};

TEST_P(ScratchStorageSpillTest, AnswersAsABaseOnItsFile) {
  for (const auto& pasos : {OnFileAndScratch(), KeyRowsBuiltWhenNeeded()}) {
    const size_t spills = pt::testing::ScratchSpills();
    RunBoth(pasos);
    if (GetParam().blocked) {
      EXPECT_EQ(pt::testing::ScratchSpills(), spills);
    } else {
      EXPECT_GT(pt::testing::ScratchSpills(), spills);
    }
    // The next sequence starts from new bases.
    ASSERT_EQ(PtBase::POET()->UngetBase(scratch_), 0);
    ASSERT_EQ(PtBase::POET()->UngetBase(base_), 0);
    for (const std::string& folder : {ScratchFolder(), Folder()}) std::filesystem::remove_all(folder);
    PtDictionary* dict = nullptr;
    ASSERT_EQ(PtBase::POET()->GetDictionary("LOCAL", "dict", dict), 0);
    ASSERT_EQ(dict->CreateBase(ScratchFolder().c_str(), 1), 0);
    ASSERT_EQ(dict->CreateBase(Folder().c_str(), 1), 0);
    Block();
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ScratchFolder().c_str(), scratch_, 2), 0);
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", Folder().c_str(), base_, 2), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Spills, ScratchStorageSpillTest,
                         ::testing::Values(SpillCase{"EveryWrite", 1, false},
                                           SpillCase{"EveryFewWrites", 150, false},
                                           SpillCase{"FileCannotBeMade", 1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
