// Building the story's edges and groups and writing them as dot or Mermaid.
#include "story/StoryGraphFormat.hpp"

#include <map>
#include <set>

#include "state/EndingManager.hpp"
#include "story/HookTable.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLint.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {
namespace {

// Turns a loaded story into a directed graph and prints it as dot or Mermaid text. WriteStoryGraph
// sorts the nodes into groups, has StoryGraphEdges collect the links between them, and passes both
// to a Writer that prints the groups first and the edges after them. Groups and edges skip the
// same nodes, those with an empty key and those their key does not find, so a key stands for one
// vertex. Branch conditions are worded in one place, and the same wording appears in the vertex
// labels and on the pass and fail edges.
std::string CheckText(const DialogueNode& node) {
    // A node may fill in several check fields; the one named here is the one described.
    const std::string field = EffectiveCheckField(node);
    if (field == "affinityCheck")
        return "affinity " + node.affinityCheck + " >= " + std::to_string(node.affinityMin);
    if (field == "jealousyCheck")
        return "jealousy " + node.jealousyCheck + " <= " + std::to_string(node.jealousyMax);
    if (field == "itemCheck") return "owns " + node.itemCheck;
    if (field == "distanceCheck")
        return "distance " + node.distanceCheck + " <= " + std::to_string(node.distanceMax);
    // A flagMax of 0 means no upper bound: flagMin 2 with flagMax 0 reads ">= 2", while 1 with 3
    // reads "1..3".
    if (field == "flagCheck")
        return "flag " + node.flagCheck +
               (node.flagMax == 0 ? " >= " + std::to_string(node.flagMin)
                                  : " " + std::to_string(node.flagMin) + ".." + std::to_string(node.flagMax));
    // Callers take the empty text as "no check" and leave out the label line or the branch edges.
    return {};
}

// The nodes that play in each group: DAY n of the main story, the composed scenes, the rest.
struct Groups {
    // Printing order, kept apart from members because that map sorts by text and would put DAY 10
    // before DAY 2.
    std::vector<std::string> names;
    // The pointers lead into story.nodeList, so the story must stay alive and unchanged while the
    // groups are in use.
    std::map<std::string, std::vector<const DialogueNode*>> members;
};

// Puts each usable node into exactly one group. The names are listed up front from the walk, so a
// group may end up without members; the writers skip those.
Groups GroupNodes(const StoryData& story, const StoryVocabulary& vocabulary, const DayWalk& walk) {
    const auto dates = Reach(story, DateSceneKeys(vocabulary));
    const auto nights = Reach(story, NightSceneKeys(story));
    const auto endings = Reach(story, EndingRoots(story, vocabulary));
    Groups groups;
    std::set<int> days;
    for (const auto& [key, day] : walk.dayOf) days.insert(day);
    // The spelling must match the one used for members below, or the writers would not find the
    // group.
    for (int day : days) groups.names.push_back(day > 0 ? "DAY " + std::to_string(day) : "before DAY 1");
    for (const char* name : {"dates", "nights", "endings", "elsewhere"}) groups.names.emplace_back(name);
    for (const auto& node : story.nodeList) {
        // Of several nodes sharing a key, only the one Find returns is kept; the others would
        // print the same vertex again.
        if (node.key.empty() || story.Find(node.key) != &node) continue;
        // The composed scenes first: the main story leads into the endings by their next.
        std::string group = "elsewhere";
        // The first match wins: a node reached from both an ending and a date scene counts as an
        // ending, and a day is looked up only when no composed scene reaches the node.
        if (endings.count(node.key))
            group = "endings";
        else if (dates.count(node.key))
            group = "dates";
        else if (nights.count(node.key))
            group = "nights";
        else if (auto at = walk.dayOf.find(node.key); at != walk.dayOf.end())
            group = at->second > 0 ? "DAY " + std::to_string(at->second) : "before DAY 1";
        groups.members[group].push_back(&node);
    }
    return groups;
}

// Quotes and backslashes get a backslash in front, since dot reads both specially inside a string.
// A real line break becomes the two characters \n, which dot shows as a new line.
std::string DotQuote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out + "\"";
}

// Mermaid takes an entity for a quote inside a label and a tag for a line break; a backslash
// passes through as it is.
std::string MermaidQuote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += "#quot;";
        else if (c == '\n')
            out += "<br/>";
        else if (c != '\r')
            out += c;
    }
    return out + "\"";
}

// Returns raw text; the caller must still quote it, which also turns the line breaks into the form
// its output needs.
std::string VertexLabel(const DialogueNode& node, const char* lineBreak) {
    std::string label = node.key;
    if (!node.hook.empty())
        label += lineBreak + ("hook " + node.hook) + (node.hookArg.empty() ? "" : " " + node.hookArg);
    const std::string check = CheckText(node);
    if (!check.empty()) label += lineBreak + ("check " + check);
    return label;
}

// Holds references only, so the story, groups and edges must outlive it.
struct Writer {
    const StoryData& story;
    const Groups& groups;
    const std::vector<StoryGraphEdge>& edges;

    std::string Dot() const {
        std::string out =
            "digraph story {\n  rankdir=TB;\n  node [shape=box, fontname=\"NanumGothic\"];\n"
            "  edge [fontname=\"NanumGothic\"];\n";
        // Counts printed groups only, so skipping an empty one leaves no gap in the numbers.
        int index = 0;
        for (const auto& name : groups.names) {
            const auto at = groups.members.find(name);
            if (at == groups.members.end()) continue;
            // Graphviz draws a frame around a subgraph only when its name begins with "cluster".
            out +=
                "  subgraph cluster_" + std::to_string(index++) + " {\n    label=" + DotQuote(name) + ";\n";
            for (const DialogueNode* node : at->second) {
                out += "    " + DotQuote(node->key) + " [label=" + DotQuote(VertexLabel(*node, "\n"));
                // The first match decides the look: a node with both a hook and a check looks like
                // a hook, and its check still shows in the label.
                if (WaitsOnEntry(*node))
                    out += ", shape=hexagon, style=filled, fillcolor=\"#f7c6d3\"";
                else if (!node->hook.empty())
                    out += ", style=\"rounded,filled\", fillcolor=\"#fde9c4\"";
                else if (!EffectiveCheck(*node).empty())
                    out += ", shape=diamond";
                out += "];\n";
            }
            out += "  }\n";
        }
        // Edges come after the clusters, so each vertex has already been placed in its group when
        // an edge names it.
        for (const auto& edge : edges) {
            out += "  " + DotQuote(edge.from) + " -> " + DotQuote(edge.to);
            std::string attributes;
            if (!edge.label.empty()) attributes = "label=" + DotQuote(edge.label);
            // An edge has one kind, so at most one style is added; the comma is needed only after
            // a label.
            if (edge.kind == StoryGraphEdge::Kind::Hook)
                attributes += std::string(attributes.empty() ? "" : ", ") + "style=dashed";
            if (edge.kind == StoryGraphEdge::Kind::Fail)
                attributes += std::string(attributes.empty() ? "" : ", ") + "style=dotted";
            if (!attributes.empty()) out += " [" + attributes + "]";
            out += ";\n";
        }
        return out + "}\n";
    }

    std::string Mermaid() const {
        // Mermaid ids are kept plain: n0, n1 .. in file order; the key is the label.
        std::map<std::string, std::string> id;
        // Numbers are positions in nodeList, so an empty key leaves a gap: keys a, empty, b give
        // n0 and n2. For a repeated key, emplace keeps the first number.
        for (std::size_t i = 0; i < story.nodeList.size(); ++i) {
            const auto& key = story.nodeList[i].key;
            if (!key.empty()) id.emplace(key, "n" + std::to_string(i));
        }
        std::string out = "flowchart TB\n";
        int index = 0;
        for (const auto& name : groups.names) {
            const auto at = groups.members.find(name);
            if (at == groups.members.end()) continue;
            out += "  subgraph g" + std::to_string(index++) + " [" + MermaidQuote(name) + "]\n";
            for (const DialogueNode* node : at->second) {
                const std::string label = MermaidQuote(VertexLabel(*node, "\n"));
                // at() throws for an unknown key; grouped nodes have non-empty keys from nodeList,
                // so each has an id.
                const std::string& v = id.at(node->key);
                // Double brackets draw a hook, braces a check and single brackets a plain node;
                // the ::: names are the classes defined at the end of the output.
                if (!node->hook.empty())
                    out +=
                        "    " + v + "[[" + label + "]]:::" + (WaitsOnEntry(*node) ? "waits" : "hook") + "\n";
                else if (!EffectiveCheck(*node).empty())
                    out += "    " + v + "{" + label + "}:::check\n";
                else
                    out += "    " + v + "[" + label + "]\n";
            }
            out += "  end\n";
        }
        for (const auto& edge : edges) {
            // Hook and fail edges share the dotted arrow here; their labels tell them apart.
            const char* arrow = edge.kind == StoryGraphEdge::Kind::Hook   ? " -.->"
                                : edge.kind == StoryGraphEdge::Kind::Fail ? " -.->"
                                                                          : " -->";
            out += "  " + id.at(edge.from) + arrow;
            if (!edge.label.empty()) out += "|" + MermaidQuote(edge.label) + "|";
            out += " " + id.at(edge.to) + "\n";
        }
        out += "  classDef waits fill:#f7c6d3\n  classDef hook fill:#fde9c4\n  classDef check fill:#d6e4f7\n";
        return out;
    }
};

}  // namespace

std::vector<StoryGraphEdge> StoryGraphEdges(const StoryData& story, const StoryVocabulary& vocabulary) {
    std::vector<StoryGraphEdge> edges;
    const DayWalk walk = WalkDays(story);
    const auto add = [&](const DialogueNode& from, const std::string& to, StoryGraphEdge::Kind kind,
                         std::string label) {
        // Dropping unknown targets here is what lets the Mermaid writer look up both ends of an
        // edge without a test.
        if (story.Find(to)) edges.push_back({from.key, to, kind, std::move(label)});
    };
    for (const auto& node : story.nodeList) {
        if (node.key.empty() || story.Find(node.key) != &node) continue;
        const std::string check = CheckText(node);
        if (!check.empty()) {
            // Each target is optional, so a check may give one edge, two or none.
            if (node.nextIfPass) add(node, *node.nextIfPass, StoryGraphEdge::Kind::Pass, check + " pass");
            if (node.nextIfFail) add(node, *node.nextIfFail, StoryGraphEdge::Kind::Fail, check + " fail");
        }
        // Where a waiting hook hands the story: the scenes the game composes for it.
        if (node.hook == "date") {
            for (const auto& key : DateSceneKeys(vocabulary))
                add(node, key, StoryGraphEdge::Kind::Hook, "date");
        } else if (node.hook == "night") {
            const auto at = walk.dayOf.find(node.key);
            for (const char* who : {"sera", "choa"}) {
                const std::string prefix = std::string("night_") + who;
                // On DAY 3 this tries night_sera_d3 and, if the story lacks it, night_sera_msg;
                // the same goes for choa.
                std::string key = at == walk.dayOf.end() ? "" : prefix + "_d" + std::to_string(at->second);
                if (!story.Find(key)) key = prefix + "_msg";
                add(node, key, StoryGraphEdge::Kind::Hook, "night");
            }
        } else if (node.hook == "ending") {
            // An ending whose node the story lacks plays the normal ending.
            std::set<std::string> added;
            // Taken by copy because a missing ending is replaced by the fallback.
            for (auto key : EndingNodeKeys(vocabulary)) {
                if (!story.Find(key)) key = EndingManager::FallbackNode;
                // Several missing endings share the fallback node; the set keeps them to one edge.
                if (added.insert(key).second) add(node, key, StoryGraphEdge::Kind::Hook, "ending");
            }
        }
        // Such a node leaves by its branch edges alone, so its choices and next get none.
        if (BranchesAlways(node)) continue;
        // Choices replace next: a node that has them gets no edge for its next.
        if (!node.choices.empty()) {
            for (const Choice& choice : node.choices)
                add(node, choice.next, StoryGraphEdge::Kind::Choice, choice.text);
            continue;
        }
        if (node.next.empty()) continue;
        // A waiting hook moves on to next once it is done, so the edge is drawn as a hook edge,
        // labelled "after date" for a date.
        if (WaitsOnEntry(node))
            add(node, node.next, StoryGraphEdge::Kind::Hook, "after " + node.hook);
        else
            add(node, node.next, StoryGraphEdge::Kind::Next, {});
    }
    return edges;
}

// The day walk made here serves the grouping; StoryGraphEdges makes its own, so it can also be
// called alone.
std::string WriteStoryGraph(const StoryData& story, const StoryVocabulary& vocabulary, GraphFormat format) {
    const DayWalk walk = WalkDays(story);
    const Groups groups = GroupNodes(story, vocabulary, walk);
    const std::vector<StoryGraphEdge> edges = StoryGraphEdges(story, vocabulary);
    const Writer writer{story, groups, edges};
    return format == GraphFormat::Dot ? writer.Dot() : writer.Mermaid();
}

}  // namespace Cubiclove
