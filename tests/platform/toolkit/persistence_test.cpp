/*
 * Tests that windows, records, attribute lists and language catalogues survive a round trip
 * through ZafObjectPersistence over an in-memory resource file, and that bytes that are absent,
 * damaged, too large or out of range are refused or clamped. Windows are stored with StoreWindow
 * and read back either with LoadWindow or with a dialog's name-and-persistence constructor.
 * Records can also be encoded with ZafEncodeRecord and written straight under ZafWindowPath, which
 * builds input that StoreWindow would not produce. Error() is checked right after the call it
 * reports on. Program classes reach the loader through AddObjectConstructor, which takes effect
 * for the loads that follow it.
 */
#include "platform/toolkit/persistence.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/toolkit/attributes.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/language_data.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/status_bar.h"

namespace {

// The progress dialog as the resource file holds it.
std::unique_ptr<ZafDialogWindow> StoredProgressDialog() {
  // Its position and size, 10, 5, 50 and 8, are what the first test expects back as left, top,
  // width and height.
  auto dialog = std::make_unique<ZafDialogWindow>(10, 5, 50, 8);
  // The string ID is the name the window is stored, listed and loaded under.
  dialog->SetStringID(L"ESTADO_INTERACION");
  // The first test expects this title's text as the loaded window's Text().
  dialog->Add(new ZafTitle(L"Estado"));
  // The range is 0 to 100 with current 0; only the maximum is checked after the round trip.
  auto* bar = new ZafProgressBar(2, 4, 46, 1, ZafRangeData(0, 100, 0));
  bar->SetStringID(L"BARRA");
  dialog->Add(bar);
  // Two view-only text fields that differ only in ID and row.
  for (const wchar_t* id : {L"TEXTO", L"FICHERO"}) {
    // The ID's first letter picks the row: TEXTO goes on row 1 and FICHERO on row 2.
    auto* text = new ZafString(2, id[0] == L'T' ? 1 : 2, 46, L"");
    text->SetStringID(id);
    text->SetViewOnly(true);
    dialog->Add(text);
  }
  // The label holds a character beyond Latin-1 to show that wide text survives. 10101 is the
  // button's value and L'C' its hot key, which the first test expects at index 0 of the text.
  auto* cancel = new ZafButton(19, 6, 12, 1, L"Cancelar \u20AC", 10101, L'C');
  cancel->SetStringID(L"CANCELAR");
  cancel->SetQuickTip(L"Interrumpe");
  dialog->Add(cancel);
  return dialog;
}

// A class of the program's own, read from the resource file as its toolkit base.
class TablaPropia : public ZafWindow {
 public:
  // Reads its own setting from the same persistence the base class reads from; a record without
  // the setting leaves -1.
  TablaPropia(const ZafIChar* name, ZafObjectPersistence& persist)
      : ZafWindow(name, persist), columnas(static_cast<int>(persist.Attributes().Int(L"columnas", -1))) {}
  // Its signature is the one AddObjectConstructor takes, so the loader can build this class when
  // it meets its class name.
  static ZafWindowObject* Leer(const ZafIChar* name, ZafObjectPersistence& persist) {
    return new TablaPropia(name, persist);
  }
  // The name that the record's class field must carry for the registered constructor to be used.
  const char* ClassName() const override { return "TablaPropia"; }
  int columnas;
};

TEST(ObjectPersistenceTest, StoredWindowLoadsByNameWithItsObjects) {
  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  // The temporary dialog lives only for the call; the load afterwards needs nothing but the stored
  // bytes.
  ASSERT_TRUE(persist.StoreWindow(*StoredProgressDialog()));
  // Only one window is stored, so the file lists exactly its name.
  EXPECT_EQ(persist.WindowNames(), std::vector<std::wstring>{L"ESTADO_INTERACION"});

  // LoadWindow returns a new window, owned here.
  std::unique_ptr<ZafWindow> window(persist.LoadWindow(L"ESTADO_INTERACION"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_OK);
  // The loaded object is built from the stored class name rather than as a plain ZafWindow.
  EXPECT_STREQ(window->ClassName(), "ZafDialogWindow");
  EXPECT_STREQ(window->Text(), L"Estado");
  const ZafRegionStruct r = window->Region();
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.Width(), r.Height()}), (std::vector<int>{10, 5, 50, 8}));
  // Each child is found by its string ID and must come back as the class it was stored as.
  for (auto [id, cls] : {std::pair{L"BARRA", "ZafProgressBar"}, std::pair{L"TEXTO", "ZafString"},
                         std::pair{L"FICHERO", "ZafString"}, std::pair{L"CANCELAR", "ZafButton"}}) {
    ZafWindowObject* o = window->GetObject(id);
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->ClassName(), cls);
  }
  // The static casts below rely on the loop above having checked each object's class.
  auto* cancel = static_cast<ZafButton*>(window->GetObject(L"CANCELAR"));
  EXPECT_EQ(cancel->Value(), 10101);
  EXPECT_STREQ(cancel->Text(), L"Cancelar \u20AC");
  EXPECT_STREQ(cancel->QuickTip(), L"Interrumpe");
  EXPECT_EQ(cancel->HotKeyChar(), L'C');
  // Index 0 is the hot key's position in the text, whose first character is C.
  EXPECT_EQ(cancel->HotKeyIndex(), 0);
  EXPECT_TRUE(static_cast<ZafString*>(window->GetObject(L"TEXTO"))->ViewOnly());
  EXPECT_EQ(static_cast<ZafProgressBar*>(window->GetObject(L"BARRA"))->RangeData().maximum, 100);

  // A derived dialog loads the same window through its own constructor.
  ZafDialogWindow direct(L"ESTADO_INTERACION", persist);
  // On success the constructor takes on the stored string ID and the stored objects.
  EXPECT_STREQ(direct.StringID(), L"ESTADO_INTERACION");
  EXPECT_NE(direct.GetObject(L"CANCELAR"), nullptr);
}

// A field's justification and border, an object's status-line help and the status line itself
// are stored with the window; a justification the field does not know reads as left.
TEST(ObjectPersistenceTest, JustificationBorderHelpAndStatusLineAreStored) {
  ZafWindow window(0, 0, 40, 10);
  window.SetStringID(L"CELDAS");
  window.Add(new ZafStatusBar);
  auto* number = new ZafString(0, 0, 8, L"");
  number->SetStringID(L"PRECIO");
  number->SetHzJustify(ZAF_HZ_RIGHT);
  number->SetBordered(false);
  window.Add(number);
  auto* button = new ZafButton(8, 0, 3, 1, L"");
  button->SetStringID(L"TIPO");
  button->SetHelpObjectTip(L"Ver mediciones");
  window.Add(button);
  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  ASSERT_TRUE(persist.StoreWindow(window));

  std::unique_ptr<ZafWindow> loaded(persist.LoadWindow(L"CELDAS"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_OK);
  EXPECT_NE(ZafStatusBarOf(*loaded), nullptr);
  auto* price = dynamic_cast<ZafString*>(loaded->GetObject(L"PRECIO"));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->HzJustify(), ZAF_HZ_RIGHT);
  EXPECT_FALSE(price->Bordered());
  ZafWindowObject* kind = loaded->GetObject(L"TIPO");
  ASSERT_NE(kind, nullptr);
  // The button was never set unbordered, so it comes back bordered; only the field's false border
  // was stored.
  EXPECT_TRUE(kind->Bordered());
  EXPECT_STREQ(kind->HelpObjectTip(), L"Ver mediciones");

  // This record is built by hand and written straight under the window's path. It gives the loader
  // a justification value that StoreWindow would not write.
  ZafResourceRecord odd;
  odd.className = "ZafWindow";
  odd.attributes.Set(L"id", L"RARA");
  auto field = std::make_unique<ZafResourceRecord>();
  field->className = "ZafString";
  field->attributes.Set(L"id", L"CAMPO");
  field->attributes.SetInt(L"hzjustify", 9);
  odd.children.push_back(std::move(field));
  // ZafWindowPath maps a window name to the entry that LoadWindow reads.
  file.Write(ZafWindowPath(L"RARA"), ZafEncodeRecord(odd));
  std::unique_ptr<ZafWindow> rara(persist.LoadWindow(L"RARA"));
  ASSERT_NE(rara, nullptr);
  // 9 is not a justification the field knows, so the field falls back to ZAF_HZ_LEFT.
  EXPECT_EQ(static_cast<ZafString*>(rara->GetObject(L"CAMPO"))->HzJustify(), ZAF_HZ_LEFT);
}

TEST(ObjectPersistenceTest, AbsentOrMalformedWindowsGiveNull) {
  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  // Nothing is stored yet, so the load reports NOT_FOUND rather than MALFORMED.
  EXPECT_EQ(persist.LoadWindow(L"NO_EXISTE"), nullptr);
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_NOT_FOUND);
  // A name holding '~' and a null name also give null; the error they set is not checked.
  EXPECT_EQ(persist.LoadWindow(L"A~B"), nullptr);
  EXPECT_EQ(persist.LoadWindow(nullptr), nullptr);
  // Construction from a missing name leaves an empty, unnamed dialog instead of failing.
  ZafDialogWindow missing(L"NO_EXISTE", persist);
  EXPECT_STREQ(missing.StringID(), L"");
  EXPECT_EQ(missing.Count(), 0);

  // The bytes of a real stored window are the base that each malformed case alters.
  persist.StoreWindow(*StoredProgressDialog());
  std::vector<unsigned char> good;
  ASSERT_TRUE(file.Read(ZafWindowPath(L"ESTADO_INTERACION"), good));
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty", {}},
      {"cut short", std::vector<unsigned char>(good.begin(), good.end() - 3)},
      {"trailing byte",
       [&] {
         // A complete record with one zero byte added: the decoder must refuse bytes left over
         // after the record.
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"count beyond the end",
       [&] {
         // The first two bytes are overwritten so that, read as the count the case's name refers
         // to, they ask for more than the bytes hold.
         auto b = good;
         b[0] = 0xFF;
         b[1] = 0x7F;
         return b;
       }()},
  };
  // Every case overwrites the same entry, so each load reads only that case's bytes and must
  // report MALFORMED.
  for (const auto& c : cases) {
    file.Write(ZafWindowPath(L"ROTA"), c.bytes);
    EXPECT_EQ(persist.LoadWindow(L"ROTA"), nullptr) << c.name;
    EXPECT_EQ(persist.Error(), ZAF_PERSIST_MALFORMED) << c.name;
  }
  // Nesting beyond the limit is refused, not followed.
  ZafResourceRecord deep;
  deep.className = "ZafWindow";
  // at walks down to the newest child, building a chain ZAF_RECORD_MAX_DEPTH + 2 levels below the
  // root.
  ZafResourceRecord* at = &deep;
  for (int i = 0; i < ZAF_RECORD_MAX_DEPTH + 2; ++i) {
    at->children.push_back(std::make_unique<ZafResourceRecord>());
    at = at->children.back().get();
    at->className = "ZafWindow";
  }
  // The encoder refuses the chain and gives no bytes; decoding those empty bytes also gives null.
  EXPECT_TRUE(ZafEncodeRecord(deep).empty());
  EXPECT_EQ(ZafDecodeRecord(ZafEncodeRecord(deep)), nullptr);
}

// What the byte form cannot hold is not written at all (no bytes), never cut: a record that
// would read back as something else.
TEST(ObjectPersistenceTest, RecordsTheFormCannotHoldAreNotWritten) {
  // Builds a minimal record with a class name, then lets the lambda turn it into one case.
  auto registro = [](auto cambiar) {
    ZafResourceRecord r;
    r.className = "ZafWindow";
    cambiar(r);
    return r;
  };
  struct Case {
    const char* name;
    ZafResourceRecord record;
  } cases[] = {
      {"text of 0x8000 characters",
       registro([](ZafResourceRecord& r) { r.attributes.Set(L"text", std::wstring(0x8000, L'x')); })},
      {"character beyond U+FFFF",
       registro([](ZafResourceRecord& r) { r.attributes.Set(L"text", L"a\U0001F600"); })},
      {"0x10000 attributes", registro([](ZafResourceRecord& r) {
         // 0x10000 distinct keys, k0 to k65535, each set once.
         for (int i = 0; i < 0x10000; ++i) r.attributes.Set(L"k" + std::to_wstring(i), L"v");
       })},
      {"0x10000 children", registro([](ZafResourceRecord& r) {
         for (int i = 0; i < 0x10000; ++i) {
           r.children.push_back(std::make_unique<ZafResourceRecord>());
           r.children.back()->className = "ZafString";
         }
       })},
      {"no class name", registro([](ZafResourceRecord& r) { r.className.clear(); })},
  };
  // An empty result is how the encoder reports a record the form cannot hold.
  for (const auto& c : cases) EXPECT_TRUE(ZafEncodeRecord(c.record).empty()) << c.name;
  // The largest text that fits is written and reads back whole.
  const ZafResourceRecord largest =
      registro([](ZafResourceRecord& r) { r.attributes.Set(L"text", std::wstring(0x7FFF, L'\u20AC')); });
  // 0x7FFF characters is one below the refused 0x8000, and the euro sign checks that characters
  // wider than a byte keep their value.
  const auto decoded = ZafDecodeRecord(ZafEncodeRecord(largest));
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->attributes.Text(L"text"), std::wstring(0x7FFF, L'\u20AC'));

  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  auto window = StoredProgressDialog();
  // One oversized tip on a single object makes the whole store fail.
  window->GetObject(L"CANCELAR")->SetQuickTip(std::wstring(0x8000, L'x').c_str());
  EXPECT_FALSE(persist.StoreWindow(*window));
  // A failed store leaves no partial entry under the window's name.
  EXPECT_FALSE(persist.HasWindow(L"ESTADO_INTERACION"));
  ZafMessageList many;
  // As with attributes and children, 0x10000 entries are refused, both by the encoder and by
  // StoreLanguageData.
  for (int i = 0; i < 0x10000; ++i) many.emplace_back(L"K" + std::to_wstring(i), L"v");
  EXPECT_TRUE(ZafEncodeMessages(many).empty());
  EXPECT_FALSE(persist.StoreLanguageData(L"MENSAJES", "es", many));
  // Nothing is stored for the catalogue either.
  EXPECT_TRUE(persist.LanguageDataNames().empty());
}

// The byte form writes the settings in the order they were first set: a key set again keeps its
// place and takes the new value.
TEST(ObjectPersistenceTest, AKeySetAgainKeepsItsPlaceAndTakesTheNewValue) {
  ZafAttributes attributes;
  // Setting id again after columnas changes its value but keeps it first in Entries().
  attributes.Set(L"id", L"VISOR");
  // SetInt stores the number as text, which is why Entries() shows "4".
  attributes.SetInt(L"columnas", 4);
  attributes.Set(L"id", L"TABLA");
  const std::vector<ZafAttributes::Entry> expected{{L"id", L"TABLA"}, {L"columnas", L"4"}};
  EXPECT_EQ(attributes.Entries(), expected);
  EXPECT_EQ(attributes.Text(L"id"), L"TABLA");
  EXPECT_EQ(attributes.Int(L"columnas"), 4);
  EXPECT_FALSE(attributes.Has(L"filas"));
  // A missing key answers with the default passed in.
  EXPECT_EQ(attributes.Text(L"filas", L"-"), L"-");
  // The copy is independent: changing it leaves the original at 4.
  ZafAttributes copy = attributes;
  copy.Set(L"columnas", L"5");
  EXPECT_EQ(copy.Int(L"columnas"), 5);
  EXPECT_EQ(attributes.Int(L"columnas"), 4);
}

TEST(ObjectPersistenceTest, ProgramClassesAreBuiltByTheirRegisteredName) {
  ZafMemoryResourceFile file;
  ZafResourceRecord window;
  window.className = "ZafWindow";
  window.attributes.Set(L"id", L"VISOR");
  auto table = std::make_unique<ZafResourceRecord>();
  table->className = "TablaPropia";
  table->attributes.Set(L"id", L"TABLA");
  table->attributes.SetInt(L"columnas", 4);
  window.children.push_back(std::move(table));
  auto odd = std::make_unique<ZafResourceRecord>();
  odd->className = "Desconocida";
  window.children.push_back(std::move(odd));
  // The record is written raw, so the file holds classes the loader has no constructor for yet.
  file.Write(ZafWindowPath(L"VISOR"), ZafEncodeRecord(window));

  ZafObjectPersistence persist(file);
  // Without the constructor the load still returns the window. It skips TablaPropia and the
  // unknown class and reports MALFORMED.
  std::unique_ptr<ZafWindow> without(persist.LoadWindow(L"VISOR"));
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(without->GetObject(L"TABLA"), nullptr);  // unknown classes are skipped
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_MALFORMED);

  // The registration takes effect for the next load of the same bytes.
  persist.AddObjectConstructor("TablaPropia", 3525, &TablaPropia::Leer);
  std::unique_ptr<ZafWindow> with(persist.LoadWindow(L"VISOR"));
  auto* tabla = dynamic_cast<TablaPropia*>(with->GetObject(L"TABLA"));
  ASSERT_NE(tabla, nullptr);
  EXPECT_EQ(tabla->columnas, 4);
  // The built object is attached to the loaded window like any toolkit object.
  EXPECT_EQ(tabla->Parent(), with.get());
}

TEST(ObjectPersistenceTest, SettingsFromTheFileAreHeldToSaneRanges) {
  ZafMemoryResourceFile file;
  ZafResourceRecord window;
  window.className = "ZafWindow";
  window.attributes.Set(L"id", L"RARA");
  // Out-of-range, negative and non-numeric texts; the checks below expect them clamped to 32767,
  // raised to 0 and read as 0.
  window.attributes.Set(L"left", L"99999999999");
  window.attributes.Set(L"width", L"-5");
  window.attributes.Set(L"top", L"abc");
  auto text = std::make_unique<ZafResourceRecord>();
  text->className = "ZafString";
  text->attributes.Set(L"id", L"CAMPO");
  // This text is longer than maxlength, and the check below expects only its first 4 characters.
  text->attributes.Set(L"text", L"demasiado largo");
  text->attributes.Set(L"maxlength", L"4");
  window.children.push_back(std::move(text));
  auto bar = std::make_unique<ZafResourceRecord>();
  bar->className = "ZafProgressBar";
  bar->attributes.Set(L"id", L"BARRA");
  // The minimum is above the maximum. The expected range raises the maximum to 50 and brings
  // current down from 70 to 50.
  bar->attributes.Set(L"minimum", L"50");
  bar->attributes.Set(L"maximum", L"10");
  bar->attributes.Set(L"current", L"70");
  window.children.push_back(std::move(bar));
  file.Write(ZafWindowPath(L"RARA"), ZafEncodeRecord(window));
  ZafObjectPersistence persist(file);
  std::unique_ptr<ZafWindow> loaded(persist.LoadWindow(L"RARA"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Region().left, 32767);
  EXPECT_EQ(loaded->Region().top, 0);
  EXPECT_EQ(loaded->Region().Width(), 0);
  EXPECT_STREQ(loaded->GetObject(L"CAMPO")->Text(), L"dema");
  const auto& range = static_cast<ZafProgressBar*>(loaded->GetObject(L"BARRA"))->RangeData();
  EXPECT_EQ(range.minimum, 50);
  EXPECT_EQ(range.maximum, 50);
  EXPECT_EQ(range.current, 50);
}

TEST(ObjectPersistenceTest, MenusRoundTripWithTheirSubMenus) {
  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  ZafWindow window(0, 0, 40, 10);
  window.SetStringID(L"MENU");
  // The nesting runs bar, item, pop-up menu, item, submenu, item, and the innermost item carries
  // the searched ID.
  auto* bar = new ZafPullDownMenu;
  auto* item = new ZafPullDownItem(L"Archivo");
  auto* menu = new ZafPopUpMenu(0, 0);
  auto* sub = new ZafPopUpItem(L"Mas");
  auto* subMenu = new ZafPopUpMenu(0, 0);
  // Add returns the item, so its ID is set in the same statement.
  subMenu->Add(new ZafPopUpItem(L"Salir", S_CLOSE))->SetStringID(L"SALIR");
  sub->SetMenu(subMenu);
  menu->Add(sub);
  item->SetMenu(menu);
  bar->Add(item);
  window.Add(bar);
  ASSERT_TRUE(persist.StoreWindow(window));
  std::unique_ptr<ZafWindow> loaded(persist.LoadWindow(L"MENU"));
  // GetObject on the loaded window reaches down through both menu levels.
  auto* salir = dynamic_cast<ZafPopUpItem*>(loaded->GetObject(L"SALIR"));
  ASSERT_NE(salir, nullptr);
  EXPECT_EQ(salir->Value(), S_CLOSE);
  // The item's root is the loaded window, so the links to its parents were restored.
  EXPECT_EQ(salir->RootWindow(), loaded.get());
}

TEST(ObjectPersistenceTest, CataloguesByLanguageFallBackToTheirFirstLanguage) {
  ZafMemoryResourceFile file;
  ZafObjectPersistence persist(file);
  // Spanish is stored first, and the later lookups show it is the fallback.
  ASSERT_TRUE(persist.StoreLanguageData(L"BOTONES", "es", {{L"1", L"&Abrir"}, {L"2", L"&Cerrar"}}));
  ASSERT_TRUE(persist.StoreLanguageData(L"BOTONES", "en", {{L"1", L"&Open"}}));
  auto en = persist.LoadLanguageData(L"BOTONES", "en");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->Count(), 1);
  EXPECT_STREQ(en->GetMessage(L"1"), L"&Open");
  // A key missing from the loaded language is not taken from another language.
  EXPECT_EQ(en->GetMessage(L"2"), nullptr);
  // There is no pt catalogue, so the first-stored es one is returned and reports es in Language().
  auto pt = persist.LoadLanguageData(L"BOTONES", "pt");
  ASSERT_NE(pt, nullptr);
  EXPECT_EQ(pt->Language(), "es");
  // The integer overloads index by position: entry 1 is the second message, and entry 2 lies
  // beyond the two stored and gives null.
  EXPECT_STREQ(pt->GetMessage(1), L"&Cerrar");
  EXPECT_STREQ(pt->Key(0), L"1");
  EXPECT_EQ(pt->GetMessage(2), nullptr);
  EXPECT_EQ(persist.LoadLanguageData(L"NINGUNO", "es"), nullptr);
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_NOT_FOUND);
  // Bytes that are not a valid catalogue report MALFORMED, not NOT_FOUND.
  file.Write(ZafLanguagePath(L"ROTO", "es"), {1, 0, 5});
  EXPECT_EQ(persist.LoadLanguageData(L"ROTO", "es"), nullptr);
  EXPECT_EQ(persist.Error(), ZAF_PERSIST_MALFORMED);
}

}  // namespace
