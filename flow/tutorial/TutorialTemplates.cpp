/*
 * Builds the tutorial's two templates in code: a popup holding the HUD dimming, two entry strips
 * and one speech bubble, and a world sprite that dims the board. Register only hands the builders
 * to Resources. The popup builder collects its pieces in a DialogueWindow::Parts and gives them to
 * the DialogueWindow, which also gets the overlay's template path, and the GameTutorialPopup gets
 * the window. Strips, HUD dimming and overlay each take their movement or fade from a NodeAnimator
 * loaded by path.
 */
#include "flow/tutorial/TutorialTemplates.h"

#include <string>

#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/hud/UIBuilder.h"
#include "flow/tutorial/DialogueWindow.h"
#include "flow/tutorial/GameTutorialPopup.h"
#include "flow/tutorial/TutorialHudDim.h"
#include "flow/ui/TextAnimator.h"
#include "flow/widgets/RoundedStroke.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UIBuilder;

const Color PANEL = Hex(0xffffff);
const Color PANEL_EDGE = Hex(0x7e57c2);
const Color INK = Hex(0x1a237e);
const Color NAME_TAG = Hex(0x7e57c2);
const Color SPEAKER_HALO = Hex(0xede7f6);

// In canvas units, unlike OVERLAY_WORLD_SIZE. The panel fills its strip, so this is the height of
// the bubble too.
constexpr float WINDOW_HEIGHT = 400.0f;
constexpr float SIDE_MARGIN = 36.0f;
// BuildPanel derives the text's left edge from this as well, so a larger speaker narrows the
// speech.
constexpr float SPEAKER_SIZE = 300.0f;
// Large enough to cover any portrait view around the board.
constexpr float OVERLAY_WORLD_SIZE = 60.0f;

// Returns null when the poses cannot be loaded: the error is logged, the object stays without an
// animator and the rest of the template is still built. The null goes into the window's parts as
// it is.
NodeAnimator* AddAnimator(engine::GameObject& object, const char* poses) {
    try {
        return object.AddComponent<NodeAnimator>(NodeAnimationSet::Load(poses),
                                                 DialogueWindow::OUT_NODE_NAME);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Tutorial animation '") + poses + "' unusable: " + e.what());
        return nullptr;
    }
}

// One place the window enters at: a strip across the screen at the top or the bottom,
// moved by its animator; the window's panel is put into the strip of its step.
NodeAnimator* AddSlot(RectTransform* parent, const std::string& name, bool top, const char* poses) {
    // Used for both anchors and for the pivot, so the strip lies inside the screen against its own
    // edge: 1 hangs it from the top, 0 stands it on the bottom.
    const float edge = top ? 1.0f : 0.0f;
    RectTransform* slot =
        Rect(name, parent, {0.0f, edge}, {1.0f, edge}, {0.0f, WINDOW_HEIGHT}, {}, {0.5f, edge});
    return AddAnimator(*slot->GetGameObject(), poses);
}

// The speech bubble: the speaker on the left, the name tag over the speech.
DialogueWindow::Parts BuildPanel(RectTransform* parent) {
    DialogueWindow::Parts parts;
    RectTransform* panel = Fill("Panel", parent);
    // The panel is stretched over the strip, so the size is a difference: -72 leaves 36 units free
    // on each side.
    panel->SetSizeDelta({-2.0f * SIDE_MARGIN, 0.0f});
    AddRoundedPanel(panel, 44.0f, PANEL, PANEL_EDGE, 8.0f)->SetRaycastTarget(true);
    parts.panel = panel;

    // The centre is at 30 + 150 = 180 from the panel's left, so the 300 wide halo spans 30 to 330.
    RectTransform* halo = Rect("SpeakerHalo", panel, {0.0f, 0.5f}, {0.0f, 0.5f},
                               {SPEAKER_SIZE, SPEAKER_SIZE}, {30.0f + SPEAKER_SIZE / 2.0f, 0.0f});
    AddImage(halo, "Sprites/Shapes/Circle", SPEAKER_HALO);
    engine::Image* speaker = AddImage(Fill("Speaker", halo, 14.0f), "");
    // Keeps an emotion sprite that is not square from being stretched to the halo's square.
    speaker->SetPreserveAspect(true);
    parts.emotionImage = speaker;

    // 360, which is 30 units past the halo's right edge. The tag's centre at 360 + 190 puts the
    // left edge of its 380 width on this line.
    const float textLeft = 60.0f + SPEAKER_SIZE;
    RectTransform* tag = Rect("NameTag", panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {380.0f, 76.0f},
                              {textLeft + 190.0f, 0.0f});
    AddRoundedRect(tag, 38.0f, NAME_TAG);
    parts.speakerNameText = AddText(Fill("Name", tag), "", 40, Color::White());

    // The offsets work out to insets from the panel: width -400 shifted by 180 leaves 380 on the
    // left and 20 on the right, and height -110 shifted by -10 leaves 65 above and 45 below. The
    // 65 clears the name tag, whose lower half reaches 38 into the panel.
    RectTransform* speech =
        Rect("Speech", panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {-(textLeft + 40.0f), -110.0f},
             {(textLeft + 40.0f) / 2.0f - 20.0f, -10.0f});
    engine::Text* speechText = AddText(speech, "", 48, INK, engine::TextAnchor::MiddleLeft,
                                       engine::Text::FontStyle::Normal);
    speechText->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    speechText->SetLineSpacing(1.1f);
    // On the label's own object, because TextAnimator looks for its Text there. Each word rises 18
    // units into place while it fades in.
    auto* reveal = speech->GetGameObject()->AddComponent<TextAnimator>();
    reveal->SetBlockType(TextAnimator::AnimatedTextBlockType::Word);
    reveal->SetStartPos({0.0f, -18.0f, 0.0f});
    reveal->SetPosCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    parts.speechText = speechText;
    parts.speechAnimator = reveal;
    return parts;
}

void BuildGameTutorialPopup(engine::GameObject& root) {
    RectTransform* rect = AsRect(root);
    auto* popup = root.AddComponent<GameTutorialPopup>();
    // The popup covers the HUD's canvas but takes no touch: the board and the buttons a
    // step opens stay reachable; the bubble alone catches touches.
    auto* window = root.AddComponent<DialogueWindow>();
    DialogueWindow::Parts parts;
    // First, so the bubble is drawn over it.
    RectTransform* hudDim = Fill("HudDim", rect);
    auto* dim = hudDim->GetGameObject()->AddComponent<TutorialHudDim>();
    // Alpha 0, so the HUD is not dimmed before the animator raises it. The tint is the overlay's
    // too: 13, 18 and 41 of 255 are about 0.05, 0.07 and 0.16. Change both together.
    dim->SetColor(Hex(0x0d1229, 0.0f));
    dim->SetRaycastTarget(false);
    parts.nodeAnimatorFromTop =
        AddSlot(rect, "FromTop", true, TutorialTemplates::WINDOW_FROM_TOP_ANIMATION);
    parts.nodeAnimatorFromBottom =
        AddSlot(rect, "FromBottom", false, TutorialTemplates::WINDOW_FROM_BOTTOM_ANIMATION);
    // AddSlot returns the animator, which may be null, so the strip is found again by name; the
    // string must match the one passed above.
    RectTransform* bottom = static_cast<RectTransform*>(rect->Find("FromBottom"));
    DialogueWindow::Parts panel = BuildPanel(bottom);
    // BuildPanel returns a Parts of its own with just the bubble's fields set, so the animators
    // made earlier are copied over before the window gets it.
    panel.nodeAnimatorFromTop = parts.nodeAnimatorFromTop;
    panel.nodeAnimatorFromBottom = parts.nodeAnimatorFromBottom;
    panel.hudDim = dim;
    panel.hudDimNodeAnimator =
        AddAnimator(*hudDim->GetGameObject(), TutorialTemplates::HUD_DIM_ANIMATION);
    window->SetParts(panel);
    window->SetOverlayTemplate(TutorialTemplates::TUTORIAL_OVERLAY);
    popup->SetDialogueWindow(window);
}

// A dim square over the whole view, cut open wherever a tutorial mask is on (the cells
// a step highlights).
void BuildTutorialOverlay(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture("Sprites/Shapes/Square", 64.0f));
    sprite->SetColor(Color(0.05f, 0.07f, 0.16f, 0.0f));
    sprite->SetSortingOrder(TutorialTemplates::OVERLAY_SORTING_ORDER);
    sprite->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleOutsideMask);
    root.GetTransform()->SetLocalScale({OVERLAY_WORLD_SIZE, OVERLAY_WORLD_SIZE, 1.0f});
    AddAnimator(root, TutorialTemplates::OVERLAY_ANIMATION);
}

}  // namespace

void TutorialTemplates::Register() {
    // The popup's builder uses its root as a RectTransform, so it is registered with one; the
    // overlay lives in the world and needs only a plain transform.
    engine::Resources::RegisterTemplateWith<RectTransform>(GAME_TUTORIAL_POPUP,
                                                           BuildGameTutorialPopup);
    engine::Resources::RegisterTemplate(TUTORIAL_OVERLAY, BuildTutorialOverlay);
}
