// AlbumLayer: the child's saved pictures, where the platform has no store for
// "more games". A full-screen layer over the running scene (the scene and its
// music carry on below, untouched): a grid of thumbnails, newest first, that
// fills in a few thumbnails per frame and holds cells only for the rows in view, its
// pictures from the game's kept listing (so a large album opens and scrolls like a
// small one); a tap shows one picture large,
// letterboxed, with arrows and swipes to its neighbours; the back key and the
// close button step back, large view -> grid -> the scene. A parent deletes a
// picture by holding the delete button for two seconds (a ring fills), then
// answering YES in the game's dialog. An empty album shows a picture of an
// empty frame and the camera. No words anywhere: the players may not read.
//
//   --- opening ---     showMoreGames, readAhead, open, create
//   --- views ---       showLarge, closeLarge, showNeighbour, close
//   --- frame loop ---  update: thumbnails of the visible rows (plus one each side)
//   --- deleting ---    the held delete button and its dialog
#pragma once
#include "engine/base/RefPtr.h"
#include "game/album/AlbumListing.h"
#include "game/album/AlbumPictures.h"
#include "game/album/AlbumThumbnails.h"
#include "game/layers/LayerBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DrawNode;
class EventListenerTouchOneByOne;
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
class Touch;
} // namespace engine
namespace kids {
class CFSystemFunction;
class KDGridView;
} // namespace kids

class AlbumLayer : public LayerBase {
public:
    /// Over every layer of a scene; its own dialog goes above its children.
    static constexpr int kZOrder = 5000;
    static constexpr const char* kName = "album";
    static constexpr int kColumns = 3;
    static constexpr float kCellWidth = 180;
    static constexpr float kCellHeight = 260;
    static constexpr float kCellSpacing = 12;
    /// Thumbnails read or made per frame, so opening never waits for them.
    static constexpr int kThumbnailsPerFrame = 4;
    static constexpr float kDeleteHoldSeconds = 2.0f;
    /// A finger that travels this far sideways in the large view goes to a neighbour.
    static constexpr float kSwipeDistance = 60;
    static constexpr int kDeleteDialogTag = 19001;
    static constexpr const char* kDeleteText = " Do you want to delete this picture? ";

    // --- opening ---
    /// "More games": the album where the platform has no store to promote, else the store page.
    static void showMoreGames(kids::CFSystemFunction& system);
    /// Where the platform has the album: its listing read now into the game's, so that the
    /// album opens without reading the folder (for moments when nobody waits).
    static void readAhead(kids::CFSystemFunction& system);
    /// The album over the running scene; null when there is no scene or an album is open there.
    /// The pictures come from `listing` (kept between openings), of `albumFolder`.
    static AlbumLayer* open(const std::shared_ptr<AlbumListing>& listing, const std::string& albumFolder,
                            const std::string& thumbnailFolder);
    /// Autoreleased. An empty thumbnail folder keeps thumbnails in memory.
    static AlbumLayer* create(const std::shared_ptr<AlbumListing>& listing, const std::string& albumFolder,
                              const std::string& thumbnailFolder);
    virtual bool initWithFolders(const std::shared_ptr<AlbumListing>& listing, const std::string& albumFolder,
                                 const std::string& thumbnailFolder);

    // --- views ---
    /// The picture at that index large; a picture that no longer decodes leaves the album.
    void showLarge(int index);
    void closeLarge();
    /// +1 the older neighbour, -1 the newer one; nothing past either end.
    void showNeighbour(int step);
    /// Back to the scene below (the layer goes on the next frame).
    void close();

    // --- frame loop ---
    void update(float dt) override;

    // --- back key and dialog ---
    bool onKeyReleased() override;
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;

    // --- parts (for tests and benchmarks) ---
    /// The pictures the album shows, newest first.
    int getPictureCount() const { return static_cast<int>(m_shown.size()); }
    const AlbumPicture& getPicture(int index) const { return pictureAt(static_cast<size_t>(index)); }
    /// -1 while the grid shows.
    int getLargeIndex() const { return m_largeIndex; }
    /// Thumbnails that are textures now.
    int countThumbnailTextures() const;
    bool hasThumbnail(int index) const;
    /// Every picture has a fresh thumbnail kept (or has left the album).
    bool isFilledIn() const { return m_prepareCursor >= m_shown.size(); }
    /// The rows whose thumbnails may be textures, and that have cells: the visible ones plus
    /// one each side.
    void wantedRange(int& first, int& last) const;
    kids::KDGridView* getGrid() const { return m_grid; }
    /// Null until the album is empty.
    engine::Node* getEmptyPicture() const { return m_emptyPicture; }
    engine::Sprite* getLargePicture() const { return m_largePicture; }
    engine::Sprite* getDeleteButton() const { return m_deleteButton; }
    float getDeleteHoldSeconds() const { return m_holdSeconds; }
    bool isHoldingDelete() const { return m_holding; }
    kids::KDDialog* getDeleteDialog() const { return m_deleteDialog; }
    const AlbumThumbnails& getThumbnails() const { return *m_thumbnails; }

protected:
    friend struct engine::Creation;
    AlbumLayer() = default;
    ~AlbumLayer() override;

private:
    /// Ready: a fresh thumbnail is kept. Undecodable: leaves the album at the end of the frame.
    enum class State : unsigned char { Unknown, Ready, Undecodable };

    static std::string albumFolder(kids::CFSystemFunction& system);
    const AlbumPicture& pictureAt(size_t index) const { return (*m_listing)[m_shown[index]]; }
    /// Out of the album (the listing is shared and stays as it is).
    void leaveOut(size_t index);
    void buildGrid();
    void refreshGrid();
    /// A cell for the grid: `reuse` (a cell scrolled out of view) made bare again, or a new one.
    engine::MenuItemSprite* makeCell(engine::MenuItem* reuse);
    /// The grid's cell of that index, while it is in view.
    engine::MenuItemSprite* cellAt(int index) const;
    bool attachThumbnail(engine::MenuItemSprite* cell, int index);
    /// Takes the pictures found undecodable out of the album (the files stay as they are).
    void dropUndecodable();
    void onCellTapped(int index);
    void onButton(engine::Ref* sender);
    void showEmptyWhenEmpty();

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void cancelHold();
    void drawHoldRing();
    void deleteShownPicture();

    std::unique_ptr<AlbumThumbnails> m_thumbnails;
    std::shared_ptr<AlbumListing> m_albumListing;
    /// The folder's pictures as the album opened; the album shows those m_shown names.
    AlbumListing::Pictures m_listing;
    std::vector<uint32_t> m_shown;
    std::vector<State> m_states; ///< one per picture shown
    size_t m_prepareCursor = 0;

    kids::KDGridView* m_grid = nullptr;
    engine::Node* m_emptyPicture = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::MenuItemSprite* m_previousButton = nullptr;
    engine::MenuItemSprite* m_nextButton = nullptr;
    engine::Node* m_largeView = nullptr;
    engine::Sprite* m_largePicture = nullptr;
    engine::Sprite* m_deleteButton = nullptr;
    engine::DrawNode* m_holdRing = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
    kids::KDDialog* m_deleteDialog = nullptr;

    bool m_openingFrame = true;
    bool m_closing = false;
    int m_largeIndex = -1;
    engine::Vec2 m_touchStart;
    bool m_holding = false;
    float m_holdSeconds = 0;
};
