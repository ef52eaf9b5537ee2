/*
 * Builds the game scene's object tree in code and registers the builders that the pools use for
 * rows and sound spots. BuildRoot creates the manager, then the canvas and its contents, and
 * stores what it makes in the manager's fields, through which the round later reaches its board,
 * sky and counters. RegisterTemplates belongs before any pool is filled, because BuildPools
 * prewarms by the names registered there. PaintArtAhead asks for pictures by the same kind, index
 * and size as the builders, so a size or skin changed on one side has to change on the other.
 */
#include "play/game_screen.h"

#include <array>
#include <span>
#include <functional>
#include <string>
#include <vector>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/tile_game_texture.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/templates.h"
#include "engine/render/render_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/game_manager.h"
#include "play/lane_keys.h"
#include "play/pause_overlay.h"
#include "play/round_parts.h"
#include "play/round_sides.h"
#include "play/scene_game.h"
#include "play/spawn_string.h"
#include "play/tile.h"
#include "play/tile_art.h"
#include "play/tile_row.h"
#include "ui/popup_manager.h"
#include "ui/reward_layout.h"
#include "ui/ui_art.h"
#include "ui/ui_layout.h"
#include "ui/wide_backdrop.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// GameManager's ShowingTimePerTile defaults to the same 285 and is not set from here, so the two
// must change together.
constexpr float kRowHeight = 285;
constexpr float kLaneWidth = engine::kCanvasWidth / 4;
constexpr Vec2 kFoot{0.5f, 0};  // rows and tiles stand on their lower edge and grow upwards
// Rows kept ready: those on screen and above it, a long tile's body and bonus time's rows.
constexpr int kPooledRows = 16;
constexpr int kPooledSoundSpots = 24;
constexpr Vec2 kScreen{engine::kCanvasWidth, engine::kCanvasHeight};
constexpr Vec2 kTierMark{72, 72};
constexpr Vec2 kStartButton{300, 200};
// Measured from the canvas centre: half the height is the top edge, and the score's middle lies
// 110 units beneath it.
constexpr float kHudY = engine::kCanvasHeight / 2 - 110;
// Where the start row stands after set-up: three rows below the canvas height above the line.
constexpr float kStartRowY = -engine::kCanvasHeight / 2 + engine::kCanvasHeight - 3 * kRowHeight;

// Sets size and pivot but no position; callers that want an offset set it afterwards. With the
// pivot at the foot, a part made taller later keeps its lower edge in place.
GameObject* Stand(GameObject& parent, std::string name, Vec2 size) {
  GameObject* o = parent.AddChild(std::move(name));
  o->transform().size = size;
  o->transform().pivot = kFoot;
  return o;
}

// Touches are off by default, so decoration laid over a tile cannot take them; BuildTile turns
// them back on for the tile's picture.
engine::Image* StandingImage(GameObject& parent, std::string name, Vec2 size, const engine::Sprite& sprite) {
  auto* image = Stand(parent, std::move(name), size)->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

void BuildTile(GameObject& o) {
  const Vec2 cell{kLaneWidth, kRowHeight};
  o.transform().size = cell;
  o.transform().pivot = kFoot;
  auto* tile = o.AddComponent<Tile>();
  tile->width = cell.x;
  tile->height = cell.y;
  TileArt* art = TileArt::Inst();
  // The chosen skin's pictures are drawn here, while the round is set up, not at its first tiles.
  const int skin = PlayerDataManager::Inst()->TileIndex;

  // Fetched once and given to both lane images, so the two look alike until one is given another
  // sprite.
  const engine::Sprite& lane = UIArt::Inst()->Skin(UIArt::SkinPart::EmptyLane, skin, cell);
  tile->ImageTouchSpace = StandingImage(o, "TouchSpace", cell, lane);
  tile->TouchSpace = tile->ImageTouchSpace->gameObject();
  tile->ImageTouchSpaceEmpty = StandingImage(o, "TouchSpaceEmpty", cell, lane);
  tile->TouchSpaceEmpty = tile->ImageTouchSpaceEmpty->gameObject();

  // The picture catches the lane's touches; they reach the tile above it.
  auto* picture = StandingImage(o, "TileImage", cell, art->Get(TileArt::Kind::Single, skin));
  art->Get(TileArt::Kind::Wrong, 0);  // drawn now rather than at the failing touch
  // Lane keys need this as much as fingers do: LaneKeys::KeyReaching raycasts at the tile and
  // accepts only a hit beneath the tile's own object.
  picture->raycastTarget = true;
  tile->tileImage = picture;

  // Body and track share a parent, so switching that one object shows or hides both.
  GameObject* gradation = Stand(o, "Gradation", cell);
  StandingImage(*gradation, "Body", cell, art->Get(TileArt::Kind::LongBody, 1));
  GameObject* track = StandingImage(*gradation, "Track", {6, cell.y}, art->Get(TileArt::Kind::Track, 1))->gameObject();
  // Lifted by 70 at full cell height, the track runs from 70 to 355 above the tile's foot and so
  // ends 70 above a 285 cell.
  track->transform().localPosition = {0, 70};
  tile->objGradation = gradation;

  tile->effClickLongTile = StandingImage(o, "EffClickLongTile", cell, art->Get(TileArt::Kind::Bar, skin))->gameObject();
  GameObject* textEffect = Stand(o, "TextEffect", {cell.x, 80});
  auto* plus = textEffect->AddComponent<engine::Text>();
  plus->fontSize = 52;
  plus->color = UIArt::Accent;
  // The text's foot is on the cell's top edge, so it appears above the tile and leaves the picture
  // uncovered.
  textEffect->transform().localPosition = {0, cell.y};
  tile->objTextEffect = textEffect;
  gradation->SetActive(false);
  tile->effClickLongTile->SetActive(false);
  textEffect->SetActive(false);
}

// Both mode buttons come from here and differ in side, mode caption and action. They are returned
// inactive, so a row carries them unseen until they are switched on.
GameObject* StartButton(GameObject& row, std::string name, float x, std::string_view modeKey,
                        std::function<void()> onPress) {
  // Heights in a row count from its foot, so 142.5 centres the button vertically.
  GameObject* o = UILayout::Place(row, std::move(name), {x, kRowHeight / 2}, kStartButton);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = UIArt::Inst()->Get(UIArt::Kind::PrimaryButton, kStartButton);
  auto* button = o->AddComponent<engine::Button>();
  button->transition = engine::Selectable::Transition::Scale;
  button->onClick.AddListener(std::move(onPress));
  // The captions share the button's height without touching: this one spans -14 to 66 around the
  // button's centre, the mode line below it -69 to -19.
  UILayout::Label(*o, "TextStart", {0, 26}, {kStartButton.x, 80}, 60, "GAME_BUTTON_START", UIArt::TextOnAccent)->wrap =
      false;
  UILayout::Label(*o, "TextMode", {0, -44}, {kStartButton.x, 50}, 34, modeKey, UIArt::TextOnAccent)->wrap = false;
  o->SetActive(false);
  return o;
}

// Tiles are added from lane 0 to lane 3, the order on which LaneKeyPresses relies when it indexes
// a row's tiles by lane.
void BuildTileRow(GameObject& o) {
  o.transform().size = {engine::kCanvasWidth, kRowHeight};
  o.transform().pivot = kFoot;
  auto* row = o.AddComponent<TileRow>();
  for (int lane = 0; lane < 4; ++lane) {
    GameObject* cell = o.AddChild("Tile" + std::to_string(lane));
    BuildTile(*cell);
    row->AddTile(*cell->GetComponent<Tile>());
  }
  // The press handlers hold a Ref and test it, so a press that comes after the row is gone does
  // nothing.
  engine::Ref<TileRow> self = row;
  row->buttonStartNormal = StartButton(o, "ButtonStartNormal", -kLaneWidth, "GAME_MODE_NORMAL", [self] {
    if (TileRow* r = self.Get()) r->OnPressButtonGameStart();
  });
  row->buttonStartEndless = StartButton(o, "ButtonStartEndless", kLaneWidth, "GAME_MODE_ENDLESS", [self] {
    if (TileRow* r = self.Get()) r->OnPressButtonGameStartEndlessMode();
  });
  // Beneath each button the caps of the two lanes it stands over: their keys press it.
  const std::array<std::string, 4> keys = LaneKeys::KeyNames();
  // The span looks into the local array and must not be kept beyond this function.
  const std::span<const std::string> allKeys(keys);
  // The left button is centred on the border of lanes 0 and 1, hence the first two names; the
  // right one takes the last two. Measured from the button's centre the caps are at -192.5, which
  // is 50 below the row's foot.
  UILayout::KeyCaps(*row->buttonStartNormal, "LaneKeys", {0, -kRowHeight / 2 - 50}, kLaneWidth, allKeys.first(2));
  UILayout::KeyCaps(*row->buttonStartEndless, "LaneKeys", {0, -kRowHeight / 2 - 50}, kLaneWidth, allKeys.last(2));
}

void BuildSoundSpot(GameObject& o) {
  o.transform().size = {40, 40};
  auto* image = o.AddComponent<engine::Image>();
  image->sprite = TileArt::Inst()->Get(TileArt::Kind::SoundSpot, PlayerDataManager::Inst()->TileIndex);
  image->raycastTarget = false;
}

// Prewarming runs the row builder with its four tiles each time, so 16 rows mean 64 tiles made
// during set-up. The second pool gets nothing in advance here.
void BuildPools(GameObject& o) {
  auto* tiles = o.AddChild(SpawnString::kTilePool)->AddComponent<engine::ObjectPool>(SpawnString::kTilePool);
  tiles->Prewarm(SpawnString::Get(SpawnStringType::TileRow), kPooledRows);
  tiles->Prewarm(SpawnString::Get(SpawnStringType::LongTileSoundSpot), kPooledSoundSpots);
  o.AddChild(SpawnString::kObjectPool)->AddComponent<engine::ObjectPool>(SpawnString::kObjectPool);
}

engine::Image* FullScreen(GameObject& canvas, std::string name, const engine::Sprite& sprite) {
  auto* image = UILayout::Place(canvas, std::move(name), {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight})
                    ->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

// Three marks side by side; stars and crowns share the places.
void BuildTierMarks(GameObject& uiTier, std::array<engine::Ref<GameObject>, 3>& marks, const char* name,
                    UIArt::Kind kind) {
  // The offsets are -86, 0 and 86; with marks 72 wide, 14 units stay free between neighbours. All
  // marks are left active here, and which ones show is decided through the stored references.
  for (int i = 0; i < 3; ++i) {
    auto* mark = UILayout::Place(uiTier, name + std::to_string(i), {(i - 1) * 86.0f, 0}, kTierMark)
                     ->AddComponent<engine::Image>();
    mark->sprite = UIArt::Inst()->Get(kind, kTierMark);
    mark->raycastTarget = false;
    marks[static_cast<std::size_t>(i)] = mark->gameObject();
  }
}

void BuildHud(GameObject& canvas, GameManager& game) {
  auto* score = UILayout::Label(canvas, "TextScore", {0, kHudY}, {500, 120}, 96, "");
  score->wrap = false;
  // Gives the counter a value to show before the first points arrive.
  score->text = "0";
  game.textScore = score;
  auto* desc = UILayout::Label(canvas, "TextDesc", {0, kHudY}, {640, 120}, 60, "", UIArt::Accent);
  // It has the score's place, so it starts hidden; both active at once would overlap.
  desc->gameObject()->SetActive(false);
  game.textDesc = desc;

  GameObject* uiTier = UILayout::Place(canvas, "UITier", {0, kHudY + 10}, {300, 90});
  BuildTierMarks(*uiTier, game.ObjTierStar, "Star", UIArt::Kind::Star);
  BuildTierMarks(*uiTier, game.ObjTierCrown, "Crown", UIArt::Kind::Crown);
  game.UITier = uiTier;

  GameObject* uiJewel = UILayout::Place(canvas, "UIJewel", {0, kHudY - 90}, {200, 64});
  UILayout::Picture(*uiJewel, "Icon", {-40, 0}, {56, 56}, UIArt::Kind::Jewel);
  auto* count = UILayout::Label(*uiJewel, "TextJewel", {36, 0}, {110, 64}, 48, "");
  count->wrap = false;
  // Left aligned, so a longer number grows away from the icon.
  count->align = engine::TextAlign::Left;
  count->text = "0";
  game.UIJewel = uiJewel;
}

void BuildTileGameTexture(GameObject& root, GameManager& game) {
  auto* textures = root.AddComponent<TileGameTexture>();
  UIArt::Inst()->FillTileGameTexture(*textures, {kLaneWidth, kRowHeight});
  game.tileGameTextures = textures;
}

}  // namespace

// Hands over functions, not finished objects: the skin index and the lane key names are read when
// a builder runs, not at registration.
void GameScreen::RegisterTemplates() {
  engine::Templates::Register(SpawnString::Get(SpawnStringType::TileRow), BuildTileRow);
  engine::Templates::Register(SpawnString::Get(SpawnStringType::LongTileSoundSpot), BuildSoundSpot);
  engine::Templates::Register("ObjPoolGame", BuildPools);
  RegisterRoundEffectTemplates();
}

engine::Routine GameScreen::PaintArtAhead() {
  const int skin = PlayerDataManager::Inst()->TileIndex;
  const Vec2 cell{kLaneWidth, kRowHeight};
  using Kind = TileArt::Kind;
  // The steps capture skin and cell by reference. Both live in the coroutine's frame along with
  // the list, so they stay valid across each wait. A picture newly used by the builders needs a
  // step here, or it is first drawn while the scene is being built.
  std::vector<std::function<void()>> steps = {
      [&] { UIArt::Inst()->Get(UIArt::Kind::Backdrop, kScreen); },
      [&] { UIArt::Inst()->TierBackground(0, kScreen); },
      [&] { UIArt::Inst()->TierBackground(1, kScreen); },
      [&] { UIArt::Inst()->TierBackground(2, kScreen); },
      [&] { UIArt::Inst()->Skin(UIArt::SkinPart::EmptyLane, skin, cell); },
      [&] { UIArt::Inst()->Skin(UIArt::SkinPart::EmptyLane, 1, cell); },
      [&] { UIArt::Inst()->Skin(UIArt::SkinPart::EmptyLane, TileGameTexture::kSecondArtFromSkin, cell); },
      [&] { UIArt::Inst()->Skin(UIArt::SkinPart::BonusTile, 1, cell); },
      [&] { UIArt::Inst()->Skin(UIArt::SkinPart::BonusTile, TileGameTexture::kSecondArtFromSkin, cell); },
      [&] { TileArt::Inst()->Get(Kind::Single, skin); },
      [&] { TileArt::Inst()->Get(Kind::Wrong, 0); },
      [&] { TileArt::Inst()->Get(Kind::LongBody, 1); },
      [&] { TileArt::Inst()->Get(Kind::Track, 1); },
      [&] { TileArt::Inst()->Get(Kind::Bar, skin); },
      [&] { TileArt::Inst()->Get(Kind::SoundSpot, skin); },
      [&] { UIArt::Inst()->Get(UIArt::Kind::PrimaryButton, kStartButton); },
      [&] { UIArt::Inst()->Get(UIArt::Kind::Star, kTierMark); },
      [&] { UIArt::Inst()->Get(UIArt::Kind::Crown, kTierMark); },
  };
  for (const auto& step : steps) {
    step();
    // Waits after the last step too, so the tutorial or pause pictures begin in a fresh frame. The
    // 18 steps take 18 frames.
    co_await engine::NextFrame{};
  }
  // Needed only until the tutorial has been shown. The card is painted before the popup is built,
  // so that building finds it ready.
  if (!PrefKeys::IsTutorialShown.Get()) {
    co_await UIArt::PaintAhead(UIArt::Kind::Panel, reward_layout::kTutorialCard);
    PopupManager::Inst()->BuildAhead(PopupType::PopupTutorial);
    co_await engine::NextFrame{};
  }
  // Awaited, so this routine ends only when the pause overlay's pictures are done as well.
  co_await PauseOverlay::PaintArtAhead();
}

void GameScreen::BuildRoot(GameObject& root) {
  // The round's manager first: the pools that SceneGame makes reset their rows, which ask it.
  auto* game = root.AddComponent<GameManager>();
  root.AddComponent<SceneGame>();
  GameObject* canvas = UILayout::Place(root, "Canvas", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  // Before the first star the plain night sky; then a sky per tier, all drawn before the round starts.
  UIArt* art = UIArt::Inst();
  // Later children of the canvas lie over earlier ones, so the order of the calls from here on is
  // the stacking order: sky, fade, board, counters, pause overlay.
  BuildWideBackdrop(*canvas);
  auto* background = FullScreen(*canvas, "ImgBG", art->Get(UIArt::Kind::Backdrop, kScreen));
  background->gameObject()->AddComponent<engine::CachedLayer>();  // a stretched sky costs a frame's budget to paint
  game->arraySpriteBG = art->TierBackgrounds(kScreen);
  // Needs at least one tier background, as front() on an empty list is undefined.
  auto* fade = FullScreen(*canvas, "ImgTierChageEffectBG", game->arraySpriteBG.front());
  fade->gameObject()->SetActive(false);

  // The reference line at the foot of the canvas; the board scrolls above it.
  GameObject* line = UILayout::Place(*canvas, "BoardLine", {0, -engine::kCanvasHeight / 2}, {engine::kCanvasWidth, 0});
  // The manager takes the board's parent as its reference line, so no object may be put between
  // the two.
  GameObject* board = line->AddChild("TileRowContainer");
  // A marker without size or picture; only its position counts, three rows or 855 units below the
  // canvas's top edge.
  GameObject* resumeAt = UILayout::Place(*canvas, "PosStartButton", {0, kStartRowY}, {0, 0});

  game->canvasScaler = canvas;
  game->tileRowContainer = board;
  game->ImgBG = background;
  game->ImgTierChageEffectBG = fade;
  game->PosStartButton = resumeAt;
  // The manager's canvas, board and sky are set by now; counters and textures follow, so
  // InstallRoundParts receives a manager with these in place.
  BuildHud(*canvas, *game);
  BuildRoundSides(*canvas);
  BuildTileGameTexture(root, *game);
  // Over the board and the counters.
  InstallRoundParts(*game, *PauseOverlay::Build(*canvas, *game));
}
