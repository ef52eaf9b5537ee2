// Writes every skin, companion, tier background, trophy, badge, icon and button
// of the game onto one PNG, drawn by the game's own painters:
//   lumo-contact-sheet OUT.png [--data-dir DIR]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "contact_sheet.h"
#include "data/tile_sheet.h"
#include "engine/base/resources.h"
#include "ui/art/backdrop_painter.h"
#include "ui/art/companion_look.h"
#include "ui/ui_art.h"

namespace {

using Kind = UIArt::Kind;
using Part = UIArt::SkinPart;

// Wide enough for three skins a row. One skin takes 150 + 4 * 90 + 5 * 16 = 590 pixels, so the
// third one's last picture ends at 16 + 3 * 590 - 16 = 1770, inside the limit of 1790 - 16 = 1774.
constexpr int kSheetWidth = 1790;

// One skin: its lobby card, then a tile, a long tile with its track, the empty lane and the bonus tile.
void PlaceSkin(ContactSheet& sheet, const TileSheetData& row) {
  const SkinLook look = LookOfSkin(row.index, row.voice);
  sheet.Place(UIArt::DrawSkin(Part::Lobby, look, 150, 150));
  sheet.Place(UIArt::DrawSkin(Part::SingleTile, look, 90, 142));
  sheet.Place(UIArt::DrawSkin(Part::LongTile, look, 90, 284));
  // Drawn right after the long tile, because Overlay measures from the last placed picture. An x
  // of 38 centres the 14-wide track in the 90-wide tile: (90 - 14) / 2.
  sheet.Overlay(UIArt::DrawSkin(Part::LongTileTrack, look, 14, 200), 38, 20);
  sheet.Place(UIArt::DrawSkin(Part::EmptyLane, look, 90, 142));
  sheet.Place(UIArt::DrawSkin(Part::BonusTile, look, 90, 142));
}

// The board as a round shows it, at half size: four lanes of 90 x 142 cells over a tier background.
void PlaceBoard(ContactSheet& sheet, int tier, int skin, int voice) {
  constexpr int kCellW = 90, kCellH = 142;
  const SkinLook look = LookOfSkin(skin, voice);
  // The background is the one picture placed here; everything after it is an overlay, so all
  // offsets count from its top left corner.
  sheet.Place(UIArt::DrawTierBackground(tier, 4 * kCellW, 640));
  // The lane that holds the tile in each row, counted from the bottom row up.
  const int lanes[] = {1, 3, 0, 2};
  for (int row = 0; row < 4; ++row) {
    // Rows climb from the bottom edge: row 0 starts at y = 640 - 142 = 498 and row 3 at 72.
    const int y = 640 - (row + 1) * kCellH;
    for (int lane = 0; lane < 4; ++lane) {
      if (lane == lanes[row]) continue;
      sheet.Overlay(UIArt::DrawSkin(Part::EmptyLane, look, kCellW, kCellH), lane * kCellW, y);
    }
    const Part part = row == 3 ? Part::BonusTile : Part::SingleTile;
    // Row 1 gets no single tile, since the long tile drawn after the loop fills its gap. That tile
    // starts at y = 640 - 426 = 214, the top of row 2, and covers the empty lane already drawn
    // there, so it has to come after the loop.
    if (row != 1) sheet.Overlay(UIArt::DrawSkin(part, look, kCellW, kCellH), lanes[row] * kCellW, y);
  }
  // A long tile over rows 1 and 2, its track inside.
  sheet.Overlay(UIArt::DrawSkin(Part::LongTile, look, kCellW, 2 * kCellH), lanes[1] * kCellW, 640 - 3 * kCellH);
  sheet.Overlay(UIArt::DrawSkin(Part::LongTileTrack, look, 14, 2 * kCellH - 90), lanes[1] * kCellW + 38,
                640 - 3 * kCellH + 20);
}

void PlaceEverythingElse(ContactSheet& sheet) {
  PlaceBoard(sheet, 0, 1, 0);
  PlaceBoard(sheet, 1, 9, 8);
  PlaceBoard(sheet, 2, 20, 16);
  sheet.NewRow();
  for (int voice = 0; voice < kCompanionCount; ++voice) sheet.Place(UIArt::DrawCompanion(voice, 150, 150));
  sheet.NewRow();
  for (int tier = 0; tier < kTierBackgroundCount; ++tier) sheet.Place(UIArt::DrawTierBackground(tier, 270, 480));
  // The backdrop shares the row and size of the tier backgrounds, which is why the loop over kinds
  // below passes over it.
  sheet.Place(UIArt::Draw(Kind::Backdrop, 270, 480));
  sheet.NewRow();
  // Walks the enum by number, which needs its values to run without gaps from 0 up to Count.
  for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
    const auto kind = static_cast<Kind>(k);
    switch (kind) {
      case Kind::Backdrop: break;
      case Kind::Panel: sheet.Place(UIArt::Draw(kind, 360, 240)); break;
      case Kind::PrimaryButton:
      case Kind::SecondaryButton:
      case Kind::RoundedWhite: sheet.Place(UIArt::Draw(kind, 260, 90)); break;
      default: sheet.Place(UIArt::Draw(kind, 110, 110)); break;
    }
  }
}

bool WritePng(const ContactSheet& sheet, const std::string& path) {
  // SDL does not copy these pixels into the surface, so the vector has to stay alive and unchanged
  // until the surface is freed.
  auto pixels = sheet.Pixels();
  // RGBA8888 describes a packed 32-bit value with red in the top byte, which matches what Pixels
  // returns on either byte order. The pitch is in bytes, hence the width times 4.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), sheet.width(), sheet.height(), 32,
                                                            sheet.width() * 4, SDL_PIXELFORMAT_RGBA8888);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "lumo-contact-sheet: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  // Freeing a null surface does nothing, so the failed case needs no branch of its own.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  // The build supplies this default directory; --data-dir replaces it.
  std::string dataDir = LUMO_SOURCE_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (out.empty() && !arg.starts_with("-")) {
      out = arg;
    } else {
      // An unknown option, a second output name or a --data-dir without a value ends here.
      // Clearing the name sends each of them to the usage text below.
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fputs("usage: lumo-contact-sheet OUT.png [--data-dir DIR]\n", stderr);
    return 2;
  }
  // The root has to be set before the tile sheet is loaded from it.
  engine::Resources::SetRoot(dataDir);
  const TileSheet skins = TileSheet::Load();
  if (skins.dataArray.empty()) {
    std::fprintf(stderr, "lumo-contact-sheet: no skins in the tile sheet under %s\n", dataDir.c_str());
    return 1;
  }
  ContactSheet sheet(kSheetWidth, engine::Color::Hex(0x14142e));
  for (std::size_t i = 0; i < skins.dataArray.size(); ++i) {
    PlaceSkin(sheet, skins.dataArray[i]);
    // Breaks after the third, sixth and ninth skin and so on. When the last skin also ends a row,
    // the NewRow after the loop adds only its gap of 40.
    if (i % 3 == 2) sheet.NewRow();
  }
  sheet.NewRow(40);
  PlaceEverythingElse(sheet);
  if (!WritePng(sheet, out)) return 1;
  std::printf("%s: %zu skins, %d companions, %dx%d\n", out.c_str(), skins.dataArray.size(), kCompanionCount,
              sheet.width(), sheet.height());
  return 0;
}
