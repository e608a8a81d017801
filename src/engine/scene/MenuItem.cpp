/*
 * Turns a press into a callback and shows an image that matches the item's state. MenuItem holds
 * the callback and the selected and enabled flags; MenuItemSprite adds up to three child nodes
 * and, after a change of flag or image, picks the one to show. MenuItemImage only builds sprites
 * from file names or frames and hands them to MenuItemSprite. The image pointers don't retain: the
 * child list keeps the images alive.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// --- MenuItem ---

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    return engine::create<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove (and so release) this item.
    const RefPtr<MenuItem> keep(this);
    // Calls a copy, since the callback may call setCallback on this item and so replace the
    // function that is still running.
    ccMenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

Rect MenuItem::rect() const { return getBoundingBox(); }

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback) {
    return engine::create<MenuItemSprite>(&MenuItemSprite::initWithNormalSprite, normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    // The null test comes first, so a missing normal image fails before any state is set up.
    if (!normal || !initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Without this return, setting the same image again would try to add a child that already has
    // a parent and then remove it as the old one.
    if (image == slot) return;
    if (image) {
        addChild(image, zOrder);
        // The zero anchor and position line up the image's bottom-left corner with the item's.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image; // owned as a child
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image, 0);
    // The other two images never change the size, so the item's box stays the same while it is
    // pressed or disabled.
    if (m_normal) setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image, 0);
    updateImagesVisibility();
}

// Disabled wins over selected: a disabled item that is still selected and has no disabled image
// shows the normal one, not the selected one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!isEnabled()) {
        if (m_disabled) shown = m_disabled;
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base sets the flag first, because updateImagesVisibility reads it back.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const ccMenuCallback& callback) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) return nullptr;
    // An empty name leaves the slot null, and updateImagesVisibility then falls back to the normal
    // image.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return engine::create<MenuItemImage>(&MenuItemImage::initWithNormalSprite, normal, selected, disabled, callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const ccMenuCallback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace engine
