// The ending rules: early bad endings at day end, the final evaluation, and the way into an ending's node.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class EndingManager : public Component, public SingleInstance<EndingManager> {
public:
    // An ending's story node is this prefix followed by its key; the normal ending's node stands in
    // for any ending the story lacks.
    static constexpr const char* NodePrefix = "ending_";
    static constexpr const char* FallbackNode = "ending_normal";
    // Every ending key the rules can decide: the early bad endings, then the final ones.
    static const std::vector<std::string>& Keys();

    // Set once an ending is decided; while set, no early bad ending is tested.
    bool Finished() const { return finished; }
    void ResetAll() { finished = false; }
    // Putting a saved game back.
    void RestoreFinished(bool value) { finished = value; }

    // The key of the early bad ending due at the end of this day, or empty.
    std::string CheckEarlyBad(int day);
    // The key of the final ending; never empty.
    std::string EvaluateFinal();
    // Sends the story runner to the ending's node ("ending_" + key), or to the normal ending's node.
    void GoTo(const std::string& endingKey);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string Fire(const std::string& key, const std::string& why);
    std::string Log(const std::string& key, const std::string& why);

    bool finished = false;
};

}  // namespace Cubiclove
