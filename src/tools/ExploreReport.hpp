// The explorer's report: witness file names, the JSON report, the summary for a terminal, and writing the
// witness scripts into a folder whole or not at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "tools/Explorer.hpp"

namespace Cubiclove {

// "ending_<key>.txt", "cg_<key>.txt", "date_<key>.txt", "night_<key>.txt", "softlock_<node>.txt".
std::string WitnessFileName(const std::string& kind, const std::string& key);
// "continuity_<node>_<n>.txt" for the continuity breach at this index, n counting that node's breaches.
std::string BreachWitnessFileName(const ExploreResult& result, std::size_t index);

// The report as one JSON object; witness names are given only when the witnesses are written.
std::string ReportJson(const ExploreResult& result, bool withWitnesses);
void PrintSummary(const ExploreResult& result, std::ostream& out);

// A folder that can take the witnesses: made if missing, and written to once. False with the reason.
bool CheckWritableFolder(const std::filesystem::path& folder, std::string& reason);
// Writes every witness; on any failure removes what it wrote and gives the reason.
bool WriteWitnesses(const ExploreResult& result, const std::filesystem::path& folder, std::string& reason);
// Writes text to file through a temporary file renamed over it.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text, std::string& reason);

}  // namespace Cubiclove
