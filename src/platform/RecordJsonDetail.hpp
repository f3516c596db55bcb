// Record JSON machinery behind ReadRecord/WriteRecord: walks a record's Fields against parsed JSON.
//
// The parser itself lives in RecordJson.cpp; this header sees parsed values only through the opaque
// handle Value, so the parser's large header stays out of every file that reads or writes records.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Cubiclove {

void AppendJsonString(std::string& out, std::string_view text);

namespace RecordJsonDetail {

// A value inside the text being read; valid only while Read is running. All-zero means "no value".
struct Value {
    std::uintptr_t word0;
    std::uintptr_t word1;
    bool IsSet() const { return (word0 | word1) != 0; }
};

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

// Parsing and value access (RecordJson.cpp).
using FillFunction = void (*)(void* context, const Value& root);
using ItemFunction = void (*)(void* context, const Value& item);
// Parses json; when it is valid and its top level is an object, calls fill with it and returns true.
// Otherwise logs a warning with the reason and returns false.
bool ParseObject(std::string_view json, FillFunction fill, void* context);
// Sets slots[i] to the member named names[i] and every other slot to "no value".
void CollectMembers(const Value& object, const std::string_view* names, std::size_t count, Value* slots);
Kind KindOf(const Value& value);
// Number of entries of the array that are of the given kind.
std::size_t CountItems(const Value& array, Kind kind);
std::size_t CountItems(const Value& array);
void ForEachItem(const Value& array, ItemFunction each, void* context);
void WarnSkippedItems(std::string_view member, std::size_t count);

// Scalar readers: true when the value was taken; on false the target is left untouched.
bool ReadString(const Value& value, std::string& out);
bool ReadOptionalString(const Value& value, std::optional<std::string>& out);
bool ReadInt32(const Value& value, std::int32_t& out);
bool ReadFloat(const Value& value, float& out);
bool ReadBool(const Value& value, bool& out);

// Scalar writers.
void AppendInt32(std::string& out, std::int32_t value);
void AppendFloat(std::string& out, float value);

// Type recognition.
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept Record = requires(T& record, FieldProbe& probe) {
    record.Fields(probe);
};

template <class T>
inline constexpr bool IsVector = false;
template <class T>
inline constexpr bool IsVector<std::vector<T>> = true;

template <class T>
inline constexpr bool IsScalar =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

template <class T>
inline constexpr bool IsFieldType = false;
template <class T>
requires(IsScalar<T> || Record<T>) inline constexpr bool IsFieldType<T> = true;
template <class T>
inline constexpr bool IsFieldType<std::vector<T>> = IsFieldType<T>;

// The member names of a record type in declaration order, gathered once per type.
struct NameCollector {
    std::vector<std::string_view> names;
    template <class F>
    void operator()(std::string_view name, F&) {
        static_assert(IsFieldType<F>, "record field of a type record JSON cannot hold");
        names.push_back(name);
    }
};

template <Record T>
const std::vector<std::string_view>& FieldNamesOf() {
    static const std::vector<std::string_view> names = [] {
        T probe{};
        NameCollector collector;
        probe.Fields(collector);
        return std::move(collector.names);
    }();
    return names;
}

// Reading.
template <class F>
bool ReadInto(const Value& value, F& out, std::string_view member);

template <Record T>
void ReadObject(const Value& object, T& record);

template <class E>
struct ListReader {
    std::vector<E>& out;
    std::string_view member;
    std::size_t skipped = 0;

    static void Item(void* context, const Value& item) {
        auto& self = *static_cast<ListReader*>(context);
        if constexpr (Record<E>) {
            if (KindOf(item) != Kind::Object) {
                ++self.skipped;
                return;
            }
            // Filled in place: a record is never built aside and moved in.
            ReadObject(item, self.out.emplace_back());
        } else {
            E entry{};
            if (ReadInto(item, entry, self.member))
                self.out.push_back(std::move(entry));
            else
                ++self.skipped;
        }
    }
};

template <class F>
bool ReadInto(const Value& value, F& out, std::string_view member) {
    if constexpr (std::is_same_v<F, std::string>) {
        return ReadString(value, out);
    } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
        return ReadOptionalString(value, out);
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        return ReadInt32(value, out);
    } else if constexpr (std::is_same_v<F, float>) {
        return ReadFloat(value, out);
    } else if constexpr (std::is_same_v<F, bool>) {
        return ReadBool(value, out);
    } else if constexpr (IsVector<F>) {
        using E = typename F::value_type;
        if (KindOf(value) != Kind::Array) return false;
        out.clear();
        // In a long list of records only the objects are counted, so wrong entries reserve nothing.
        std::size_t count = CountItems(value);
        if (Record<E> && count > 1024) count = CountItems(value, Kind::Object);
        out.reserve(count);
        ListReader<E> reader{out, member};
        ForEachItem(value, &ListReader<E>::Item, &reader);
        if (reader.skipped > 0) WarnSkippedItems(member, reader.skipped);
        return true;
    } else {
        static_assert(Record<F>, "record field of a type record JSON cannot hold");
        if (KindOf(value) != Kind::Object) return false;
        ReadObject(value, out);
        return true;
    }
}

// Hands each field the member collected for it, in declaration order.
struct FieldReader {
    const Value* slots;
    std::size_t index = 0;
    template <class F>
    void operator()(std::string_view name, F& field) {
        const Value& value = slots[index++];
        if (value.IsSet()) ReadInto(value, field, name);
    }
};

template <Record T>
void ReadObject(const Value& object, T& record) {
    const std::vector<std::string_view>& names = FieldNamesOf<T>();
    constexpr std::size_t InlineSlots = 32;
    Value inlineSlots[InlineSlots];
    std::unique_ptr<Value[]> heapSlots;
    Value* slots = inlineSlots;
    if (names.size() > InlineSlots) {
        heapSlots = std::make_unique<Value[]>(names.size());
        slots = heapSlots.get();
    }
    CollectMembers(object, names.data(), names.size(), slots);
    FieldReader reader{slots};
    record.Fields(reader);
}

template <Record T>
bool Read(std::string_view json, T& record) {
    return ParseObject(
        json, [](void* context, const Value& root) { ReadObject(root, *static_cast<T*>(context)); }, &record);
}

// Writing.
template <class F>
void WriteValue(std::string& out, const F& value);

struct FieldWriter {
    std::string& out;
    bool first = true;
    template <class F>
    void operator()(std::string_view name, const F& field) {
        if constexpr (std::is_same_v<F, std::optional<std::string>>) {
            if (!field) return;  // absent members are left out
        }
        if (!first) out.push_back(',');
        first = false;
        AppendJsonString(out, name);
        out.push_back(':');
        WriteValue(out, field);
    }
};

template <class F>
void WriteValue(std::string& out, const F& value) {
    if constexpr (std::is_same_v<F, std::string>) {
        AppendJsonString(out, value);
    } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
        // Only list entries get here: a member that is absent is left out by FieldWriter.
        if (value)
            AppendJsonString(out, *value);
        else
            out.append("null");
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        AppendInt32(out, value);
    } else if constexpr (std::is_same_v<F, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<F, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (IsVector<F>) {
        out.push_back('[');
        bool first = true;
        for (const auto& entry : value) {
            if (!first) out.push_back(',');
            first = false;
            WriteValue(out, entry);
        }
        out.push_back(']');
    } else {
        static_assert(Record<F>, "record field of a type record JSON cannot hold");
        out.push_back('{');
        FieldWriter writer{out};
        // Fields hands out mutable references; the writer only reads them.
        const_cast<F&>(value).Fields(writer);
        out.push_back('}');
    }
}

template <Record T>
std::string Write(const T& record) {
    std::string out;
    WriteValue(out, record);
    return out;
}

}  // namespace RecordJsonDetail
}  // namespace Cubiclove
