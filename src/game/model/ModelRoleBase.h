// ModelRoleBase: a layer that wears items of the salon component table and
// receives make-up. Every sprite of a worn item is a direct child named after the
// item's type; every make-up layer is a direct KDScribbleNode child named after
// its make-up type. So everything is found, and replaced, by name.
//
//   --- wearing ---   dressUp, takeOff, dressUpWithCollision, dressUpWithCachedType
//   --- make-up ---   makeUp
//   --- cache ---     the last item cached per type (getWornItemCache)
#pragma once
#include "engine/scene/Layer.h"
#include "framework/tables/SalonInfo.h"

#include <map>
#include <string>
#include <vector>

class ModelRoleBase : public engine::Layer {
public:
    using InfoList = std::vector<kids::SalonInfo>;
    using WornItemCache = std::map<std::string, InfoList>;

    bool init() override;

    // --- wearing ---
    /// Replaces whatever is worn of the first row's type by one sprite per row.
    /// An empty list changes nothing.
    virtual void dressUp(InfoList infos);
    /// The table's rows for the item; an item the table lacks changes nothing (the table logs it).
    virtual void dressUp(const std::string& type, const std::string& name);
    /// Removes every direct child named `type`.
    virtual void takeOff(const std::string& type);

    // --- make-up ---
    /// Lays the rows' pictures as targets of the make-up layer named by the first row's
    /// type; the last row's picture becomes the active target and coverage reference.
    /// Without such a layer, or with an empty list, nothing happens.
    virtual void makeUp(InfoList infos, bool clear);
    virtual void makeUp(const std::string& type, const std::string& name, bool clear);

    /// Takes off every colliding type (in order), dresses the item and, when `cache`,
    /// remembers it for its type. An item the table lacks changes nothing.
    virtual void dressUpWithCollision(const std::string& type, const std::string& name,
                                      const std::vector<std::string>& collisions, bool cache);
    /// Puts the cached item of `type` back unless something of that type is worn.
    virtual void dressUpWithCachedType(const std::string& type);

    // --- cache ---
    const WornItemCache& getWornItemCache() const { return m_wornItemCache; }

protected:
    ModelRoleBase() = default;

    /// The table's rows for the item, or an empty list.
    static InfoList lookUp(const std::string& type, const std::string& name);

    WornItemCache m_wornItemCache;
};
