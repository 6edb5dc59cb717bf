// Plain text out of RTF: groups and control words are dropped, the font, colour and style tables
// skipped, escaped characters and hexadecimal bytes kept.
#pragma once

#include <cstddef>
#include <string>

// The plain text of an RTF text. Reading stops, keeping what was collected, at a "\" that starts no
// word (at the end of the text, before a blank or a byte above 127).
std::string RtfATexto(const std::string& rtf);

// The control word that starts at `posicion`, which is left after it. A "\", "{", "}", CR or LF
// there is a word of its own; otherwise the word runs up to the first of those, a blank or a byte
// above 127, and may be empty. A position past the end gives an empty word.
std::string LeerPalabraRtf(const std::string& rtf, std::size_t& posicion);
