#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Sprite;

// A button of a menu. Its content size is that of its normal picture; it
// shows the selected picture while pressed and the disabled one when disabled
// (falling back to the normal picture where one is missing).
class MenuItem : public Node {
public:
    using Handler = std::function<void(Ref* sender)>;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    // Fires the handler with this item as sender.
    virtual void activate();
    // Hit area in the item's parent (the menu): its bounding box.
    Rect hitRect() const { return boundingBox(); }
    void setHandler(Handler handler) { handler_ = std::move(handler); }

protected:
    MenuItem();
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

class ImageMenuItem : public MenuItem {
public:
    static ImageMenuItem* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Handler handler);
    static ImageMenuItem* create(const std::string& normal, const std::string& selected, Handler handler);

    // Target and member taking the item, e.g. (this, &drawing_main::bottom_panel).
    template <class T>
    static ImageMenuItem* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*member)(Ref*)) {
        return create(normal, selected, std::string(), [target, member](Ref* sender) { (target->*member)(sender); });
    }
    template <class T>
    static ImageMenuItem* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (T::*member)(Ref*)) {
        return create(normal, selected, disabled, [target, member](Ref* sender) { (target->*member)(sender); });
    }

    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedImage_; }
    Sprite* disabledImage() const { return disabled_; }
    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    // Opacity and tint pass on to the pictures.
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;
    std::string className() const override { return "ImageMenuItem"; }

private:
    void updateImagesVisibility();
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace engine
