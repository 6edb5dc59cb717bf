// Where a record starts: the one rule of every reading of a FIEBDC-3 file, the run's record search
// (BuscarInicioRegistro), the end of a field (LectorFiebdc::LeerCampo) and so the end of the text
// a report block copies.
//
// A "~" starts a record when
//  - the character before it, blanks and bytes that read as nothing aside, is a "|" or a line end,
//    or there is none in its file (every file of a list opens a line), and
//  - the two characters after it are one character, the record's letter, and "|".
//
// Both are judged on the file's bytes around the "~" (LectorFiebdc::EmpiezaRegistro), not on what
// the reading that met it passed over: a search that starts inside a record, a field read from
// the record's start and a reading taken up again from a state of an earlier pass all find the
// same records. A record whose "|" is missing runs on up to the next one on a later line; one
// glued to a text ("...texto~C|") is part of that text, so no record holds the text of another.
#pragma once

// Whether `anterior`, the character before a "~" (blanks aside; a line end where there is none),
// lets the "~" start a record.
constexpr bool PrecedeRegistro(char anterior) { return anterior == '|' || anterior == '\n'; }
