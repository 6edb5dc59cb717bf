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

std::vector<unsigned char> ZafEncodeRecord(const ZafResourceRecord& record);
// Null when the bytes are not exactly one well-formed record.
std::unique_ptr<ZafResourceRecord> ZafDecodeRecord(const std::vector<unsigned char>& bytes);

using ZafMessageList = std::vector<std::pair<std::wstring, std::wstring>>;
std::vector<unsigned char> ZafEncodeMessages(const ZafMessageList& messages);
// Empty optional when the bytes are not exactly one well-formed message list.
std::optional<ZafMessageList> ZafDecodeMessages(const std::vector<unsigned char>& bytes);
