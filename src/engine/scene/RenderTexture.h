#pragma once
// RenderTexture: an off-screen RGBA8 render target shown through its own sprite.
//
//   --- creation ---    create(width, height) in whole pixels (one pixel per design unit)
//   --- drawing into --- begin / end / beginWithClear / clear; visit nodes in between
//   --- reading back --- newImage (row 0 at the TOP), saveToFile
//   --- showing ---     getSprite (centred on this node's position), filtering; only the part
//                       drawn into since it was made or cleared to transparent is drawn
//   --- background ---  contents saved on "event_come_to_background" and restored on
//                       "event_come_to_foreground"; withdraw with
//                       NotificationCenter::removeObserver(target, name) or setKeepsContentsInBackground(false)
//
// Drawing into a target is queued like everything else: begin() and end() are renderer
// commands, so what is visited between them reaches the target when the renderer next
// executes (Renderer::render()). Between begin and end, world point (0, 0) is the target's
// bottom-left pixel and (width, height) its top-right corner; visit nodes with the identity
// as parent transform (their own position places them).
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static constexpr const char* kEventComeToBackground = "event_come_to_background";
    static constexpr const char* kEventComeToForeground = "event_come_to_foreground";

    // --- creation ---
    /// Autoreleased; null for a size below 1 pixel or when GL refuses. Contents start transparent.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);
    ~RenderTexture() override;

    // --- drawing into ---
    /// Queue into `renderer`, or into Renderer::getCurrent() when none is given.
    void begin(Renderer* renderer = nullptr);
    void beginWithClear(float r, float g, float b, float a, Renderer* renderer = nullptr);
    void end();
    /// Queues begin, a clear to the colour, end.
    void clear(float r, float g, float b, float a, Renderer* renderer = nullptr);
    /// Visits `node` into the target between its own begin and end (queued).
    void drawNode(Node* node, Renderer* renderer = nullptr);

    // --- reading back ---
    /// Executes the queued drawing first, then reads the target: a new RGBA image the caller
    /// owns (release()), rows in image order: row 0 is the TOP row of the target.
    Image* newImage();
    /// PNG or JPEG by extension; the path is used as given. False on failure (logged).
    bool saveToFile(const std::string& fullPath);

    // --- showing ---
    /// The sprite showing the target's texture; it is centred on this node's origin.
    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture; }
    /// Transparent for sure: nothing was queued into it since it was made or cleared to
    /// transparent. (Its texture's visible rectangle holds what was.)
    bool isBlank() const;
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// Shorthands for the texture's smooth (linear) or sharp (nearest) sampling.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // --- background ---
    /// Called by the notifications; public so a host or test can drive them.
    void saveContents();
    void restoreContents();
    /// Stops (or resumes) listening to the background/foreground notifications.
    void setKeepsContentsInBackground(bool keep);
    bool hasSavedContents() const { return m_saved != nullptr; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;

protected:
    RenderTexture(); // out of line: its members' types need not be complete where one is made
    friend struct Creation;

private:
    Renderer* pickRenderer(Renderer* renderer);
    void observe(bool on);

    int m_width = 0;
    int m_height = 0;
    uint32_t m_fbo = 0;
    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    RefPtr<Image> m_saved;
    Renderer* m_beganOn = nullptr;
    bool m_observing = false;
};

} // namespace engine
