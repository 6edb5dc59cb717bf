// One object of a window as the resource file holds it, with the objects inside it, and its byte
// form inside a storage object.
//
// Byte form (integers little-endian; a text is an unsigned 16-bit count n, then n bytes of
// characters up to U+00FF, or, when the count has its top bit 0x8000 set, n 16-bit code units):
//
// | field            | encoding                                             |
// |------------------|------------------------------------------------------|
// | class name       | text                                                 |
// | attribute count  | unsigned 16-bit                                      |
// | each attribute   | text key, text value                                 |
// | child count      | unsigned 16-bit                                      |
// | each child       | a record of this same form                           |
//
// A catalogue of messages (language data) is stored as: unsigned 16-bit entry count, then per
// entry text key and text message.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/attributes.h"

struct ZafResourceRecord {
  std::string className;
  ZafAttributes attributes;
  std::vector<std::unique_ptr<ZafResourceRecord>> children;
};

// Records nest at most this deep; a deeper record is malformed.
constexpr int ZAF_RECORD_MAX_DEPTH = 64;

// No bytes (an empty vector, never a valid record) when the record cannot be written whole: a
// text longer than 0x7FFF characters or holding one beyond U+FFFF, more than 0xFFFF attributes or
// children, a record without class name or nested deeper than ZAF_RECORD_MAX_DEPTH.
std::vector<unsigned char> ZafEncodeRecord(const ZafResourceRecord& record);
// Null when the bytes are not exactly one well-formed record.
std::unique_ptr<ZafResourceRecord> ZafDecodeRecord(const std::vector<unsigned char>& bytes);

using ZafMessageList = std::vector<std::pair<std::wstring, std::wstring>>;
// No bytes when the list cannot be written whole (the same limits).
std::vector<unsigned char> ZafEncodeMessages(const ZafMessageList& messages);
// Empty optional when the bytes are not exactly one well-formed message list.
std::optional<ZafMessageList> ZafDecodeMessages(const std::vector<unsigned char>& bytes);
