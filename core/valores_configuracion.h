// Records that configuration settings answer (font, window size, currency names) and the constant
// tables that name some of their keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A font as the Windows logical-font description lays it out; the face name holds at most 31
// characters.
struct FuenteLogica {
  static constexpr std::size_t kNombreMaximo = 31;

  std::int32_t alto = 0;
  std::int32_t ancho = 0;
  std::int32_t escapamiento = 0;
  std::int32_t orientacion = 0;
  std::int32_t peso = 400;  // 700 is bold
  std::uint8_t cursiva = 0;
  std::uint8_t subrayado = 0;
  std::uint8_t tachado = 0;
  std::uint8_t juegoCaracteres = 0;
  std::uint8_t precisionSalida = 0;
  std::uint8_t precisionRecorte = 0;
  std::uint8_t calidad = 0;
  std::uint8_t pasoYFamilia = 0;
  std::string nombre;

  bool operator==(const FuenteLogica&) const = default;
};

// Size of a window in the toolkit's coordinates of kind 2.
struct TamanoVentana {
  int ancho = -1;
  int alto = -1;
  int tipoCoordenadas = 2;
};

// The names of a currency in the user's language, in the layout of a row of TablaMonedas.
struct NombresMoneda {
  std::string pais;
  std::string moneda;
  std::string codigo;
  std::string centesima;
  std::string milesima;
  std::string millonesima;
  int marca = 0;
  int idioma = 0;
};

// Concept kinds 0 to 6: the keys of the sections "AJUSTES" and "AJUSTE_RENDIMIENTO".
inline constexpr std::array<std::wstring_view, 7> kTiposConcepto = {
    L"UNIDAD_AUXILIAR", L"MANO_DE_OBRA", L"MATERIAL", L"MAQUINARIA", L"VARIOS", L"SUBCONTRATA", L"TRANSPORTE",
};

struct FormatoColor {
  std::wstring_view clave;
  int color;  // 24-bit
};

// Colour rows of the section "FORMATO": key and default colour.
inline constexpr std::array<FormatoColor, 16> kFormatosColor = {{
    {L"ACTIVIDAD_NORMAL", 0xFF0000},
    {L"ACTIVIDAD_CRITICA", 0x0000FF},
    {L"HITO", 0x000000},
    {L"CAPITULO", 0x000000},
    {L"ACTIVIDAD_NORMAL_SEGUIMIENTO", 0xFFA000},
    {L"ACTIVIDAD_CRITICA_SEGUIMIENTO", 0x0080FF},
    {L"HITO_SEGUIMIENTO", 0xC0C0C0},
    {L"CAPITULO_SEGUIMIENTO", 0xC0C0C0},
    {L"INVERSIONES", 0xFFA000},
    {L"ACUMULADO_INVERSIONES", 0x0000FF},
    {L"RECURSOS", 0x00C0FF},
    {L"ACUMULADO_RECURSOS", 0x00C000},
    {L"PROYECTO", 0x0000C0},
    {L"SEGUIMIENTO", 0xC00000},
    {L"CERTIFICADO", 0x00C000},
    {L"PRODUCIDO", 0x0000FF},
}};

// Defaults of "FORMATO" "COLOR_IFC_0" to "COLOR_IFC_2".
inline constexpr std::array<int, 3> kColoresIfc = {10, 9, 12};

struct ParMoneda {
  std::string_view nombre;
  std::string_view codigo;
};

// Currency names as "OPCIONES" "MONEDA" stores them, and their codes; the first pair wins.
inline constexpr std::array<ParMoneda, 13> kParesMoneda = {{
    {"EURO", "EUR"},
    {"PESO", "CL"},
    {"DOLAR", "USD"},
    {"REAL", "BRL"},
    {"BOLIVIANO", "BOB"},
    {"PESETA", "ESP"},
    {"ESCUDO", "PTE"},
    {"SOL", "PEN"},
    {"PESO CHILENO", "CLP"},
    {"PESO MEXICANO", "MXN"},
    {"PESO ARGENTINO", "ARS"},
    {"PESO COLOMBIANO", "COP"},
    {"BALBOA", "PAB"},
}};
