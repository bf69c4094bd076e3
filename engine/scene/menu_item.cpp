/*
 * Runs a button's handler and picks which of up to three child sprites shows for its state. The
 * base class holds the enabled and selected flags and the handler; the image version overrides the
 * setters to store the flag first and then refresh visibility from all the flags at once. The
 * sprites are children, so the node tree owns them and the three pointers here merely tell them
 * apart.
 */
#include "engine/scene/menu_item.h"

#include "engine/scene/sprite.h"

namespace engine {

// Centred, so scaling a button grows it about its middle.
MenuItem::MenuItem() { anchor_ = {0.5f, 0.5f}; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }
void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    // The handler may remove this item (or its whole screen).
    retain();
    // The copy keeps the running function alive if the handler calls setHandler on this item.
    Handler handler = handler_;
    handler(this);
    release();
}

namespace {
Sprite* makeImage(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

// A picture fills its item: lower-left corner at the item's origin, however
// the sprite was made (a new sprite is anchored at its centre).
void placeInItem(Sprite* image) {
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
}

// A sprite without a texture counts as missing, so its state falls back to the normal picture.
bool hasPicture(const Sprite* image) { return image && image->texture(); }
}  // namespace

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected, Handler handler) {
    return create(normal, selected, std::string(), std::move(handler));
}

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Handler handler) {
    ImageMenuItem* item = new ImageMenuItem();
    item->init();
    item->handler_ = std::move(handler);
    // The setters accept the null that makeImage gives for an empty name; the slot then stays
    // empty.
    item->setNormalImage(makeImage(normal));
    item->setSelectedImage(makeImage(selected));
    if (Sprite* image = makeImage(disabled)) {
        placeInItem(image);
        item->disabled_ = image;
        item->addChild(image);
    }
    item->updateImagesVisibility();
    item->autorelease();
    return item;
}

void ImageMenuItem::setNormalImage(Sprite* image) {
    // Setting the same sprite again must stop here: removing it first could drop its last
    // reference before it is added back.
    if (image == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = image;
    if (image) {
        placeInItem(image);
        addChild(image);
        // The hit area follows the new picture; a null image leaves the former size in place.
        setContentSize(image->contentSize());
    }
    updateImagesVisibility();
}

void ImageMenuItem::setSelectedImage(Sprite* image) {
    if (image == selectedImage_) return;
    if (selectedImage_) removeChild(selectedImage_, true);
    selectedImage_ = image;
    if (image) {
        placeInItem(image);
        addChild(image);
    }
    updateImagesVisibility();
}

void ImageMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void ImageMenuItem::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void ImageMenuItem::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

// One picture shows: disabled, else selected while pressed, else normal;
// a state without its own picture shows the normal one.
void ImageMenuItem::updateImagesVisibility() {
    // The selected flag counts just while enabled: an item disabled during a press shows its
    // disabled picture, or the normal one, but not the selected one.
    Sprite* shown = normal_;
    if (!enabled_ && hasPicture(disabled_))
        shown = disabled_;
    else if (enabled_ && selected_ && hasPicture(selectedImage_))
        shown = selectedImage_;
    for (Sprite* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void ImageMenuItem::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // The pictures are separate nodes that draw with their own opacity, so the value has to be
    // copied to them.
    for (Sprite* image : {normal_, selectedImage_, disabled_})
        if (image) image->setOpacity(opacity);
}

void ImageMenuItem::setColor(Color3B color) {
    Node::setColor(color);
    for (Sprite* image : {normal_, selectedImage_, disabled_})
        if (image) image->setColor(color);
}

}  // namespace engine
