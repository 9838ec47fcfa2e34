// Pictures not drawn yet.
#include "platform/platform.h"
#include "tools/pictures/pictures.h"

namespace kav5 {

void DrawBookPictures(Platform& /*platform*/) {}

}  // namespace kav5
