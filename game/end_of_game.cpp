// The game-over screen, the transcript "tran.scr" and the printed move list (F4).
#include "game/end_of_game.h"

#include <string>

#include "game/board_clicks.h"
#include "game/human_move.h"
#include "game/transcript.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace kav5 {

namespace {

constexpr const char* kTranscriptFile = "tran.scr";

// Text colour and White-disc colour of each level (NOVICE, ADVANCED, MASTER) on EGA.
struct LevelColours {
  int text;
  int palette;
};
constexpr LevelColours kLevelColours[3] = {{13, 47}, {8, 53}, {9, 36}};

LevelColours ColoursOf(int16_t level_code) {
  if (level_code < 0 || level_code > 2) level_code = 2;
  return kLevelColours[level_code];
}

// Steps 5 to 7: the centre marks, the transcript line on row 25 and the file itself.
void RecordTheGame(Game& game) {
  Platform& platform = game.platform;
  SetCentreMarks(game);
  platform.ViewPrintReset();
  platform.Locate(25, 1);
  platform.Print(std::string(78, ' '));
  platform.Locate(25, 1);
  platform.Print("                       Transcript Printed in File TRAN.SCR   ");
  WriteTranscript(game);
}

}  // namespace

GameState EndOfGame(Game& game) {
  Platform& platform = game.platform;
  const int h = game.humanSide;
  const int white = game.whiteCount;
  const int black = game.blackCount;

  // 1-4. The result. Only the counts of the last turn start count; empty squares count for nobody.
  platform.Locate(23, 1);
  platform.Print("                                  GAME    OVER                   ", true);
  const bool computer_wins = h * black > h * white;
  if (computer_wins) {
    platform.Print("Play again? (Y/N)                Computer Wins               ", true);
  }
  if (black == white) {
    platform.Print("Play again? (Y/N)                   Tie Game                  ", true);
  }
  if (!computer_wins) {
    const bool human_wins = h * white > h * black;
    if (human_wins) platform.Print("Play again? (Y/N)                 ");
    if (game.displayCode != DisplayMode::Cga) {
      // Palette entry 2 fills the White discs, so they all take the level's colour at once.
      const LevelColours colours = ColoursOf(game.levelCode);
      platform.SetColor(colours.text);
      platform.SetPalette(2, colours.palette);
    }
    if (human_wins) platform.Print(" Human Wins                   ", true);
  }

  // 5-8. Record the game, then wait: any key but the answers writes the transcript again.
  // The search leaves F1 reading as its own quit character; the play-again keys compare with the
  // game's soft strings, so those are put back before any key is read here.
  AssignGameSoftKeys(platform);
  ClickKeys clicks;
  for (;;) {
    RecordTheGame(game);
    const std::string key =
        clicks.Wait(platform, [&](Click click) { return PlayAgainClickKeys(game, click); });
    if (IsChar(key, kSoftF1) || key == "N" || key == "n") return GameState::Quit;
    if (key == "Y" || key == "y") return GameState::StartNewGame;
  }
}

void WriteTranscript(Game& game) {
  // Files::WriteLines replaces the file through a temporary one, so a rewrite never extends the
  // old transcript and a failed write never leaves half of one.
  const std::vector<std::string> lines = GameRecordLines(game, RecordStyle::Transcript);
  game.platform.files().WriteLines(kTranscriptFile, lines);
}

void PrintMoveList(Game& game) {
  SetCentreMarks(game);  // they stay set for the rest of the game
  for (const std::string& line : GameRecordLines(game, RecordStyle::Printed)) {
    game.platform.PrinterWrite(line, true);
  }
}

}  // namespace kav5
