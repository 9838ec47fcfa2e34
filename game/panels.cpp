// The text around the board: the title (a picture on EGA, a framed text panel on CGA), the key
// legend, the level lines and the status panel with the disc counts and the clocks.
#include <string>

#include "game/display.h"
#include "game/key_legend.h"
#include "game/turn_loop.h"
#include "platform/picture_file.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr int kPanelColumn = 67;

// EGA text colours of the game screen.
constexpr int kPlayerColour = 4;
constexpr int kTimeColour = 15;
constexpr int kTextColour = 5;
// The level's colour: NOVICE, ADVANCED, MASTER.
constexpr int kLevelColour[3] = {13, 8, 9};
constexpr const char* kLevelName[3] = {"NOVICE", "ADVANCED", "MASTER"};

// The CGA title panel at column 2 of rows 2 to 10; rows 7 to 9 are the credit.
constexpr const char* kCgaTitle[] = {"▄▄▄▄▄▄▄▄▄▄▄▄▄", "▌Kavenzo 5.0▐", "▌Quimbas    ▐",
                                     "▌Master     ▐", "▌           ▐", "▌ Kavenzo   ▐",
                                     "▌ Software  ▐", "▌ Team      ▐", "▀▀▀▀▀▀▀▀▀▀▀▀▀"};

int LevelIndex(const Game& game) {
  return game.levelCode >= 0 && game.levelCode <= 2 ? game.levelCode : 2;
}

int16_t CountOf(const Game& game, int16_t side) {
  return side == White ? game.whiteCount : game.blackCount;
}

void WriteSideLine(Game& game, int row, int16_t side) {
  Platform& platform = game.platform;
  platform.Locate(row, kPanelColumn);
  platform.Print(side == White ? "White:" : "Black:");
  platform.PrintNumber(CountOf(game, side), true);
}

}  // namespace

void DrawPanels(Game& game) {
  Platform& platform = game.platform;
  const bool ega = game.displayCode != DisplayMode::Cga;

  // 1-2. White discs back to white (game over may have recoloured them); whole-screen text.
  if (ega) {
    platform.SetPalette(2, 63);
    platform.SetColor(kPlayerColour);
  }
  platform.ViewPrintReset();

  // 3. CGA: the title panel and the key legend, with scrolling kept to the message rows.
  if (!ega) {
    int row = 2;
    for (const char* line : kCgaTitle) {
      platform.Locate(row++, 2);
      platform.Print(line);
    }
    platform.ViewPrint(23, 25);
    platform.Locate(25, 1);
    platform.Print(kCgaKeyLegend);
  }

  // 4-5. EGA: the footer (left off while the position is being set up) and the title label.
  platform.ViewReset();
  if (ega) {
    game.footerPicture = ReadPictureFile(platform.files(), "foot5.ega");
    if (game.options.startInSetup != 1) platform.Put(24, 336, game.footerPicture, PutMode::Pset);
    game.labelPicture = ReadPictureFile(platform.files(), "kavlab5.ega");
    platform.Put(8, 21, game.labelPicture, PutMode::Pset);
  }

  // 6. The text colour for the message rows 23..25.
  platform.ViewPrint(23, 25);
  SetTextColour(game, kTextColour);
  platform.ViewPrintReset();

  // 7. The level and colour lines of the panel.
  WriteLevelLines(game);
}

void WriteLevelLines(Game& game) {
  Platform& platform = game.platform;
  const int level = LevelIndex(game);
  SetTextColour(game, kLevelColour[level]);
  platform.Locate(15, kPanelColumn);
  platform.Print("Level =");
  platform.Locate(16, kPanelColumn);
  platform.Print(kLevelName[level]);
  if (level == 2) {
    platform.Locate(17, kPanelColumn);
    platform.Print("(" + std::to_string(game.searchDepth) + " Ply)", true);
  }
  SetTextColour(game, kTextColour);
}

void WriteSideLines(Game& game) {
  WriteSideLine(game, 3, game.humanSide);
  WriteSideLine(game, 6, static_cast<int16_t>(-game.humanSide));
}

void WriteStatusPanel(Game& game) {
  Platform& platform = game.platform;
  SetTextColour(game, kPlayerColour);
  platform.Locate(2, kPanelColumn);
  platform.Print("Human");
  WriteSideLine(game, 3, game.humanSide);
  platform.Locate(5, kPanelColumn);
  platform.Print("Computer");
  WriteSideLine(game, 6, static_cast<int16_t>(-game.humanSide));
}

void WriteClocks(Game& game) {
  Platform& platform = game.platform;
  SetTextColour(game, kTimeColour);
  platform.Locate(9, kPanelColumn);
  platform.Print("Time Used");
  platform.Locate(10, kPanelColumn);
  platform.Print("White " + FormatClock(game.whiteTime));
  platform.Locate(11, kPanelColumn);
  platform.Print("Black " + FormatClock(game.blackTime));
  SetTextColour(game, kTextColour);
}

void ShowKeyLegend(Game& game) {
  Platform& platform = game.platform;
  if (game.displayCode == DisplayMode::Cga) {
    platform.Locate(25, 1);
    platform.Print(kCgaKeyLegend);
  } else {
    platform.Put(24, 336, game.footerPicture, PutMode::Pset);
  }
}

}  // namespace kav5
