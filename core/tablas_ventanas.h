// The window tables and interface-object tables of the four languages, generated at build time
// from resources/ventanas/ and resources/interfaz/. The window index lists the same windows in
// the same order in every language; every list ends with a row whose name or key is null.
#pragma once

// One object of a window: its string identifier (the first row names the window itself), the
// caption, the hot-key character (0: none) and its position in the caption (-1: none), and the
// quick tip (null: none).
struct FilaVentana {
  const char* objeto;
  const wchar_t* texto;
  wchar_t tecla;
  int posicion;
  const wchar_t* ayuda;
};

struct IndiceVentana {
  const char* ventana;
  const FilaVentana* filas;
};

// A menu entry by its "M_" key: caption with its accelerator after a tab ("Cerrar\tAlt-C"), hot
// key and tip as in a window row.
struct ObjetoInterfaz {
  const char* clave;
  const wchar_t* texto;
  wchar_t tecla;
  int posicion;
  const wchar_t* ayuda;
};

extern const IndiceVentana VentanasEspanol[];
extern const IndiceVentana VentanasIngles[];
extern const IndiceVentana VentanasPortugues[];
extern const IndiceVentana VentanasMexicano[];

extern const ObjetoInterfaz ObjetosInterfazEspanol[];
extern const ObjetoInterfaz ObjetosInterfazIngles[];
extern const ObjetoInterfaz ObjetosInterfazPortugues[];
extern const ObjetoInterfaz ObjetosInterfazMexicano[];
