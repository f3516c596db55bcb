// The story as a graph for an author to look at: one vertex a node, grouped by day, an edge per next,
// choice, branch outcome and hook continuation, written as Graphviz dot or Mermaid.
#pragma once

#include <string>
#include <vector>

namespace Cubiclove {

struct StoryData;
struct StoryVocabulary;

enum class GraphFormat { Dot, Mermaid };

struct StoryGraphEdge {
    enum class Kind { Next, Choice, Pass, Fail, Hook };
    std::string from;
    std::string to;
    Kind kind = Kind::Next;
    // The choice's text, the check and its outcome, or the hook; empty for a plain next.
    std::string label;
};

// Every edge, node by node in file order. Targets that name no node are left out.
std::vector<StoryGraphEdge> StoryGraphEdges(const StoryData& story, const StoryVocabulary& vocabulary);
std::string WriteStoryGraph(const StoryData& story, const StoryVocabulary& vocabulary, GraphFormat format);

}  // namespace Cubiclove
