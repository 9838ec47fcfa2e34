// The menu's click map: hit-testing the layout table, and a breadth-first walk over the movement
// table for the shortest run of arrow keys to the item clicked.
#include "menu/menu_clicks.h"

#include <array>
#include <deque>
#include <map>
#include <string>

#include "menu/menu_layout.h"
#include "menu/menu_logic.h"
#include "platform/keys.h"

namespace kav5 {

namespace {

constexpr int kEgaScale = 100, kCgaScale = 57;

bool Inside(Click click, int x1, int y1, int x2, int y2) {
  return click.x >= x1 && click.x <= x2 && click.y >= y1 && click.y <= y2;
}

constexpr struct {
  Direction direction;
  int code;  // scan code of the arrow
} kArrows[] = {{Direction::Up, scan::kUp},
               {Direction::Down, scan::kDown},
               {Direction::Left, scan::kLeft},
               {Direction::Right, scan::kRight}};

}  // namespace

std::optional<int> MenuItemAt(Click click, bool cga) {
  const int scale = cga ? kCgaScale : kEgaScale;
  for (const int item : AllMenuItems()) {
    const std::optional<MenuItemLayout> layout = ItemLayout(item);
    if (!layout) continue;
    const MenuRect& r = layout->highlight;
    if (Inside(click, r.x1, ScaleY(r.y1, scale), r.x2, ScaleY(r.y2, scale))) return item;
    if (layout->box) {
      const MenuPoint& box = *layout->box;
      const int bottom = ScaleY(box.y + kBoxHeightEga - 1, scale);
      if (Inside(click, box.x, ScaleY(box.y, scale), box.x + kBoxWidth - 1, bottom)) return item;
    }
  }
  return std::nullopt;
}

KeyTexts MenuClickKeys(int current, Click click, bool cga, bool editOrFlash, bool master) {
  const std::optional<int> target = MenuItemAt(click, cga);
  if (!target) return {};
  // Breadth first from the current item; `via` keeps, for each item reached, the item and the
  // arrow it was reached by.
  std::map<int, std::pair<int, int>> via;
  via[current] = {current, 0};
  std::deque<int> queue{current};
  while (!queue.empty() && via.count(*target) == 0) {
    const int item = queue.front();
    queue.pop_front();
    for (const auto& arrow : kArrows) {
      const int next = MenuMove(item, arrow.direction, editOrFlash, master);
      if (next == kNoMove || via.count(next) != 0) continue;
      via[next] = {item, arrow.code};
      queue.push_back(next);
    }
  }
  if (via.count(*target) == 0) return {};
  KeyTexts keys{std::string(1, kEnterChar)};
  for (int item = *target; item != current; item = via[item].first) {
    keys.insert(keys.begin(), Extended(via[item].second));
  }
  return keys;
}

}  // namespace kav5
