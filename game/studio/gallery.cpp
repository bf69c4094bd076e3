/*
 * Builds the gallery screen from the stored count of saves and turns touches into opening a slot
 * in free drawing or going back to the main menu. The frame, thumbnail and page counts are worked
 * out first, because the page layers, frames, scroll layer, thumbnails and page label are then
 * built from them in that order. The first page's thumbnails are read during that build, and a
 * scheduled step reads the others afterwards. The shared values pageInView and lastTouchKind are
 * only read here: the first picks the label's number and the frames that can be tapped, the second
 * decides whether a finished touch counts as a tap.
 */
#include "game/studio/gallery.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/app/screen_flow.h"
#include "game/app/banner_space.h"
#include "game/widgets/paged_scroll_layer.h"
#include "game/drawing/design_factors.h"
#include "game/studio/gallery_thumbnail.h"
#include "game/app/game_state.h"
#include "game/app/analytics_reporter.h"
#include "game/app/host_bridge.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_label.h"
#include "engine/settings/settings_store.h"

namespace {

constexpr char kIndicatorFont[] = "Arial Rounded MT Bold";
constexpr float kIndicatorFontSize = 20;
constexpr engine::Color3B kIndicatorColour{255, 0, 0};
// Where the four frames of a page stand, top left first (design units).
constexpr std::array<engine::Vec2, Gallery::kFramesPerPage> kFrameSlots{
    {{280, 530}, {730, 530}, {280, 230}, {730, 230}}};
// The thumbnail's centre in its frame's own coordinates.
constexpr engine::Vec2 kThumbnailInFrame{140, 100};
// Relative to a full-size drawing. readThumbnail multiplies it by kReduction, so a reduced picture
// is drawn at 0.25 * 4 = 1 before the design factors and the squeeze.
constexpr float kThumbnailScale = 0.25f;
// The paper frames are squeezed along x; their drawings are not.
constexpr float kFrameSqueeze = 0.85f;
// Checked only after a whole thumbnail has been read, so a single slow slot can exceed it.
constexpr std::chrono::milliseconds kThumbnailTimePerFrame{4};

// Rounds up: slot 4 gives 7 / 4 = 1 and slot 5 gives 8 / 4 = 2. init uses the same sum to turn a
// number of frames into a number of pages.
int pageOfSlot(int slot) { return (slot + Gallery::kFramesPerPage - 1) / Gallery::kFramesPerPage; }

std::string decimal(int value) { return std::to_string(value); }

engine::TextLabel* indicatorLabel(const std::string& text, engine::Vec2 design) {
    const engine::Vec2 f = designFactors();
    engine::TextLabel* label = engine::TextLabel::create(text, kIndicatorFont, kIndicatorFontSize);
    label->setColor(kIndicatorColour);
    label->setScale(f.x, f.y);
    label->setPosition(designPoint(design.x, design.y));
    return label;
}

}  // namespace

Gallery* Gallery::create() {
    Gallery* layer = new Gallery();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// If the layer cannot be made, the scene comes back empty rather than null.
engine::Scene* Gallery::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Gallery* layer = create()) scene->addChild(layer);
    return scene;
}

// Fails only when the base layer does; without an analytics reporter the screen is built all the
// same.
bool Gallery::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = designFactors();

    HostBridge::hidePromotionMoreButton();
    HostBridge::showPromotionPopup(false);
    if (AnalyticsReporter* analytics = AnalyticsReporter::create()) {
        addChild(analytics);
        analytics->reportScreen("colorviewlevel");
    }
    tapMenuBand = 0;
    setBackKeyEnabled(true);
    setTouchEnabled(true);

    background = designSprite("level_screen_Bg.png", 512, 384);
    addChild(background, 0);

    backButton = engine::Sprite::create("btn_privios.png");
    backButton->setScale(0.8f * f.x, f.y);
    // Starts beyond the left edge; the action below slides it to x = 80 within a second.
    backButton->setPosition(designPoint(-250, 700));
    addChild(backButton, 10);
    backButton->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(1.0f, designPoint(80, 700))));

    // Six saves give 6 frames, 6 thumbnails and 2 pages. No saves give 40 empty frames on 10 pages
    // and no thumbnails.
    const int saves = engine::SettingsStore::instance().getInt(kPhotoCheck);
    engine::log("check_main_object===%d", saves);
    frameCount = gallery_ring::galleryFrames(saves);
    thumbnailCount = gallery_ring::filledSlots(saves);
    pageCount = pageOfSlot(frameCount);
    // Only the first pageCount entries are filled; the others stay null and must not be used.
    for (int p = 0; p < pageCount; ++p) pageLayers[static_cast<std::size_t>(p)] = engine::Layer::create();

    addFrames();
    addScrollLayer();
    addThumbnails(saves);
    addPageIndicator();

    schedule(&Gallery::showPageInView);
    schedule(&Gallery::applyBannerSpace);
    applyBannerSpaceAtOnce();
    return true;
}

void Gallery::addFrames() {
    const engine::Vec2 f = designFactors();
    pageCursor = 1;
    std::size_t place = 0;
    for (int k = 1; k <= frameCount; ++k) {
        engine::log("i_main_I====%d", k);
        engine::Sprite* frame = engine::Sprite::create("color_view_Brown_Paper_new.png");
        frame->setScale(kFrameSqueeze * f.x, f.y);
        frame->setPosition(designPoint(kFrameSlots[place].x, kFrameSlots[place].y));
        pageLayers[static_cast<std::size_t>(pageCursor - 1)]->addChild(frame);
        frameSprites[static_cast<std::size_t>(k - 1)] = frame;
        // Frame 4 takes the last place, so frame 5 starts page 2 at the first. After a full last
        // page the cursor stands one past it (11 for 40 frames), but the loop has ended by then.
        if (k % kFramesPerPage == 0) {
            ++pageCursor;
            engine::log("value_main==%d", pageCursor);
            place = 0;
        } else {
            ++place;
        }
    }
}

void Gallery::addScrollLayer() {
    std::vector<engine::Node*> pages(pageLayers.begin(), pageLayers.begin() + pageCount);
    const engine::Size window = engine::Director::instance().windowSize();
    scrollLayer = PagedScrollLayer::create(pages, 0, engine::Rect{{0, 0}, window});
    if (!scrollLayer) return;
    scrollLayer->setPosition(0, 0);
    addChild(scrollLayer, 20);
    scrollLayer->slideToPage(1);
    // The swipe that brought the child here must not turn the first page.
    scrollLayer->setTouchOff(true);
}

// Needs addFrames to have run, since each thumbnail becomes a child of its slot's frame.
void Gallery::addThumbnails(int saves) {
    engine::log("check==%d", saves);
    for (int k = 1; k <= std::min(thumbnailCount, kFramesPerPage); ++k) readThumbnail(k);
    if (thumbnailCount > kFramesPerPage) schedule(&Gallery::loadNextThumbnail);
}

void Gallery::loadNextThumbnail() {
    // As many as fit in a few milliseconds, at least one: kept small copies
    // all come in a frame or two, drawings shrunk anew one a frame.
    const auto start = std::chrono::steady_clock::now();
    // Each call starts again at slot 1 and lets thumbnailRead skip what is done, so no position
    // has to be kept between calls.
    for (int k = 1; k <= thumbnailCount; ++k) {
        if (thumbnailRead[static_cast<std::size_t>(k - 1)]) continue;
        readThumbnail(k);
        if (std::chrono::steady_clock::now() - start > kThumbnailTimePerFrame) return;
    }
    // Reached only when the loop has passed every slot. If the last read overran the time, one
    // more call finds nothing left and ends here.
    unschedule(&Gallery::loadNextThumbnail);
}

void Gallery::readThumbnail(int slot) {
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    if (thumbnailRead[index]) return;
    // Marked before loading, so a slot whose picture cannot be read is not tried again and the
    // scheduled step can finish.
    thumbnailRead[index] = true;
    engine::log("main_I_Vlaue_out=%d", slot);
    // A slot whose picture is missing or unreadable keeps an empty frame.
    engine::Texture* picture = gallery_thumbnail::load(slot);
    if (!picture) return;
    const engine::Vec2 f = designFactors();
    engine::Sprite* thumbnail = engine::Sprite::createWithTexture(picture);
    // The picture is already reduced to the quarter the frame shows.
    const float scale = kThumbnailScale * gallery_thumbnail::kReduction;
    // Undone on the drawing alone, which shows in its own proportions: as
    // narrow as the frame makes it, and as much lower, so it stays inside.
    thumbnail->setScale(scale * f.x, scale * f.y * kFrameSqueeze);
    thumbnail->setPosition(kThumbnailInFrame);
    // As a child it takes on the frame's squeeze. With design factors of 1 that makes 0.85 along x
    // from the frame and 0.85 along y from its own scale, so the proportions hold.
    frameSprites[index]->addChild(thumbnail);
    thumbnailSprites[index] = thumbnail;
}

void Gallery::addPageIndicator() {
    pageLabel = indicatorLabel(decimal(pageInView), {490, 90});
    addChild(pageLabel, 10);
    slashLabel = indicatorLabel("/", {500, 90});
    addChild(slashLabel, 10);
    pageCountLabel = indicatorLabel(decimal(pageCount), {510, 90});
    addChild(pageCountLabel, 10);
}

void Gallery::showPageInView() {
    const std::string page = decimal(pageInView);
    // Runs every frame, so the text is set only when the page has changed.
    if (pageLabel->text() != page) pageLabel->setText(page);
}

void Gallery::applyBannerSpace() { squeezeForBanner(this); }

void Gallery::applyBannerSpaceAtOnce() { squeezeForBannerAtOnce(this); }

// Uses the first touch only. The list must not be empty, which each handler checks before calling.
void Gallery::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    touchPoint = convertToNodeSpace(touches.front()->location());
}

void Gallery::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    // The back button acts on the press, not the release, and is tested where it stands at that
    // moment, even while sliding in.
    if (!backButton->boundingBox().containsPoint(touchPoint)) return;
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    showMainMenu();
}

void Gallery::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchPoint.x, touchPoint.y);
}

void Gallery::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    engine::log("POSX*%.0f,POSY*%.0f", touchPoint.x, touchPoint.y);
    // The paged layer has already judged this very touch.
    if (lastTouchKind != 1) return;
    const int slot = tappedSlot();
    if (slot == 0) return;
    engine::AudioEngine::shared().playEffect("OTHER BUTTON.mp3");
    // These carry the choice over to free drawing, so they are set before the screen changes.
    freeDrawingBlankSheet = 0;
    freeDrawingLoadsSlot = 1;
    gallerySlot = slot;
    engine::log("photo_click====%d", slot);
    showFreeDrawing();
}

int Gallery::tappedSlot() {
    // Stops at frameCount because later entries of frameSprites are null. Slots 1 and 5 share a
    // place, so without the page test a tap on slot 5 would return 1.
    for (int k = 1; k <= frameCount; ++k) {
        const std::size_t index = static_cast<std::size_t>(k - 1);
        // All pages share the four places; only the page in view counts. An
        // empty frame opens too: free drawing then starts on a blank sheet.
        if (pageOfSlot(k) == pageInView && frameSprites[index]->boundingBox().containsPoint(touchPoint)) return k;
    }
    return 0;
}

// Unlike the back button it plays no sound, and it cuts off effects still playing before the fade.
void Gallery::backKeyPressed() {
    engine::AudioEngine::shared().stopAllEffects();
    showMainMenuWithFade(1.0f);
}
