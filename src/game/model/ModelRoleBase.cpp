/*
 * Dresses and makes up the model by finding children under their type name. The overloads taking a
 * type and a name fetch table rows through lookUp and hand them to the list overloads, which
 * replace sprites or load targets into an existing paint layer. Dressing with collisions clears
 * other types first and can store the rows in m_wornItemCache, from which dressUpWithCachedType
 * restores them. An empty row list changes nothing.
 */
#include "game/model/ModelRoleBase.h"

#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/tables/KDCSVManager4Salon.h"

bool ModelRoleBase::init() { return engine::Layer::init(); }

// Returns a copy, so callers may move or store the rows; a missing table and an unknown item both
// give an empty list.
ModelRoleBase::InfoList ModelRoleBase::lookUp(const std::string& type, const std::string& name) {
    kids::KDCSVManager4Salon* table = kids::KDCSVManager4Salon::getInstance();
    if (!table) return {};
    const kids::KDCSVManager4Salon::InfoList* rows = table->getInfo(type.c_str(), name.c_str());
    return rows ? *rows : InfoList();
}

void ModelRoleBase::dressUp(InfoList infos) {
    if (infos.empty()) return;
    // Must come before the loop: the new sprites take the same name and would be removed with the
    // old ones.
    takeOff(infos.front().type);
    for (const kids::SalonInfo& info : infos) {
        engine::Sprite* sprite = engine::Sprite::create(info.texture.fileName);
        // A missing picture has been logged by the texture cache; the other rows still go on.
        if (!sprite) continue;
        sprite->setName(info.type);
        sprite->setPosition(kids::CFVec2(info.texture.position, false, true));
        sprite->setLocalZOrder(info.texture.zOrder);
        sprite->setScale(info.texture.scale);
        sprite->setRotation(info.texture.rotation);
        addChild(sprite, info.texture.zOrder);
        if (info.colorMode == 0) sprite->setColor(info.color);
    }
}

void ModelRoleBase::dressUp(const std::string& type, const std::string& name) {
    InfoList infos = lookUp(type, name);
    if (!infos.empty()) dressUp(std::move(infos));
}

// Loops because a type can have several children: two rows of type "top" add two sprites named
// "top".
void ModelRoleBase::takeOff(const std::string& type) {
    while (engine::Node* child = getChildByName(type)) removeChild(child, true);
}

void ModelRoleBase::makeUp(InfoList infos, bool clear) {
    if (infos.empty()) return;
    auto* layer = getChildByName<kids::KDScribbleNode*>(infos.front().type);
    if (!layer) return;
    if (clear) layer->getRender()->clear(0, 0, 0, 0);
    for (const kids::SalonInfo& info : infos) {
        layer->addTarget(info.texture.fileName);
        layer->useTarget(info.texture.fileName);
    }
}

void ModelRoleBase::makeUp(const std::string& type, const std::string& name, bool clear) {
    InfoList infos = lookUp(type, name);
    if (!infos.empty()) makeUp(std::move(infos), clear);
}

void ModelRoleBase::dressUpWithCollision(const std::string& type, const std::string& name,
                                         const std::vector<std::string>& collisions, bool cache) {
    InfoList infos = lookUp(type, name);
    // Taking the colliding types off for an item that cannot be put on would leave the model bare.
    if (infos.empty()) return;
    for (const std::string& collision : collisions) takeOff(collision);
    // Passed as a copy, since the cache line below still needs the rows.
    dressUp(infos);
    if (cache) m_wornItemCache[infos.front().type] = infos;
}

void ModelRoleBase::dressUpWithCachedType(const std::string& type) {
    if (getChildByName(type)) return;
    const auto cached = m_wornItemCache.find(type);
    if (cached == m_wornItemCache.end()) {
        engine::log("type:%s not found", type.c_str());
        return;
    }
    // The entry stays cached, so the item can be put back again after another take-off.
    dressUp(cached->second);
}
