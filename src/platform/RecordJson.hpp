// Record JSON: the one reader and writer of every record of the game (story file, save blobs).
//
// A record lists its fields in declaration order with a member template
//     template <class V> void Fields(V& v) { v("key", key); v("value", value); }
// Field types: std::string, std::optional<std::string> (absent told apart from empty), std::int32_t,
// float, bool, nested records, and std::vector of any of these.
// Writing gives one object per record, members in declaration order, no spaces, floats in shortest
// round-trip form. Reading leaves a member the text omits (or gives with the wrong type) at the
// field's zero value; text that is not valid JSON or not an object gives nothing and a log line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/RecordJsonDetail.hpp"

namespace Cubiclove {

template <class T>
std::optional<T> ReadRecord(std::string_view json) {
    T record{};
    if (!RecordJsonDetail::Read(json, record)) return std::nullopt;
    return record;
}

template <class T>
std::string WriteRecord(const T& record) {
    return RecordJsonDetail::Write(record);
}

// Appends a JSON string literal (quotes and escapes) for text to out.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Cubiclove
