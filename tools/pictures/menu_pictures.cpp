// Pictures not drawn yet.
#include "platform/platform.h"
#include "tools/pictures/pictures.h"

namespace kav5 {

void DrawMenuPictures(Platform& /*platform*/) {}

}  // namespace kav5
