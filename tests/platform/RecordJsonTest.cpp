// Record JSON: round trips, the exact written form, and reading of broken, odd and hostile texts.
#include "platform/RecordJson.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// A small record used both as a member and as a list element of Sample, and on its own to check
// that a later read still works.
struct Inner {
    std::string name;
    std::int32_t count = 0;

    bool operator==(const Inner&) const = default;
    template <class V>
    void Fields(V& v) {
        // The strings given here are the JSON names, matched by case, and the order of these calls
        // is the order in the written text.
        v("name", name);
        v("count", count);
    }
};

// Holds one member of each kind the tests cover: plain values, an optional, a nested record, and
// lists of each, including a list of lists. A new member must also be named in Fields, or it is
// neither written nor read, and it changes the exact text expected by
// MembersInDeclarationOrderWithoutSpaces.
struct Sample {
    std::string text;
    std::optional<std::string> maybe;
    std::int32_t number = 0;
    float ratio = 0.0f;
    bool flag = false;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<std::string> words;
    std::vector<std::int32_t> numbers;
    std::vector<float> ratios;
    std::vector<bool> flags;
    std::vector<std::optional<std::string>> maybes;
    std::vector<std::vector<std::int32_t>> grid;

    // Compares floats by value, so -0.0 equals 0.0 and a NaN never equals itself. Tests that care
    // about the exact float compare the written text or the bytes instead.
    bool operator==(const Sample&) const = default;
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("maybe", maybe);
        v("number", number);
        v("ratio", ratio);
        v("flag", flag);
        v("inner", inner);
        v("inners", inners);
        v("words", words);
        v("numbers", numbers);
        v("ratios", ratios);
        v("flags", flags);
        v("maybes", maybes);
        v("grid", grid);
    }
};

// A record that holds itself, to reach any depth.
struct Tree {
    // A vector may be declared with the still incomplete Tree as its element, which is what lets
    // the record contain itself without pointers.
    std::vector<Tree> children;
    template <class V>
    void Fields(V& v) {
        v("children", children);
    }
};

// Captures log lines, so that a test can check both the result of a read and the warnings it left.
struct LogFixture : ::testing::Test {
    CapturedLog log;
    // Must stay below log: members are built in order of declaration and destroyed in reverse, so
    // the scope ends before the log it refers to.
    LogScope scope{log};
};

// Fills every member with values that are easy to lose: text that needs escapes, both ends of the
// int range, empty strings, empty lists and an embedded NUL.
Sample FullSample() {
    Sample s;
    s.text = "세라: \"안녕\"\n\t\\ 끝";
    // Present but empty, which has to come back different from an absent value.
    s.maybe = "";
    s.number = std::numeric_limits<std::int32_t>::min();
    s.ratio = 0.1f;
    s.flag = true;
    s.inner = {"초아", std::numeric_limits<std::int32_t>::max()};
    s.inners = {{"a", 1}, {"", -2}, {}};
    // The length 10 is 3 + 1 + 6 bytes, counting the NUL. Without it the string would end at
    // "nul".
    s.words = {"", "하나", std::string("nul\0inside", 10)};
    s.numbers = {0, -1, 2147483647};
    // Besides ordinary values these are negative zero, the smallest subnormal float, the largest
    // finite float and the smallest normal one.
    s.ratios = {1.0f, -0.0f, 1e-45f, 3.4028235e38f, 1.17549435e-38f, 123456.79f};
    s.flags = {true, false, true};
    s.maybes = {std::nullopt, std::string(""), std::string("x")};
    s.grid = {{}, {1, 2}, {3}};
    return s;
}

// Round trips.

class RecordJsonRoundTrip : public LogFixture, public ::testing::WithParamInterface<Sample> {};

// Goes from record to text, back to a record and to text again. A good record must also leave the
// log empty.
TEST_P(RecordJsonRoundTrip, ReadsBackWhatWasWritten) {
    const std::string json = WriteRecord(GetParam());
    const std::optional<Sample> back = ReadRecord<Sample>(json);
    ASSERT_TRUE(back.has_value()) << json;
    EXPECT_EQ(*back, GetParam()) << json;
    // Catches what the comparison above cannot: if -0.0 came back as 0.0 the records would still
    // be equal, but the texts would read "-0.0" and "0".
    EXPECT_EQ(WriteRecord(*back), json);
    EXPECT_TRUE(log.lines.empty());
}

Sample WithEveryControlCharacter() {
    Sample s;
    // Covers 0x00 to 0x1f, the characters JSON forbids unescaped in a string. Adding them one by
    // one keeps the NUL, which a C string literal would end at.
    for (int c = 0; c < 0x20; ++c) s.text.push_back(static_cast<char>(c));
    s.text += "\x7f\"\\/";
    s.maybe = "\xF0\x9F\x98\x80 이모지";
    return s;
}

INSTANTIATE_TEST_SUITE_P(Samples, RecordJsonRoundTrip,
                         ::testing::Values(Sample{}, FullSample(), WithEveryControlCharacter()));

TEST_F(LogFixture, RecordJsonRoundTripKeepsFloatsExactly) {
    // Every float written in shortest form must read back to the same bits.
    Sample s;
    // Walks the bit patterns of positive floats from the smallest subnormal up to just below
    // 0x7f800000, which is infinity. The step gives 323 patterns spread over the exponents, and
    // with the negated values 646 floats.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00654321u) {
        float f;
        static_assert(sizeof f == sizeof bits);
        // Copying the bytes turns the pattern into a float without the undefined behaviour of a
        // pointer cast.
        std::memcpy(&f, &bits, sizeof f);
        s.ratios.push_back(f);
        s.ratios.push_back(-f);
    }
    const auto back = ReadRecord<Sample>(WriteRecord(s));
    ASSERT_TRUE(back.has_value());
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the length
    // of the first.
    ASSERT_EQ(back->ratios.size(), s.ratios.size());
    for (std::size_t i = 0; i < s.ratios.size(); ++i)
        EXPECT_EQ(std::memcmp(&back->ratios[i], &s.ratios[i], sizeof(float)), 0) << s.ratios[i];
}

// The written form.

TEST(RecordJsonWrite, MembersInDeclarationOrderWithoutSpaces) {
    Sample s;
    s.text = "t";
    s.number = -7;
    s.ratio = 2.5f;
    s.inner.name = "n";
    s.inners = {{"a", 1}};
    // An absent string inside a list is written as null, since leaving it out would shift the
    // entries after it. The absent member maybe is left out of the object altogether.
    s.maybes = {std::nullopt};
    EXPECT_EQ(WriteRecord(s),
              R"({"text":"t","number":-7,"ratio":2.5,"flag":false,"inner":{"name":"n","count":0},)"
              R"("inners":[{"name":"a","count":1}],"words":[],"numbers":[],"ratios":[],"flags":[],)"
              R"("maybes":[null],"grid":[]})");
}

TEST(RecordJsonWrite, OptionalStringIsLeftOutOnlyWhenAbsent) {
    Sample s;
    EXPECT_EQ(WriteRecord(s).find("\"maybe\""), std::string::npos);
    s.maybe = "";
    // The neighbours are part of the search, so this also checks that maybe sits between text and
    // number.
    EXPECT_NE(WriteRecord(s).find(R"("text":"","maybe":"","number")"), std::string::npos);
}

// A value for Sample's ratio and the exact characters expected for it.
struct FloatCase {
    float value;
    const char* written;
};

class RecordJsonFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RecordJsonFloat, WritesShortestForm) {
    Sample s;
    s.ratio = GetParam().value;
    const std::string json = WriteRecord(s);
    // The comma after the number is part of the search: without it, "0.1" would also be found at
    // the start of "0.10000000149".
    EXPECT_NE(json.find(std::string("\"ratio\":") + GetParam().written + ","), std::string::npos) << json;
}

// Negative zero keeps its sign as "-0.0", while plain zero and one have no fraction. Exponents
// carry a sign and at least two digits. JSON has no form for infinity or NaN, so both are written
// as 0 and do not survive a round trip.
INSTANTIATE_TEST_SUITE_P(Values, RecordJsonFloat,
                         ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{1.0f, "1"}, FloatCase{0.0f, "0"},
                                           FloatCase{-0.5f, "-0.5"}, FloatCase{-0.0f, "-0.0"},
                                           FloatCase{3.4028235e38f, "3.4028235e+38"}, FloatCase{0.3f, "0.3"},
                                           FloatCase{1.5e-7f, "1.5e-07"}, FloatCase{1e20f, "1e+20"},
                                           FloatCase{16777216.0f, "16777216"},
                                           FloatCase{std::numeric_limits<float>::infinity(), "0"},
                                           FloatCase{std::numeric_limits<float>::quiet_NaN(), "0"}));

// Raw bytes and the complete JSON literal for them, including the surrounding quotes.
struct EscapeCase {
    std::string text;
    std::string literal;
};

class RecordJsonEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RecordJsonEscape, WritesStringLiteral) {
    std::string out;
    AppendJsonString(out, GetParam().text);
    EXPECT_EQ(out, GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordJsonEscape,
    ::testing::Values(EscapeCase{"", R"("")"}, EscapeCase{"plain", R"("plain")"},
                      EscapeCase{"say \"hi\"", R"("say \"hi\"")"}, EscapeCase{"a\\b", R"("a\\b")"},
                      EscapeCase{"줄\n바꿈\r\t", R"("줄\n바꿈\r\t")"}, EscapeCase{"\b\f", R"("\b\f")"},
                      EscapeCase{std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
                      EscapeCase{"/\x7f", "\"/\x7f\""},
                      EscapeCase{"세라 \xF0\x9F\x98\x80", "\"세라 \xF0\x9F\x98\x80\""},
                      // Broken UTF-8 would make the record unreadable: each bad byte becomes U+FFFD.
                      EscapeCase{"a\xff"
                                 "b",
                                 "\"a\xEF\xBF\xBD"
                                 "b\""},
                      EscapeCase{"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
                      EscapeCase{"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                      EscapeCase{"끝\xEB\x82", "\"끝\xEF\xBF\xBD\xEF\xBF\xBD\""}));

// Reading members that are missing, of the wrong type or out of range.

TEST_F(LogFixture, MissingMembersLeaveZeroValues) {
    // The "text" inside the unknown object must not reach the member of that name in the outer
    // record, and unknown members are skipped without a warning.
    const auto read = ReadRecord<Sample>(R"({"unknown":{"text":"x"},"other":[1,2]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, Sample{});
    EXPECT_FALSE(read->maybe.has_value());
    EXPECT_TRUE(log.lines.empty());
}

// One text and the whole record it should give. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct MemberCase {
    const char* name;
    std::string json;
    Sample expected;
};

// Starts from a default Sample, so a case states only the members that were read and all others
// are checked to be untouched. The parameter is a plain function pointer, so the lambdas passed in
// cannot capture.
Sample Expect(void (*edit)(Sample&)) {
    Sample s;
    edit(s);
    return s;
}

class RecordJsonMember : public LogFixture, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(RecordJsonMember, ReadsAsExpected) {
    const auto read = ReadRecord<Sample>(GetParam().json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GetParam().expected);
    EXPECT_EQ(read->maybe, GetParam().expected.maybe);
}

// Every wrong-typed member is dropped while its neighbours are still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonMember,
    ::testing::Values(
        MemberCase{"StringGivenNumber", R"({"text":5,"number":3})", Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"NullString", R"({"text":null,"maybe":null,"number":3})",
                   Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"EmptyOptional", R"({"maybe":""})", Expect([](Sample& s) { s.maybe = ""; })},
        MemberCase{"OptionalGivenNumber", R"({"maybe":1,"number":3})",
                   Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"IntGivenString", R"({"number":"5","flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"IntGivenFraction", R"({"number":1.5,"flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"IntGivenWholeDouble", R"({"number":10.0})", Expect([](Sample& s) { s.number = 10; })},
        MemberCase{"IntMax", R"({"number":2147483647})", Expect([](Sample& s) { s.number = 2147483647; })},
        MemberCase{"IntMin", R"({"number":-2147483648})",
                   Expect([](Sample& s) { s.number = std::numeric_limits<std::int32_t>::min(); })},
        MemberCase{"IntAboveRange", R"({"number":2147483648,"flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"IntBelowRange", R"({"number":-2147483649,"flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"IntUnsignedHuge", R"({"number":18446744073709551615,"flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"IntHugeDouble", R"({"number":1e300,"flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"FloatGivenInt", R"({"ratio":3})", Expect([](Sample& s) { s.ratio = 3.0f; })},
        MemberCase{"FloatGivenString", R"({"ratio":"0.5","flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"FloatOutOfRange", R"({"ratio":1e39,"flag":true})",
                   Expect([](Sample& s) { s.flag = true; })},
        MemberCase{"BoolGivenNumber", R"({"flag":1,"number":3})", Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"RecordGivenArray", R"({"inner":[{"name":"x"}],"number":3})",
                   Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"ListGivenObject", R"({"inners":{"name":"x"},"number":3})",
                   Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"ListGivenNull", R"({"words":null,"number":3})", Expect([](Sample& s) { s.number = 3; })},
        MemberCase{"NestedWrongTypes", R"({"inner":{"name":7,"count":4}})",
                   Expect([](Sample& s) { s.inner.count = 4; })},
        MemberCase{"OutOfOrder", R"({"flag":true,"inner":{"count":2,"name":"b"},"text":"a"})",
                   Expect([](Sample& s) {
                       // The text lists the members in another order than Fields does, both in the
                       // outer record and in the nested one.
                       s.flag = true;
                       s.inner = {"b", 2};
                       s.text = "a";
                   })},
        MemberCase{"RepeatedMemberLastWins", R"({"number":1,"number":2})",
                   Expect([](Sample& s) { s.number = 2; })},
        MemberCase{"NamesAreCaseSensitive", R"({"Number":1,"TEXT":"x"})", Expect([](Sample&) {})},
        MemberCase{"EscapedText", R"({"text":"\uc138\ub77c\n\"\u0000\ud83d\ude00"})",
                   Expect([](Sample& s) { s.text = std::string("세라\n\"\0\xF0\x9F\x98\x80", 13); })},
        MemberCase{"ListOfOptionals", R"({"maybes":[null,"",3,"a"]})", Expect([](Sample& s) {
                       // Four entries give three: null is a valid absent string and keeps its
                       // place, while the number 3 is dropped.
                       s.maybes = {std::nullopt, std::string(""), std::string("a")};
                   })}),
    [](const ::testing::TestParamInfo<MemberCase>& param) { return std::string(param.param.name); });

// A list with entries of the wrong type, the record that remains, and the list name and count
// expected in the warning.
struct SkipCase {
    const char* name;
    std::string json;
    Sample expected;
    const char* member;
    int skipped;
};

class RecordJsonSkip : public LogFixture, public ::testing::WithParamInterface<SkipCase> {};

// Entries that fit keep their order and close up over the skipped ones. The warning comes once for
// the list with a total, so a list of eight wrong entries still logs one line.
TEST_P(RecordJsonSkip, SkipsWrongEntriesAndNamesTheList) {
    const auto read = ReadRecord<Sample>(GetParam().json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GetParam().expected);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].message, std::string("[JSON] 목록 ") + GetParam().member +
                                        "에서 형식이 맞지 않는 항목 " + std::to_string(GetParam().skipped) +
                                        "개를 건너뜀");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonSkip,
    ::testing::Values(SkipCase{"RecordsAmongOthers", R"({"inners":[1,{"name":"a"},"x",null,[],{"count":2}]})",
                               Expect([](Sample& s) {
                                   // Of the six entries only the two objects are records. The 1,
                                   // "x", null and [] make the four skipped, and the member each
                                   // object lacks stays at its zero value.
                                   s.inners = {{"a", 0}, {"", 2}};
                               }),
                               "inners", 4},
                      SkipCase{"Strings", R"({"words":["a",1,true,"b"]})", Expect([](Sample& s) {
                                   s.words = {"a", "b"};
                               }),
                               "words", 2},
                      SkipCase{"Ints", R"({"numbers":[1,2.5,"3",4,99999999999]})", Expect([](Sample& s) {
                                   // 2.5 has a fraction, "3" is a string and 99999999999 does not
                                   // fit in 32 bits, which makes three skipped.
                                   s.numbers = {1, 4};
                               }),
                               "numbers", 3},
                      SkipCase{"NestedLists", R"({"grid":[[1],5,[2]]})", Expect([](Sample& s) {
                                   // The 5 is not a list, so it is skipped as an entry of grid,
                                   // and the warning names grid although the inner lists hold the
                                   // numbers.
                                   s.grid = {{1}, {2}};
                               }),
                               "grid", 1},
                      SkipCase{"OnlyWrongEntries", R"({"inners":[1,2,3,4,5,6,7,8]})", Sample{}, "inners", 8}),
    [](const ::testing::TestParamInfo<SkipCase>& param) { return std::string(param.param.name); });

// Texts that are not a record.

struct BadTextCase {
    const char* name;
    // A std::string and not a C string, because the NulByte case ends in a NUL that has to reach
    // the parser: ten bytes of valid JSON plus that one.
    std::string json;
    const char* reason;  // start of the warning
};

class RecordJsonBadText : public LogFixture, public ::testing::WithParamInterface<BadTextCase> {};

// Unlike a wrong member, a fault in the text or a top level that is no object yields no record at
// all, not even the members before the fault.
TEST_P(RecordJsonBadText, GivesNothingAndOneWarning) {
    EXPECT_FALSE(ReadRecord<Sample>(GetParam().json).has_value());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Details after the prefix may change without breaking it.
    EXPECT_EQ(log.lines[0].message.rfind(GetParam().reason, 0), 0u) << log.lines[0].message;
    // The parser is left fit for the next text.
    EXPECT_EQ(ReadRecord<Inner>(R"({"name":"ok","count":1})"), (Inner{"ok", 1}));
}

// The two ways a whole text is refused: it is not valid JSON, or it is valid JSON whose outermost
// value is not an object.
constexpr const char* Unreadable = "[JSON] 읽을 수 없는 텍스트: ";
constexpr const char* NotObject = "[JSON] 최상위 값이 객체가 아님";

// Builds the deep and the very large texts. Reserving the full size first avoids repeated copying
// while they grow.
std::string Repeat(std::string_view part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) out.append(part);
    return out;
}

// DeepArraysClosed and DeepObjects are balanced, so depth alone makes them unreadable. The arrays
// are reported that way and not as a non-object, because the parser gives up before the top-level
// type matters. TooDeepForRecords nests 602 levels under a name Sample does not have, so the limit
// also holds for members that would be skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonBadText,
    ::testing::Values(
        BadTextCase{"Empty", "", Unreadable}, BadTextCase{"Spaces", "  \n ", Unreadable},
        BadTextCase{"Array", "[]", NotObject}, BadTextCase{"Number", "12", NotObject},
        BadTextCase{"String", R"("{}")", NotObject}, BadTextCase{"Null", "null", NotObject},
        BadTextCase{"Unclosed", R"({"text":"a")", Unreadable},
        BadTextCase{"MissingValue", R"({"text":})", Unreadable},
        BadTextCase{"TrailingComma", R"({"text":"a",})", Unreadable},
        BadTextCase{"TrailingText", R"({} {})", Unreadable},
        BadTextCase{"SingleQuotes", R"({'text':'a'})", Unreadable},
        BadTextCase{"RawControlInString", "{\"text\":\"a\nb\"}", Unreadable},
        BadTextCase{"LoneSurrogate", R"({"text":"\ud800"})", Unreadable},
        BadTextCase{"InvalidUtf8InString", "{\"text\":\"\xff\xfe\"}", Unreadable},
        BadTextCase{"InvalidUtf8InName", "{\"te\xC0\xAFxt\":1}", Unreadable},
        BadTextCase{"TruncatedUtf8", "{\"text\":\"\xEC\x84\"}", Unreadable},
        BadTextCase{"NulByte", std::string("{\"text\":1}\0", 11), Unreadable},
        BadTextCase{"DeepArrays", Repeat("[", 100000), Unreadable},
        BadTextCase{"DeepArraysClosed", Repeat("[", 100000) + Repeat("]", 100000), Unreadable},
        BadTextCase{"DeepObjects", "{" + Repeat(R"("inner":{)", 100000) + Repeat("}", 100001), Unreadable},
        BadTextCase{"TooDeepForRecords",
                    R"({"children":)" + Repeat(R"([{"children":)", 300) + "[]" + Repeat("}]", 300) + "}",
                    Unreadable}),
    [](const ::testing::TestParamInfo<BadTextCase>& param) { return std::string(param.param.name); });

// The accepted side of the depth limit. Each of the 100 steps opens an array and an object, so
// with the outermost object and the innermost empty array the text nests 202 levels.
TEST_F(LogFixture, DeepButAllowedNestingReads) {
    const std::string json =
        R"({"children":)" + Repeat(R"([{"children":)", 100) + "[]" + Repeat("}]", 100) + "}";
    const auto tree = ReadRecord<Tree>(json);
    ASSERT_TRUE(tree.has_value());
    int depth = 0;
    // Follows the first child down until a node has none, counting the steps from the root.
    for (const Tree* t = &*tree; !t->children.empty(); t = &t->children[0]) ++depth;
    EXPECT_EQ(depth, 100);
    EXPECT_EQ(WriteRecord(*tree), json);
}

TEST_F(LogFixture, HugeStringSurvivesAndParserRecovers) {
    // Larger than the parser keeps buffers for, so the parser is renewed afterwards.
    Sample s;
    // One part is 9 bytes, so the string is 54 MiB. Written, the quote, the backslash and the line
    // break take two bytes each, which makes 12 bytes a part and 72 MiB, above the 64 MiB checked
    // below. A shorter text would no longer reach the case this test is for.
    s.text = Repeat("세라\"\\\n", 6u * 1024u * 1024u);
    s.words = {"끝"};
    const std::string json = WriteRecord(s);
    ASSERT_GT(json.size(), 64u * 1024u * 1024u);
    const auto back = ReadRecord<Sample>(json);
    ASSERT_TRUE(back.has_value());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 54 MiB.
    EXPECT_TRUE(back->text == s.text);
    EXPECT_EQ(back->words, s.words);
    // A small read right after the huge one shows that the parser still works. The missing count
    // stays 0.
    EXPECT_EQ(ReadRecord<Inner>(R"({"name":"next"})"), (Inner{"next", 0}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LogFixture, ReadsFromViewWithoutPaddingOrTerminator) {
    // The text ends right before bytes that must not be read as part of it.
    const std::string buffer = R"({"text":"a","number":5}{"garbage")";
    // The first object is exactly 23 bytes long. Reading one byte further would meet the next
    // brace, and text after the object makes the whole read fail, as in the TrailingText case.
    const auto read = ReadRecord<Sample>(std::string_view(buffer).substr(0, 23));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, "a");
    EXPECT_EQ(read->number, 5);
}

}  // namespace
}  // namespace Cubiclove
