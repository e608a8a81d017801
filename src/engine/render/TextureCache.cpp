/*
 * Loads each picture file once and shares its texture under the file's full path. addImage looks
 * the key up, decodes, uploads and only then stores the texture, so a failed load leaves no entry
 * and is tried again next time. The pointers handed out are plain; the reference that keeps a
 * texture alive is the map's, until a remove method drops it.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    // Never deleted, so the textures' destructors, which delete GL names, do not run during static
    // destruction at exit.
    static TextureCache* cache = new TextureCache(); // textures live as long as the GL context
    return *cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& fileName) const {
    return FileUtils::getInstance()->fullPathForFilename(fileName);
}

namespace {
// Image::initWithImageFile would log a second line; the cache's line names the picture as asked.
// `why` is the decoder's reason, empty when the file could not be read at all.
bool loadImage(const std::string& fullPath, Image& image, std::string& why) {
    const std::vector<uint8_t> bytes =
        fullPath.empty() ? std::vector<uint8_t>() : FileUtils::getInstance()->getDataFromFile(fullPath);
    // `why` stays empty on this path, which is how addImage tells an unreadable file from one that
    // could not be decoded.
    if (bytes.empty()) return false;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        why = image.getLoadError();
        return false;
    }
    // The decoded pixels are the cache's own: premultiplied in place, the upload needs no copy
    // (a second whole picture for the length of a load).
    if (!image.hasPremultipliedAlpha()) image.premultiplyAlpha();
    return true;
}
} // namespace

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) {
        log("TextureCache: cannot load picture \"\"");
        return nullptr;
    }
    const std::string fullPath = keyFor(fileName);
    // An unresolved name gives an empty path, which must not be looked up: a texture added under
    // an empty key would match every missing file.
    if (!fullPath.empty()) {
        auto it = m_textures.find(fullPath);
        // The fitting setting is not part of the key, so a picture already cached stays as it was
        // loaded after setFitting.
        if (it != m_textures.end()) return it->second;
    }
    Image image;
    std::string why;
    if (!loadImage(fullPath, image, why)) {
        if (why.empty()) log("TextureCache: cannot load picture \"%s\"", fileName.c_str());
        else log("TextureCache: cannot load picture \"%s\": it is %s", fileName.c_str(), why.c_str());
        return nullptr;
    }
    // The local reference frees the texture on a failed upload; after success the map's copy keeps
    // it alive once this one goes.
    const RefPtr<Texture2D> texture = adopt(new Texture2D());
    // initWithData stores the whole picture and never marks it opaque, which makes unfitted
    // pictures always blended.
    const bool loaded = m_fit ? texture->initWithImageTrimmed(&image)
                              : texture->initWithData(image.getData(), image.getWidth(), image.getHeight(),
                                                      image.hasPremultipliedAlpha());
    if (!loaded) return nullptr;
    m_textures[fullPath] = texture;
    return texture;
}

// The key is used as given, not resolved to a path. The image is stored whole whether fitting is
// on or not, and a null image gives null.
Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    const RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (!texture->initWithImage(image)) return nullptr;
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    // The exact key comes first, because textures added from an Image may have keys that are no
    // file names; only then is the name resolved to a path.
    auto it = m_textures.find(fileName);
    if (it != m_textures.end()) return it->second;
    it = m_textures.find(keyFor(fileName));
    return it != m_textures.end() ? it->second : nullptr;
}

bool TextureCache::makeWhole(Texture2D* texture) {
    if (!texture || !texture->isTrimmed()) return false;
    // A texture does not know its key, so the map is searched for it; the key is then the path to
    // load again.
    for (const auto& entry : m_textures) {
        if (entry.second != texture) continue;
        Image image;
        std::string why;
        if (!loadImage(entry.first, image, why)) {
            log("TextureCache: cannot load picture \"%s\" again", entry.first.c_str());
            return false;
        }
        // The same Texture2D object gets a new GL texture, so pointers to it stay valid but a GL
        // name read earlier does not. It is no longer trimmed, so another call returns false at
        // once.
        return texture->initWithImage(&image);
    }
    return false;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            // This may release the last reference and destroy the texture; from here on `texture`
            // is only compared, never read through.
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
    m_textures.erase(it);
}

void TextureCache::removeUnusedTextures() { releaseUnshared(m_textures); }

// A texture retained elsewhere survives this but is no longer found, so the next addImage for its
// file loads a second one.
void TextureCache::removeAllTextures() { m_textures.clear(); }

} // namespace engine
