#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "target.h"

namespace sr::drive {

/// The game as the driver runs it: an off-screen window of the asked size, the engine on the virtual clock, the
/// scene it starts with, and the local server on the same data folder and wall clock, on free ports.
class GameTarget final : public Target {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string scene;  // a registered scene to open instead of the game's start
        std::string language = "en";
        std::uint32_t seed = 1;
        /// The local server's starting state for new players, and whether it takes development commands.
        std::string profile = "new";
        bool dev = false;
        /// The game starts while its server is down (it is started to learn its ports, then stopped).
        bool serverDown = false;
        /// The id of the player whose invite link opened the game; none when empty.
        std::string invite;
        /// Where the mix the game plays is recorded, as a float WAV file; nothing is recorded when empty.
        std::string audioFile;
    };

    explicit GameTarget(const Options& options);
    ~GameTarget() override;

    Engine& GetEngine() override;
    void Step(Seconds delta) override;
    [[nodiscard]] double LastStepMs() const override;
    void Draw() override;
    void Finish() override;
    void SaveShot(const std::filesystem::path& file) override;
    [[nodiscard]] std::string TextOf(const Node& node) const override;
    [[nodiscard]] nlohmann::json State() const override;
    [[nodiscard]] int DrawCalls() const override;
    [[nodiscard]] std::string OutOfStep() override;
    [[nodiscard]] std::vector<int> MessageIds() const override;
    [[nodiscard]] std::vector<std::uint8_t> LastBody(int id) const override;

    ServerSide* Server() override;
    /// Stops the local server and frees its data folder and ports, before the run goes on in a new process.
    void StopServer();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace sr::drive
