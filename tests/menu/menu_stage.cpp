/*
 * Builds the main menu inside the test process and drives it one fixed frame at a time. SetUp()
 * installs the assets, a log sink and a recording audio engine and resets the globals; openMenu()
 * then runs the scene and sets the zero of menuTime(). Time passes only through frames(), which
 * until() and tap() also use. tapAndSee() judges a tap by comparing the globals before and after
 * it and by the sounds recorded in between.
 */
#include "menu_stage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/app/game_state.h"
#include "game/menu/main_menu.h"
#include "engine/audio/recording/recording_audio_engine.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/files/file_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "engine/system/device_language.h"
#include "menu_host.h"

namespace menu_test {

namespace {

// One writable directory for the whole program: the settings store reads it once.
class WritableDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        directory_ = std::make_unique<ScratchDir>();
        engine::FileSystem::instance().setWritableDirectory(directory_->path());
    }
    void TearDown() override { directory_.reset(); }

private:
    std::unique_ptr<ScratchDir> directory_;
};

// gtest takes ownership, so nothing here deletes the environment. Being a namespace-scope
// initialiser, it registers before main() runs the tests.
const ::testing::Environment* const writableDirectory = ::testing::AddGlobalTestEnvironment(new WritableDirectory);

// Runs in both SetUp() and TearDown(), so a test may change these values freely. A new global or
// setting that tests change belongs here too, or it leaks into the next test.
void freshLaunchState() {
    musicOn = 1;
    languageId = 0;
    languagePopupShown = 0;
    languagePopup = nullptr;
    freeDrawingBlankSheet = 0;
    freeDrawingFromMainMenu = 0;
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setInt(kDrawingComesFromHomeScreen, 0);
    settings.setBool(kIsLocalAppLanguage, false);
    settings.setInt(kMyLanguageCode, 0);
    engine::setDeviceLanguageCode("en");
}

}  // namespace

void MenuStage::SetUp() {
    engine::FileSystem::instance().setAssetDirectory(std::string(CHALK_SOURCE_DIR) + "/assets");
    // The sink holds its own share of the vector, so the lines outlive the fixture if the sink
    // does.
    auto log = log_;
    engine::setLogSink([log](const std::string& line) { log->push_back(line); });
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // Taken before the move hands the engine over; audio_ is not to be used once TearDown()
    // installs nullptr.
    audio_ = audio.get();
    engine::AudioEngine::install(std::move(audio));
    engine::Director& director = engine::Director::instance();
    director.end();
    director.setFrameSize(1024, 768);
    director.setDesignResolution(1024, 768);
    freshLaunchState();
}

void MenuStage::TearDown() {
    // The scene ends first, while the audio engine and log sink it may still use are in place.
    engine::Director::instance().end();
    engine::AudioEngine::install(nullptr);
    engine::setLogSink(nullptr);
    freshLaunchState();
    // Comes after freshLaunchState(), which would set the code back to "en".
    engine::setDeviceLanguageCode("");
}

MainMenu* MenuStage::openMenu(bool drawingSaved) {
    // Written on each call, so a plain openMenu() also clears a saved drawing from an earlier
    // opening.
    engine::SettingsStore::instance().setInt(kDrawingComesFromHomeScreen, drawingSaved ? 1 : 0);
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = MainMenu::scene();
    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    // Relies on the menu being the scene's first child; a child of another type leaves menu null.
    menu = dynamic_cast<MainMenu*>(scene->children().front());
    // The menu's clocks start with the first frame it runs in.
    frames(1);
    openedAt_ = director.time();
    return menu;
}

double MenuStage::menuTime() const { return engine::Director::instance().time() - openedAt_; }

// The half frame absorbs rounding in the summed time: until(4) stops after 240 frames, where a sum
// slightly under 4 would otherwise cost one more.
void MenuStage::until(double seconds) {
    while (menuTime() + kFrame / 2 < seconds) frames(1);
}

void MenuStage::frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().step(kFrame);
}

void MenuStage::tap(engine::Vec2 design) {
    engine::Director& director = engine::Director::instance();
    // The queue takes pixels counted from the top, so design y 141 becomes 627.
    const engine::Vec2 pixel{design.x, 768 - design.y};
    director.queueTouchesBegan({1}, {pixel});
    director.queueTouchesEnded({1}, {pixel});
    frames(1);
}

Reaction MenuStage::tapAndSee(engine::Vec2 design) {
    const int musicBefore = musicOn;
    const int sheetBefore = freeDrawingBlankSheet;
    const int galleryBefore = freeDrawingFromMainMenu;
    const int popupBefore = languagePopupShown;
    // Drops earlier sounds, such as the menu's opening ones, which would otherwise be taken for
    // this tap's.
    clearAudio();
    tap(design);
    const std::vector<std::string> heard = audioLines();
    auto played = [&heard](const std::string& file) {
        return std::find(heard.begin(), heard.end(), effectLine(file)) != heard.end();
    };
    // The order matters: "OTHER BUTTON.mp3" also sounds when the music is switched on, so it can
    // stand for TwoPlayers only after the globals have ruled out the other buttons.
    if (played("PLAY BUTTON.mp3")) return Reaction::Play;
    if (freeDrawingBlankSheet != sheetBefore) return Reaction::Edit;
    if (freeDrawingFromMainMenu != galleryBefore) return Reaction::History;
    if (languagePopupShown != popupBefore) return Reaction::Language;
    if (musicOn != musicBefore) return Reaction::Sound;
    if (played("sketchwise for kids.mp3")) return Reaction::Title;
    if (played("OTHER BUTTON.mp3")) return Reaction::TwoPlayers;
    return Reaction::None;
}

std::ostream& operator<<(std::ostream& out, Reaction reaction) {
    // Indexed by the enum's value, so the names keep the order of Reaction: Edit is 2 and gives
    // "edit".
    static const char* const names[] = {"none", "play", "edit", "two players", "history", "language", "title", "sound"};
    return out << names[static_cast<int>(reaction)];
}

std::vector<std::string> MenuStage::audioLines() const { return audio_->lines(); }

void MenuStage::clearAudio() const { audio_->clearLines(); }

std::string pictureOf(const engine::Sprite* sprite) {
    // An empty name makes a comparison fail readably where a null sprite would crash.
    if (!sprite || !sprite->texture()) return "";
    return std::filesystem::path(sprite->texture()->path()).filename().string();
}

}  // namespace menu_test
