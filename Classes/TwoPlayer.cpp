// The race screen's construction: every node the race shows is made here,
// most of it hidden, parked or at scale 0 until the race reveals it, and the
// screen is left in its countdown state.
#include "Classes/TwoPlayer.h"

#include <cstdio>
#include <string>

#include "Classes/DesignFactors.h"
#include "Classes/GameGlobals.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/demoClass.h"
#include "Classes/tables/TwoPlayerPathTable.h"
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

constexpr int kRacePictureCount = 30;
constexpr std::size_t kCheckpointCapacity = 1000;
constexpr engine::Color3B kBrushColour{255, 127, 0};

// Player 1 sits at the left short edge, player 2 at the right: each copy of
// the picture and each countdown number is turned towards its player.
constexpr std::array<float, TwoPlayer::kPlayers> kTurnTowardsPlayer{90, -90};
// Each player has one half, 512 wide, of the 1024-wide design space, so the centres lie at 256 and
// 512 + 256 = 768.
constexpr std::array<float, TwoPlayer::kPlayers> kHalfCentreX{256, 768};
constexpr std::array<float, TwoPlayer::kPlayers> kTrackX{241, 738};
// Each knob starts towards the outer end of its track: 241 - 156 = 85 left of the track's centre
// for player 1, 822 - 738 = 84 right of it for player 2.
constexpr std::array<float, TwoPlayer::kPlayers> kKnobStartX{156, 822};
constexpr float kTrackY = 686;
constexpr float kKnobY = 690;
constexpr std::array<float, TwoPlayer::kStarsPerPlayer> kStarX{100, 180, 260, 340, 420};
constexpr float kStarY = 180;
constexpr std::array<const char*, TwoPlayer::kPlayers> kResultPanelPictures{"player1LavelCopmlite.png",
                                                                            "player2LavelCopmlite.png"};

// Makes a button that reports to gallery_main and carries a tag. At scale 0 it exists but shows
// nothing; the caller still has to put it into a menu and give it a position.
engine::ImageMenuItem* topButton(TwoPlayer* screen, const char* picture, int tag) {
    engine::ImageMenuItem* item = engine::ImageMenuItem::create(picture, picture, screen, &TwoPlayer::gallery_main);
    item->setTag(tag);
    item->setScale(0);
    return item;
}

std::string racePictureName(int picture) {
    char name[32];
    std::snprintf(name, sizeof name, "VS_main_%d.png", picture);
    return name;
}

}  // namespace

TwoPlayer* TwoPlayer::create() {
    TwoPlayer* layer = new TwoPlayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* TwoPlayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be built, the scene is still returned, only empty, so the caller gets
    // something it can pass to the director.
    if (TwoPlayer* layer = create()) scene->addChild(layer);
    return scene;
}

// The arrays are not nodes, so the layer's children do not take them along and they are released
// here. create() also deletes a layer whose init failed before the arrays were made, hence
// releaseIfSet.
TwoPlayer::~TwoPlayer() {
    engine::releaseIfSet(mypointarray);
    engine::releaseIfSet(mypointarray2);
}

bool TwoPlayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Vec2 f = design_factors();

    demoClass::KIVPromotion_ShowHomeScreenPopup(false);
    if (GoogleAnalytics* analytics = GoogleAnalytics::create()) {
        addChild(analytics, 0);
        analytics->call_google_analytics("TwoPlayer");
    }
    setBackKeyEnabled(true);
    setTouchEnabled(false);
    settings_state = 1;
    demoClass::KIVPromotion_HideMoreButton();
    // These globals outlive the screen, so without the reset a second race would begin with the
    // values the previous one left.
    point2 = 0;
    point3 = 0;
    win_size = engine::Director::instance().windowSize();
    demoClass::setMultiTouchOn(true);

    // Stacking follows the z values, not the order of the calls: background 1, pictures 2,
    // canvases and sparkles 5, knobs 50, blocker, countdown and result panels 100, separator 101,
    // next button 500, stars 1001, top buttons 100001. At equal z the later child lies on top, so
    // the countdown, added after the blocker, shows over it.
    background_sprite = engine::Sprite::create("twoPlayerBg.png");
    background_sprite->setPosition(design_point(512, 384));
    background_sprite->setScale(f.x, f.y);
    addChild(background_sprite, 1);
    engine::log("in stpe1");

    // Swallows every touch until the race starts.
    blocker_item = engine::ImageMenuItem::create("twoPlayerBg.png", "twoPlayerBg.png",
                                                 [this](engine::Ref*) { Count_Down_Method(); });
    blocker_menu = engine::Menu::create({blocker_item});
    blocker_menu->setPosition(design_point(512, 384));
    addChild(blocker_menu, 100);

    addCountdown();

    separator_sprite = engine::Sprite::create("Separator_line.png");
    separator_sprite->setPosition(design_point(512, 384));
    separator_sprite->setScale(f.x, f.y);
    addChild(separator_sprite, 101);
    engine::log("in stpe2");

    addCanvases();
    engine::log("in stpe3");

    // The counter is a global, so each opening moves on to the next picture: 29 becomes 30, and 30
    // becomes 31 and wraps to 1. It has to advance before addPictures and appendCheckpoints, which
    // must be given the same number.
    object_check2 = object_check2 + 1;
    if (object_check2 > kRacePictureCount) object_check2 = 1;
    addPictures(object_check2);
    engine::log("in stpe4");

    addFinishKnobs();
    addResultPanels();

    next_item = engine::ImageMenuItem::create("btn_next.png", "btn_next.png", [this](engine::Ref*) { next(); });
    next_item->setScale(0);
    engine::Menu* next_menu = engine::Menu::create({next_item});
    next_menu->setPosition(design_point(916, 712));
    addChild(next_menu, 500);

    addStars();

    // Both arrays must exist before appendCheckpoints, which adds to them without a check.
    mypointarray = engine::PointArray::createOwned(kCheckpointCapacity);
    mypointarray2 = engine::PointArray::createOwned(kCheckpointCapacity);
    appendCheckpoints(object_check2);
    engine::log("mypointarray->count()==%d", static_cast<int>(mypointarray->count()));

    addTopButtons();

    for (engine::ParticleSystem*& sparkle : finger_particles) {
        sparkle = engine::ParticleSystem::create("title.plist");
        sparkle->setScale(f.x, f.y);
        addChild(sparkle, 5);
        sparkle->setPosition(kParkedSparkle);
    }

    // Scheduled without an interval, unlike the countdown with its 1 s, so it runs every frame
    // from here on.
    schedule(&TwoPlayer::ScaleMyView);
    ScaleMyView_Init();
    engine::log("in step_end");
    scheduleOnce(&TwoPlayer::set_key_pad_on, 1.5f);
    return true;
}

void TwoPlayer::addCountdown() {
    const engine::Vec2 f = design_factors();
    // Must agree with the picture loaded below, which shows a 3. The numbers start at opacity 0,
    // and Count_Down_Action first runs a second later. Their scale is the average of the two
    // factors, so a number turned by 90 degrees is not stretched: factors 2 and 1.5 give 1.75 on
    // both axes.
    countdown_value = 3;
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* number = engine::Sprite::create("level_complated_number_3.png");
        number->setRotation(kTurnTowardsPlayer[player]);
        number->setPosition(design_point(kHalfCentreX[player], 384));
        number->setScale((f.x + f.y) / 2);
        addChild(number, 100);
        number->setOpacity(0);
        countdown_sprites[player] = number;
    }
    schedule(&TwoPlayer::Count_Down_Action, 1.0f);
}

void TwoPlayer::addCanvases() {
    const engine::Vec2 f = design_factors();
    for (int player = 0; player < kPlayers; ++player) {
        // Each covers its half from the bottom edge up to design y 640.
        engine::RenderTexture* canvas =
            engine::RenderTexture::create(static_cast<int>(512 * f.x), static_cast<int>(640 * f.y));
        // With a width of 512 around centres 256 and 768, the canvases meet at design x 512
        // without overlapping, so neither player's strokes can land on the other's half.
        canvas->setPosition(design_point(kHalfCentreX[player], 320));
        addChild(canvas, 5);
        canvas_textures[player] = canvas;
    }
    for (engine::Sprite*& brush : brush_sprites) {
        brush = engine::Sprite::create("White_Dot.png");
        brush->setScale(0.15f * f.x, 0.15f * f.y);
        brush->setColor(kBrushColour);
        // Far to the right of the 1024-wide design space until the first stamp moves it.
        brush->setPosition(design_point(5000, 700));
        // Only ever stamped into a canvas: shown in place it would leave a
        // dot where it last stamped in every photograph.
        brush->setVisible(false);
        addChild(brush, -10);
    }
}

void TwoPlayer::addPictures(int picture) {
    const engine::Vec2 f = design_factors();
    // Slots are indexed by the picture number itself, counting from 1, so slot 0 stays unused. A
    // number outside the range adds no picture and leaves the slots as they were.
    if (picture < 1 || picture >= kPictureSlots) return;
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* copy = engine::Sprite::create(racePictureName(picture));
        copy->setRotation(kTurnTowardsPlayer[player]);
        copy->setPosition(design_point(kHalfCentreX[player], 384));
        // 0.8 along the picture's own x axis, which the turn stands upright.
        copy->setScale(0.8f * f.x, f.y);
        addChild(copy, 2);
        vs_pictures[player][static_cast<std::size_t>(picture)] = copy;
    }
}

void TwoPlayer::addFinishKnobs() {
    const engine::Vec2 f = design_factors();
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* track = engine::Sprite::create("ClosePanal.png");
        track->setPosition(design_point(kTrackX[player], kTrackY));
        // The track is drawn with its finish at the left, where player 2's knob goes.
        track->setFlippedX(player == 0);
        track->setScale(f.x, f.y);
        addChild(track, 50);
        knob_tracks[player] = track;
    }
    // A second loop, after both tracks: knobs and tracks share z 50, so being added later is what
    // puts the knobs on top.
    for (int player = 0; player < kPlayers; ++player) {
        engine::Sprite* knob = engine::Sprite::create("close_button.png");
        knob->setPosition(design_point(kKnobStartX[player], kKnobY));
        knob->setScale(f.x, f.y);
        knob->setTag(kKnobIdle);
        addChild(knob, 50);
        finish_knobs[player] = knob;
    }
}

void TwoPlayer::addResultPanels() {
    for (int player = 0; player < kPlayers; ++player) {
        ResultPanel& result = result_panels[player];
        result.panel = engine::ImageMenuItem::create(kResultPanelPictures[player], "", [this](engine::Ref*) { Bg1(); });
        // Scale 0 hides the panel together with its frame, which is a child and inherits the
        // scale. Scaling the panel up therefore reveals both at once.
        result.panel->setScale(0, 0);
        if (player == 0) engine::log("in stpe5");
        result.frame = engine::Sprite::create("VS_Page_Updated.png");
        // The content size is the unscaled one, so the frame is centred correctly even though the
        // panel stands at scale 0.
        const engine::Size panelSize = result.panel->contentSize();
        result.frame->setPosition(panelSize.width / 2, panelSize.height / 2);
        result.panel->addChild(result.frame, 100);
        result.menu = engine::Menu::create({result.panel});
        result.menu->setPosition(design_point(kHalfCentreX[player], 384));
        addChild(result.menu, 100);
    }
    engine::log("in stpe6");
}

void TwoPlayer::addStars() {
    const engine::Vec2 f = design_factors();
    for (int player = 0; player < kPlayers; ++player) {
        for (int i = 0; i < kStarsPerPlayer; ++i) {
            engine::Sprite* black = engine::Sprite::create("level_complated_Star_black.png");
            engine::Sprite* gold = engine::Sprite::create("level_complated_Star.png");
            black->setScale(f.x, f.y);
            gold->setScale(0);
            // Black is added before gold at the same z, so once both are shown a gold star covers
            // the black one beneath it. Gold also starts at scale 0, so making it visible is not
            // enough to show it.
            for (engine::Sprite* star : {black, gold}) {
                star->setVisible(false);
                star->setPosition(kParkedStar);
                addChild(star, 1001);
            }
            black_stars[player][i] = black;
            gold_stars[player][i] = gold;
        }
        // Player 2's row stands 512 to the right, under their half.
        const float rowX = 512.0f * static_cast<float>(player);
        // Both stars of a pair get the same place, replacing the parked one. For player 2 the
        // third star stands at 512 + 260 = 772 in design units.
        for (int i = 0; i < kStarsPerPlayer; ++i) {
            const engine::Vec2 place = design_point(rowX + kStarX[i], kStarY);
            black_stars[player][i]->setPosition(place);
            gold_stars[player][i]->setPosition(place);
        }
        if (player == 0) engine::log("in stpe7");
    }
}

void TwoPlayer::appendCheckpoints(int picture) {
    // Player 2's copy is player 1's turned half a turn about the centre, and
    // so is each of its checkpoints; the turn is taken on the table's decimals.
    for (const TwoPlayerPathPoint& p : twoPlayerPathList(picture)) {
        // A table point (300, 200) goes to player 1 as it is and to player 2 as (1024 - 300, 768 -
        // 200) = (724, 568), the same spot on the turned picture. Both arrays grow together, so an
        // index means the same checkpoint in either.
        mypointarray->add(design_point(p.x, p.y));
        mypointarray2->add(design_point(1024 - p.x, 768 - p.y));
    }
    if (picture == 2) engine::log("mypointarray2->count() %d", static_cast<int>(mypointarray2->count()));
}

void TwoPlayer::addTopButtons() {
    setting_item = topButton(this, "btn_setting.png", 101);
    home_item = topButton(this, "btn_Home.png", 102);
    home_item->setEnabled(true);
    share_item = topButton(this, "btn_share.png", 104);
    share_item->setEnabled(false);
    sound_item = topButton(this, "btn_sound-on.png", 104);
    sound_item->setEnabled(false);

    // Brings the button and the music into line with the global that the main menu's sound button
    // switches. The music is resumed only at 1; otherwise just the picture changes.
    if (music == 1) {
        setButtonPictures(sound_item, "btn_sound-on.png");
        engine::AudioEngine::shared().resumeMusic();
    } else {
        setButtonPictures(sound_item, "btn_sound-off.png");
    }

    top_menu = engine::Menu::create({home_item, share_item, sound_item, setting_item});
    addChild(top_menu, 100001);
    // With the menu at the origin, the items' own positions are window positions. Share, sound and
    // settings all start stacked on one point, design (100, 700), and home stands apart at (800,
    // 712).
    top_menu->setPosition(0, 0);
    home_item->setPosition(design_point(800, 712));
    share_item->setPosition(design_point(100, 700));
    sound_item->setPosition(design_point(100, 700));
    setting_item->setPosition(design_point(100, 700));
}
