// The picture builder: every picture file is drawn here with the platform's own primitives and
// font, then captured and written in the picture format. Each group of pictures has its own file.
#pragma once

#include <string>

namespace kav5 {

class Platform;

// Each function draws its pictures on `platform` (a platform without a presenter, in the screen
// mode the picture is for) and writes them into the platform's working directory.
void DrawGamePictures(Platform& platform);  // kavenz5.ega/.cga, foot5.ega, kavlab5.ega, wind2.ega
void DrawMenuPictures(Platform& platform);  // scrn5.ega/.cga, chk5.ega/.cga
void DrawBookPictures(Platform& platform);  // enter5.ega, black5.ega, white5.ega, flash5.ega

}  // namespace kav5
