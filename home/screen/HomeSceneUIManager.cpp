/*
 * Drives the home screen from two sources: pages landing in the scroll controller and the loading
 * screen finishing its hide. A landed page is turned into a world number and passed to the title,
 * task bar, play button and theme; the start of a drag hides the first three until a page lands
 * again. After loading, a command queue plays the task card's completion, if there is one, and
 * then the slide to the next world. SetParts has to come before Start, which subscribes to the
 * scroll controller it is given.
 */
#include "home/screen/HomeSceneUIManager.h"

#include "board/level/LevelCollection.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/LoadSceneDelegate.h"
#include "flow/settings/ThemeController.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "home/ProgressionController.h"
#include "home/screen/HomeScrollController.h"
#include "home/screen/HudWorldTitle.h"
#include "home/screen/PlayGameButton.h"
#include "home/screen/WorldController.h"
#include "home/tasks/LootBoxCover.h"
#include "home/tasks/TaskBar.h"
#include "home/tasks/TaskCompletionCommand.h"

using KeloDesignPatterns::Command::WaitCommand;
using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;
using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;

HomeSceneUIManager::HomeSceneUIManager(SceneContext context) : _context(context) {}

HomeSceneUIManager::~HomeSceneUIManager() = default;

void HomeSceneUIManager::SetParts(const Parts& parts) {
    _canvas = parts.canvas;
    _playButton = parts.playButton;
    _worldTitle = parts.worldTitle;
    _scrollController = parts.scrollController;
    _taskBar = parts.taskBar;
    _overlay = parts.overlay;
    // Cleared first, so that a second call replaces the worlds instead of appending to them and
    // shifting the index by world number.
    _worldControllers.clear();
    for (WorldController* world : parts.worldControllers)
        _worldControllers.emplace_back(world);
}

int HomeSceneUIManager::CanvasSortingOrder() const {
    const engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->SortingOrder() : 0;
}

void HomeSceneUIManager::SetCanvasSortingOrder(int order) {
    if (engine::Canvas* canvas = _canvas.Get())
        canvas->SetSortingOrder(order);
}

void HomeSceneUIManager::ToggleOverlay(bool shouldShow) {
    NodeAnimateInOut* overlay = _overlay.Get();
    if (!overlay)
        return;
    if (shouldShow)
        overlay->AnimateIn(false, {});
    else
        overlay->AnimateOut(false, {});
}

namespace {

// The screen's instance of a cover template, made under `parent` on first use.
template <typename TCover>
TCover* GetOrInstantiate(engine::Ref<TCover>& instance, const char* path,
                         engine::Transform* parent) {
    // A handle whose cover has been destroyed yields null, so the cover is made anew.
    if (TCover* existing = instance.Get())
        return existing;
    TCover::RegisterTemplate();
    engine::GameObject* object = engine::Resources::Instantiate(path, parent);
    // If nothing was instantiated the handle stays null, and the next call tries again.
    instance = object ? object->GetComponent<TCover>() : nullptr;
    return instance.Get();
}

}  // namespace

void HomeSceneUIManager::OpenLootBoxCover(Solvane::Inventory::InventoryBundle bundle,
                                          RewardCardsCover::Grant grant) {
    LootBoxCover* cover =
        GetOrInstantiate(_lootBoxCoverInstance, LootBoxCover::PREFAB_PATH, GetTransform());
    if (!cover)
        return;
    cover->SetUIManager(this);
    // Done at each opening, since a reused cover may have gained later siblings since it was made.
    cover->GetTransform()->SetAsLastSibling();
    cover->Init(std::move(bundle), std::move(grant));
}

bool HomeSceneUIManager::IsCurrentLootBoxCoverDone() const {
    const LootBoxCover* cover = _lootBoxCoverInstance.Get();
    // Also false while no cover exists, so a caller cannot take a missing cover for a finished
    // one.
    return cover && cover->IsOpenCompleted();
}

void HomeSceneUIManager::OpenRewardCardsCover(Solvane::Inventory::InventoryBundle bundle,
                                              RewardCardsCover::Grant grant) {
    RewardCardsCover* cover =
        GetOrInstantiate(_rewardCardsCoverInstance, RewardCardsCover::PREFAB_PATH, GetTransform());
    if (!cover)
        return;
    cover->GetTransform()->SetAsLastSibling();
    cover->InitWithInventoryBundle(std::move(bundle), std::move(grant));
}

bool HomeSceneUIManager::IsCurrentRewardCardsCoverDone() const {
    const RewardCardsCover* cover = _rewardCardsCoverInstance.Get();
    return cover && cover->IsOpenCompleted();
}

void HomeSceneUIManager::Start() {
    if (engine::PointerInput* pointers = engine::PointerInput::Instance())
        pointers->SetMultiTouchEnabled(false);
    // The handlers capture this, so each handle is kept for OnDestroy to remove. This event is
    // static and outlives the screen; a handler left on it would be called on a destroyed object.
    _hideHandle =
        LoadSceneDelegate::LoadSceneHideComplete().Add([this] { OnLoadingSceneHideComplete(); });
    if (HomeScrollController* scroll = _scrollController.Get()) {
        _landedHandle =
            scroll->OnLandedOnPage().Add([this](int page) { OnPageLandedHandler(page); });
        _dragHandle = scroll->OnDragBegin().Add([this] { OnDragBeginHandler(); });
    }
    SnapToCurrentWorld();
}

void HomeSceneUIManager::OnDestroy() {
    LoadSceneDelegate::LoadSceneHideComplete().Remove(_hideHandle);
    if (HomeScrollController* scroll = _scrollController.Get()) {
        scroll->OnLandedOnPage().Remove(_landedHandle);
        scroll->OnDragBegin().Remove(_dragHandle);
    }
    // Nothing of the post-game sequence may run on a scene that is gone.
    _commandQueue.CancelAndClearCommands();
}

void HomeSceneUIManager::SnapToCurrentWorld() {
    // Worlds count from 1 and pages from 0: world 3 opens page 2. Without progression the first
    // page is shown.
    const int page = _context.progression ? _context.progression->CurrentWorld() - 1 : 0;
    if (HomeScrollController* scroll = _scrollController.Get())
        scroll->GoToPage(page, true);
    // Called directly, so that the title, bar, button and theme are set even when there is no
    // scroll controller to report the page.
    OnPageLandedHandler(page);
}

void HomeSceneUIManager::OnPageLandedHandler(int page) {
    const int world = page + 1;
    if (HudWorldTitle* title = _worldTitle.Get())
        title->TransitionToWorld(world);
    if (TaskBar* bar = _taskBar.Get())
        bar->TransitionToWorld(world);
    if (PlayGameButton* play = _playButton.Get())
        play->TransitionToWorld(world);
    // A page beyond the catalogue's worlds keeps the current theme.
    if (_context.catalogue && world >= 1 && world <= _context.catalogue->MaxWorldNumber())
        ThemeController::SetCurrentTheme(_context.catalogue->GetWorldInfo(world).Theme());
}

void HomeSceneUIManager::OnDragBeginHandler() {
    if (HudWorldTitle* title = _worldTitle.Get())
        title->Hide();
    if (TaskBar* bar = _taskBar.Get())
        bar->Hide();
    if (PlayGameButton* play = _playButton.Get())
        play->Hide();
}

void HomeSceneUIManager::OnLoadingSceneHideComplete() {
    TryCompleteTaskCardAndProceedToNewWorld();
}

void HomeSceneUIManager::TryCompleteTaskCardAndProceedToNewWorld() {
    // Starts from an empty queue, so a second call replaces a sequence still under way instead of
    // playing it twice.
    _commandQueue.CancelAndClearCommands();
    if (!_context.progression)
        return;
    TaskBar* bar = _taskBar.Get();
    TaskCard* card = bar ? bar->TryGetTaskCardToComplete() : nullptr;
    if (card) {
        _commandQueue.AddCommand(
            std::make_shared<TaskCompletionCommand>(card, bar, WorldOfLastWin(), this));
    } else {
        // No stage is refreshed: a new stage shows on the next visit.
        _context.progression->UpdateSagaLevelAnimationTo();
    }
    // Queued behind the card's command, so the celebration comes before the slide.
    if (_context.progression->IsInBetweenWorlds())
        QueueSlideToNextWorld();
    _commandQueue.StartProcessingCommands();
}

// Null when the level's world has no page here. With three controllers, world 3 gives index 2,
// while worlds 0 and 4 give null.
WorldController* HomeSceneUIManager::WorldOfLastWin() const {
    if (!_context.catalogue || !_context.progression)
        return nullptr;
    const int world = _context.catalogue->GetWorldForGlobalLevelNumber(
        _context.progression->MaxSagaLevelCompleted());
    if (world < 1 || world > static_cast<int>(_worldControllers.size()))
        return nullptr;
    return _worldControllers[static_cast<std::size_t>(world - 1)].Get();
}

void HomeSceneUIManager::QueueSlideToNextWorld() {
    // Both numberings are needed below: for world 3 the pager goes to page 2, but progression is
    // told 3.
    const int nextWorld = _context.progression->WorldNumForNextLevel();
    const int target = nextWorld - 1;
    // The steps reach the scene through handles: if the scene goes while the
    // wait runs on the process-wide runner, they find nothing and do nothing.
    engine::Ref<HomeScrollController> scroll = _scrollController;
    ProgressionController* progression = _context.progression;
    _commandQueue.AddCommand(std::make_shared<WaitCommand>(NEW_WORLD_DELAY_SECONDS));
    _commandQueue.AddCommand(std::make_shared<FrameworkSimpleCommand>([scroll, target] {
        if (HomeScrollController* pager = scroll.Get()) {
            // Locked before the move, so that a drag cannot take the pager to another page while
            // the next step waits for the target.
            pager->LockScroller();
            pager->GoToPage(target, false);
        }
    }));
    // A destroyed pager also ends the wait, which otherwise could never be met. The page index
    // changes after the landed event is raised, so the title and theme have already been switched
    // when this turns true.
    _commandQueue.AddCommand(std::make_shared<WaitUntilConditionMetCommand>(
        [scroll, target] { return !scroll.IsAlive() || scroll->CurrentPageIdx() == target; }));
    _commandQueue.AddCommand(
        std::make_shared<FrameworkSimpleCommand>([scroll, progression, nextWorld] {
            HomeScrollController* pager = scroll.Get();
            if (!pager)
                return;
            // Recorded only on arrival: a scene left during the slide records nothing. The
            // progression pointer is raw and is used only after the pager is known to be alive.
            progression->ReachedNewWorld(nextWorld);
            pager->UnlockScroller();
        }));
}
