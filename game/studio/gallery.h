#pragma once

#include <array>

#include "game/studio/gallery_ring.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class Scene;
class Sprite;
class TextLabel;
class Touch;
}  // namespace engine

class PagedScrollLayer;

// The gallery: the saved drawings, one paper frame each with the drawing as a
// thumbnail inside, four frames to a page, on pages the child swipes
// sideways. A tap on a drawing of the page in view opens free drawing on it;
// the back button and the back key return to the main menu. Members are plain
// and public, as in the other screens.
class Gallery : public engine::Layer {
public:
    static Gallery* create();
    static engine::Scene* scene();

    bool init() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void backKeyPressed() override;
    std::string className() const override { return "Gallery"; }

    // Every frame: the page label follows `pageInView`.
    void showPageInView();
    // Every frame until all are read: the next slots' thumbnails.
    void loadNextThumbnail();
    void applyBannerSpace();
    void applyBannerSpaceAtOnce();

    static constexpr int kFramesPerPage = 4;
    static constexpr int kMaxPages = gallery_ring::kSlotCount / kFramesPerPage;

    // Slot k (1 to 40) lives at index k - 1; a slot without a readable
    // picture has no thumbnail.
    engine::Sprite* background = nullptr;
    engine::Sprite* backButton = nullptr;
    std::array<engine::Sprite*, gallery_ring::kSlotCount> thumbnailSprites{};
    PagedScrollLayer* scrollLayer = nullptr;
    // Page p (1 to 10) at index p - 1.
    std::array<engine::Layer*, kMaxPages> pageLayers{};
    int pageCount = 0;
    int frameCount = 0;
    // Slots 1 to thumbnailCount have a saved drawing to show.
    int thumbnailCount = 0;
    int pageCursor = 1;
    engine::TextLabel* pageLabel = nullptr;
    engine::TextLabel* pageCountLabel = nullptr;
    engine::TextLabel* slashLabel = nullptr;
    std::array<engine::Sprite*, gallery_ring::kSlotCount> frameSprites{};
    engine::Vec2 touchPoint;
    // Slots whose picture has been read (or found missing), by index k - 1.
    // The first page's are read as the screen is built, the others in the
    // frames after it, so the gallery shows at once.
    std::array<bool, gallery_ring::kSlotCount> thumbnailRead{};

private:
    Gallery() = default;
    void addFrames();
    void addScrollLayer();
    void addThumbnails(int saves);
    void readThumbnail(int slot);
    void addPageIndicator();
    void storeTouchPoint(const std::vector<engine::Touch*>& touches);
    // The slot whose frame of the page in view lies under touchPoint, or 0.
    int tappedSlot();
};
