// The ads service the platform shell provides: the requests the game makes and the
// events it hears back, per ad kind. The game talks to whichever service the
// host installed; with none installed, every request is a harmless no-op.
//
// Sections: kinds · listener · service · installation
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace kids {

// --- kinds ---

enum class AdKind : int {
    Banner = 2720,
    Rectangle = 2721,
    Interstitial = 2722,
    CrossPromotion = 2723,
    Rewarded = 2724,
};

// --- listener ---

/// Events of one ad kind; delivered on the main thread.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void onAdLoaded(AdKind) {}
    virtual void onAdLoadFailed(AdKind) {}
    /// The ad is on screen (full-screen kinds cover the game).
    virtual void onAdExpanded(AdKind) {}
    /// The ad has been closed.
    virtual void onAdCollapsed(AdKind) {}
};

// --- service ---

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void preloadAll() {}
    /// Returns true when the service accepted the request (the ad may still fail to load).
    virtual bool show(AdKind) { return false; }
    virtual void setVisible(AdKind, bool) {}
    virtual void pause(AdKind) {}
    virtual void resume(AdKind) {}
    /// True while a full-screen ad (interstitial, cross-promotion, rewarded) covers the game.
    virtual bool isFullScreenAdShowing() const { return false; }

    /// The listener hears the events of kind until removed; it is not owned.
    void addListener(AdKind kind, AdsListener* listener) {
        if (!listener) return;
        for (const auto& entry : m_listeners) {
            if (entry.first == kind && entry.second == listener) return;
        }
        m_listeners.emplace_back(kind, listener);
    }
    void removeListener(AdsListener* listener) {
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                         [listener](const auto& e) { return e.second == listener; }),
                          m_listeners.end());
    }
    bool hasListener(AdsListener* listener) const {
        return std::any_of(m_listeners.begin(), m_listeners.end(),
                           [listener](const auto& e) { return e.second == listener; });
    }

    // Event delivery, for the service implementations and test fakes. A
    // listener may remove itself (or others) while hearing an event, so each
    // delivery walks a copy and skips listeners removed meanwhile.
    void notifyLoaded(AdKind kind) { deliver(kind, &AdsListener::onAdLoaded); }
    void notifyLoadFailed(AdKind kind) { deliver(kind, &AdsListener::onAdLoadFailed); }
    void notifyExpanded(AdKind kind) { deliver(kind, &AdsListener::onAdExpanded); }
    void notifyCollapsed(AdKind kind) { deliver(kind, &AdsListener::onAdCollapsed); }

    // --- installation ---

    /// The installed service; a do-nothing service when the host installed none.
    static AdsService& get() {
        AdsService* s = slot();
        if (s) return *s;
        static AdsService none;
        return none;
    }
    /// Installs service (not owned; null uninstalls). Returns the previous one.
    static AdsService* install(AdsService* service) { return std::exchange(slot(), service); }

private:
    static AdsService*& slot() {
        static AdsService* installed = nullptr;
        return installed;
    }
    void deliver(AdKind kind, void (AdsListener::*event)(AdKind)) {
        const auto snapshot = m_listeners;
        for (const auto& entry : snapshot) {
            if (entry.first != kind) continue;
            const bool stillThere = std::find(m_listeners.begin(), m_listeners.end(), entry) != m_listeners.end();
            if (stillThere) (entry.second->*event)(kind);
        }
    }

    std::vector<std::pair<AdKind, AdsListener*>> m_listeners;
};

} // namespace kids
