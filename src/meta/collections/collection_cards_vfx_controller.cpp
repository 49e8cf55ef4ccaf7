/*
 * Fills the cards of a chest's reveal from the items that dropped. The controller hands item i to
 * slot i; the card looks up the item's id in the configuration, draws what it finds and records a
 * new card as shown straight away. The New badge stays hidden until CheckNew is called, which uses
 * the answer that Set stored.
 */
#include "meta/collections/collection_cards_vfx_controller.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_collection_set.h"
#include "config/records/m_project.h"
#include "engine/animation/particles.h"
#include "engine/assets/assets.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "protocol/sailrace.pb.h"

namespace sr {

void CollectionCardVFX::OnCreate() {
    _particles = GetNode().GetAllInChildren<ParticleSystem>(true);
}

void CollectionCardVFX::Set(const Protocol::GameItem& item) {
    if (_new) _new->SetActive(false);
    // A card that is filled again would keep its last picture if the lookups below fail, so the
    // picture is cleared first.
    if (_image) {
        _image->SetSprite(nullptr);
        _image->SetEnabled(false);
    }
    const auto id = EnumText::Decimal(item.TypeId());
    const MCollectionItem* card = id && GameModel::Project ? GameModel::Project->Card(*id) : nullptr;
    if (_title) _title->SetText(card ? card->Title() : std::string());
    const int rarity = card ? card->Rarity : 0;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // Rarity 3 lights stars 0, 1 and 2 and switches the rest off.
        if (_stars[i]) _stars[i]->SetActive(static_cast<int>(i) < rarity);
    }
    // Asked before MarkNew below, which puts the id into a list that IsNew searches. If one reveal
    // holds the same new card twice, the first is new and the second is not.
    _isNew = card && CollectionManager::IsNew(card->Id);
    if (card && _image) {
        if (auto atlas = Assets::GetAtlas(_atlas)) {
            if (SpritePtr sprite = atlas->Find(card->SpriteId())) {
                _image->SetSprite(sprite);
                _image->SetEnabled(true);
            }
        }
    }
    if (_isNew) CollectionManager::MarkNew({card->Id});
}

void CollectionCardVFX::CheckNew() {
    if (_new) _new->SetActive(_isNew);
}

void CollectionCardVFX::PlayParticles() {
    for (ParticleSystem* particles : _particles) particles->Play();
}

void CollectionCardsVFXController::InitializeSet(const std::vector<Protocol::GameItem>& items) {
    // Items beyond the last slot are ignored, and slots beyond the last item keep what they had.
    for (std::size_t i = 0; i < items.size() && i < _setOfCards.size(); ++i) {
        if (_setOfCards[i]) _setOfCards[i]->Set(items[i]);
    }
}

}  // namespace sr
