#pragma once
#include "engine/base/RefPtr.h"

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

/// Textures by full path, loaded once and shared. Pictures from files are trimmed to their
/// visible bounding box (Texture2D's class comment) unless trimming is turned off.
class TextureCache {
public:
    static TextureCache& getInstance();

    /// Resolves `fileName` through the FileUtils search paths. Null and one log line
    /// ("TextureCache: cannot load picture \"<name>\"") when it can't be found or decoded.
    /// The cache owns the texture; retain it to keep it past removeUnusedTextures().
    Texture2D* addImage(const std::string& fileName);
    /// Uploads an image under an explicit key (replacing nothing: an existing key wins).
    Texture2D* addImage(const Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& fileName) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileName);
    /// Drops textures nobody else retains.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    /// Whether pictures loaded from now on are fitted: trimmed to their visible box and, when
    /// every stored pixel is opaque, drawn without blending. On by default; off loads them
    /// whole and always blended, as before either saving, for comparisons.
    void setFitting(bool fit) { m_fit = fit; }
    bool isFitting() const { return m_fit; }
    /// Uploads a trimmed texture of the cache again whole, for drawing code that samples it
    /// in whole-picture coordinates (shaders of its own, nine-slice, particles). Once per
    /// texture; false when it isn't trimmed or can't be reloaded (it stays as it was).
    bool makeWhole(Texture2D* texture);

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& fileName) const;
    std::map<std::string, RefPtr<Texture2D>> m_textures;
    bool m_fit = true;
};

} // namespace engine
