/*
 * Shows the saved pictures of a folder as a scrolling grid of thumbnails, with a large view for
 * swiping between them and deleting one. Opening takes a list of pictures; m_shown and m_states
 * then run in parallel, one entry per picture still in the album, and the grid is rebuilt from
 * their size. Each frame, update() advances a held delete button, loads a few thumbnails and
 * lastly drops pictures that would not decode. m_largeIndex, negative while the grid is showing,
 * and m_deleteDialog decide what a touch, a button or the back key does.
 */
#include "game/album/AlbumLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Menu.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "framework/util/FileUtility.h"
#include "framework/util/KDStageHelper.h"
#include "framework/widgets/KDAdapter.h"
#include "framework/widgets/KDGridView.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/scenes/ShareScene.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>

using kids::CFVec2;
using kids::SCREEN_SIZE;

namespace {

// The frame sits at kGridZOrder - 1, between background and grid. The menu is above the large
// view, so close, previous and next stay visible over the picture.
constexpr int kBackgroundZOrder = 0;
constexpr int kGridZOrder = 10;
constexpr int kLargeViewZOrder = 20;
constexpr int kMenuZOrder = 30;
// Looked up among a cell's children, so sharing the value 1 with kCloseTag, which is read from
// menu items, causes no mix-up.
constexpr int kThumbnailTag = 1;
constexpr int kThumbnailZOrder = 5;

constexpr int kCloseTag = 1;
constexpr int kPreviousTag = 2;
constexpr int kNextTag = 3;

/// The grid's window, inside the frame's opening: three cells and their spacing wide,
/// almost three rows high.
const engine::Size kGridSize(AlbumLayer::kColumns* AlbumLayer::kCellWidth +
                                 (AlbumLayer::kColumns + 1) * AlbumLayer::kCellSpacing,
                             740);
constexpr float kGridCentreBelowMiddle = 50;
/// The frame around the grid, nine-sliced from a small picture with 50-unit corners.
const engine::Size kFrameSize(640, 800);
const engine::Rect kFrameCorners(50, 50, 50, 50);
/// The background picture is drawn at half size.
constexpr float kBackgroundScale = 2;

// Shared by the frame, the grid and the empty-album picture, so the three move together when the
// offset changes.
engine::Vec2 gridCentre() {
    return engine::Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f - kGridCentreBelowMiddle);
}
/// The large picture keeps this much room free at the top and bottom for the buttons.
constexpr float kLargeSideRoom = 20;
constexpr float kLargeTopRoom = 130;
constexpr float kLargeBottomRoom = 130;
constexpr float kRingRadius = 52;
constexpr float kRingWidth = 9;
constexpr int kRingSegments = 48;

const engine::Color4B kLetterbox(58, 40, 60, 255);

void play(const char* sound) { kids::KDAudioPlayer::getInstance()->playEffect(sound); }

/// The large picture, for a platform that can hand it to the player (empty: none shown).
void offerPicture(const std::string& path) { kids::CFSystemFunction().offerPicture(path); }

/// The grid's cells come from the album.
class AlbumCellAdapter : public kids::KDAdapter {
public:
    using CellMaker = std::function<engine::MenuItemSprite*(engine::MenuItem* reuse)>;
    static AlbumCellAdapter* create(int count, CellMaker maker) {
        return engine::create<AlbumCellAdapter>(count, std::move(maker));
    }
    bool init(int count, CellMaker maker) {
        m_count = count;
        m_maker = std::move(maker);
        return true;
    }
    // Only stores the number. The grid has to be refreshed afterwards, as refreshGrid() does.
    void setCount(int count) { m_count = count; }
    int getCount() override { return m_count; }
    bool isEmpty() override { return m_count == 0; }
    float getItemWidth() override { return AlbumLayer::kCellWidth; }
    float getItemHeight() override { return AlbumLayer::kCellHeight; }
    // The index is ignored because all cells start out alike; update() puts the right thumbnail on
    // a cell later, by its index.
    engine::MenuItem* getView(int, engine::MenuItem* reuse, engine::Node*) override { return m_maker(reuse); }

private:
    int m_count = 0;
    CellMaker m_maker;
};

/// A sprite of the picture, or a blank one so a missing picture never leaves a hole in the layout.
engine::Sprite* spriteOf(const char* picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    return sprite ? sprite : engine::Sprite::create();
}

/// A texture of its own (not in the texture cache), so it goes when its sprite goes.
engine::Sprite* spriteOfImage(engine::Image& image) {
    const auto texture = engine::adopt(new engine::Texture2D());
    // Null when the image cannot be turned into a texture, which both callers test for.
    return texture->initWithImage(&image) ? engine::Sprite::createWithTexture(texture.get()) : nullptr;
}

// One scale for both axes, the smaller ratio, so the whole node fits undistorted. A 400 by 200
// node in a 100 by 100 box gets min(0.25, 0.5) = 0.25 and becomes 100 by 50. Small nodes are
// enlarged the same way, and a node without size is left alone to avoid dividing by zero.
void fitInto(engine::Node* node, float width, float height) {
    const engine::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    node->setScale(std::min(width / size.width, height / size.height));
}

} // namespace

// --- opening ---

void AlbumLayer::showMoreGames(kids::CFSystemFunction& system) {
    if (!system.hasAlbumInsteadOfMoreGames()) {
        system.showMoreGame();
        return;
    }
    // An empty cache folder is passed on as empty; appending to it would name "/thumbs" at the
    // root of the file system.
    const std::string cache = system.getCacheFolder();
    open(GameController::getInstance()->getAlbumListing(), albumFolder(system),
         cache.empty() ? cache : cache + "/thumbs");
}

void AlbumLayer::readAhead(kids::CFSystemFunction& system) {
    if (!system.hasAlbumInsteadOfMoreGames()) return;
    // Takes the folder from the same helper as showMoreGames(), so the listing read ahead is the
    // one the album will ask for.
    const std::string folder = albumFolder(system);
    if (!folder.empty()) GameController::getInstance()->getAlbumListing()->readAhead(folder);
}

std::string AlbumLayer::albumFolder(kids::CFSystemFunction& system) {
    const std::string root = system.getSDCardPath();
    // No storage root gives an empty path, which readAhead() skips and initWithFolders() turns
    // into an album without pictures.
    return root.empty() ? std::string() : root + "/" + ShareScene::kAlbum;
}

AlbumLayer* AlbumLayer::open(const std::shared_ptr<AlbumListing>& listing, const std::string& albumFolder,
                             const std::string& thumbnailFolder) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The name check allows one album per scene. An album that is closing remains a child until
    // its removal action runs, so opening another before that also returns null.
    if (!scene || scene->getChildByName(kName)) return nullptr;
    AlbumLayer* album = create(listing, albumFolder, thumbnailFolder);
    if (!album) return nullptr;
    scene->addChild(album, kZOrder, kName);
    return album;
}

AlbumLayer* AlbumLayer::create(const std::shared_ptr<AlbumListing>& listing, const std::string& albumFolder,
                               const std::string& thumbnailFolder) {
    return engine::create<AlbumLayer>(&AlbumLayer::initWithFolders, listing, albumFolder, thumbnailFolder);
}

AlbumLayer::~AlbumLayer() {
    // Covers an album destroyed with its large picture still open, for example along with its
    // scene: the offer made by showLarge() is withdrawn here because closeLarge() never ran.
    if (m_largeIndex >= 0) offerPicture(std::string());
    // The listener's callbacks hold a plain pointer to this layer, so it must not outlive it. It
    // is null when initWithFolders() failed early.
    if (m_touchListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener.get());
}

bool AlbumLayer::initWithFolders(const std::shared_ptr<AlbumListing>& listing, const std::string& albumFolder,
                                 const std::string& thumbnailFolder) {
    if (!LayerBase::init() || !listing) return false;
    m_thumbnails = std::make_unique<AlbumThumbnails>(thumbnailFolder);
    m_albumListing = listing;
    m_listing =
        albumFolder.empty() ? std::make_shared<const std::vector<AlbumPicture>>() : listing->pictures(albumFolder);
    m_shown.resize(m_listing->size());
    // m_shown becomes 0, 1, 2 and so on, one number per listed picture. A picture later leaves the
    // album by being erased from m_shown, while the constant listing stays as it is.
    std::iota(m_shown.begin(), m_shown.end(), 0u);
    // Entry i describes the picture at m_shown[i], so the two vectors must be changed together, as
    // leaveOut() does.
    m_states.assign(m_shown.size(), State::Unknown);
    engine::log("Album: %zu pictures in %s", m_shown.size(), albumFolder.c_str());

    const engine::Vec2 middle(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f);
    engine::Sprite* background = spriteOf("album_bg.jpg");
    background->setPosition(middle);
    background->setScale(kBackgroundScale);
    kids::KDStageHelper::coverScreen(background);
    addChild(background, kBackgroundZOrder);

    // Nothing below the album may be touched while it is open.
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); };
    m_touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onTouchMoved(t); };
    m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
    // A cancelled touch ends a hold but is never judged as a swipe.
    m_touchListener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { cancelHold(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(),
                                                                                                  this);

    if (engine::Scale9Sprite* frame = engine::Scale9Sprite::create("album_frame.png", kFrameCorners)) {
        frame->setPreferredSize(kFrameSize);
        frame->setPosition(gridCentre());
        addChild(frame, kGridZOrder - 1);
    }
    buildGrid();
    showEmptyWhenEmpty();

    // The large view: the picture letterboxed on a dark ground, the delete button and its ring.
    m_largeView = engine::LayerColor::create(kLetterbox, SCREEN_SIZE.width, SCREEN_SIZE.height);
    m_largeView->setVisible(false);
    addChild(m_largeView, kLargeViewZOrder);
    m_deleteButton = spriteOf("album_btn_delete.png");
    m_deleteButton->setPosition(engine::Vec2(SCREEN_SIZE.width - 70, 70));
    // Inside the large view the picture is added at 1, the button at 2 and the ring at 3, so a
    // picture swapped in later still lies under both.
    m_largeView->addChild(m_deleteButton, 2);
    m_holdRing = engine::DrawNode::create();
    // The ring's lines are drawn around its own origin, so this position centres them on the
    // button.
    m_holdRing->setPosition(m_deleteButton->getPosition());
    m_largeView->addChild(m_holdRing, 3);

    auto button = [this](const char* picture, int tag, const engine::Vec2& position) {
        engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(picture);
        // A blank item replaces one whose picture did not load. The previous and next buttons are
        // therefore never null, and later code shows and hides them without a check.
        if (!item) item = engine::MenuItemSprite::create(engine::Sprite::create(), engine::Sprite::create());
        item->setTag(tag);
        item->setPosition(position);
        item->setCallback([this](engine::Ref* sender) { onButton(sender); });
        return item;
    };
    engine::MenuItemSprite* closeButton =
        button("album_btn_close.png", kCloseTag, engine::Vec2(61.5f, SCREEN_SIZE.height - 61.5f));
    m_previousButton = button("album_btn_previous.png", kPreviousTag, engine::Vec2(50, middle.y));
    m_nextButton = button("album_btn_next.png", kNextTag, engine::Vec2(SCREEN_SIZE.width - 50, middle.y));
    m_previousButton->setVisible(false);
    m_nextButton->setVisible(false);
    m_menu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {closeButton, m_previousButton, m_nextButton}) m_menu->addChild(item);
    // With the menu at the origin, the button positions above are plain screen coordinates.
    m_menu->setPosition(0, 0);
    addChild(m_menu, kMenuZOrder);

    // Starts update(), on which the hold timer, the thumbnails and the dropping of undecodable
    // pictures all depend.
    scheduleUpdate();
    return true;
}

void AlbumLayer::buildGrid() {
    m_grid = kids::KDGridView::create(kGridSize);
    // The album can run without a grid, which is why the other methods test m_grid before using
    // it.
    if (!m_grid) return;
    m_grid->columnCount = kColumns;
    // The left margin and the gaps between columns use kColumns spacings. kGridSize is wide enough
    // for one more, which leaves an equal margin on the right.
    m_grid->leftMargin = kCellSpacing;
    m_grid->topMargin = kCellSpacing;
    m_grid->bottomMargin = kCellSpacing;
    m_grid->columnSpacing = kCellSpacing;
    m_grid->rowSpacing = kCellSpacing;
    m_grid->setPosition(gridCentre());
    m_grid->setItemClickCall([this](int, engine::MenuItem*, int index) { onCellTapped(index); });
    // The rows wantedRange() names, and no others.
    m_grid->setLinesBeyondWindow(1);
    addChild(m_grid, kGridZOrder);
    // The adapter knows only a count and how to make a cell, not the pictures, so a change in
    // their number must be handed to it through setCount().
    m_grid->setAdapter(
        AlbumCellAdapter::create(getPictureCount(), [this](engine::MenuItem* reuse) { return makeCell(reuse); }));
}

engine::MenuItemSprite* AlbumLayer::makeCell(engine::MenuItem* reuse) {
    // A null or different item fails the cast and a new cell is built below. A reused one goes
    // back bare, and update() then loads its new picture's thumbnail because the tagged child is
    // gone.
    if (auto* cell = dynamic_cast<engine::MenuItemSprite*>(reuse)) {
        // Its thumbnail was another picture's.
        cell->removeChildByTag(kThumbnailTag);
        return cell;
    }
    engine::Sprite* normal = spriteOf("album_cell.png");
    engine::Sprite* pressed = spriteOf("album_cell.png");
    pressed->setColor(engine::Color3B::gray());
    return engine::MenuItemSprite::create(normal, pressed);
}

engine::MenuItemSprite* AlbumLayer::cellAt(int index) const {
    // The cast holds because makeCell() supplies the grid's cells and returns only this type.
    // Callers must expect null, since the grid keeps cells just for the rows near its window.
    return m_grid ? static_cast<engine::MenuItemSprite*>(m_grid->getCellAt(index)) : nullptr;
}

void AlbumLayer::refreshGrid() {
    if (!m_grid) return;
    // The layout starts again at the top; the child keeps her place instead.
    const engine::Vec2 offset = m_grid->getScrollView()->getContentOffset();
    // Must precede refresh(), so that the layout is made with the new count. The cast relies on
    // buildGrid() being the one place that sets an adapter.
    static_cast<AlbumCellAdapter*>(m_grid->getAdapter())->setCount(getPictureCount());
    m_grid->refresh();
    // A grid that fits its window stays where the layout put it, its first row at the top.
    const float lowest = m_grid->getMinOffsetY();
    // Keeps the old offset within the new, possibly shorter content: with a lowest offset of -500,
    // an old -620 becomes -500. The test for a negative value also keeps the bounds of std::clamp
    // in order.
    if (lowest < 0) m_grid->getScrollView()->setContentOffset(engine::Vec2(0, std::clamp(offset.y, lowest, 0.0f)));
    showEmptyWhenEmpty();
}

void AlbumLayer::showEmptyWhenEmpty() {
    const bool empty = m_shown.empty();
    // Loaded only for an empty album, so a full one opens without it.
    if (empty && !m_emptyPicture) {
        m_emptyPicture = spriteOf("album_empty.png");
        m_emptyPicture->setPosition(gridCentre());
        addChild(m_emptyPicture, kGridZOrder);
    }
    if (m_emptyPicture) m_emptyPicture->setVisible(empty);
    // The grid appears only when there are pictures and no large one is open, so m_largeIndex must
    // be up to date before this runs.
    if (m_grid) m_grid->setVisible(!empty && m_largeIndex < 0);
}

// --- frame loop ---

void AlbumLayer::wantedRange(int& first, int& last) const {
    // Starts as an empty range: with last below first, the loop in update() does nothing.
    first = 0;
    last = -1;
    if (!m_grid || m_shown.empty()) return;
    const float rowHeight = kCellHeight + kCellSpacing;
    const float contentHeight = m_grid->getContainer()->getContentSize().height;
    // How far below the content's top the window's top edge is.
    const float below = contentHeight + m_grid->getScrollView()->getContentOffset().y - kGridSize.height;
    // Rounds up so that a part-filled row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (getPictureCount() + kColumns - 1) / kColumns;
    // One row more than is visible is taken at either end, within the rows that exist. Supposing
    // rows of 260 and a spacing of 20, a window 600 below the top starts in row floor(580 / 260) =
    // 2 and ends in row floor(1320 / 260) = 5, so rows 1 to 6 are wanted.
    const int firstRow = std::max(0, static_cast<int>(std::floor((below - kCellSpacing) / rowHeight)) - 1);
    const int lastRow =
        std::min(rows - 1, static_cast<int>(std::floor((below + kGridSize.height - kCellSpacing) / rowHeight)) + 1);
    first = firstRow * kColumns;
    // The last row may be part-filled: with 7 pictures in 3 columns, row 2 would end at index 8
    // but is cut to 6.
    last = std::min(getPictureCount() - 1, (lastRow + 1) * kColumns - 1);
}

bool AlbumLayer::attachThumbnail(engine::MenuItemSprite* cell, int index) {
    engine::Image image;
    // False means the picture could not be loaded; update() then marks it Undecodable.
    if (!m_thumbnails->load(pictureAt(static_cast<size_t>(index)), image)) return false;
    engine::Sprite* thumbnail = spriteOfImage(image);
    if (thumbnail) {
        fitInto(thumbnail, AlbumThumbnails::kBoxWidth, AlbumThumbnails::kBoxHeight);
        thumbnail->setPosition(engine::Vec2(kCellWidth * 0.5f, kCellHeight * 0.5f));
        // The tag is how update() knows the cell is done and how makeCell() finds the thumbnail to
        // remove on reuse.
        cell->addChild(thumbnail, kThumbnailZOrder, kThumbnailTag);
    }
    m_states[static_cast<size_t>(index)] = State::Ready;
    return true;
}

void AlbumLayer::update(float dt) {
    if (m_holding) {
        m_holdSeconds += dt;
        drawHoldRing();
        if (m_holdSeconds >= kDeleteHoldSeconds) {
            // Ends the hold before asking, otherwise the next frame would pass the limit again and
            // ask a second time.
            cancelHold();
            m_deleteDialog = showQuestion(salon::textkey::kDeletePicture, kDeleteText);
            if (m_deleteDialog) {
                // The tag and the delegate bring the answer back to onPositiveClicked(), which
                // checks the tag before deleting.
                m_deleteDialog->setTag(kDeleteDialogTag);
                m_deleteDialog->setDelegate(this);
            }
        }
    }
    // The frame the album opens on shows it at once; thumbnails begin with the next one.
    if (m_openingFrame) {
        m_openingFrame = false;
        return;
    }

    // Only the cells in view: the grid holds no others.
    int first = 0, last = -1;
    wantedRange(first, last);
    // Shared by both loops below and spent on each attempt, successful or not, to bound the
    // decoding done in one frame. Cells in view are served first; only what is left over goes to
    // preparing the others.
    int budget = kThumbnailsPerFrame;
    for (int i = first; i <= last && budget > 0; ++i) {
        engine::MenuItemSprite* cell = cellAt(i);
        if (!cell || cell->getChildByTag(kThumbnailTag) || m_states[static_cast<size_t>(i)] == State::Undecodable) {
            continue;
        }
        --budget;
        if (!attachThumbnail(cell, i)) m_states[static_cast<size_t>(i)] = State::Undecodable;
    }
    // Then, ahead of the scrolling, the rest of the album's thumbnails into the cache.
    while (budget > 0 && m_prepareCursor < m_shown.size()) {
        // The cursor passes over the album once. Pictures already settled by the loop above are
        // skipped without using budget.
        const size_t i = m_prepareCursor++;
        if (m_states[i] != State::Unknown) continue;
        --budget;
        m_states[i] = m_thumbnails->prepare(pictureAt(i)) ? State::Ready : State::Undecodable;
    }
    // Comes after both loops because erasing entries shifts the indexes they work with. It also
    // collects pictures that showLarge() marked since the last frame.
    dropUndecodable();
}

void AlbumLayer::dropUndecodable() {
    bool dropped = false;
    // Runs from the end so that an erasure moves only entries already visited. The decrement
    // inside the test makes the unsigned index go 2, 1, 0 for three entries and then stop.
    for (size_t i = m_shown.size(); i-- > 0;) {
        if (m_states[i] != State::Undecodable) continue;
        leaveOut(i);
        dropped = true;
    }
    // One refresh is enough however many pictures were dropped.
    if (dropped) refreshGrid();
}

void AlbumLayer::leaveOut(size_t index) {
    m_shown.erase(m_shown.begin() + static_cast<std::ptrdiff_t>(index));
    m_states.erase(m_states.begin() + static_cast<std::ptrdiff_t>(index));
    // An erasure before the cursor moves the pictures after it down by one. With the cursor at 5
    // and entry 2 erased, the next picture to prepare is now at 4; without this step it would be
    // passed over.
    if (m_prepareCursor > index) --m_prepareCursor;
}

int AlbumLayer::countThumbnailTextures() const {
    if (!m_grid) return 0;
    int count = 0;
    for (const auto& child : m_grid->getCellMenu()->getChildren()) count += child->getChildByTag(kThumbnailTag) ? 1 : 0;
    return count;
}

bool AlbumLayer::hasThumbnail(int index) const {
    const engine::MenuItemSprite* cell = cellAt(index);
    // False both when the grid holds no cell for the index and when the cell is still waiting for
    // its thumbnail.
    return cell && cell->getChildByTag(kThumbnailTag);
}

// --- views ---

void AlbumLayer::onCellTapped(int index) {
    play("button_common1.mp3");
    showLarge(index);
}

void AlbumLayer::showLarge(int index) {
    // Taps, swipes, buttons and deletion all arrive here, so the index is checked before it is
    // used.
    if (index < 0 || index >= getPictureCount()) return;
    const AlbumPicture& shown = pictureAt(static_cast<size_t>(index));
    engine::Image image;
    if (!image.initWithImageFile(shown.path)) {
        engine::log("Album: %s is not a picture I can decode; it is left out", shown.path.c_str());
        // Out of the album on the next frame: the tapped cell is still being walked now.
        m_states[static_cast<size_t>(index)] = State::Undecodable;
        // Leads back to the grid even when the picture was reached from its neighbour in the large
        // view.
        closeLarge();
        return;
    }
    engine::Sprite* picture = spriteOfImage(image);
    if (!picture) return;
    // The old picture goes only once the new one is decoded and has its texture, so the view is
    // not left blank in between.
    if (m_largePicture) m_largePicture->removeFromParent();
    m_largePicture = picture;
    // The box is the screen less the side, top and bottom room. On a 640 by 960 screen it would be
    // 600 by 700.
    fitInto(picture, SCREEN_SIZE.width - 2 * kLargeSideRoom, SCREEN_SIZE.height - kLargeTopRoom - kLargeBottomRoom);
    picture->setPosition(engine::Vec2(
        SCREEN_SIZE.width * 0.5f, kLargeBottomRoom + (SCREEN_SIZE.height - kLargeTopRoom - kLargeBottomRoom) * 0.5f));
    m_largeView->addChild(picture, 1);
    m_largeIndex = index;
    offerPicture(shown.path);
    m_largeView->setVisible(true);
    m_previousButton->setVisible(index > 0);
    m_nextButton->setVisible(index + 1 < getPictureCount());
    if (m_grid) m_grid->setVisible(false);
}

void AlbumLayer::closeLarge() {
    // A hold in progress belongs to the picture being closed and must not go on to raise the
    // delete question.
    cancelHold();
    if (m_largePicture) m_largePicture->removeFromParent();
    m_largePicture = nullptr;
    if (m_largeIndex >= 0) offerPicture(std::string());
    // Has to be reset before showEmptyWhenEmpty() below, which keeps the grid hidden while an
    // index is set.
    m_largeIndex = -1;
    m_largeView->setVisible(false);
    m_previousButton->setVisible(false);
    m_nextButton->setVisible(false);
    showEmptyWhenEmpty();
}

void AlbumLayer::showNeighbour(int step) {
    if (m_largeIndex < 0) return;
    const int target = m_largeIndex + step;
    // Swipes reach this at either end of the album, where the matching button is hidden, so the
    // limits are tested here too. There is no wrapping round.
    if (target < 0 || target >= getPictureCount()) return;
    showLarge(target);
}

void AlbumLayer::close() {
    // Repeated requests before the removal runs would otherwise each queue another removal.
    if (m_closing) return;
    m_closing = true;
    engine::log("Album: closed");
    // Gone on the next frame: the button or the back key that asked is still being handled.
    runAction(engine::CallFunc::create([this] { removeFromParent(); }));
}

void AlbumLayer::onButton(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Buttons do nothing while the delete question is up, so the picture it asks about cannot be
    // changed or closed through them.
    if (!node || m_deleteDialog) return;
    play("button_common1.mp3");
    switch (node->getTag()) {
    case kCloseTag:
        // The same button steps back one level: from the large picture to the grid, and from the
        // grid out of the album.
        if (m_largeIndex >= 0) {
            closeLarge();
        } else {
            close();
        }
        break;
    case kPreviousTag: showNeighbour(-1); break;
    case kNextTag: showNeighbour(1); break;
    default: break;
    }
}

bool AlbumLayer::onKeyReleased() {
    // While the delete question is up the dialog takes the key itself and answers NO.
    if (m_largeIndex >= 0) {
        closeLarge();
    } else {
        close();
    }
    return true;
}

// --- touches in the large view: swipes and the held delete button ---

bool AlbumLayer::onTouchBegan(engine::Touch* touch) {
    // Kept for every touch, as onTouchEnded() measures the swipe from here.
    m_touchStart = touch->getLocation();
    if (m_largeIndex >= 0 && !m_deleteDialog &&
        m_deleteButton->getBoundingBox().containsPoint(m_largeView->convertToNodeSpace(m_touchStart))) {
        // update() counts the time from now on. The ring is drawn at once, with nothing filled
        // yet, so the press is answered immediately.
        m_holding = true;
        m_holdSeconds = 0;
        drawHoldRing();
    }
    // Taking every touch lets the move and end phases arrive, and with swallowing on it keeps the
    // touch from whatever lies below the album.
    return true;
}

void AlbumLayer::onTouchMoved(engine::Touch* touch) {
    if (m_holding &&
        !m_deleteButton->getBoundingBox().containsPoint(m_largeView->convertToNodeSpace(touch->getLocation()))) {
        // Sliding back onto the button does not resume the hold, since only a new touch starts
        // one.
        cancelHold();
    }
}

void AlbumLayer::onTouchEnded(engine::Touch* touch) {
    if (m_holding) {
        // Let go before the two seconds: nothing happens.
        cancelHold();
        return;
    }
    // After a completed hold the finger is still down with m_holding already false. The dialog
    // test stops its release from being taken for a swipe.
    if (m_largeIndex < 0 || m_deleteDialog) return;
    const engine::Vec2 travel = touch->getLocation() - m_touchStart;
    // The sideways travel must be long enough and strictly greater than the vertical, so an exact
    // diagonal such as (100, 100) is not a swipe.
    if (std::fabs(travel.x) >= kSwipeDistance && std::fabs(travel.x) > std::fabs(travel.y)) {
        // The picture follows the finger: a swipe to the left brings the next (older) one.
        showNeighbour(travel.x < 0 ? 1 : -1);
    }
}

void AlbumLayer::cancelHold() {
    m_holding = false;
    m_holdSeconds = 0;
    if (m_holdRing) m_holdRing->clear();
}

void AlbumLayer::drawHoldRing() {
    // Lines add up in the draw node, so the ring is cleared and drawn anew on each call.
    m_holdRing->clear();
    // Capped because the frame that reaches the limit usually overshoots it. A quarter of the hold
    // time gives 0.25 * 48 = 12 filled segments.
    const float filled = std::min(1.0f, m_holdSeconds / kDeleteHoldSeconds);
    const int segments = static_cast<int>(std::round(filled * kRingSegments));
    const engine::Color4F track(1, 1, 1, 0.35f);
    const engine::Color4F fill(1.0f, 0.44f, 0.66f, 1);
    for (int i = 0; i < kRingSegments; ++i) {
        // Clockwise from the top.
        const float a0 = static_cast<float>(M_PI * 0.5 - 2 * M_PI * i / kRingSegments);
        // Angles fall as i grows, which makes the ring run clockwise. Each segment spans 360 / 48
        // = 7.5 degrees: the first goes from 90 to 82.5, and 12 filled ones reach the three
        // o'clock position.
        const float a1 = static_cast<float>(M_PI * 0.5 - 2 * M_PI * (i + 1) / kRingSegments);
        m_holdRing->drawLine(engine::Vec2(kRingRadius * std::cos(a0), kRingRadius * std::sin(a0)),
                             engine::Vec2(kRingRadius * std::cos(a1), kRingRadius * std::sin(a1)),
                             i < segments ? fill : track, kRingWidth);
    }
}

// --- deleting ---

void AlbumLayer::deleteShownPicture() {
    if (m_largeIndex < 0) return;
    const int index = m_largeIndex;
    const AlbumPicture& picture = pictureAt(static_cast<size_t>(index));
    // The file goes first. If that fails, the listing, the thumbnail and the grid are left as they
    // were and the picture stays open.
    if (!kids::FileUtility::removeFile(picture.path)) {
        engine::log("Album: cannot delete %s: %s", picture.path.c_str(), std::strerror(errno));
        return;
    }
    engine::log("Album: deleted %s", picture.path.c_str());
    // Must happen before leaveOut(), after which this index stands for the following picture.
    m_thumbnails->forget(picture);
    m_albumListing->changed();
    leaveOut(static_cast<size_t>(index));
    // The large view still counts as open here, so the rebuilt grid stays hidden behind it.
    refreshGrid();
    if (m_shown.empty()) {
        closeLarge();
    } else {
        // The index now names the picture that followed, unless the last was deleted. Of 5
        // pictures, deleting index 1 shows the new index 1, while deleting index 4 shows min(4, 3)
        // = 3.
        showLarge(std::min(index, getPictureCount() - 1));
    }
}

void AlbumLayer::onPositiveClicked(kids::KDDialog* dialog) {
    LayerBase::onPositiveClicked(dialog);
    play("button_common1.mp3");
    // Another dialog's yes must not delete anything, so both pointer and tag have to match. The
    // null test matters because a null dialog would equal an unset m_deleteDialog.
    if (dialog && dialog == m_deleteDialog && dialog->getTag() == kDeleteDialogTag) deleteShownPicture();
}

void AlbumLayer::onNegativeClicked(kids::KDDialog* dialog) {
    LayerBase::onNegativeClicked(dialog);
    play("button_common1.mp3");
}

void AlbumLayer::onDialogDismiss() {
    LayerBase::onDialogDismiss();
    // Until this is cleared, the buttons, swipes and new holds on the delete button stay blocked.
    m_deleteDialog = nullptr;
}
