#pragma once
// Sprite: a textured rectangle.
//
//   --- creation ---  from a file (through the texture cache), a texture, a frame
//   --- frame ---     texture, texture rectangle, display frame swapping
//   --- look ---      flip, blend function, shader program (tint and opacity are Node's)
//   --- drawing ---   draw
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // --- creation ---
    /// Each returns an autoreleased sprite, or null when the picture doesn't load (the
    /// texture cache logs one line).
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    /// `rect` in texture pixels, origin at the picture's top-left.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A frame of the SpriteFrameCache (or a picture file of that name).
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    // --- frame ---
    /// Keeps the texture rectangle when the new texture is as large, otherwise shows it whole.
    virtual void setTexture(Texture2D* texture);
    /// Loads through the texture cache; a picture that doesn't load leaves the sprite as it was.
    void setTexture(const std::string& fileName);
    Texture2D* getTexture() const { return m_texture; }
    /// Also sets the content size to the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    /// Shows the frame's texture and rectangle.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    /// A new autoreleased frame of what the sprite shows now (null for an empty sprite).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- look ---
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    /// Null means the stock sprite program. Retained.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return m_program; }

    // --- drawing ---
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    /// The quad draw() queues, for the given transform: the texture rectangle, or only its
    /// stored part when the texture is trimmed and the rest would change nothing.
    Quad makeQuad(const AffineTransform& nodeToWorld) const;

protected:
    Sprite(); // out of line: the RefPtr members' types are only declared here
    friend struct Creation;

private:
    /// The quad over `part` of the picture (picture pixels, within the texture rectangle).
    Quad makeQuad(const AffineTransform& nodeToWorld, const Rect& part) const;
    /// The part of the texture rectangle the quad covers, in picture pixels.
    Rect drawnRect() const;

    RefPtr<Texture2D> m_texture;
    RefPtr<GLProgram> m_program;
    Rect m_rect;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend;
};

} // namespace engine
