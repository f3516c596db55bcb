// Small helpers shared by the story checks' files.
#pragma once

#include <string>
#include <vector>

#include "story/StoryLint.hpp"

namespace Cubiclove::LintDetail {

inline void Error(std::vector<LintFinding>& out, std::string node, std::string message) {
    out.push_back({LintFinding::Severity::Error, std::move(node), std::move(message)});
}
inline void Warning(std::vector<LintFinding>& out, std::string node, std::string message) {
    out.push_back({LintFinding::Severity::Warning, std::move(node), std::move(message)});
}

// "choices[2]" for a node's third choice.
inline std::string ChoiceAt(std::size_t index) {
    return "choices[" + std::to_string(index) + "]";
}

}  // namespace Cubiclove::LintDetail
