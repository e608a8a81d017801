#pragma once
#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

/// Textures by full path, loaded once and shared.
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

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& fileName) const;
    std::map<std::string, Texture2D*> m_textures;
};

} // namespace engine
