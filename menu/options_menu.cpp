// The options menu: the welcome line, the menu picture with its check boxes, a highlight moved by
// the arrow keys, the help row, and executing the choice.
//
// The screen work follows the card's way of doing it: the picture is put by exclusive-or onto a
// rectangle filled with colour 5 (EGA), the empty check box is captured from the picture itself,
// and the highlight is the item's rectangle captured and put back inverted; removing it puts the
// capture back unchanged.
#include "menu/options_menu.h"

#include <optional>
#include <string>
#include <vector>

#include "books/book_file.h"
#include "menu/menu_clicks.h"
#include "menu/menu_layout.h"
#include "menu/menu_logic.h"
#include "menu/parameter_file.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/sprite.h"

namespace kav5 {
namespace {

constexpr const char* kWelcome = "        W E L C O M E   T O   T H E   W O R L D   O F   Q U I M B A S !";
constexpr int kHelpRow = 25;
constexpr size_t kScreenColumns = 80;

// The keys the menu reacts to; every other key is ignored.
enum class MenuKey { None, Up, Down, Left, Right, Select };

MenuKey Classify(const std::string& key) {
  if (IsChar(key, kEnterChar)) return MenuKey::Select;
  switch (ScanCodeOf(key)) {
    case scan::kUp:
      return MenuKey::Up;
    case scan::kDown:
      return MenuKey::Down;
    case scan::kLeft:
      return MenuKey::Left;
    case scan::kRight:
      return MenuKey::Right;
    case scan::kKeypadEnter:
      return MenuKey::Select;
    default:
      return MenuKey::None;
  }
}

class MenuScreen {
 public:
  MenuScreen(Platform& platform, bool cga, std::vector<std::string> bookNames)
      : platform_(platform), cga_(cga), scale_(cga ? 57 : 100), bookNames_(std::move(bookNames)) {}

  // Steps 2 to 9 of opening: modes, palette, welcome line, the picture and the empty box.
  void Open() {
    platform_.Cls();
    platform_.SetScreenMode(ScreenMode::Cga);
    if (!cga_) {
      platform_.SetScreenMode(ScreenMode::Ega, 0, 0);
      platform_.SetColor(4, 1);
    }
    platform_.ViewPrintReset();
    if (!cga_) {
      static constexpr int kPalette[][2] = {{2, 63},  {4, 27},  {5, 7},  {9, 36},  {8, 53},
                                            {13, 47}, {15, 39}, {1, 56}, {10, 47}, {14, 36}};
      for (const auto& entry : kPalette) platform_.SetPalette(entry[0], entry[1]);
      platform_.SetColor(4, 1);
    }
    platform_.Locate(1, 1);
    platform_.Print(kWelcome, true);

    checkMark_ = platform_.LoadPicture(cga_ ? "chk5.cga" : "chk5.ega");
    const Sprite picture = platform_.LoadPicture(cga_ ? "scrn5.cga" : "scrn5.ega");
    const MenuRect area = kMenuPictureRect;
    if (!cga_) {
      platform_.View(area.x1, area.y1, area.x2, area.y2, false, kMenuPictureFillColour);
      platform_.ViewReset();
    }
    platform_.Put(area.x1, Y(area.y1), picture, PutMode::Xor);
    const MenuRect box = kEmptyBoxCapture;
    emptyBox_ = platform_.Get(box.x1, Y(box.y1), box.x2, Y(box.y2));
  }

  void DrawCheckBoxes(const MenuFlags& flags, const Options& options) {
    for (const int item : AllMenuItems()) {
      const std::optional<MenuPoint> point = ItemLayout(item)->box;
      if (!point) continue;
      const Sprite& sprite = IsItemChecked(item, flags, options) ? checkMark_ : emptyBox_;
      platform_.Put(point->x, Y(point->y), sprite, PutMode::Pset);
    }
  }

  void Highlight(int item) {
    const MenuRect r = ItemLayout(item)->highlight;
    capture_ = platform_.Get(r.x1, Y(r.y1), r.x2, Y(r.y2));
    platform_.Put(r.x1, Y(r.y1), capture_, PutMode::Preset);
  }

  void RemoveHighlight(int item) {
    const MenuRect r = ItemLayout(item)->highlight;
    platform_.Put(r.x1, Y(r.y1), capture_, PutMode::Pset);
  }

  // Writes the item's help line on the bottom row. The line is completed with blanks to the end
  // of the row, so a short book name leaves nothing of the previous text behind, and cut at the
  // row's end, so a long name from "names.pos" cannot wrap and scroll the menu away.
  void ShowHelp(int item, const MenuFlags& flags) {
    std::string text = HelpLine(item, bookNames_, flags);
    text.resize(kScreenColumns, ' ');
    platform_.Locate(kHelpRow, 1);
    platform_.PrintCp437(text, false);
  }

 private:
  int Y(int y) const { return ScaleY(y, scale_); }

  Platform& platform_;
  bool cga_;
  int scale_;
  std::vector<std::string> bookNames_;
  Sprite checkMark_;
  Sprite emptyBox_;
  Sprite capture_;
};

}  // namespace

void OptionsMenu(Platform& platform, Options& options) {
  // 1-9: the names, the screen and the picture.
  MenuScreen screen(platform, options.displayMode == DisplayMode::Cga, ReadBookNames(platform.files()));
  screen.Open();

  // 10: execute is current; its help line is not shown until the highlight moves.
  screen.Highlight(kExecuteItem);

  // 11-13: the stored choices.
  MenuFlags flags;
  FlagsFromParameterFile(ReadParameterFile(platform), flags, options);
  ApplyRestoreRule(flags, options);
  screen.DrawCheckBoxes(flags, options);
  int item = kExecuteItem;

  ClickKeys clicks;
  const auto clickKeys = [&](Click click) {
    return MenuClickKeys(item, click, options.displayMode == DisplayMode::Cga,
                         options.editFlag == 1 || options.flashFlag == 1, flags.Checked(3));
  };
  for (;;) {
    const MenuKey key = Classify(clicks.Wait(platform, clickKeys));
    if (key == MenuKey::None) continue;
    if (key == MenuKey::Select) {
      screen.RemoveHighlight(item);
      if (item == kExecuteItem) break;
      ApplyChoice(item, flags, options);
      screen.DrawCheckBoxes(flags, options);
      screen.ShowHelp(item, flags);
      screen.Highlight(item);
      continue;
    }
    const Direction direction = key == MenuKey::Up     ? Direction::Up
                                : key == MenuKey::Down ? Direction::Down
                                : key == MenuKey::Left ? Direction::Left
                                                       : Direction::Right;
    const bool editOrFlash = options.editFlag == 1 || options.flashFlag == 1;
    const int target = MenuMove(item, direction, editOrFlash, flags.Checked(3));
    if (target == kNoMove) continue;
    screen.RemoveHighlight(item);
    item = target;
    screen.ShowHelp(item, flags);
    screen.Highlight(item);
  }

  // Executing: the screen is cleared, the boxes become the playing options and are kept.
  platform.Cls();
  ExecuteChoices(flags, options);
  WriteParameterFile(platform, ParameterFileFromFlags(flags, options));
}

}  // namespace kav5
