// Story loading speed: a large generated story, raw simdjson parsing against parsing into records + index.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RecordJson.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

// Measures story loading against plain JSON parsing: one benchmark has simdjson parse the text and
// nothing more, the other runs StoryLoader::Parse, which also fills the records and the index.
// MakeStoryText fills a StoryData of 50000 nodes from the fixed word lists and writes it out with
// WriteRecord; StoryText keeps that text for both benchmarks and is first called ahead of their
// timed loops. The random choices all draw from one Dice in program order, so adding, dropping or
// moving a draw changes the text after it, and timings stop being comparable with earlier runs.
constexpr int NodeCount = 50000;

// A small fixed generator, so every run parses the same bytes.
class Dice {
public:
    // The multiplication wraps at 64 bits, which unsigned arithmetic defines. The shift keeps the
    // top 31 bits, because the low bits of such a generator repeat after short periods.
    std::uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

private:
    std::uint64_t state = 0x5EED;
};

// The quoted phrase needs escapes in JSON and the Korean text takes several bytes a character, so
// the parsers meet more than plain ASCII.
const std::vector<std::string> Phrases = {
    "선배, 오늘도 야근이에요?",        "커피 한 잔 하실래요?",
    "회의 자료는 제가 정리해 둘게요.", "그 보고서, 벌써 끝내셨어요?",
    "점심은 뭐 드실 거예요?",          "부장님이 찾으시던데요.",
    "저, 사실 할 말이 있어요…",        "칸막이 너머로 웃음소리가 들린다.",
    "창밖에는 비가 내리고 있다.",      "모니터 불빛만이 사무실을 비춘다.",
    "주말에 시간 있으세요?",           "이번 분기 실적이 좋네요!",
    "\"괜찮아요\"라고 말하며 웃었다.", "타자 소리가 규칙적으로 이어진다.",
    "오늘따라 퇴근길이 길게 느껴진다."};
const std::vector<std::string> Speakers = {"세라", "초아", "부장", "", "동기"};
const std::vector<std::string> Emotions = {"normal", "happy", "sad", "angry", "shy", "surprised"};
const std::vector<std::string> Backgrounds = {"office_day", "office_night", "cafe",
                                              "rooftop",    "street_rain",  ""};
const std::vector<std::string> Heroines = {"세라", "초아"};
const std::vector<std::string> Hooks = {"buyItem", "giveItem", "setFlag", "dayEnd", "night", "weekendDate"};

// Joins two to four phrases; about one join in four is a line break, which JSON has to write as an
// escape.
std::string Line(Dice& dice) {
    std::string text;
    const int parts = 2 + dice.Below(3);
    for (int i = 0; i < parts; ++i) {
        if (i > 0) text += dice.OneIn(4) ? "\n" : " ";
        text += Phrases[static_cast<std::size_t>(dice.Below(static_cast<int>(Phrases.size())))];
    }
    return text;
}

template <class T>
const T& Pick(Dice& dice, const std::vector<T>& from) {
    return from[static_cast<std::size_t>(dice.Below(static_cast<int>(from.size())))];
}

// Gives zero to two entries of -10 to 10, and both may name the same heroine. The braces fix the
// order of the two draws, heroine first; function arguments would leave it to the compiler and
// could change the text.
std::vector<AffinityDelta> Deltas(Dice& dice) {
    std::vector<AffinityDelta> deltas;
    const int n = dice.Below(3);
    for (int i = 0; i < n; ++i) deltas.push_back({Pick(dice, Heroines), dice.Below(21) - 10});
    return deltas;
}

// Node 1234 becomes "day3_node1234", as 1234 / 500 + 1 is 3. The node's number is part of the key,
// so no two keys are equal, and the index count checked in BM_StoryParseAndIndex relies on that.
std::string NodeKey(int i) {
    return "day" + std::to_string(i / 500 + 1) + "_node" + std::to_string(i);
}

std::string MakeStoryText() {
    Dice dice;
    StoryData story;
    story.id = "bench_story";
    story.startNode = NodeKey(0);
    story.nodeList.reserve(NodeCount);
    for (int i = 0; i < NodeCount; ++i) {
        DialogueNode& node = story.nodeList.emplace_back();
        node.key = NodeKey(i);
        node.text = Line(dice);
        node.speaker = Pick(dice, Speakers);
        if (!node.speaker.empty()) node.emotion = Pick(dice, Emotions);
        if (dice.OneIn(8)) node.background = Pick(dice, Backgrounds);
        // The last node leads back to the first, (49999 + 1) % 50000 being 0, so every next names
        // a node that exists.
        node.next = NodeKey((i + 1) % NodeCount);
        // Only the first node of each 500 carries the day: node 500 gets day 2, and the last label
        // is day 100.
        if (i % 500 == 0) {
            node.dayLabel = std::to_string(i / 500 + 1) + "일차";
            node.day = i / 500 + 1;
        }
        if (dice.OneIn(6)) {
            const int count = 2 + dice.Below(2);
            for (int c = 0; c < count; ++c) {
                Choice& choice = node.choices.emplace_back();
                choice.text = Pick(dice, Phrases);
                choice.next = NodeKey(dice.Below(NodeCount));
                choice.affinityDelta = Deltas(dice);
                choice.jealousyDelta = Deltas(dice);
                if (dice.OneIn(3)) choice.distanceDelta = Deltas(dice);
                // A cost of 1000 to 50000 in whole thousands, stored as a negative change.
                if (dice.OneIn(4)) choice.moneyDelta = -1000 * (1 + dice.Below(50));
                if (dice.OneIn(5)) {
                    choice.hook = Pick(dice, Hooks);
                    choice.hookArg = "arg" + std::to_string(dice.Below(100));
                }
                if (dice.OneIn(7)) choice.requiresItem = "flower";
                choice.gag = dice.OneIn(10);
            }
        }
        // Five of the twelve outcomes give the node a check, each with its own set of fields; the
        // other seven leave it plain.
        switch (dice.Below(12)) {
            case 0:
                node.affinityCheck = Pick(dice, Heroines);
                node.affinityMin = dice.Below(100);
                node.nextIfFail = NodeKey(dice.Below(NodeCount));
                break;
            case 1:
                node.jealousyCheck = Pick(dice, Heroines);
                node.jealousyMax = dice.Below(100);
                node.nextIfPass = NodeKey(dice.Below(NodeCount));
                node.nextIfFail = NodeKey(dice.Below(NodeCount));
                break;
            case 2:
                node.itemCheck = "ring";
                node.nextIfPass = NodeKey(dice.Below(NodeCount));
                break;
            case 3:
                node.flagCheck = "route";
                node.flagMin = 1;
                node.flagMax = dice.Below(3);
                node.nextIfPass = NodeKey(dice.Below(NodeCount));
                break;
            case 4:
                node.distanceCheck = Pick(dice, Heroines);
                node.distanceMax = dice.Below(50);
                node.nextIfFail = "";
                break;
            default:
                break;
        }
        if (dice.OneIn(40)) node.cgKey = "cg_" + std::to_string(dice.Below(30));
        node.cgClose = dice.OneIn(40);
        node.hideCharacter = dice.OneIn(30);
        // Quarters from 0.25 to 2.0 are exact in a float, so they are written as short numbers
        // without rounding noise.
        if (dice.OneIn(20)) node.fadeOut = 0.25f * static_cast<float>(1 + dice.Below(8));
        if (dice.OneIn(25)) {
            node.hook = Pick(dice, Hooks);
            node.hookArg = "arg" + std::to_string(dice.Below(100));
        }
    }
    return WriteRecord(story);
}

const std::string& StoryText() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls cost next to nothing.
    static const std::string text = MakeStoryText();
    return text;
}

void BM_RawSimdjsonParse(benchmark::State& state) {
    // simdjson reads a little past the end of its input and needs spare bytes there. The padded
    // copy is made once, before the loop, so the copying is not timed.
    const simdjson::padded_string padded(StoryText());
    // One parser serves all iterations and keeps its buffers, so the loop times parsing rather
    // than allocation. A parsed root belongs to the parser and is valid only until its next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) {
            state.SkipWithError("simdjson could not parse the story");
            // The benchmark library needs the loop left right after an error is reported, hence
            // the break.
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(StoryText().size()));
    state.counters["bytes"] = static_cast<double>(StoryText().size());
}
BENCHMARK(BM_RawSimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_StoryParseAndIndex(benchmark::State& state) {
    const std::string& text = StoryText();
    for (auto _ : state) {
        std::shared_ptr<StoryData> story = StoryLoader::Parse(text, "bench.json");
        // All keys differ, so a whole load indexes exactly NodeCount nodes; a smaller index would
        // make the time look better than it is.
        if (!story || story->nodes.size() != static_cast<std::size_t>(NodeCount)) {
            state.SkipWithError("the story did not load whole");
            break;
        }
        benchmark::DoNotOptimize(story.get());
        // Freeing the story is not part of loading it.
        state.PauseTiming();
        // Released by hand here because the pointer would otherwise free the story at the closing
        // brace, after the clock is running again.
        story.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_StoryParseAndIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Cubiclove
