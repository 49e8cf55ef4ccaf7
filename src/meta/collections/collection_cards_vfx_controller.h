#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Image;
class Label;
class ParticleSystem;
namespace Protocol = Velmora::Protocol;

/// One card of a chest's reveal: its picture, title and stars, and a New badge for a card the player has never
/// been shown. A card id that is not a number or not configured shows no picture and no stars.
class CollectionCardVFX : public Component {
public:
    void Set(const Protocol::GameItem& item);
    /// Shows the New badge exactly when the card is new. Called by the reveal.
    void CheckNew();
    void PlayParticles();
    [[nodiscard]] bool IsNew() const { return _isNew; }

    // Set by the scene.
    Ref<Image> _image;
    Ref<Label> _title;
    std::vector<Ref<Node>> _stars;
    Ref<Node> _new;
    std::string _atlas = "cards";

protected:
    void OnCreate() override;

private:
    std::vector<ParticleSystem*> _particles;
    bool _isNew = false;
};

/// A layout of n reveal cards; the chest screen fills the one that fits its group.
class CollectionCardsVFXController : public Component {
public:
    void InitializeSet(const std::vector<Protocol::GameItem>& items);

    // Set by the scene.
    std::vector<Ref<CollectionCardVFX>> _setOfCards;
};

}  // namespace sr
