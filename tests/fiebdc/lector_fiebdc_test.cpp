#include "fiebdc/lector_fiebdc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dialogo_interacion.h"
#include "core/excepciones.h"
#include "platform/toolkit/window_manager.h"
#include "tests/fiebdc/lector_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

using namespace std::string_literals;

class LectorFiebdcTest : public ::testing::Test {
 protected:
  void SetUp() override { zafEventManager->Clear(); }
  void TearDown() override { zafEventManager->Clear(); }

  DirectorioTemporal directorio_;
};

TEST_F(LectorFiebdcTest, BytesReadAsTheirCharacters) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    bool ansi;
    std::string leido;
  } casos[] = {
      {"CR LF is one line end", "a\r\nb", true, "a\nb"},
      {"LF CR is one line end", "a\n\rb", true, "a\nb"},
      {"a lone CR is a line end", "a\rb", true, "a\nb"},
      {"two CR are two line ends", "a\r\rb", true, "a\n\nb"},
      {"two LF are two line ends", "a\n\nb", true, "a\n\nb"},
      {"CR LF CR LF are two", "a\r\n\r\nb", true, "a\n\nb"},
      {"a CR ending the file", "a\r", true, "a\n"},
      {"Ctrl-Z is dropped",
       "a\x1A"s
       "b\x1A",
       true, "ab"},
      {"tab and control bytes become blanks",
       "a\tb\x01"
       "c\x1F"
       "d",
       true, "a b c d"},
      {"NUL becomes a blank", "a\0b"s, true, "a b"},
      {"ANSI: 255 dropped, others kept", "\xF1\xFF\x80\xA4", true, "\xF1\x80\xA4"},
      {"DOS 850: 0xA4 reads as n with tilde", "\xA4\xA5", false, "\xF1\xD1"},
      {"DOS 850: the character that becomes 255 is dropped",
       "a\x98"
       "b",
       false, "ab"},
      {"DOS 850: 0xFF is a non-breaking space", "\xFF", false, "\xA0"},
      {"DOS 850: 0x80 is C cedilla", "\x80", false, "\xC7"},
      {"DOS 850: ASCII unchanged, controls still blanks", "~C|\t\r\n", false, "~C| \n"},
  };
  for (const Caso& caso : casos) {
    EscribirTexto("f.bc3", caso.bytes);
    LectorFiebdc lector(caso.ansi);
    lector.Abrir("f.bc3", 4);
    EXPECT_EQ(CaracteresDePasada(lector), caso.leido) << caso.nombre;
  }
}

TEST_F(LectorFiebdcTest, FilesJoinedBySemicolonReadAsOneStreamWithoutJoiningLineEnds) {
  EscribirTexto("uno.bc3", "~V|A|\r");
  EscribirTexto("dos.bc3", "\n~C|B|");
  EscribirTexto("tres.bc3", "");
  LectorFiebdc lector(true);
  lector.Abrir("uno.bc3;tres.bc3;dos.bc3", 4);
  EXPECT_EQ(lector.TamanoTotal(), 12);
  EXPECT_EQ(CaracteresDePasada(lector), "~V|A|\n\n~C|B|");
  EXPECT_EQ(lector.RutaActual(), "dos.bc3");
  // Every pass starts again at the first file.
  EXPECT_EQ(CaracteresDePasada(lector), "~V|A|\n\n~C|B|");
}

TEST_F(LectorFiebdcTest, AfterTheLastFileEveryReadAnswersZeroUntilMovedBack) {
  EscribirTexto("f.bc3", "~C|A|");
  ListaAcotada<std::string> errores;
  LectorFiebdc lector(true);
  lector.PonerListaErrores(&errores);
  lector.Abrir("f.bc3", 4);
  lector.Rebobinar();
  lector.LeerCaracter();
  const PosicionFiebdc despuesDeTilde = lector.Posicion();
  EXPECT_EQ(lector.LeerCampo("", RecorteAmbos), "C|A|");
  const PosicionFiebdc final = lector.Posicion();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lector.LeerCaracter(), 0);
    EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "");
    EXPECT_EQ(lector.Posicion(), final);
  }
  EXPECT_EQ(errores.Numero(), 0);
  // Going back reads the same characters again, also when the stream had ended.
  lector.IrAPosicion(despuesDeTilde);
  EXPECT_EQ(lector.CaracterActual(), 0);  // moving does not change the current character
  EXPECT_EQ(lector.LeerCaracter(), 'C');
  lector.IrAPosicion(final);
  EXPECT_EQ(lector.LeerCaracter(), 0);
}

TEST_F(LectorFiebdcTest, PositionsNameTheFileSoGoingBackCrossesFiles) {
  EscribirTexto("uno.bc3", "~C|A|");
  EscribirTexto("dos.bc3", "~C|B|");
  LectorFiebdc lector(true);
  lector.Abrir("uno.bc3;dos.bc3", 4);
  lector.Rebobinar();
  lector.LeerCaracter();
  const PosicionFiebdc primero = lector.Posicion();
  EXPECT_EQ(primero, (PosicionFiebdc{0, 1}));
  EXPECT_EQ(lector.LeerCampo("", RecorteAmbos), "C|A|");
  EXPECT_EQ(lector.RutaActual(), "dos.bc3");
  EXPECT_EQ(lector.Posicion(), (PosicionFiebdc{1, 1}));
  lector.IrAPosicion(primero);
  EXPECT_EQ(lector.RutaActual(), "uno.bc3");
  EXPECT_EQ(lector.LeerCaracter(), 'C');
}

// Once the files' bytes are given back, every way of reading answers the end of the stream (no
// byte is read from memory given back), the names and sizes stay, and opening again reads them.
TEST_F(LectorFiebdcTest, BytesGivenBackReadAsTheEndUntilOpenedAgain) {
  EscribirTexto("uno.bc3", "~C|A|");
  EscribirTexto("dos.bc3", "~C|B|");
  LectorFiebdc lector(true);
  lector.Abrir("uno.bc3;dos.bc3", 4);
  lector.Rebobinar();
  lector.LeerCaracter();
  const EstadoLectorFiebdc primero = lector.Estado();
  EXPECT_EQ(lector.LeerCampo("", RecorteAmbos), "C|A|");
  const PosicionFiebdc enmedio = lector.Posicion();
  lector.SoltarDatos();
  EXPECT_EQ(lector.RutaActual(), "dos.bc3");
  EXPECT_EQ(lector.TamanoTotal(), 10);
  EXPECT_NE(lector.Progreso(), nullptr);
  EXPECT_EQ(lector.LeerCaracter(), 0);
  lector.IrAPosicion(enmedio);
  EXPECT_EQ(lector.LeerCaracter(), 0);
  EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "");
  lector.Restaurar(primero);
  EXPECT_EQ(lector.LeerCampo("", RecorteAmbos), "");
  char significativo = 0;
  EXPECT_EQ(lector.LeerHastaTilde(significativo), 0);
  lector.Rebobinar();
  EXPECT_EQ(lector.LeerCaracter(), 0);
  lector.Abrir("uno.bc3;dos.bc3", 4);
  lector.Rebobinar();
  EXPECT_EQ(lector.LeerCaracter(), '~');
  EXPECT_EQ(lector.LeerCampo("", RecorteAmbos), "C|A|");
}

// A state taken in one pass and restored in a later one goes on as the first pass did: the same
// current and last significant characters, the same fields and records after it, the end of the
// stream included.
TEST_F(LectorFiebdcTest, AStateRestoredInALaterPassReadsOnAsFromThere) {
  EscribirTexto("uno.bc3", "~D|P#|A\\1\\2\\|  \r\n~C|B|x|");
  EscribirTexto("dos.bc3", "~D|Q|C\\1\\1\\|");
  LectorFiebdc lector(true);
  lector.Abrir("uno.bc3;dos.bc3", 4);
  struct Tomado {
    EstadoLectorFiebdc estado;
    char actual;
    char ultimo;
    std::string resto;  // the records the pass reads after the state
  };
  std::vector<Tomado> tomados;
  auto resto = [&lector] {
    std::string leidos;
    while (BuscarInicioRegistro(lector)) {
      leidos += lector.LeerCaracter();
      leidos += lector.LeerCampo("", RecorteAmbos);
    }
    return leidos;
  };
  // After the first record's lines, after the second record's code, and at the end of the stream.
  for (int corte = 0; corte < 3; ++corte) {
    lector.Rebobinar();
    lector.LeerCaracter();
    BuscarInicioRegistro(lector);
    lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    lector.LeerCampo("|", RecorteAmbos);
    if (corte == 0) lector.LeerCampo("|", RecorteAmbos);
    if (corte == 1) {
      BuscarInicioRegistro(lector);
      lector.LeerCaracter();
      lector.LeerCampo("|", RecorteAmbos);
    }
    if (corte == 2) resto();
    const EstadoLectorFiebdc estado = lector.Estado();
    tomados.push_back({estado, lector.CaracterActual(), lector.UltimoSignificativo(), resto()});
  }
  EXPECT_EQ(tomados[0].resto, "C|B|x|D|Q|C\\1\\1\\|");
  EXPECT_EQ(tomados[1].resto, "D|Q|C\\1\\1\\|");
  EXPECT_EQ(tomados[2].resto, "");
  for (const Tomado& tomado : tomados) {
    lector.Rebobinar();
    lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    lector.Restaurar(tomado.estado);
    EXPECT_EQ(lector.CaracterActual(), tomado.actual);
    EXPECT_EQ(lector.UltimoSignificativo(), tomado.ultimo);
    EXPECT_EQ(resto(), tomado.resto);
  }
}

// Each case reads the record's letter field, then the fields asked for, from the start of a pass.
TEST_F(LectorFiebdcTest, FieldsEndAtTheirSeparatorOrAtTheNextRecord) {
  struct Campo {
    std::string separadores;
    ModoRecorte modo;
    std::string texto;
    char terminador;  // the current character after the field
  };
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::vector<Campo> campos;
  } casos[] = {
      {"a CR LF record", "~V|A|\r\n", {{"|", RecorteAmbos, "A", '|'}, {"|", RecorteAmbos, "", 0}}},
      {"blanks trimmed", "~C|Hormig\xF3n  |", {{"|", RecorteAmbos, "Hormig\xF3n", '|'}}},
      {"trim modes",
       "~C|  a b \r\n |  a b \r\n |  a b \r\n |  a b \r\n |",
       {{"|", RecorteNinguno, "  a b \n ", '|'},
        {"|", RecorteFinal, "  a b", '|'},
        {"|", RecorteInicial, "a b \n ", '|'},
        {"|", RecorteAmbos, "a b", '|'}}},
      {"a field asked for past the record's end is empty",
       "~C|A|\r\n~C|B|",
       {{"|", RecorteAmbos, "A", '|'}, {"|", RecorteAmbos, "", '~'}, {"|", RecorteAmbos, "", '~'}}},
      {"a missing final bar ends the field at the record on the next line",
       "~C|A\r\n  ~C|B|",
       {{"|", RecorteAmbos, "A", '~'}, {"|", RecorteAmbos, "", '~'}}},
      {"a missing final bar runs into a record on the same line",
       "~C|A ~C|B|",
       {{"|", RecorteAmbos, "A ~C", '|'}, {"|", RecorteAmbos, "B", '|'}}},
      {"a text line that starts with a tilde but no record stays in the field",
       "~T|A|uno\r\n~dos|",
       {{"|", RecorteAmbos, "A", '|'}, {"|", RecorteAmbos, "uno\n~dos", '|'}}},
      {"sub-fields end at the backslash",
       "~D|P|A\\2\\\\|",
       {{"|", RecorteAmbos, "P", '|'},
        {"\\|", RecorteAmbos, "A", '\\'},
        {"\\|", RecorteAmbos, "2", '\\'},
        {"\\|", RecorteAmbos, "", '\\'},
        {"\\|", RecorteAmbos, "", '|'}}},
      {"a tilde inside a text",
       "~T|C|a~b ~X|",
       {{"|", RecorteAmbos, "C", '|'}, {"|", RecorteAmbos, "a~b ~X", '|'}}},
      {"a tilde after a bar and a blank still ends the field",
       "~C|A| ~C|B|",
       {{"|", RecorteAmbos, "A", '|'}, {"|", RecorteAmbos, "", '~'}}},
      {"without separators the field is the record's text",
       "~T|C|uno\r\ndos|\r\n~C|B|",
       {{"", RecorteAmbos, "C|uno\ndos|", '~'}}},
      {"a field that runs to the end of the last file", "~C|A", {{"|", RecorteAmbos, "A", 0}}},
      {"a bar as the last significant character before a tilde at the end",
       "~C|A|~",
       {{"", RecorteNinguno, "A|~", 0}}},
  };
  for (const Caso& caso : casos) {
    EscribirTexto("f.bc3", caso.bytes);
    ListaAcotada<std::string> errores;
    LectorFiebdc lector(true);
    lector.PonerListaErrores(&errores);
    lector.Abrir("f.bc3", 4);
    lector.Rebobinar();
    ASSERT_EQ(lector.LeerCaracter(), '~') << caso.nombre;
    lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    for (const Campo& campo : caso.campos) {
      EXPECT_EQ(lector.LeerCampo(campo.separadores, campo.modo), campo.texto) << caso.nombre;
      EXPECT_EQ(lector.CaracterActual(), campo.terminador) << caso.nombre;
    }
    EXPECT_EQ(errores.Numero(), 0) << caso.nombre;
  }
}

// Fields whose separators change from one to the next (more sets than the reader keeps tables
// for, and more separators than fit its packed key), in a DOS file and across the end of a file.
TEST_F(LectorFiebdcTest, FieldsReadTheSameWhicheverSeparatorsAndFilesCome) {
  EscribirTexto("uno.bc3", "~C|a\\b;c:d,e\\\xA4|f");
  EscribirTexto("dos.bc3", "|g.h#i|");
  struct Campo {
    std::string separadores;
    std::string ansi;
    std::string dos;
  };
  const std::vector<Campo> campos = {{"\\|", "a", "a"}, {";", "b", "b"},       {":", "c", "c"},
                                     {",", "d", "d"},   {"\\", "e", "e"},      {"|", "\xA4", "\xF1"},
                                     {"|", "f", "f"},   {".#!-+*/", "g", "g"}, {"#.!-+*/", "h", "h"},
                                     {"|", "i", "i"},   {"|", "", ""}};
  for (const bool ansi : {true, false}) {
    LectorFiebdc lector(ansi);
    lector.Abrir("uno.bc3;dos.bc3", 4);
    lector.Rebobinar();
    lector.LeerCaracter();
    lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    for (const Campo& campo : campos) {
      EXPECT_EQ(lector.LeerCampo(campo.separadores, RecorteAmbos), ansi ? campo.ansi : campo.dos)
          << campo.separadores << (ansi ? " ANSI" : " DOS");
    }
    EXPECT_EQ(lector.CaracterActual(), 0);
  }
}

// A field is handed out as a view: of the file's own bytes, or of the reader's buffers when it
// spans a line end or a control byte, or comes from a DOS file. Each view must hold its field
// whichever buffer the field before it used.
TEST_F(LectorFiebdcTest, FieldViewsHoldTheirFieldWhicheverBufferTheyUse) {
  EscribirTexto("f.bc3",
                "~M|P\\C|1\\2|10.5|\\un comentario largo que no cabe\r\ncon salto\\2\\a\x01"
                "b\\\\4 |\\corto\\\\|\r\n");
  const std::vector<std::pair<std::string, std::string>> campos = {
      {"\\|", "P"},
      {"\\|", "C"},
      {"\\|", "1"},
      {"\\|", "2"},
      {"|", "10.5"},
      {"\\|", ""},
      {"\\", "un comentario largo que no cabe\ncon salto"},
      {"\\", "2"},
      {"\\", "a b"},
      {"\\", ""},
      {"\\|", "4"},
      {"\\|", ""},
      {"\\", "corto"},
      {"\\", ""},
      {"\\|", ""},
  };
  for (const bool ansi : {true, false}) {
    LectorFiebdc lector(ansi);
    lector.Abrir("f.bc3", 4);
    lector.Rebobinar();
    lector.LeerCaracter();
    lector.LeerCaracter();
    lector.LeerCampoVista("|", RecorteAmbos);
    for (const auto& [separadores, texto] : campos) {
      const std::string_view campo = lector.LeerCampoVista(separadores, RecorteAmbos);
      EXPECT_EQ(campo, texto) << (ansi ? "ANSI " : "DOS ") << texto;
    }
  }
}

// Whether the "~" the reader just read starts a record, as the rule is stated on the files' bytes:
// before it, blanks, control bytes and bytes that read as nothing (Ctrl-Z; 0xFF of a Windows file,
// 0x98 of a DOS one) aside, a "|", a CR or an LF, or nothing in its file; after it one character
// and "|". The reader is left as it was.
bool TildeAbreRegistro(LectorFiebdc& lector, const std::vector<std::string>& ficheros) {
  const PosicionFiebdc posicion = lector.Posicion();
  const std::string& bytes = ficheros[static_cast<std::size_t>(posicion.fichero)];
  const auto nada = static_cast<unsigned char>(lector.EsAnsi() ? 0xFF : 0x98);
  for (auto k = static_cast<std::size_t>(posicion.desplazamiento - 1); k > 0; --k) {
    const auto b = static_cast<unsigned char>(bytes[k - 1]);
    if (b == '\r' || b == '\n') break;
    if (b == 26 || b == nada || b <= ' ') continue;
    if (b != '|') return false;
    break;
  }
  const EstadoLectorFiebdc estado = lector.Estado();
  lector.LeerCaracter();
  const bool registro = lector.LeerCaracter() == '|';
  lector.Restaurar(estado);
  return registro;
}

// A field as the reader's contract states it, read one character at a time; `ultimo` follows the
// last significant character as the reader does.
std::string CampoCaracterACaracter(LectorFiebdc& lector, const std::vector<std::string>& ficheros,
                                   char& ultimo, std::string_view separadores, ModoRecorte modo) {
  if (lector.CaracterActual() == '~' && !separadores.empty()) return "";
  const auto separa = [separadores](char c) {
    return c != 0 && separadores.find(c) != std::string_view::npos;
  };
  std::string campo;
  ultimo = lector.CaracterActual();
  for (char c = lector.LeerCaracter(); c != 0 && !separa(c); c = lector.LeerCaracter()) {
    if (c == '~' && TildeAbreRegistro(lector, ficheros)) break;
    campo += c;
    if (c != ' ' && c != '\n' && c != '~') ultimo = c;
  }
  const auto blanco = [](char c) { return c == ' ' || c == '\n'; };
  if ((modo & RecorteFinal) != 0)
    while (!campo.empty() && blanco(campo.back())) campo.pop_back();
  if ((modo & RecorteInicial) != 0)
    while (!campo.empty() && blanco(campo.front())) campo.erase(0, 1);
  return campo;
}

// The record search as stated, one character at a time; `significativo` follows the last
// character passed over that is no blank, line end or "~".
bool RegistroCaracterACaracter(LectorFiebdc& lector, const std::vector<std::string>& ficheros,
                               char& significativo) {
  for (char c = lector.CaracterActual(); c != 0; c = lector.LeerCaracter()) {
    if (c == '~' && TildeAbreRegistro(lector, ficheros)) return true;
    if (c != '\n' && c != ' ' && c != '~') significativo = c;
  }
  return false;
}

// Random bytes thick with separators, line ends, tildes, dropped and control bytes, in one or two
// files and either character set, read through windows of the default size and of a few bytes:
// every field, record search and state the reader gives matches the one-character-at-a-time
// reading of the same bytes.
TEST_F(LectorFiebdcTest, FieldsAndRecordsReadAsCharacterByCharacterOverHostileBytes) {
  std::mt19937 azar(60);
  const std::string alfabeto = "||||\\\\\\~~~\r\n  ;.#x\x1A\xFF\x98\t\0\xA4"s;
  const std::string separadores[] = {"|", "\\|", "\\", "", "\\;", ".#!-+*/|"};
  const ModoRecorte modos[] = {RecorteNinguno, RecorteFinal, RecorteInicial, RecorteAmbos};
  const auto numero = [&azar](std::size_t n) { return static_cast<std::size_t>(azar() % n); };
  for (int caso = 0; caso < 400; ++caso) {
    std::string bytes;
    const std::size_t tamano = numero(caso % 10 == 0 ? 600 : 90);
    while (bytes.size() < tamano) {
      if (numero(6) == 0) {
        bytes.append(numero(40), 'a');  // runs longer than a scan's step
      } else {
        bytes += alfabeto[numero(alfabeto.size())];
      }
    }
    const std::size_t corte = numero(bytes.size() + 1);
    const bool dos = caso % 3 == 0;
    const std::vector<std::string> ficheros =
        dos ? std::vector<std::string>{bytes.substr(0, corte), bytes.substr(corte)} : std::vector{bytes};
    EscribirTexto("uno.bc3", ficheros[0]);
    if (dos) EscribirTexto("dos.bc3", ficheros[1]);
    const std::string nombres = dos ? "uno.bc3;dos.bc3" : "uno.bc3";
    const bool ansi = caso % 2 == 0;
    for (const std::size_t ventana : {std::size_t{0}, 1 + numero(12)}) {
      ListaAcotada<std::string> errores;
      LectorFiebdc lector(ansi);
      LectorFiebdc referencia(ansi);
      lector.PonerListaErrores(&errores);
      if (ventana > 0) lector.PonerVentanas(ventana, 0);
      lector.Abrir(nombres, 4);
      referencia.Abrir(nombres, 4);
      lector.Rebobinar();
      referencia.Rebobinar();
      char ultimo = 0;
      EstadoLectorFiebdc guardado = lector.Estado();
      char ultimoGuardado = ultimo;
      for (int paso = 0; paso < 200; ++paso) {
        const std::string contexto = "case " + std::to_string(caso) + " window " + std::to_string(ventana) +
                                     " step " + std::to_string(paso);
        const std::size_t operacion = numero(10);
        if (operacion < 6) {
          const std::string& conjunto = separadores[numero(std::size(separadores))];
          const ModoRecorte modo = modos[numero(std::size(modos))];
          const std::string esperado = CampoCaracterACaracter(referencia, ficheros, ultimo, conjunto, modo);
          ASSERT_EQ(lector.LeerCampoVista(conjunto, modo), esperado) << contexto << " [" << conjunto << "]";
        } else if (operacion < 8) {
          char significativo = static_cast<char>('a' + numero(3));
          char esperado = significativo;
          ASSERT_EQ(BuscarInicioRegistro(lector, significativo),
                    RegistroCaracterACaracter(referencia, ficheros, esperado))
              << contexto;
          ASSERT_EQ(significativo, esperado) << contexto;
        } else if (operacion == 8) {
          ASSERT_EQ(lector.LeerCaracter(), referencia.LeerCaracter()) << contexto;
        } else if (numero(2) == 0) {
          guardado = lector.Estado();
          ultimoGuardado = ultimo;
        } else {
          lector.Restaurar(guardado);
          referencia.Restaurar(guardado);
          ultimo = ultimoGuardado;
        }
        ASSERT_EQ(lector.CaracterActual(), referencia.CaracterActual()) << contexto;
        ASSERT_EQ(lector.Posicion(), referencia.Posicion()) << contexto;
        ASSERT_EQ(lector.UltimoSignificativo(), ultimo) << contexto;
        if (numero(50) == 0) {
          lector.PonerAnsi(!lector.EsAnsi());
          referencia.PonerAnsi(lector.EsAnsi());
        }
      }
      EXPECT_EQ(errores.Numero(), 0) << caso;
    }
  }
}

// A file is read a window at a time: one cut short while it is read is named by the error raised
// where its bytes are missing, never read as ending early.
TEST_F(LectorFiebdcTest, AFileCutShortWhileItIsReadRaisesNamingIt) {
  EscribirTexto("f.bc3", std::string(100, 'a') + "~C|b|");
  LectorFiebdc lector(true);
  lector.PonerVentanas(10, 0);
  lector.Abrir("f.bc3", 4);
  lector.Rebobinar();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lector.LeerCaracter(), 'a');
  std::filesystem::resize_file("f.bc3", 50);
  try {
    for (int i = 0; i < 200; ++i) lector.LeerCaracter();
    ADD_FAILURE() << "no error";
  } catch (const error_fichero_apertura& e) {
    EXPECT_EQ(e.Fichero(), "f.bc3");
  }
}

TEST_F(LectorFiebdcTest, TheLastSignificantCharacterSkipsBlanksLineEndsAndTildes) {
  EscribirTexto("f.bc3", "~C|A|B \r\n~X\r\n");
  LectorFiebdc lector(true);
  lector.Abrir("f.bc3", 4);
  lector.Rebobinar();
  lector.LeerCaracter();
  lector.LeerCaracter();
  EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "");
  EXPECT_EQ(lector.UltimoSignificativo(), 'C');  // a field starts from the character before it
  EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "A");
  EXPECT_EQ(lector.UltimoSignificativo(), 'A');
  EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "B \n~X");
  EXPECT_EQ(lector.UltimoSignificativo(), 'X');
}

TEST_F(LectorFiebdcTest, AFileThatCannotBeReadIsNamedAndLeavesTheReaderClosed) {
  EscribirTexto("uno.bc3", "~C|A|");
  std::filesystem::create_directory("carpeta.bc3");
  const int ventanas = zafWindowManager->Count();
  for (const std::string& nombres :
       {"no-existe.bc3"s, "uno.bc3;no-existe.bc3"s, "carpeta.bc3"s, "uno.bc3;"s, "uno.bc3; uno.bc3"s}) {
    LectorFiebdc lector(true);
    try {
      lector.Abrir(nombres, 4);
      ADD_FAILURE() << nombres << " opened";
    } catch (const error_fichero_apertura& e) {
      const std::string nombre =
          nombres.substr(nombres.rfind(';') == std::string::npos ? 0 : nombres.rfind(';') + 1);
      EXPECT_EQ(e.Fichero(), nombre) << nombres;
      const std::string texto = e.what();
      EXPECT_EQ(texto.substr(texto.size() - nombre.size() - 14), " en fichero <" + nombre + ">");
    }
    EXPECT_FALSE(lector.Abierto());
    EXPECT_EQ(lector.Progreso(), nullptr);
    EXPECT_EQ(zafWindowManager->Count(), ventanas);
    EXPECT_EQ(lector.LeerCaracter(), 0);
  }
}

TEST_F(LectorFiebdcTest, TheProgressWindowFollowsThePassesAfterTheFirst) {
  EscribirTexto("uno.bc3", "~V|A|\r\n~C|B|\r\n");
  EscribirTexto("dos.bc3", "~C|C|\r\n");
  const int ventanas = zafWindowManager->Count();
  LectorFiebdc lector(true);
  lector.Abrir("uno.bc3;dos.bc3", 3);
  auto* progreso = dynamic_cast<DialogoInteracion*>(lector.Progreso());
  ASSERT_NE(progreso, nullptr);
  EXPECT_TRUE(progreso->InWindowManager());

  CaracteresDePasada(lector);  // pass 0
  EXPECT_FALSE(MostrarProgresoLector);
  EXPECT_STREQ(progreso->Texto()->Text(), L"");
  EXPECT_EQ(progreso->Barra()->Current(), 0);

  int anterior = 0;
  for (int pasada = 1; pasada <= 3; ++pasada) {
    lector.Rebobinar();
    EXPECT_TRUE(MostrarProgresoLector);
    EXPECT_STREQ(progreso->Texto()->Text(), L"Fichero :uno.bc3");
    std::string leidos;
    for (char c = lector.LeerCaracter(); c != 0; c = lector.LeerCaracter()) {
      if (c != '~') continue;
      const std::string& ruta = lector.RutaActual();
      leidos += ruta == "uno.bc3" ? 'u' : 'd';
      EXPECT_EQ(progreso->Texto()->Text(), L"Fichero : " + std::wstring(ruta.begin(), ruta.end()));
      EXPECT_GE(progreso->Barra()->Current(), anterior);
      anterior = progreso->Barra()->Current();
      // Another text given to the window between two records of the same file: the next record
      // shows the file's text again.
      if (pasada == 2 && leidos.size() == 1) progreso->AvanzarTexto("Otro texto", 0);
    }
    EXPECT_EQ(leidos, "uud");
    EXPECT_LE(anterior, pasada * 100 / 3);
  }
  EXPECT_GT(anterior, 2 * 100 / 3);

  lector.Cerrar();
  EXPECT_EQ(lector.Progreso(), nullptr);
  EXPECT_EQ(zafWindowManager->Count(), ventanas);
}

TEST_F(LectorFiebdcTest, ACancelIsHeardFromTheSecondPassOn) {
  EscribirTexto("f.bc3", "~V|A|\r\n~C|B|\r\n");
  LectorFiebdc lector(true);
  lector.Abrir("f.bc3", 4);
  zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_CANCEL));
  EXPECT_EQ(CaracteresDePasada(lector), "~V|A|\n~C|B|\n");
  try {
    lector.Rebobinar();
    ADD_FAILURE() << "no cancel";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Interrupci\xF3n del proceso.");  // Interrupción
  }
  // A cancel at a record of a later pass.
  zafEventManager->Put(ZafEventStruct::Key(27));
  EXPECT_THROW(lector.LeerCaracter(), std::runtime_error);
  zafEventManager->Put(ZafEventStruct(S_CLOSE));
  EXPECT_EQ(lector.LeerCaracter(), 'V');
  EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "");
  EXPECT_EQ(lector.LeerCampo("|", RecorteAmbos), "A");
  EXPECT_THROW(lector.LeerCampo("|", RecorteAmbos), std::runtime_error);
}

TEST_F(LectorFiebdcTest, TheAnsiFlagGovernsTheCharactersReadAfterItChanges) {
  EscribirTexto("f.bc3", "\xA4\xA4\xA4");
  LectorFiebdc lector(true);
  lector.Abrir("f.bc3", 4);
  lector.Rebobinar();
  EXPECT_EQ(lector.LeerCaracter(), '\xA4');
  lector.PonerAnsi(false);
  EXPECT_FALSE(lector.EsAnsi());
  EXPECT_EQ(lector.LeerCampo("|", RecorteNinguno), "\xF1\xF1");
}

}  // namespace
