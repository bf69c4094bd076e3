#pragma once

#include <array>

#include "Classes/GalleryRing.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Scene;
class Sprite;
class TextLabel;
class Touch;
}  // namespace engine

class CCScrollLayer;

// The gallery: the saved drawings, one paper frame each with the drawing as a
// thumbnail inside, four frames to a page, on pages the child swipes
// sideways. A tap on a drawing of the page in view opens free drawing on it;
// the back button and the back key return to the main menu. Members are plain
// and public, as in the other screens.
class color_view_level : public engine::Layer {
public:
    static color_view_level* create();
    static engine::Scene* scene();

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "color_view_level"; }

    // Every frame: the page label follows `Which_Page`.
    void check_which_page();
    // Every frame until all are read: the next slots' thumbnails.
    void load_next_thumbnail();
    void ScaleMyView();
    void ScaleMyView_Init();

    static constexpr int kFramesPerPage = 4;
    static constexpr int kMaxPages = gallery_ring::kSlotCount / kFramesPerPage;

    // Slot k (1 to 40) lives at index k - 1; a slot without a readable
    // picture has no thumbnail.
    engine::Sprite* background_sprite = nullptr;
    engine::Sprite* back_sprite = nullptr;
    std::array<engine::Sprite*, gallery_ring::kSlotCount> thumbnail_sprites{};
    CCScrollLayer* scroll_layer = nullptr;
    // Page p (1 to 10) at index p - 1.
    std::array<engine::Layer*, kMaxPages> page_layers{};
    int page_count = 0;
    int frame_count = 0;
    // Slots 1 to thumbnail_count have a saved drawing to show.
    int thumbnail_count = 0;
    int page_cursor = 1;
    engine::TextLabel* page_label = nullptr;
    engine::TextLabel* page_count_label = nullptr;
    engine::TextLabel* slash_label = nullptr;
    std::array<engine::Sprite*, gallery_ring::kSlotCount> frame_sprites{};
    engine::Vec2 touch_point;
    // Slots whose picture has been read (or found missing), by index k - 1.
    // The first page's are read as the screen is built, the others in the
    // frames after it, so the gallery shows at once.
    std::array<bool, gallery_ring::kSlotCount> thumbnail_read{};

private:
    color_view_level() = default;
    void addFrames();
    void addScrollLayer();
    void addThumbnails(int saves);
    void readThumbnail(int slot);
    void addPageIndicator();
    void storeTouchPoint(const std::vector<engine::Touch*>& touches);
    // The slot whose frame of the page in view lies under touch_point, or 0.
    int tappedSlot();
};
