#pragma once
// Menu items: MenuItem (the clickable base), MenuItemSprite (normal, selected and disabled
// images as nodes), MenuItemImage (the same from picture files).
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class SpriteFrame;

/// Called with the item when it is activated.
using ccMenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    /// Autoreleased; the callback may be empty.
    static MenuItem* create(const ccMenuCallback& callback = nullptr);
    bool initWithCallback(const ccMenuCallback& callback);

    /// Fires the callback (when enabled).
    virtual void activate();
    /// Finger is over the item / has left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setCallback(const ccMenuCallback& callback) { m_callback = callback; }
    /// The item's box in its parent's (the menu's) coordinates.
    Rect rect() const;

protected:
    MenuItem() = default;
    friend struct Creation;

private:
    ccMenuCallback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

/// Shows the normal image, the selected image while pressed (the normal one when there is
/// none) and the disabled image while disabled (the normal one when there is none).
/// The images are children; the item's content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    /// Null when `normal` is null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const ccMenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    /// Replacing an image removes the old one.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    friend struct Creation;
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    /// Null when the normal picture doesn't load. Empty names mean no image.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", const ccMenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const ccMenuCallback& callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
    friend struct Creation;
};

} // namespace engine
