#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sr {

namespace Tabulon {
class DocTemplate;
}

class Button;
class CalcDropMenu;
class Label;
class Node;

/// The development build's cheat menu: every cheat is one `Cheat` message that the server answers by pushing the
/// changed state. Outside a development build it removes itself.
class DeveloperMenu : public Component {
public:
    // Set by the scene.
    Label* _profileDataText = nullptr;
    Node* _window = nullptr;
    CalcDropMenu* _calcDropMenu = nullptr;
    Button* _openCalcDropButton = nullptr;
    Button* _openDeveloperMenuButton = nullptr;
    int oneHundred = 100000;
    int tenMillions = 10000000;

    /// A cheat with the menu's button name and the command it sends; `target` and `value` read now.
    struct Cheat {
        const char* button;
        std::function<void(DeveloperMenu&)> send;
    };
    /// Every cheat button of the window, in order.
    static const std::vector<Cheat>& Cheats();

    static void Send(const std::string& id, std::int32_t value = 0, std::int64_t target = 0);

    void SetCustomMoney(const std::string& text);
    void SetCustomEnergy(const std::string& text);
    /// The player id (or room number) of the id field; text that is not a whole number leaves it unchanged.
    void SetUserID(const std::string& text);
    void OnEventDropdownChange(int index);
    void RemoveMoneyM();
    void RemoveEnergy();
    void FakeAttack(const std::string& id);
    void OpenEvent();
    /// Starts a sea event of the given type at once.
    void ActivateEvent(int eventType);
    void ResetTutorial();
    void Revenge();
    void Disconnect();
    /// Downloads the sound-volume sheet again from the spreadsheet service, then reads the volumes from it.
    void UpdateTabulon();
    void RestorePurchases();
    /// Shows (and refreshes) or hides the drop panel by its real state.
    void ToggleCalcDrop();
    /// Shows the cheat window when it is hidden, hides it when it is shown.
    void ToggleWindow();
    [[nodiscard]] std::int64_t UserId() const { return _idUser; }

    /// The 64-bit number a text holds, or none.
    [[nodiscard]] static std::optional<std::int64_t> ParseId(const std::string& text);
    /// Coins taken away as one 32-bit wire value: never below the 32-bit range, never adding money.
    [[nodiscard]] static std::int32_t RemovalOf(std::int64_t coins);

protected:
    void OnCreate() override;

private:
    void DownloadSheets(std::vector<Tabulon::DocTemplate> sheets, std::size_t next);

    std::int32_t _customMoney = 0;
    std::int32_t _customEnergy = 0;
    std::int64_t _idUser = 0;
    int _openEvent = 0;
};

}  // namespace sr
