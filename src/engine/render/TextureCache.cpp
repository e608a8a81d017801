#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache(); // textures live as long as the GL context
    return *cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& fileName) const {
    return FileUtils::getInstance()->fullPathForFilename(fileName);
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) {
        log("TextureCache: cannot load picture \"\"");
        return nullptr;
    }
    const std::string fullPath = keyFor(fileName);
    if (!fullPath.empty()) {
        auto it = m_textures.find(fullPath);
        if (it != m_textures.end()) return it->second;
    }
    Image image;
    // Image::initWithImageFile would log a second line; the cache's line names the picture as asked.
    const std::vector<uint8_t> bytes =
        fullPath.empty() ? std::vector<uint8_t>() : FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("TextureCache: cannot load picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        log("TextureCache: cannot load picture \"%s\": it is %s", fileName.c_str(), image.getLoadError().c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    m_textures[fullPath] = texture; // the cache keeps the creation reference
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = m_textures.find(fileName);
    if (it != m_textures.end()) return it->second;
    it = m_textures.find(keyFor(fileName));
    return it != m_textures.end() ? it->second : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    auto it = m_textures.find(fileName);
    if (it == m_textures.end()) it = m_textures.find(keyFor(fileName));
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : m_textures) entry.second->release();
    m_textures.clear();
}

} // namespace engine
