/*
 * Builds the quest bar on the slot page, its popups and side icons, and the two popups that list a
 * chest's contents. The builders lay out nodes and hand them to controllers, which live on boxes
 * under a separate holder so that hiding a view leaves its controller running. The bar, the
 * details popup and the new-quest banner each have their own QuestBarController, given just the
 * fields that view can show. Lists are filled later through row factories stored in the
 * controllers, which read the parent's child count to name a row and, in one popup, to place it.
 */
#include <array>
#include <string>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_quest.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "meta/chests/chest_popup_view.h"
#include "meta/quests/quest_bar_controller.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_icon.h"
#include "meta/quests/quest_manager.h"
#include "meta/quests/result_quest_item_controller.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/meta/meta_scenes.h"

namespace sr::scenes {

namespace {

using kit::Place;

constexpr Seconds kMarkerOnScreen{1.1};
constexpr Seconds kNewQuestOnScreen{1.6};
constexpr Vec2 kPanelSize{920, 146};
// Other views hang from this value. The panel is 146 tall and so ends at -342; the prize tooltip
// starts at -346, 4 below it, and the result marker at -366.
constexpr float kPanelTop = -196;
// The side icons stand on the deck right of the spin button; the mania's over the deck's chest.
constexpr Vec2 kSideIconSize{150, 150};
constexpr Seconds kTooltipIn{0.2};
// Distance from the top of one row to the next. Layouts want the gap instead, so they use the step
// minus the row height: 70 - 60 = 10.
constexpr float kTooltipRowStep = 70;
constexpr float kTooltipRowHeight = 60;
constexpr float kTooltipInset = 30;
constexpr float kTooltipWidth = 420;

// Adds the shared entrance and exit to Element. The marker and the new-quest banner pass a time
// after which they hide; the bar keeps the default of zero.
UIElement& Popup(Node& node, std::string name, std::string category, Seconds autoHide = Seconds{0}) {
    UIElement& element = Element(node, std::move(name), std::move(category));
    element.autoHide = autoHide;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.4f, -0.4f}, 0, Seconds{0.35}, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.25}, Seconds{0}, Ease::InQuad}};
    return element;
}

// The bar's prize tooltip: what the quest's chest holds, a row an item; it grows with the rows.
void BuildPrizeTooltip(Node& page, QuestBarController& quest) {
    Node& tooltip = kit::Plaque(page, "QuestPrizeTooltip", Place::Top(kPanelTop - 150, {kTooltipWidth, 100}));
    tooltip.Add<Canvas>();
    auto& element = tooltip.Add<UIElement>();
    element.name = "QuestPrizeTooltip";
    element.category = "SlotMachine";
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.3f, -0.3f}, 0, Seconds{0.2}, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};
    // Place::Top centres the plaque, so it is moved under the prize at the right afterwards; the
    // height has to match the one given above.
    tooltip.SetAnchoredPosition({300, kPanelTop - 150});
    auto& rows = tooltip.Add<LayoutGroup>();
    rows.axis = LayoutGroup::Axis::Vertical;
    rows.padding = {kTooltipInset, kTooltipInset, kTooltipInset, kTooltipInset};
    rows.spacing = kTooltipRowStep - kTooltipRowHeight;
    rows.childAlignment = {0.5f, 1};
    // The fitter replaces the starting height of 100 by what the rows need: three rows take 3 * 60
    // plus two gaps of 10 plus 2 * 30 of padding, 260 in all.
    tooltip.Add<SizeFitter>();
    quest._tooltip = tooltip;
    // The plaque is at once the tooltip and the parent of its rows. Any other child put on it
    // would be laid out as a row and would shift the row numbers.
    quest._prizeRoot = tooltip;
    quest._prizeRow = [](Node& content) -> Node& {
        // The count is read before the box is added, so the first row is "Prize0". Icon and count
        // start blank for the caller to fill.
        Node& row = kit::Box(content, "Prize" + std::to_string(content.ChildCount()),
                             Place::Top(0, {kTooltipWidth - 2 * kTooltipInset, kTooltipRowHeight}));
        Art(row, "Icon", "", Place::Center({-110, 0}, {60, 60}));
        kit::Title(row, "Count", Place::Center({50, 0}, {240, 56}), "", 38);
        return row;
    };
}

// The bar on the slot page: the metric's icon, the task, the progress and the prize; a tap opens the details.
void BuildBar(Node& page, Node& holder, QuestController& controller) {
    Node& panel = kit::Box(page, "QuestPanel", Place::Top(kPanelTop, kPanelSize));
    auto& element = Popup(panel, "QuestPanel", "SlotMachine");
    // Replaces the entrance set by Popup: the bar just fades in, without the scaling of the other
    // popups.
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    Button& open = kit::PictureButton(panel, "QuestBar", "plaque_dark", Place::Fill());
    Node& bar = open.GetNode();
    // The quest group's own plaque takes the place of the plain one when the art has it.
    controller._background = *bar.Get<Image>();
    auto& quest = kit::Box(holder, "PanelBar", Place::Fill()).Add<QuestBarController>();
    quest._root = panel;
    quest._type = Art(bar, "Metric", "quests/metric_unknown", Place::Center({-380, 0}, {110, 110}));
    controller._description = kit::Title(bar, "Task", Place::Center({-30, 34}, {560, 56}), "", 40);
    kit::Bar progress = kit::ProgressBar(bar, "Progress", Place::Center({-30, -30}, {560, 50}), kit::Tone::Green);
    quest._fill.push_back(*progress.fill);
    quest._progress = *progress.text;
    Button& prize = kit::PictureButton(bar, "PrizeButton", "", Place::Center({350, -6}, {150, 120}));
    // The button is an all but invisible tap area: no picture name, alpha 0.01, and a threshold of
    // zero so that such a faint image still counts as hit. The chest that the player sees is the
    // Art added below on the same box, which takes no taps and so lets them through.
    prize.GetNode().Get<Image>()->alphaHitThreshold = 0;
    prize.GetNode().Get<Image>()->color = Color::Hex(0xffffff, 0.01f);
    quest._prizeButton = prize;
    BuildPrizeTooltip(page, quest);
    quest._prizeIcon = Art(bar, "Prize", "chests/Quest_green", Place::Center({350, -6}, {150, 120}));
    quest._prize = kit::Title(bar, "PrizeCount", Place::Center({350, -50}, {160, 46}), "", 38);
    controller._timer = kit::Title(bar, "Timer", Place::Center({340, 56}, {240, 44}), "", 30);
    open.AddListener(quest, [&quest] { quest.Activate(); });
}

// The popups' behaviour sits on nodes that stay active, so that it hears every state while its popup is hidden.
template <class T>
T& Keeper(Node& holder, std::string name) {
    // The node owns the component; callers use the reference to wire it while the scene is built.
    return kit::Box(holder, std::move(name), Place::Fill()).Add<T>();
}

void BuildInfo(Node& canvas, Node& holder) {
    kit::Window window = kit::PopupWindow(canvas, "SailraceQuest", "Main", {900, 860}, MUtil::Tr("Quest.Title"));
    Live(*window.title, "Quest.Title");
    Node& body = *window.body;
    Live(kit::Body(body, "About", Place::Top(-20, {760, 160}), MUtil::Tr("Quest.About")), "Quest.About");
    auto& quest = Keeper<QuestBarController>(holder, "InfoBar");
    quest._fillSpeed = 1;
    quest._type = Art(body, "Metric", "quests/metric_unknown", Place::Center({-250, 20}, {200, 200}));
    Button& prize = kit::PictureButton(body, "PrizeButton", "item_tile", Place::Center({230, 20}, {300, 280}));
    // Nearly transparent, as it serves for the tap alone; the chest picture below covers most of
    // its box and lets taps pass.
    prize.GetNode().SetAlpha(0.01f);
    prize.AddListener(quest, [] {
        // The quest is looked up at the tap, not at build time, so the popup follows a change of
        // quest. With no main quest or no model for it, null is passed on as the chest.
        const Protocol::Quest* main = QuestManager::MainQuest();
        const MQuest* model = main ? QuestHelper::Model(*main) : nullptr;
        // The contents popup comes from a separate builder, BuildChestContents, so it may not
        // exist and is checked for.
        if (QuestChestPopupView::Instance) QuestChestPopupView::Instance->Show(model ? model->Chest : nullptr);
    });
    quest._prizeIcon = Art(body, "Prize", "chests/Quest_green", Place::Center({230, 20}, {280, 250}));
    quest._prize = kit::Title(body, "PrizeCount", Place::Center({230, -110}, {260, 60}), "", 48);
    kit::Bar progress = kit::ProgressBar(body, "Progress", Place::Bottom(170, {700, 70}), kit::Tone::Green);
    quest._fill.push_back(*progress.fill);
    quest._progress = *progress.text;
    Button& ok = kit::TextButton(body, "OK", kit::Tone::Green, Place::Bottom(20, {360, 130}), MUtil::Tr("Quest.Ok"));
    Live(*ok.GetNode().GetInChildren<Label>(), "Quest.Ok");
    // The element pointer is copied into the handler because `window` is a local that is gone once
    // this function returns.
    ok.AddListener(quest, [element = window.element] { element->Hide(); });
}

void BuildPrize(Node& canvas, Node& holder) {
    kit::Window window =
        kit::PopupWindow(canvas, "SailraceQuestPrize", "Main", {900, 900}, MUtil::Tr("Quest.Prize.Title"));
    Live(*window.title, "Quest.Prize.Title");
    Node& body = *window.body;
    auto& prize = Keeper<QuestPrize>(holder, "Prize");
    Node& glow = kit::Box(body, "Shine", Place::Center({0, 60}, {700, 700}));
    glow.Add<Image>().SetSprite(Assets::GetSprite("kit/glow"));
    // This is a plain Image and not Art, so taps have to be turned off by hand.
    glow.Get<Image>()->raycastTarget = false;
    prize._chestImage = Art(body, "Chest", "chests/Quest_green", Place::Center({0, 60}, {420, 380}));
    Live(kit::Body(body, "Text", Place::Bottom(170, {760, 100}), MUtil::Tr("Quest.Prize.Text")), "Quest.Prize.Text");
    Button& claim =
        kit::TextButton(body, "Claim", kit::Tone::Gold, Place::Bottom(20, {420, 140}), MUtil::Tr("Quest.Prize.Claim"));
    Live(*claim.GetNode().GetInChildren<Label>(), "Quest.Prize.Claim");
    // Hiding claims: the popup's own leaving sends the claim, whichever way it is closed.
    claim.AddListener(prize, [element = window.element] { element->Hide(); });
}

void BuildMarker(Node& page, Node& holder) {
    Node& marker = kit::Box(page, "ResultQuestItem", Place::Top(kPanelTop - 170, {360, 180}));
    Popup(marker, "ResultQuestItem", "SlotMachine", kMarkerOnScreen);
    kit::Plaque(marker, "Back", Place::Fill(), true);
    auto& markers = Keeper<ResultQuestItemController>(holder, "Markers");
    // Each metric has its icon on the same spot, hidden until the controller picks one. The nodes
    // are named after the metrics and handed over in this order, so keep both when the list
    // changes.
    for (const char* metric : {"event", "robbery", "attack", "fuel", "shield"}) {
        Image& icon = Art(marker, metric, std::string("quests/metric_") + metric, Place::Center({-90, 0}, {130, 130}));
        icon.GetNode().SetActive(false);
        markers._markers.push_back(icon.GetNode());
    }
    Live(kit::Title(marker, "Gain", Place::Center({70, 0}, {200, 110}), MUtil::Tr("Quest.Gain"), 64), "Quest.Gain");
}

void BuildNewQuest(Node& page, Node& holder) {
    Node& popup = kit::Box(page, "NewQuest", Place::Center({0, 200}, {860, 420}));
    auto& element = Popup(popup, "NewQuest", "SlotMachine", kNewQuestOnScreen);
    kit::Plaque(popup, "Back", Place::Fill());
    Live(kit::Ribbon(popup, "Ribbon", Place::Top(60, {760, 130}), MUtil::Tr("Quest.New")), "Quest.New");
    // This controller gets neither a bar to fill nor a root. Its progress label is the banner's
    // "Target" text.
    auto& bar = Keeper<QuestBarController>(holder, "NewQuestBar");
    bar._newQuestImage = Art(popup, "Prize", "chests/Quest_green", Place::Center({-240, -40}, {260, 230}));
    bar._type = Art(popup, "Metric", "quests/metric_unknown", Place::Center({60, -40}, {150, 150}));
    bar._progress = kit::Title(popup, "Target", Place::Center({260, -40}, {220, 90}), "", 56);
    // Waits for the end of the fade-out rather than its start, so that ResetQuest runs when the
    // banner is out of sight.
    element.onOutFinish.Subscribe(bar, [&bar] { bar.ResetQuest(); });
}

void BuildQuestIcon(Node& page, Node& holder) {
    Node& root = kit::SideWidget(page, "QuestIcon", kSideIconSize);
    auto& icon = Keeper<QuestIcon>(holder, "Icon");
    // The controller gets the widget's root but lives under the holder, so it can hide the whole
    // icon and still be active to bring it back.
    icon._root = root;
    Button& button = SpriteButton(root, "Open", "quests/widget_quest_sailrace", Place::Fill());
    icon._icon = *button.GetNode().Get<Image>();
    icon._timer = kit::Title(root, "Timer", Place::Bottom(-34, {210, 50}), "", 40);
    button.AddListener(icon, [&icon] { icon.Activate(); });
}

void BuildRewardManiaIcon(Node& page, Node& holder) {
    Node& root = kit::SideWidget(page, "RewardManiaIcon", kSideIconSize);
    auto& mania = Keeper<RewardManiaIcon>(holder, "Mania");
    mania._root = root;
    Button& button = SpriteButton(root, "Open", "quests/reward_mania", Place::Fill());
    mania._timer = kit::Title(root, "Timer", Place::Bottom(-30, {210, 48}), "", 32);
    button.AddListener(mania, [&mania] { mania.Activate(); });

    // The centre is just a starting place; ShowBeside below ties the tooltip to the icon.
    Node& tooltip = kit::Plaque(page, "RewardManiaTooltip", Place::Center({0, 0}, {580, 300}));
    tooltip.Add<Canvas>();
    auto& element = tooltip.Add<UIElement>();
    element.name = "RewardManiaTooltip";
    element.category = "SlotMachine";
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.3f, -0.3f}, 0, kTooltipIn, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kTooltipIn, Seconds{0}, Ease::InQuad}};
    mania._tooltip = tooltip;
    // To the icon's left, over the machine.
    kit::ShowBeside(element, root, {-360, 40});
    Live(kit::Body(tooltip, "Text", Place::Center({-95, 0}, {330, 250}), MUtil::Tr("Quest.Mania.Text"), 32),
         "Quest.Mania.Text");
    // The rows need a box of their own, since the tooltip also holds a text that must not be
    // stacked with them. Three rows take 3 * 60 + 2 * 10 = 200 of its 210 units. There is no
    // fitter here, so a fourth row, making 270, would stick out by 30 at the top and at the
    // bottom.
    Node& prizes = kit::Box(tooltip, "Prizes", Place::Center({170, 0}, {180, 3 * kTooltipRowStep}));
    auto& rows = prizes.Add<LayoutGroup>();
    rows.axis = LayoutGroup::Axis::Vertical;
    rows.spacing = kTooltipRowStep - kTooltipRowHeight;
    rows.childAlignment = {0.5f, 0.5f};
    mania._prizeRoot = prizes;
    mania._prizeRow = [](Node& content) -> Node& {
        Node& row =
            kit::Box(content, "Prize" + std::to_string(content.ChildCount()), Place::Top(0, {180, kTooltipRowHeight}));
        Art(row, "Icon", "", Place::Center({-55, 0}, {60, 60}));
        kit::Title(row, "Count", Place::Center({35, 0}, {110, 56}), "", 36);
        return row;
    };
}

// One row of a chest's contents: the item's icon and name, its count and its chance.
ChestInfoOptionView& ContentsRow(Node& content, const Place& place) {
    // The place comes from the caller because one popup stacks its rows with a layout and the
    // other works out each position itself. The child count is read before the row is added, so
    // names start at "Row0".
    Node& row = kit::Plaque(content, "Row" + std::to_string(content.ChildCount()), place, true);
    auto& option = row.Add<ChestInfoOptionView>();
    option._improvementIcon = Art(row, "Icon", "", Place::Center({-320, 0}, {74, 74}));
    option._improvementName = kit::Title(row, "Name", Place::Center({-80, 0}, {380, 60}), "", 36);
    option._improvementCount = kit::Title(row, "Count", Place::Center({170, 0}, {140, 60}), "", 40);
    option._improvementValue = kit::Title(row, "Chance", Place::Center({300, 0}, {120, 60}), "", 36);
    return option;
}

// The shop's popup of a chest for coins: the same rows, stacked by the list.
void BuildShopChestContents(Node& canvas, Node& holder) {
    kit::Window window = kit::PopupWindow(canvas, "ChestPopup", "Shop", {900, 1000}, "");
    // Renamed so that this close button can be told from the one in the other chest popup, which
    // is called "CloseContents".
    window.close->GetNode().SetName("CloseChestPopup");
    Node& body = *window.body;
    auto& view = Keeper<ChestPopupView>(holder, "ShopChestInfo");
    view.Container = *window.element;
    view.Name = *window.title;
    view.MainIcon = Art(body, "Chest", "chests/Default_closed", Place::Top(-10, {260, 230}));
    view.Chance = kit::Title(body, "Header", Place::Top(-250, {700, 60}), "", 44);
    Node& rows = kit::Box(body, "Rows", Place::Top(-320, {760, 700}));
    auto& layout = rows.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.childAlignment = {0.5f, 1};
    view.Content = layout;
    // Each row is given the same place, as the layout group on the parent sets the real one.
    view._row = [](Node& content) -> ChestInfoOptionView& { return ContentsRow(content, Place::Top(0, {740, 86})); };
}

}  // namespace

void BuildQuestPanel(Node& canvas, Node& slotPage) {
    // Comes before the controllers are made, so that the chest and metric pictures are there when
    // they first look for them. It does nothing without a GameModel, so the model has to exist by
    // now.
    FillModelArt();
    Node& holder = kit::Box(canvas, "Quests", Place::Fill());
    // Made before BuildBar, which fills in its background, description and timer.
    auto& controller = holder.Add<QuestController>();
    BuildBar(slotPage, holder, controller);
    BuildMarker(slotPage, holder);
    BuildNewQuest(slotPage, holder);
    BuildInfo(canvas, holder);
    BuildPrize(canvas, holder);
    BuildQuestIcon(slotPage, holder);
    BuildRewardManiaIcon(slotPage, holder);
}

// The contents of a chest, a row an item.
void BuildChestContents(Node& canvas) {
    Node& holder = kit::Box(canvas, "ChestContents", Place::Fill());
    kit::Window window = kit::PopupWindow(canvas, "QuestChestPopup", "Main", {900, 1000}, "");
    window.close->GetNode().SetName("CloseContents");
    Node& body = *window.body;
    // The view sits under the holder, so it is active to receive a chest while its window is
    // hidden.
    auto& view = Keeper<QuestChestPopupView>(holder, "ChestInfo");
    view._title = *window.title;
    view._mainIcon = Art(body, "Chest", "chests/Quest_green", Place::Top(-10, {260, 230}));
    view._header = kit::Title(body, "Header", Place::Top(-250, {700, 60}), "", 44);
    Node& rows = kit::Box(body, "Rows", Place::Top(-320, {760, 700}));
    view._content = rows;
    view._row = [](Node& content) -> ChestInfoOptionView& {
        // No layout group here, so the place follows from the number of rows already there. The
        // first gets y = -60 and starts at -16, the second gets -156 and starts at -112: a step of
        // 96 for rows 86 tall leaves gaps of 10. Seven rows end at 678 within the 700 of the box,
        // an eighth would end at 774. The content node must hold nothing but rows, or the count is
        // off.
        const float y = -60.0f - 96.0f * static_cast<float>(content.ChildCount());
        return ContentsRow(content, Place::Top(y + 44, {740, 86}));
    };
    // The shop's popup is built along with this one and keeps its view under the same holder.
    BuildShopChestContents(canvas, holder);
}

}  // namespace sr::scenes
