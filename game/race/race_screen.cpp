// The race screen's construction: every node the race shows is made here,
// most of it hidden, parked or at scale 0 until the race reveals it, and the
// screen is left in its countdown state.
#include "game/race/race_screen.h"

#include <cstdio>
#include <string>

#include "game/drawing/design_factors.h"
#include "game/app/game_state.h"
#include "game/app/analytics_reporter.h"
#include "game/app/host_bridge.h"
#include "game/tables/race_path_table.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/point_array.h"
#include "engine/core/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// The last picture number; init wraps back to 1 after it.
constexpr int kRacePictureCount = 30;
constexpr std::size_t kCheckpointCapacity = 1000;
constexpr engine::Color3B kBrushColour{255, 127, 0};

// Player 1 sits at the left short edge, player 2 at the right: each copy of
// the picture and each countdown number is turned towards its player.
constexpr std::array<float, RaceScreen::kPlayers> kTurnTowardsPlayer{90, -90};
// The centres of the two halves of the 1024 wide design space, at one and three quarters of its
// width.
constexpr std::array<float, RaceScreen::kPlayers> kHalfCentreX{256, 768};
constexpr std::array<float, RaceScreen::kPlayers> kTrackX{241, 738};
// Player 1 starts 85 to the left of the track's centre at 241, player 2 84 to the right of theirs
// at 738, so the knobs travel in opposite directions.
constexpr std::array<float, RaceScreen::kPlayers> kKnobStartX{156, 822};
constexpr float kTrackY = 686;
constexpr float kKnobY = 690;
// Places within one half, 80 apart; addStars adds 512 for player 2.
constexpr std::array<float, RaceScreen::kStarsPerPlayer> kStarX{100, 180, 260, 340, 420};
constexpr float kStarY = 180;
constexpr std::array<const char*, RaceScreen::kPlayers> kResultPanelPictures{"player1LavelCopmlite.png",
                                                                            "player2LavelCopmlite.png"};

// The same picture serves both button states, and the callback tells the items apart by tag alone.
// At scale 0 the item exists but cannot be seen; showStars later gives all but the share item a
// size.
engine::ImageMenuItem* topButton(RaceScreen* screen, const char* picture, int tag) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, screen, &RaceScreen::toggleSettingsFan);
    item->setTag(tag);
    item->setScale(0);
    return item;
}

std::string racePictureName(int picture) {
    // Holds any 32-bit number: 8 characters, up to 11 for the number, 4 for the ending and the
    // terminator. Picture 7 gives "VS_main_7.png".
    char name[32];
    std::snprintf(name, sizeof name, "VS_main_%d.png", picture);
    return name;
}

}  // namespace

// Returns null if init fails. Until autorelease is called the layer belongs to this function, so
// the failure path deletes it directly; afterwards a caller must add or retain it to keep it.
RaceScreen* RaceScreen::create() {
    RaceScreen* layer = new RaceScreen();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* RaceScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    // A layer that could not be built leaves an empty scene, so the caller still has something to
    // hand to the director.
    if (RaceScreen* layer = create()) scene->addChild(layer);
    return scene;
}

// Only the two point arrays are owned by hand, as they come from createOwned and are not nodes.
// They may still be unset if init stopped early, hence the check inside the release.
RaceScreen::~RaceScreen() {
    engine::releaseIfSet(checkpoints);
    engine::releaseIfSet(player2Checkpoints);
}

// The order of the steps matters: children with equal z are drawn in the order they were added,
// and the picture number must be settled before the pictures and checkpoints that depend on it.
bool RaceScreen::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = designFactors();

    HostBridge::showPromotionPopup(false);
    // Reporting is optional: without a reporter the race is built all the same.
    if (AnalyticsReporter* analytics = AnalyticsReporter::create()) {
        addChild(analytics, 0);
        analytics->reportScreen("TwoPlayer");
    }
    setBackKeyEnabled(true);
    // Stays off during the countdown; removeCountdownBlocker turns it on.
    setTouchEnabled(false);
    // 1 means the settings fan is closed, which matches the stacked positions set in
    // addTopButtons.
    settingsState = 1;
    HostBridge::hidePromotionMoreButton();
    // The scores are globals and would otherwise carry over from the previous race.
    racePlayer2Score = 0;
    racePlayer1Score = 0;
    windowSize = engine::Director::instance().windowSize();
    // Both players draw on one screen at the same time, so more than one finger has to be
    // reported.
    HostBridge::setMultiTouchOn(true);

    background = engine::Sprite::create("twoPlayerBg.png");
    background->setPosition(designPoint(512, 384));
    background->setScale(f.x, f.y);
    addChild(background, 1);
    engine::log("in stpe1");

    // Swallows every touch until the race starts.
    blockerItem = engine::ImageMenuItem::create("twoPlayerBg.png", "twoPlayerBg.png",
                                                 [this](engine::Ref*) { onBlocker(); });
    blockerMenu = engine::Menu::create({blockerItem});
    blockerMenu->setPosition(designPoint(512, 384));
    addChild(blockerMenu, 100);

    // Must follow the blocker: both use z 100, and the numbers are drawn over its full-screen
    // picture only because they are added later.
    addCountdown();

    separatorSprite = engine::Sprite::create("Separator_line.png");
    separatorSprite->setPosition(designPoint(512, 384));
    separatorSprite->setScale(f.x, f.y);
    addChild(separatorSprite, 101);
    engine::log("in stpe2");

    addCanvases();
    engine::log("in stpe3");

    // The number outlives the screen, so each new race takes the next picture: 4 becomes 5, and 30
    // becomes 31 and wraps to 1.
    racePicture = racePicture + 1;
    if (racePicture > kRacePictureCount) racePicture = 1;
    addPictures(racePicture);
    engine::log("in stpe4");

    addFinishKnobs();
    addResultPanels();

    nextItem = engine::ImageMenuItem::create("btn_next.png", "btn_next.png", [this](engine::Ref*) { onNext(); });
    // Hidden by its scale until showStars enlarges it.
    nextItem->setScale(0);
    engine::Menu* next_menu = engine::Menu::create({nextItem});
    next_menu->setPosition(designPoint(916, 712));
    addChild(next_menu, 500);

    addStars();

    // Both arrays must exist before appendCheckpoints fills them. They get the same number of
    // points, so equal indexes belong together.
    checkpoints = engine::PointArray::createOwned(kCheckpointCapacity);
    player2Checkpoints = engine::PointArray::createOwned(kCheckpointCapacity);
    appendCheckpoints(racePicture);
    engine::log("mypointarray->count()==%d", static_cast<int>(checkpoints->count()));

    addTopButtons();

    // Taken by reference to the pointer, so the new system is stored in the array itself. Each
    // waits at a parked position.
    for (engine::ParticleSystem*& sparkle : fingerParticles) {
        sparkle = engine::ParticleSystem::create("title.plist");
        sparkle->setScale(f.x, f.y);
        addChild(sparkle, 5);
        sparkle->setPosition(kParkedSparkle);
    }

    schedule(&RaceScreen::applyBannerSpace);
    // Applies the squeeze now, without waiting for the first scheduled call.
    applyBannerSpaceAtOnce();
    engine::log("in step_end");
    scheduleOnce(&RaceScreen::enableBackKey, 1.5f);
    return true;
}

void RaceScreen::addCountdown() {
    const engine::Vec2 f = designFactors();
    // Must match the first entry of the countdown's table, since countdownStep does nothing for a
    // value it does not know.
    countdownValue = 3;
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* number = engine::Sprite::create("level_complated_number_3.png");
        number->setRotation(kTurnTowardsPlayer[player]);
        number->setPosition(designPoint(kHalfCentreX[player], 384));
        number->setScale((f.x + f.y) / 2);
        addChild(number, 100);
        // Invisible until countdownStep fades it in; otherwise a 3 would stand there at full size
        // before the countdown begins.
        number->setOpacity(0);
        countdownSprites[player] = number;
    }
    schedule(&RaceScreen::countdownStep, 1.0f);
}

void RaceScreen::addCanvases() {
    const engine::Vec2 f = designFactors();
    for (int player = 0; player < kPlayers; ++player) {
        // Each covers its half from the bottom edge up to design y 640.
        engine::RenderTexture* canvas =
            engine::RenderTexture::create(static_cast<int>(512 * f.x), static_cast<int>(640 * f.y));
        // A render texture is placed by its centre, so y 320 is half of the 640 height. In a 2048
        // x 1536 window each canvas is 1024 x 1280. At z 5 it lies over the pictures at z 2.
        canvas->setPosition(designPoint(kHalfCentreX[player], 320));
        addChild(canvas, 5);
        canvasTextures[player] = canvas;
    }
    for (engine::Sprite*& brush : brushSprites) {
        brush = engine::Sprite::create("White_Dot.png");
        brush->setScale(0.15f * f.x, 0.15f * f.y);
        brush->setColor(kBrushColour);
        // Design x 5000 is far outside the 1024 wide space.
        brush->setPosition(designPoint(5000, 700));
        // Only ever stamped into a canvas: shown in place it would leave a
        // dot where it last stamped in every photograph.
        brush->setVisible(false);
        addChild(brush, -10);
    }
}

void RaceScreen::addPictures(int picture) {
    const engine::Vec2 f = designFactors();
    // The number is used directly as an index below, so slot 0 stays empty and the highest usable
    // number is kPictureSlots - 1.
    if (picture < 1 || picture >= kPictureSlots) return;
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* copy = engine::Sprite::create(racePictureName(picture));
        copy->setRotation(kTurnTowardsPlayer[player]);
        copy->setPosition(designPoint(kHalfCentreX[player], 384));
        // 0.8 along the picture's own x axis, which the turn stands upright.
        copy->setScale(0.8f * f.x, f.y);
        addChild(copy, 2);
        // Only the slot of this race's picture is filled for each player; the others are not set
        // here.
        pictures[player][static_cast<std::size_t>(picture)] = copy;
    }
}

void RaceScreen::addFinishKnobs() {
    const engine::Vec2 f = designFactors();
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* track = engine::Sprite::create("ClosePanal.png");
        track->setPosition(designPoint(kTrackX[player], kTrackY));
        // The track is drawn with its finish at the left, where player 2's knob goes.
        track->setFlippedX(player == 0);
        track->setScale(f.x, f.y);
        addChild(track, 50);
        knobTracks[player] = track;
    }
    // A second loop, so that both knobs are added after both tracks; they share z 50, and a knob
    // has to be drawn on top of its track.
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* knob = engine::Sprite::create("close_button.png");
        knob->setPosition(designPoint(kKnobStartX[player], kKnobY));
        knob->setScale(f.x, f.y);
        knob->setTag(kKnobIdle);
        addChild(knob, 50);
        finishKnobs[player] = knob;
    }
}

// Builds each panel as a menu item holding an empty frame. takePhoto later puts the photograph
// into the frame and gives the panel its size.
void RaceScreen::addResultPanels() {
    for (int player = 0; player < kPlayers; ++player) {
        ResultPanel& result = resultPanels[player];
        result.panel = engine::ImageMenuItem::create(kResultPanelPictures[player], "", [this](engine::Ref*) { onResultPanel(); });
        result.panel->setScale(0, 0);
        if (player == 0) engine::log("in stpe5");
        result.frame = engine::Sprite::create("VS_Page_Updated.png");
        const engine::Size panelSize = result.panel->contentSize();
        result.frame->setPosition(panelSize.width / 2, panelSize.height / 2);
        // As a child of the panel, the frame follows its scale: it is hidden with it now and
        // revealed with it later.
        result.panel->addChild(result.frame, 100);
        result.menu = engine::Menu::create({result.panel});
        result.menu->setPosition(designPoint(kHalfCentreX[player], 384));
        addChild(result.menu, 100);
    }
    engine::log("in stpe6");
}

void RaceScreen::addStars() {
    const engine::Vec2 f = designFactors();
    for (int player = 0; player < kPlayers; ++player) {
        for (int i = 0; i < kStarsPerPlayer; ++i) {
            engine::Sprite* black = engine::Sprite::create("level_complated_Star_black.png");
            engine::Sprite* gold = engine::Sprite::create("level_complated_Star.png");
            black->setScale(f.x, f.y);
            // Black stars have full size from the start and are only invisible; gold ones start at
            // 0 so that animateStars has something to grow.
            gold->setScale(0);
            for (engine::Sprite* star : {black, gold}) {
                star->setVisible(false);
                star->setPosition(kParkedStar);
                // z 1001 keeps the stars above the result panels, whose menus are at 100.
                addChild(star, 1001);
            }
            blackStars[player][i] = black;
            goldStars[player][i] = gold;
        }
        // Player 2's row stands 512 to the right, under their half.
        const float rowX = 512.0f * static_cast<float>(player);
        for (int i = 0; i < kStarsPerPlayer; ++i) {
            // Player 2's first star stands at 512 + 100 = 612. Black and gold share one place, so
            // a grown gold star covers the black one beneath it.
            const engine::Vec2 place = designPoint(rowX + kStarX[i], kStarY);
            blackStars[player][i]->setPosition(place);
            goldStars[player][i]->setPosition(place);
        }
        if (player == 0) engine::log("in stpe7");
    }
}

void RaceScreen::appendCheckpoints(int picture) {
    // Player 2's copy is player 1's turned half a turn about the centre, and
    // so is each of its checkpoints; the turn is taken on the table's decimals.
    for (const RacePathPoint& p : racePathList(picture)) {
        checkpoints->add(designPoint(p.x, p.y));
        // Half a turn about the centre (512, 384) takes (100, 200) to (924, 568). Mirroring in
        // design units before the conversion keeps the result independent of the window's shape.
        player2Checkpoints->add(designPoint(1024 - p.x, 768 - p.y));
    }
    if (picture == 2) engine::log("mypointarray2->count() %d", static_cast<int>(player2Checkpoints->count()));
}

void RaceScreen::addTopButtons() {
    settingItem = topButton(this, "btn_setting.png", 101);
    homeItem = topButton(this, "btn_Home.png", 102);
    homeItem->setEnabled(true);
    shareItem = topButton(this, "btn_share.png", 104);
    // Share and sound start disabled because they lie stacked under the settings button;
    // settingsFanMoved enables sound once the fan is open.
    shareItem->setEnabled(false);
    soundItem = topButton(this, "btn_sound-on.png", 104);
    soundItem->setEnabled(false);

    // Brings the button in line with the choice made in the menu or an earlier race. Music is
    // resumed only if it is switched on.
    if (musicOn == 1) {
        setButtonPictures(soundItem, "btn_sound-on.png");
        engine::AudioEngine::shared().resumeMusic();
    } else {
        setButtonPictures(soundItem, "btn_sound-off.png");
    }

    // The settings item comes last, so it is drawn over the share and sound items stacked at the
    // same place.
    topMenu = engine::Menu::create({homeItem, shareItem, soundItem, settingItem});
    addChild(topMenu, 100001);
    // With the menu at the origin the items' positions are plain layer positions, so the slide
    // targets of the settings fan need no offset.
    topMenu->setPosition(0, 0);
    homeItem->setPosition(designPoint(800, 712));
    shareItem->setPosition(designPoint(100, 700));
    soundItem->setPosition(designPoint(100, 700));
    settingItem->setPosition(designPoint(100, 700));
}
